#pragma once

// The fixed-asset statement set against the general ledger (codes 12 and 13): the statement's
// balances per budget kind, classification code and account beside the ledger's balances of
// the same accounts, each asset account with its depreciation account; the one sheet without
// the items and the sheets of each budget kind with them.

#include "materials/fixedassets/printforms/register_forms.h"

#include <functional>

namespace vorn::materials::fixedassets {

// What the ledger side reads: the organisation, the working year with the ledger's balance
// date, the statement's period end, the budget kinds of the chooser, the target article's
// length, and the pairing of an account with its depreciation account (get_sch_os_amort).
struct ReconciliationScope {
    int kodOrg = 0;
    int year = 0;
    QDate balanceDate;
    QDate periodEnd;
    QStringList kinds;
    int cstatSize = 10;
    std::function<QString(const QString&)> pairOf;
};

// Whether an account of the ledger side counts: class 1 but 105, 109 and 108 56.
bool isReconciledAssetAccount(const QString& account);

// The ledger per budget kind, classification code (without the account) and asset account:
// the asset account's balances and those of its depreciation account, a credit positive.
struct LedgerAssetBalance {
    QString vidb, label, sch;
    Money opening, closing;
    Money openingDepreciation, closingDepreciation;
};
// The balance on 1 January as the ledger opens it (the stored balances at its balance date
// moved by the postings between) and the postings from 1 January to the period's end, whole
// months from the turnovers kept by month less the internal moves they hold; postings of an
// internal move ("90") or of a pair outside the year's journals, or of one beginning "з", do
// not count. Nothing when a statement failed.
std::optional<std::vector<LedgerAssetBalance>> ledgerAssetBalances(db::Database& db,
                                                                   const ReconciliationScope& s);
// The statements the ledger side runs for a scope, for the test of their plans: the postings
// of each side, the months of each side and the internal moves of the months.
QStringList ledgerStatements(const ReconciliationScope& s, std::vector<db::Args>* args);

// An item row of the statement side with its classification code (without the account).
struct StatementAssetRow {
    QString vidb, label, sch;
    QString kodmat, numinv, immat;
    Money cena_o1, summ_o1, cena_ok, am_nach;
    Quantity kolm_ok;
};
// The item rows under the grid's filter whose item is in the directory, the code told by the
// place's subdivision; the kind the row's own with the kind column, else the one chosen.
std::optional<std::vector<StatementAssetRow>> statementAssetRows(shell::Session& session,
                                                                 const PrintFormsPreparation& p);

// Form 12: the sheet's rows (kind, caption, the statement's opening value and depreciation,
// the ledger's, the statement's closing value and depreciation, the ledger's, style).
FormTable reconciliationSheet(const std::vector<StatementAssetRow>& statement,
                              const std::vector<LedgerAssetBalance>& ledger);
// Form 13: the sheet of a budget kind (kind, caption, item code, inventory number, closing
// quantity, value and depreciation, the ledger's closing value and depreciation, style).
FormTable reconciliationItemSheet(const QString& vidb,
                                  const std::vector<StatementAssetRow>& statement,
                                  const std::vector<LedgerAssetBalance>& ledger);

// Codes 12 and 13 into the engine the dispatch made.
shell::ExcelResult printReconciliation(shell::Session& session, const QString& code,
                                       shell::CExportTableToExcel& excel,
                                       const PrintFormsPreparation& p);

}  // namespace vorn::materials::fixedassets
