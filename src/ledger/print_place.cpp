#include "ledger/print_place.h"

#include "platform/db/cursor_rows.h"

namespace vorn::ledger {

QString printPeriod(const QDate& from, const QDate& to) {
    return QStringLiteral("за период с %1 по %2")
        .arg(from.toString(QStringLiteral("dd.MM.yyyy")),
             to.toString(QStringLiteral("dd.MM.yyyy")));
}

shell::ExcelResult printRows(db::Database& db, const char* templateName, const PrintPlace& p,
                             const std::vector<db::Column>& layout,
                             const std::vector<db::Args>& rows, const QStringList& texts) {
    db::TableDef table;
    table.name = p.cursorName;
    table.columns = layout;
    if (!db::fillCursor(db, p.cursorName, table, rows)) {
        db.dropCursor(p.cursorName);
        return {};
    }
    shell::CExportTableToExcel excel(db, QString::fromUtf8(templateName), p.workingDate);
    excel.SetEnableNull(true);
    excel.SetPath(p.templatesFolder, p.outputFolder);
    excel.SetText(1, p.organfull);
    for (int i = 0; i < texts.size(); ++i) {
        excel.SetText(i + 2, texts[i]);
    }
    excel.SelectCursor(p.cursorName);
    shell::ExcelResult out = excel.ExportToExel(p.cellByCell);
    db.dropCursor(p.cursorName);
    return out;
}

}  // namespace vorn::ledger
