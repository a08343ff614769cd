#pragma once

// The act of reconciliation of settlements with one counterparty: the balance at the period
// start, the period's postings with the counterparty as document lines, the turnovers and the
// closing balance, per contract or together, and the tables each variant of the print writes.

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vorn::ledger {

// The settlement accounts the act can be made for, as the window lists them.
enum class ActAccount { Both206302, A206, A302, A205, A304, A209, NonMonetary };

// Which sides of a posting belong to the act (the counterparty aside); a posting can be both.
struct ActSides {
    bool debit = false;
    bool credit = false;
};
ActSides actAccountSides(ActAccount account, bool on40141, const QString& schd,
                         const QString& schk);
// Whether a stored balance of account `sch` belongs to the act (never for the non-monetary).
bool actBalanceAccount(ActAccount account, const QString& sch);

struct ActChoice {
    int variant = 1;  // 1 to 3; 3 carries the accounts of the document lines
    QDate from;
    QDate to;
    QDate balanceDate;  // the day of the stored balances the opening starts from
    std::int64_t org = 0;
    QStringList kinds;  // budget kinds
    ActAccount account = ActAccount::Both206302;
    bool on40141 = false;  // 205 settled through 401 41 on the debit side
    QString an;            // the counterparty's analytic kind and code
    QString code;
    bool byDates = true;         // document lines; off is the folded view
    bool byContracts = false;    // a section per contract
    bool contractNames = false;  // the contract's name under each document line
};

struct ActRow {
    enum Group : char { Opening = '1', Document = '2', Turnover = '3', Closing = '4' };
    char group = Opening;
    int order = 9000;
    std::int64_t contract = 0;
    QDate date;
    QString text;     // at most 250 characters
    QString account;  // variant 3's document lines
    int formatLine = 1;
    Money debit;
    Money credit;
};

struct ReconciliationAct {
    std::vector<ActRow> rows;  // by group, then order
    // The net closing balance of all contracts together.
    Money closingDebit;
    Money closingCredit;
    // The `ob_name` of each contract that has rows (blank when it has no contract row).
    std::map<std::int64_t, QString> contractNames;
};

// The act's postings over documents "d" joined to operab "o": the organisation, the budget
// kinds and the counterparty on either side; the stored balances over ostatb "b" likewise.
db::SqlCondition actPostingWhere(const ActChoice& choice);
db::SqlCondition actBalanceWhere(const ActChoice& choice);
// The sides a posting row (schd, schk, kspad, kodad, kspak, kodak) takes: its account rule
// and the counterparty's side, the other one for the non-monetary settlements.
ActSides actPostingSides(const ActChoice& choice, const db::Row& posting);

// Nothing when a statement failed (the database has said why).
std::optional<ReconciliationAct> reconciliationAct(db::Database& db, const ActChoice& choice);

// One written row of an act's table: the own organisation's columns, the counterparty's
// mirror of them, and the template's format line.
struct ActTableRow {
    QString col1;
    QString col2;  // variants 2 and 3
    QString account;
    Money debit;
    Money credit;
    int formatLine = 0;
};

// The rows of one contract (split) or all (not split), as variant 1 writes them; `contract`
// picks the contract's rows with zero rows standing for the ones it lacks.
std::vector<ActTableRow> actTableVariant1(const ReconciliationAct& act, const ActChoice& choice,
                                          std::optional<std::int64_t> contract = std::nullopt);
// The contracts of a split act, in ascending order of key.
std::vector<std::int64_t> actContracts(const ReconciliationAct& act);
// The one table of variants 2 and 3.
std::vector<ActTableRow> actTableVariant23(const ReconciliationAct& act, const ActChoice& choice);

// "задолженность отсутствует." or who is owed how much: `figure` is the amount as the
// workbook writes figures, followed by the amount in words.
QString actClosingStatement(Money debit, Money credit, const QString& figure,
                            const QString& ownName, const QString& counterpartyName);

}  // namespace vorn::ledger
