#pragma once

// The notices on clarifying a payment as records: the two coded lists they store (kinds of
// funds, kinds of clarified documents), one line of a notice of either kind, the new details
// that a line under a clarified document stands for, and the deletes that take a notice or a
// clarified document with all that hangs on it.
//
// A new-details line keeps only what differs from its clarified document (and, for the kind
// of funds, from the notice): an empty field, a zero sum, an empty code with its type mean
// "as before". Whoever shows or writes what the payment is now to be booked with reads it
// through effectiveLine, never field by field of its own.

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "treasury/records/form_arguments.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
class OrgRequisites;
}

namespace vorn::treasury {

// viewkbk(code, target code, type) in the queries of the notices' lists: the code in display
// form, as oorg.ViewKBK lays it out for the working year's target article.
bool registerNoticeFunctions(db::Database& db, shell::OrgRequisites& org);

// The kinds of funds as the drop-down lists show them, position 1 (the empty item) to 6;
// the stored code is the position minus one, empty for the first.
const QStringList& fundSourceItems();
QString fundSourceCode(int position);
// The position of a stored code; 1 for an empty or unknown one.
int fundSourcePosition(const QString& code);

// The kinds of clarified documents, the empty item first, then "PP" ... "SP".
const QStringList& documentKindItems();
// The position of a stored kind (2 to 7), 1 for an empty or unknown one.
int documentKindPosition(const QString& code);
// The kind an item stands for: its first two characters, empty for the empty item.
QString documentKindCode(int position);
// The document's name an item gives: its text after the code and " - ".
QString documentKindName(int position);

// One row of UF_Docum_Table.
struct NoticeLine {
    std::int64_t ID = -1;
    std::int64_t ID_Docum = -1;
    std::int64_t ID_Docum_Table = -1;  // not above 0: a clarified document
    std::int64_t ID_Doc = -1;
    QString KOD_DOC;
    QString NAME_PP;
    QString NOM_PP;
    QDate DATE_PP;
    std::int64_t ID_PP = -1;
    QString CNAME_PP;  // the column СNAME_PP
    QString INN_PP;
    QString KPP_PP;
    QString OKATO;
    QString LS_UBP;
    QString KBK;
    QString TYPE_KBK;
    QString ADD_KLASS;
    Money SUM_PP;
    QString PURPOSE;
    QString NOM_ZR;
    QDate DATE_ZR;
    QString NOTE;
    QString FUND_SOURCE;

    bool isNewDetails() const { return ID_Docum_Table > 0; }
};

// The recipient's name column, whose first letter is the Cyrillic С.
inline const QString kRecipientNameColumn = QStringLiteral("СNAME_PP");

std::optional<NoticeLine> readNoticeLine(db::Database& db, std::int64_t id);
// Every line of a notice, of both kinds, in key order; none when the read failed.
std::vector<NoticeLine> readNoticeLines(db::Database& db, std::int64_t notice);
// Inserts the line when its ID is not above 0 (the ID then takes the new key), else
// rewrites the row of its ID. False when the write failed.
bool writeNoticeLine(db::Database& db, NoticeLine& line);
// The stored columns of a line with their values, as writeNoticeLine writes them.
std::vector<std::pair<QString, db::Value>> noticeLineValues(const NoticeLine& line);

// What a new-details line stands for: each of its details where it holds one, else its
// clarified document's (the code and its type together), its sum where not zero, the
// notice's kind of funds where it has none; its copied fields where they are not empty, else
// the clarified document's. Keys are the new-details line's own.
NoticeLine effectiveLine(const NoticeLine& details, const NoticeLine& clarified,
                         const QString& noticeFundSource);
// The same read from the database; nothing when the line is not a new-details line or its
// clarified document is gone. A notice that is gone gives no kind of funds.
std::optional<NoticeLine> readEffectiveLine(db::Database& db, std::int64_t id);

// The notice with its lines of both kinds, in one transaction.
bool deleteNotice(db::Database& db, std::int64_t id);
// A line with the new-details lines under it (none under a new-details line), in one
// transaction.
bool deleteNoticeLine(db::Database& db, std::int64_t id);

}  // namespace vorn::treasury
