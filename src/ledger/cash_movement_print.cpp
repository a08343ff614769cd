#include "ledger/cash_movement_print.h"

#include "platform/xlsx/workbook.h"

#include <algorithm>

namespace vorn::ledger {

namespace {

// The template's figures, in its columns after the five codes.
const std::vector<CashFigure>& allFigures() {
    static const std::vector<CashFigure> figures = {
        CashFigure::YearOpening,        CashFigure::Allocation,
        CashFigure::Financing30404,     CashFigure::Financing40220,
        CashFigure::Financing031,       CashFigure::FinancingTotal,
        CashFigure::Receipt,            CashFigure::Disbursement,
        CashFigure::Actual,             CashFigure::FinancingExecution,
        CashFigure::DisbursementExecution};
    return figures;
}

constexpr int kCodeColumns = 5;

}  // namespace

shell::ExcelResult printCashMovement(db::Database& db, const std::vector<CashMovementLine>& lines,
                                     const CashMovementPrint& p) {
    using namespace db::col;
    std::vector<db::Args> rows;
    for (const CashMovementLine& l : lines) {
        db::Args row{l.total ? QStringLiteral("Всего") : l.vidb, l.razdel, l.cstat, l.vrash,
                     l.stat};
        for (const CashFigure f : allFigures()) {
            if (f == CashFigure::FinancingExecution || f == CashFigure::DisbursementExecution) {
                const auto& pct = f == CashFigure::FinancingExecution ? l.financingExecution
                                                                      : l.disbursementExecution;
                row.push_back(pct ? db::Value(*pct) : db::Value());
            } else {
                row.push_back(l.figure(f));
            }
        }
        rows.push_back(row);
    }
    std::vector<db::Column> layout = {C("vidb", 5), C("razdel", 27), C("cstat", 10),
                                      C("vrash", 4), C("stat", 4)};
    for (std::size_t i = 0; i < allFigures().size(); ++i) {
        layout.push_back(B(QStringLiteral("f%1").arg(i + 1), 2).null());
    }
    const std::vector<CashFigure> shown = cashFigures(p.switches);
    return printRows(db, kCashMovementTemplate, p, layout, rows, {printPeriod(p.from, p.to)},
                     [&](xlsx::Sheet& sheet) {
                         // From the right: the figures switched off, then the codes the lines
                         // are not grouped by.
                         for (int i = int(allFigures().size()) - 1; i >= 0; --i) {
                             if (std::find(shown.begin(), shown.end(),
                                           allFigures()[std::size_t(i)]) == shown.end()) {
                                 sheet.deleteColumn(kCodeColumns + i + 1);
                             }
                         }
                         if (p.switches.byArticle) {
                             for (const int c : {4, 3, 2}) {
                                 sheet.deleteColumn(c);
                             }
                         } else {
                             sheet.deleteColumn(5);
                         }
                     });
}

}  // namespace vorn::ledger
