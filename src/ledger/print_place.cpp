#include "ledger/print_place.h"

#include "platform/db/cursor_rows.h"
#include "platform/xlsx/workbook.h"

namespace vorn::ledger {

QString printPeriod(const QDate& from, const QDate& to) {
    return QStringLiteral("за период с %1 по %2")
        .arg(from.toString(QStringLiteral("dd.MM.yyyy")),
             to.toString(QStringLiteral("dd.MM.yyyy")));
}

shell::ExcelResult printRows(db::Database& db, const char* templateName, const PrintPlace& p,
                             const std::vector<db::Column>& layout,
                             const std::vector<db::Args>& rows, const QStringList& texts,
                             const std::function<void(xlsx::Sheet&)>& finish) {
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
    shell::ExcelResult out = excel.ExportToExel(p.cellByCell, true);
    db.dropCursor(p.cursorName);
    if (!out || !out.workbook) {
        return out;
    }
    // The block keeps the template's three rows however few it is given: the empty ones go
    // before the file is saved, so that the saved workbook is the one shown. They are found
    // where the engine laid the block: rows an accountant put above it move it down.
    constexpr int kBlockRows = 3;
    const auto [blockSheet, blockRow] = excel.lastBlockAt();
    if (blockSheet == 1 && int(rows.size()) < kBlockRows) {
        out.workbook->sheet(1).deleteRows(blockRow + int(rows.size()),
                                          kBlockRows - int(rows.size()));
    }
    if (finish) {
        xlsx::Sheet sheet = out.workbook->sheet(1);
        finish(sheet);
    }
    return excel.SaveAndShow();
}

}  // namespace vorn::ledger
