#pragma once

// The budget books: the income of budget execution, the sources of deficit financing, the
// institution's income, the financing received, the cash-expense books and the book of actual
// expenses. Each book is a rule over postings, stored balances and plan rows; the computation
// gives one signed row per source row, which the views then arrange. No widget.

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vorn::shell {
class ParameterReader;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::ledger {

// The books as the window lists them: the caption shown and the code the rules go by.
struct BookEntry {
    QString code;
    QString caption;
};
const std::vector<BookEntry>& budgetBooks();
bool isIncomeBook(const QString& code);  // "1" to "3"
// The layout (1 to 8) a view (1 to 5) gives the book; 0 for an unknown view or book.
int bookLayout(const QString& code, int view);

// A book's rules: each side's condition over operab "o" with the sign of its amount, the
// stored balances it takes over ostatb "b" and when, and whether the economic article must
// be filled. A side the book lacks has an empty condition and sign 0.
struct BookRules {
    enum class Balances { Never, Always, AfterJanuary };
    db::SqlCondition credit;
    int creditSign = 0;
    db::SqlCondition debit;
    int debitSign = 0;
    db::SqlCondition balance;
    QString balanceColumn;  // "sumd" or "sumk"
    Balances balances = Balances::Never;
    bool articleRequired = false;
    // The accounts each side's rule begins with, over operab "p": what the side's index gives
    // alone, every posting of the side among them.
    db::SqlCondition creditIndex;
    db::SqlCondition debitIndex;
    // Whether the monthly turnovers answer the sides' rules: not where a rule reads a mark
    // they do not keep (the income's and the sources' "Д" and "И").
    bool byMonths = true;
    // Where a side's rule reads a mark the months do not keep (the cash come back, by its
    // mark): the postings that mark decides, over operab "p" as an index gives them alone,
    // read as postings in the whole months too; and the rest of the rule, over "o", which the
    // months answer. Empty when the months answer the whole rule.
    db::SqlCondition creditByPosting;
    db::SqlCondition creditMonths;
    db::SqlCondition debitByPosting;
    db::SqlCondition debitMonths;
};
std::optional<BookRules> bookRules(const QString& code);
// `column` (an account) begins with `prefix`, as a range the account's index answers.
db::SqlCondition accountBegins(const QString& column, const QString& prefix);

// What the window hands over.
struct BookChoice {
    QString book;  // the code; empty when none is chosen
    int view = 1;
    QDate from;
    QDate to;
    std::vector<int> organisations;
    QStringList kinds;  // budget kinds
    QStringList koran;  // correspondent analytics 1; empty restricts nothing
    bool dopKr = false;
    bool dopTs = false;
};

// One source row of a book.
struct BookRow {
    int gr1 = 1;  // 1 ordinary, 2 the depreciation line of the actual expenses
    Money sumplan;
    Money sumdo;
    Money sumop;
    QString kod;
    QString podrazd;
    QString razdel;
    QString stat;
    QString cstat;
    QString vrash;
    QString koran;
    QString koran2;
    QString koran3;
    QString statan;
    QString statan2;
    QString statan3;
    std::optional<std::int64_t> id_means;
    QString meanstype;
    QDate datdok;
    QString numdok;
    QString soder;
    int c_org = 0;
    std::int64_t counter = 0;  // the document; 0 for balance and plan rows
};

// A computed book: its rows and the selections the drill-down applies again.
struct BookResult {
    QString book;
    int layout = 0;
    bool dopKr = false;
    bool dopTs = false;
    db::SqlCondition where1;  // postings of the opening, from the balance date to the period
    int where1Sign = 0;       // +1 added to the stored balances, -1 taken from them, 0 none
    db::SqlCondition where2;  // postings of the period
    db::SqlCondition where3;  // postings from the balance date to the period's end
    db::SqlCondition where4;  // stored balances of the balance date
    // The kinds, organisations and analytics of where1-3 over the postings alone, the kinds
    // of document left out taken by their documents' keys: the opening's sums read no
    // document.
    db::SqlCondition postingsKept;
    // The kinds and organisations over operab "p", as the account indexes hold them.
    db::SqlCondition postingKeys;
    // The kinds, organisations and analytics over the monthly turnovers "o".
    db::SqlCondition monthsKept;
    // The internal moves over documents "k" and their postings "o".
    db::SqlCondition internalMoves;
    // The documents of the period over the journal's rows "j": the organisations and dates.
    db::SqlCondition periodDocuments;
    db::SqlCondition schk;  // the credit side's rule; empty when none
    db::SqlCondition schd;  // the debit side's rule
    db::SqlCondition dopStat;
    QDate balanceDate;
    QDate from;
    QDate to;
    std::vector<BookRow> rows;
};

// The statements a computed book reads its postings of the period and of the opening with,
// each side by name ("period credits", "opening debits"), as it binds them; where the opening
// takes whole months, also its monthly turnovers ("months credits"), the internal moves taken
// back out of them ("internal credits") and the postings the months cannot tell ("marked
// debits"); then the reads of the period's documents, which all sides share ("period
// documents" by key, "period documents counted" and "period documents in range" from the
// journal).
std::vector<std::pair<QString, db::SqlCondition>> bookStatements(const BookResult& r);

class BudgetBookComputation {
public:
    BudgetBookComputation(db::Database& db, ui::Ui& ui, shell::ParameterReader& parameters,
                          int year);

    // Nothing when no book is chosen, a list is empty, the balance month is wrong or a
    // statement failed, after its message.
    std::optional<BookResult> run(const BookChoice& choice);

private:
    class PeriodRows;
    bool sideRows(BookResult& r, const db::SqlCondition& rule, const db::SqlCondition& index,
                  const db::SqlCondition& byPosting, const db::SqlCondition& monthsRule, int sign,
                  const QString& kodColumn, bool withBalances, const BookRules& rules, int gr1,
                  PeriodRows& period);
    bool planRows(BookResult& r, const BookChoice& choice);

    db::Database& db_;
    ui::Ui& ui_;
    shell::ParameterReader& parameters_;
    int year_;
};

}  // namespace vorn::ledger
