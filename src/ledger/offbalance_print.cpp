#include "ledger/offbalance_print.h"

namespace vorn::ledger {

shell::ExcelResult printOffBalance(db::Database& db, const std::vector<OffBalanceLine>& lines,
                                   const OffBalancePrint& p) {
    using namespace db::col;
    std::vector<db::Args> rows;
    for (const OffBalanceLine& l : lines) {
        rows.push_back({l.total ? l.account : QString(), l.item, l.name, l.opening, l.receipt,
                        l.disbursement, l.closing});
    }
    return printRows(db, kOffBalanceTemplate, p,
                     {C("sch", 10), C("kodan", 60), C("im", 254), B("opening", 2), B("receipt", 2),
                      B("issue", 2), B("closing", 2)},
                     rows, {printPeriod(p.from, p.to)});
}

}  // namespace vorn::ledger
