#pragma once

// The inventories statement set against the general ledger on the inventory accounts: the
// statement's sums per budget kind, account and classification label beside the ledger's
// opening balance, turnovers and closing balance on the same, as the lines of the two
// reconciliation sheets.

#include "materials/inventories/inventory_statement.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::materials::inventories {

// An item row of the statement side: its kind, six-character account, label (without the
// account) and figures.
struct ReconRow {
    QString vidb, sch, label;
    QString kodmat, immat;
    Money summ_o1, summ_d, summ_k, summ_ok;
    Quantity kolm_ok;
};

// The ledger per budget kind, six-character account and label (without the account).
struct LedgerAggregate {
    QString vidb, sch, label;
    Money opening, debit, credit;
    Money closing() const { return opening + debit - credit; }
};

// A line of the first sheet: the statement's four sums beside the ledger's.
struct ReconLine {
    QString vidb;  // on the kind's header only
    QString text;
    Money st_o1, lg_o1, st_d, lg_d, st_k, lg_k, st_ok, lg_ok;
    int formatline = 0;
};
// Both sides as kind headers (1), account headers (6), account lines (5), label lines (0),
// kind totals (4) and the grand total (3), matched by kind, account, label and format line;
// a line of one side only has zeros on the other. In the sheet's order.
std::vector<ReconLine> reconciliationLines(const std::vector<ReconRow>& statement,
                                           const std::vector<LedgerAggregate>& ledger);

// A line of a kind's sheet with the items: their closing quantity and sum, and the ledger's
// closing balance beside the account line, the label totals and the grand total.
struct ReconItemLine {
    QString vidb;
    QString text;
    QString kodmat;
    std::optional<Quantity> kol;
    std::optional<Money> sum;
    std::optional<Money> ledger;
    int formatline = 0;
};
// The sheet of kind `vidb`: only the statement's lines, the ledger's closing balances beside
// them.
std::vector<ReconItemLine> reconciliationItemLines(const QString& vidb,
                                                   const std::vector<ReconRow>& statement,
                                                   const std::vector<LedgerAggregate>& ledger);

// The distinct kinds of the statement side in ascending order.
QStringList reconciliationKinds(const std::vector<ReconRow>& statement);

// "Сверка по ВБ " and the kind, without the characters a sheet's name may not hold.
QString reconciliationSheetName(const QString& vidb);

// What the ledger side reads: the organisation, the working year with the ledger's balance
// date, the statement's period end, the budget kinds counted, the target article's length.
struct LedgerScope {
    int kodOrg = 0;
    int year = 0;
    QDate balanceDate;
    QDate periodEnd;
    QStringList kinds;
    int cstatSize = 10;
};
// The ledger on the inventory accounts: the balance at the year's first day as the ledger
// opens it (the stored balances at its balance date moved by the postings between), and the
// turnovers from that day to the period's end, the whole months from the turnovers kept by
// month; only postings whose pair of accounts belongs to a journal of the year not beginning
// "з". Per budget kind, six-character account and label, in that order. Nothing when a
// statement failed.
std::optional<std::vector<LedgerAggregate>> ledgerAggregates(db::Database& db,
                                                             const LedgerScope& scope);
// A ledger label: the administrator code, a point, the section, the target article cut to
// `cstatSize`, the expense kind, a point, the budget kind; the codes blank-padded to their
// widths, as the statement's labels are.
QString ledgerLabel(const QString& statadm, const QString& razdel, const QString& cstat,
                    const QString& vrash, const QString& vidb, int cstatSize);

// Whether an account is one the reconciliation takes: "105…" or "108 56…".
bool isReconciledAccount(const QString& account);
// Whether a journal of the year's correspondences counts: not empty, not beginning "з".
bool isCountedJournal(const QString& zur);

}  // namespace vorn::materials::inventories
