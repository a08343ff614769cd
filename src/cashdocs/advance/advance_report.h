#pragma once

// The advance report of a kind "40" document: its header row in table_viddok_avans and the
// unified form 0504505 computed from the document's operations, as slots and table blocks
// that the template engine fills.

#include "cashdocs/cash/cash_print.h"
#include "output/print_frame.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::cashdocs {

// What the accountant adds to the operations: the organisation the advance was spent with
// (its requisites row, and its name and address as the report prints them) and the purpose
// of the advance.
struct AdvanceHeader {
    std::int64_t c_tab_org = 0;  // bankrekb; 0 for none
    QString im_org2;
    QString adr_org2;
    QString s_prim;
};

// The first row of the counter.
std::optional<AdvanceHeader> readAdvanceHeader(db::Database& db, std::int64_t counter);
// In one transaction: the rows of the counter take the header, or one row is inserted when
// there is none. `NoDocument` when the document is gone (another workstation deleted it), and
// nothing is written; `Failed` when the connection's handler has told why nothing was.
enum class AdvanceSave { Saved, NoDocument, Failed };
AdvanceSave storeAdvanceHeader(db::Database& db, std::int64_t counter, const AdvanceHeader& header);

// The accountable person's settlement account: 208 and its subaccounts.
bool onAdvanceAccount(const QString& account);

// One accounting entry of the front page: the operations of one pair of accounts summed.
struct AdvanceEntry {
    QString debit, credit;  // with the budget kind before the account, as the forms print it
    Money sum;
};
// One expense of the reverse page: an operation that takes an expense off the advance.
struct AdvanceExpense {
    QString name;   // the debit side's item, or the document's content
    QString debit;  // the account charged, with the budget kind
    Money sum;
};

// How the received advance is found (settings sum_rasch_ost_avans, sum_rasch_pol_avans).
struct AdvanceRules {
    // "2": only the settlement accounts (account and article) that the report credits.
    bool byUsedAccounts = false;
    bool lastIssueDay = false;  // "2": the day of the last issue, not the report's day
};

struct AdvanceFigures {
    // The accountable person: the analytic item on the settlement side of the first operation
    // that touches it; empty kind and item when none does.
    QString personKind, personCode, person;
    QString podrazd;  // the subdivision when every operation names the same one
    Money received;   // issued to the person on settlement accounts by other documents
    Money spent;      // taken off the advance as expenses
    Money returned;   // the remainder paid back (cash desk or the institution's account)
    Money paidOut;    // the overspend paid out to the person
    std::vector<AdvanceEntry> entries;
    std::vector<AdvanceExpense> expenses;

    Money remainder() const { return received > spent ? received - spent : Money(); }
    Money overspend() const { return spent > received ? spent - received : Money(); }
};

// The figures of a document, for organisation `org`.
AdvanceFigures advanceFigures(db::Database& db, int org, const output::JournalDocument& doc,
                              const AdvanceRules& rules);
// The rules as the settings hold them (a missing key is stored with its default).
AdvanceRules advanceRules(shell::Session& session);

// The form's template, with the ".xlt" that the engine turns into the workbook's extension.
constexpr const char* kAdvanceTemplate = "Авансовый отчет (Ф-0504505).xlt";

// Form 0504505 of the document with the header: the slots, the figures (caption, code,
// amount), the entries (debit, sum, credit, sum) and the expenses (number, date, document
// number, name, sum by the report, sum accepted, debit).
output::FormContent advanceForm(shell::Session& session, const output::JournalDocument& doc,
                                const AdvanceHeader& header, const AdvanceFigures& figures);

}  // namespace vorn::cashdocs
