#include "ledger/account_analysis_print.h"

#include "platform/db/cursor_rows.h"

namespace vorn::ledger {

shell::ExcelResult printAccountAnalysis(db::Database& db, const AccountAnalysis& analysis,
                                        const AnalysisPrint& p) {
    using namespace db::col;
    db::TableDef layout;
    layout.name = p.cursorName;
    layout.columns = {C("account", 10), C("text", 254), B("debit", 2), B("credit", 2)};
    std::vector<db::Args> lines;
    for (const AnalysisRow& r : analysisRows(analysis)) {
        lines.push_back({r.account, r.text, r.debit, r.credit});
    }
    if (!db::fillCursor(db, p.cursorName, layout, lines)) {
        db.dropCursor(p.cursorName);
        return {};
    }
    shell::CExportTableToExcel excel(db, QString::fromUtf8(kAnalysisTemplate), p.workingDate);
    // A side a row has no amount on stays an empty cell.
    excel.SetEnableNull(true);
    excel.SetPath(p.templatesFolder, p.outputFolder);
    excel.SetText(1, p.organfull);
    excel.SetText(2, p.account);
    const QString mask = QStringLiteral("d0.mm.YY");
    excel.SetText(3, QStringLiteral("за период с ") + excel.GetDateStr(mask, p.from) +
                         QStringLiteral(" по ") + excel.GetDateStr(mask, p.to));
    excel.SelectCursor(p.cursorName);
    shell::ExcelResult out = excel.ExportToExel(p.cellByCell);
    db.dropCursor(p.cursorName);
    return out;
}

}  // namespace vorn::ledger
