#pragma once

// The journal of budget obligations: the postings of the working organisation that record
// obligations accepted (or the limits formed from them) in a period and for a choice of
// budget kinds, each beside the contract of its document. The journal only ever writes the
// contract link of a document.

#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

// Which postings qualify: the accepted obligations themselves, or the limits formed from them.
enum class ObligationSource { Accepted = 1, Limits = 2 };

struct LimitJournalRow {
    std::int64_t counter = 0;
    std::int64_t id = 0;
    QDate datdok;
    QString numdok;
    QString koddok;
    QString soder;
    Money sumop;
    QString vidb;
    QString schd;
    QString schk;
    QString stat;
    QString razdel;
    QString cstat;
    QString vrash;
    QString statadm;
    std::int64_t c_dogovor = 0;
    // Blank (and the date invalid) unless the document's contract is one of the organisation's
    // with an existing counterparty and a known kind.
    QString ob_soder;
    QDate ob_date;
    QString ob_num;
    QString im_kontr;
};

// The journal's statement: one row per qualifying posting, by document date, kind and number
// (then posting), with the fields of the journal cursor in its order. The mark of the grid
// comes first. No kind given yields no row.
struct LimitJournalQuery {
    QString sql;
    db::Args args;
};
LimitJournalQuery limitJournalQuery(int organisation, const QDate& from, const QDate& to,
                                    const QStringList& kinds, ObligationSource source);

// The rows of the journal. Nothing on a database failure (the installed handler has been told).
std::optional<std::vector<LimitJournalRow>> limitJournalRows(db::Database& db, int organisation,
                                                             const QDate& from, const QDate& to,
                                                             const QStringList& kinds,
                                                             ObligationSource source);

// The journal's state and commands without a window. Its rows live in the journal cursor,
// which the grid shows and the print reads; the cursor is dropped with the form.
class form_limiti {
public:
    static inline const QString kCursorPrefix = QStringLiteral("tmpTable_lim_");

    explicit form_limiti(shell::Session& session);
    ~form_limiti();
    form_limiti(const form_limiti&) = delete;
    form_limiti& operator=(const form_limiti&) = delete;

    QDate date1;
    QDate date2;
    QStringList kinds;
    ObligationSource source = ObligationSource::Accepted;

    const QString& cursor() const { return cursor_; }
    int rowCount() const { return count_; }
    // The row at a place of the journal (0 first); an empty row past its end.
    LimitJournalRow row(int at) const;
    // False on a database failure (the installed handler has been told); the journal is then
    // empty.
    bool recompute();
    // The organisation the journal was last read for, as its print names it: the window
    // stays open while the toolbar chooses another. Nothing before the first reading.
    struct Organisation {
        QString organfull, okpo;
    };
    const std::optional<Organisation>& readFor() const { return readFor_; }
    // The first row of the document, else 0 (the first row); -1 for an empty journal.
    int rowOfDocument(std::int64_t counter) const;

    // Attaches the chosen contract (0: none) to the row's document. Nothing chosen (a
    // cancelled picker) changes nothing. The document's closed period and the user's rights
    // to its kind are tested as the document editor tests them; false, after their message,
    // when either refuses or the write fails. Only that row changes until the next recompute.
    bool attach(int row, std::optional<std::int64_t> chosen);

private:
    shell::Session& session_;
    QString cursor_;
    bool made_ = false;
    int count_ = 0;
    std::optional<Organisation> readFor_;
};

}  // namespace vorn::treasury
