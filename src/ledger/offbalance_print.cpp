#include "ledger/offbalance_print.h"

#include "platform/db/cursor_rows.h"

namespace vorn::ledger {

shell::ExcelResult printOffBalance(db::Database& db, const std::vector<OffBalanceLine>& lines,
                                   const OffBalancePrint& p) {
    using namespace db::col;
    db::TableDef layout;
    layout.name = p.cursorName;
    layout.columns = {C("sch", 10),    C("kodan", 60), C("im", 254),   B("opening", 2),
                      B("receipt", 2), B("issue", 2),  B("closing", 2)};
    std::vector<db::Args> rows;
    for (const OffBalanceLine& l : lines) {
        rows.push_back({l.total ? l.account : QString(), l.item, l.name, l.opening, l.receipt,
                        l.disbursement, l.closing});
    }
    if (!db::fillCursor(db, p.cursorName, layout, rows)) {
        db.dropCursor(p.cursorName);
        return {};
    }
    shell::CExportTableToExcel excel(db, QString::fromUtf8(kOffBalanceTemplate), p.workingDate);
    // A figure that is nil stays an empty cell.
    excel.SetEnableNull(true);
    excel.SetPath(p.templatesFolder, p.outputFolder);
    excel.SetText(1, p.organfull);
    const QString mask = QStringLiteral("d0.mm.YY");
    excel.SetText(2, QStringLiteral("за период с ") + excel.GetDateStr(mask, p.from) +
                         QStringLiteral(" по ") + excel.GetDateStr(mask, p.to));
    excel.SelectCursor(p.cursorName);
    shell::ExcelResult out = excel.ExportToExel(p.cellByCell);
    db.dropCursor(p.cursorName);
    return out;
}

}  // namespace vorn::ledger
