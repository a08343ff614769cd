#pragma once

// A journal of operations of a working year from 2016 on, computed for a period: its listed
// postings, the balances of its accounts, the turnovers it hands to the general ledger and
// its sum, as rows. No widget: the journals window shows and prints the rows.

#include "ledger/journal_code.h"
#include "ledger/period_balance.h"
#include "platform/db/database.h"
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace vorn::shell {
class ParameterReader;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::ledger {

// One row of the result, in the cursor's field order.
struct JournalRow {
    QString dat_str;
    QString numdok;
    QString imdok;
    QString iman;
    QString soder;
    Money ostnd;
    Money ostnk;
    QString schd1;
    QString schk1;
    std::optional<Money> sumop;  // empty: the sum of no row
    Money ostkd;
    Money ostkk;
    QString schd;
    QString schk;
    int gr = 0;  // 1 posting, 2 account balance, 3 grand total, 4 ledger turnover, 5 sum
    std::int64_t counter = 0;
    std::int64_t id = 0;
    QDate datdok;
    QString koddok;
    int formatline = 0;
    int c_tab = 0;
    QString gr1;
    int gr2 = 0;
};

// A picker of the correspondent analytics or of the type of means: one code, all, the marked
// codes, or all but the marked ones.
struct CodeFilter {
    enum class Mode { All, One, Marked, Unmarked };
    Mode mode = Mode::All;
    QStringList codes;  // the one code, or the marked ones
};

// What the window hands over.
struct JournalChoice {
    QString zur;  // the journal's number ("2/1"); empty when none is chosen
    QString kod;  // its code ("002")
    QDate from;
    QDate to;
    std::vector<int> organisations;
    QStringList kinds;  // the budget kinds
    CodeFilter koran;
    CodeFilter koran2;
    CodeFilter koran3;
    CodeFilter means;  // keys of the types of means
    bool noSch210 = false;
    Collapse collapse = Collapse::Full;
    bool withEmpty = false;  // the settlement journals' zero rows
};

// The settlement accounts of an organisation as the journal offers them: the entry for all
// first, then the accounts by number; the default account preselected.
struct SettlementAccount {
    QString rsch;
    QString im;
};
struct SettlementAccounts {
    std::vector<SettlementAccount> entries;
    int preselected = 0;
    bool offered() const { return entries.size() > 2; }  // two accounts or more
};
SettlementAccounts settlementAccounts(db::Database& db, int organisation);

// The user's choice among the entries: its index, or nothing when cancelled.
using AccountPicker = std::function<std::optional<int>(const SettlementAccounts&)>;

class JournalComputation {
public:
    static constexpr const char* kAllAccounts = "для всех расчетных счетов";

    JournalComputation(db::Database& db, ui::Ui& ui, shell::ParameterReader& parameters, int kodOrg,
                       int year, int cstatSize = 10);

    // The rows of the journal numbered 1..N; nothing when the run stopped (no journal, a
    // cancelled account choice, an empty list of organisations or budget kinds, a wrong
    // balance month, a failed statement), after its message where it has one.
    // Working years up to 2015 are computed by run_on_2015.
    std::optional<std::vector<JournalRow>> run(const JournalChoice& choice,
                                               const AccountPicker& pickAccount = {});
    // The journal in the layout of accounts of the years up to 2015: their code text and
    // levels, their selection and owning rules, journal "9" of the plan accounts, and the same
    // rows as run gives (identical rows once).
    std::optional<std::vector<JournalRow>> run_on_2015(const JournalChoice& choice,
                                                       const AccountPicker& pickAccount = {});

    // A posting of the period with what the rules read.
    struct Posting {
        QDate datdok;
        QString koddok;
        QString numdok;
        QString soder;
        QString kindText;
        int c_org = 0;
        std::int64_t counter = 0;
        std::int64_t id = 0;
        QString schd;
        QString schk;
        Money sumop;
        QString kspad;
        QString kodad;
        QString kspak;
        QString kodak;
        QString schd1;
        QString schk1;
        QString stat;
        bool inPairs = false;  // the pair is in the year's correspondence
        QString pairZur;
        QString listzur;
        QString naznplat1;
        bool hasPurpose = false;
        // Set by the rules.
        QString owner;
        QString iman;
    };

    struct Run;

private:
    std::optional<std::vector<JournalRow>> compute(const JournalChoice& choice,
                                                   const AccountPicker& pickAccount, bool upTo2015);
    bool selectPostings(Run& r);
    void selectUpTo2015(Run& r, const std::vector<Posting>& period);
    bool namePostings(Run& r);
    bool balances(Run& r);
    void ledgerRows(Run& r);
    bool settlementRows(Run& r);

    std::optional<std::vector<Posting>> readPostings(const Run& r, const QDate& from,
                                                     const QDate& before, bool withKind,
                                                     const db::SqlCondition& more);
    QString itemName(int organisation, const QString& kind, const QString& code);

    db::Database& db_;
    ui::Ui& ui_;
    shell::ParameterReader& parameters_;
    int kodOrg_;
    int year_;
    int cstatSize_;
    std::map<std::tuple<int, QString, QString>, QString> names_;  // of one run
};

// The journal's filter over the postings through their documents (documents "d", operab "o"),
// over the postings by the organisation they hold (operab "o"; documents "d" only for a
// settlement account), or over the balances (ostatb "b"): organisations, budget kinds,
// settlement account, the three correspondent analytics and the type of means, each value
// bound.
enum class FilterOver { Documents, Postings, Balances };
db::SqlCondition commonFilter(const JournalChoice& choice, const QString& rsch, FilterOver over);

// The statements a journal reads its period's postings and its stored balances with, by name,
// as the computation binds them: the period's postings through the documents (the journals of
// the plan and of the 500 accounts) or through the journal's pairs, the earlier turnovers from
// the postings (the days of a month the span takes in part) and from the months the database
// keeps.
std::vector<std::pair<QString, db::SqlCondition>> journalStatements(const JournalChoice& choice,
                                                                    int year,
                                                                    const QDate& balanceDate);

}  // namespace vorn::ledger
