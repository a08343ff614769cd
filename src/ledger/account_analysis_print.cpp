#include "ledger/account_analysis_print.h"

namespace vorn::ledger {

shell::ExcelResult printAccountAnalysis(db::Database& db, const AccountAnalysis& analysis,
                                        const AnalysisPrint& p) {
    using namespace db::col;
    std::vector<db::Args> lines;
    for (const AnalysisRow& r : analysisRows(analysis)) {
        lines.push_back({r.account, r.text, r.debit, r.credit});
    }
    return printRows(db, kAnalysisTemplate, p,
                     {C("account", 10), C("text", 254), B("debit", 2), B("credit", 2)}, lines,
                     {p.account, printPeriod(p.from, p.to)});
}

}  // namespace vorn::ledger
