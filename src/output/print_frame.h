#pragma once

// What every asset and inventory form of the journal's print starts from: the document, the
// direction of its movement with its counterparty, the two parties' requisites in their
// texts, the number, the date and the heads; and the export of a filled form through the
// template engine. The forms themselves (acceptance_act, notice, free_act, requisition) give
// their texts and table blocks as values, so that what a form prints is computed without a
// workbook.

#include "platform/db/catalog.h"
#include "platform/db/fixed.h"
#include "platform/db/value.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}
namespace vorn::db {
class Database;
}
namespace vorn::xlsx {
class Workbook;
}

namespace vorn::output {

// The journal row that is printed.
struct JournalDocument {
    std::int64_t counter = 0;
    QDate datdok;
    QString koddok;
    QString numdok;  // trimmed
};
std::optional<JournalDocument> readDocument(db::Database& db, std::int64_t counter);

// The accounts and analytics of an operation, as the direction reads them.
struct OperationSides {
    QString schd, schk, kspad, kodad, kspak, kodak;
};

// The prefixes of the accounts that carry assets on the debit and on the credit side; the
// forms of the registry give their own.
struct AssetAccounts {
    QStringList debit{QStringLiteral("101"), QStringLiteral("103"), QStringLiteral("108"),
                      QStringLiteral("105")};
    QStringList credit{QStringLiteral("101"), QStringLiteral("103"), QStringLiteral("108"),
                       QStringLiteral("105"), QStringLiteral("106")};
};

struct Direction {
    bool fl_out = false;  // the organisation sends
    bool fl_302 = false;  // only settlements move
    QString l_an;         // the counterparty's analytic kind and item
    QString l_kodan;
};
// From the document's operations in storage order.
Direction direction(const std::vector<OperationSides>& operations,
                    const AssetAccounts& accounts = {});

// A party's requisites as the forms print them.
struct Requisites {
    QString name, address, bank, okpo, inn, kpp;
};
// The bankrekb row with its bank; nothing for a key without a row.
std::optional<Requisites> requisitesOf(db::Database& db, std::int64_t bankrekb);

struct FrameHeader {
    Direction dir;
    QString l_save_poluchat;  // the receiving counterparty's name when the organisation sends
    std::map<int, QString> texts;
};
// The header of the form of menu code `code` for the document.
FrameHeader frameHeader(shell::Session& session, const JournalDocument& doc, const QString& code,
                        const AssetAccounts& accounts = {});

// The template of a menu code, with the ".xlt" that the engine turns into the workbook's own
// extension; empty for a code that has none here.
QString templateOf(const QString& code);

// A table block of a form: columns c1 .. cn (and formatline when asked) of the kinds given by
// letters: C text, M amount, Q quantity, I whole number, D date.
struct Block {
    QString kinds;
    QStringList names;  // the columns' names when a template picks them by name
    bool formatLine = false;
    std::vector<db::Args> rows;  // each of kinds.size() values (+1 for the format line)

    db::TableDef layout(const QString& name) const;
};

// A list tag of the engine, spread over several template tags by its settings.
struct ListTag {
    QString pattern, settings, value;
};

struct FormContent {
    std::map<int, QString> texts;  // replace the frame's texts of the same numbers
    std::vector<Block> blocks;     // in the order of the template's table tags
    bool cellByCell = true;
    bool zerosBlank = false;
    QString templateName;  // the menu code's template when empty
    QString outputName;    // the engine's name of the date and the template when empty
    QDate date;            // the engine's date; the document's when empty
    int textSlots = 60;
    std::vector<std::pair<QString, QString>> tags;
    std::vector<ListTag> listTags;
    // Filled and handed, unsaved, to `finish` with the template's file before the engine
    // closes it; false when it made no form.
    bool keepHidden = false;
    std::function<bool(xlsx::Workbook&, const QString& templateFile)> finish;
};

// The frame with the form's content, filled and written (and shown) by the engine.
shell::ExcelResult exportForm(shell::Session& session, const JournalDocument& doc,
                              const QString& code, const FrameHeader& header,
                              const FormContent& content);

// The rows of a query, none when it failed (the handler has told why).
inline db::Rows rowsOf(std::optional<db::Rows> rows) {
    return rows ? std::move(*rows) : db::Rows{};
}

// An account or code as the forms print it packed: "101 34 310" -> "10134310".
inline QString withoutBlanks(QString s) {
    return s.remove(QLatin1Char(' '));
}

// The price of a line as every form prints it: the amount itself when there is no quantity.
inline Money priceOf(Money amount, Quantity quantity) {
    return divide<2>(amount, quantity).value_or(amount);
}

// Account prefix tests as the forms write them.
bool startsWithAny(const QString& account, const QStringList& prefixes);

}  // namespace vorn::output
