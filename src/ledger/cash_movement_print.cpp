#include "ledger/cash_movement_print.h"

namespace vorn::ledger {

shell::ExcelResult printCashMovement(db::Database& db, const std::vector<CashMovementLine>& lines,
                                     const CashMovementPrint& p) {
    using namespace db::col;
    std::vector<db::Args> rows;
    for (const CashMovementLine& l : lines) {
        rows.push_back({l.total ? QStringLiteral("Всего") : l.vidb, l.razdel, l.cstat, l.vrash,
                        l.stat, p.switches.yearOpening ? db::Value(l.yearOpening) : db::Value(),
                        p.switches.allocations ? db::Value(l.allocation) : db::Value(), l.receipt,
                        l.disbursement});
    }
    return printRows(db, kCashMovementTemplate, p, 6,
                     {C("vidb", 5), C("razdel", 27), C("cstat", 10), C("vrash", 4), C("stat", 4),
                      B("opening", 2).null(), B("assig", 2).null(), B("receipt", 2), B("issue", 2)},
                     rows, {printPeriod(p.from, p.to)});
}

}  // namespace vorn::ledger
