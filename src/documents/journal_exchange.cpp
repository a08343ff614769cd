// The journal's commands that carry its documents out: the Excel list of the document grid
// and the exchange archive between databases.

#include "documents/form_enterdoc_new.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/excel/excel_output.h"
#include "shell/services/session.h"

#include <QDir>

#include <algorithm>

namespace vorn::documents {

using grids::GridColumn;

bool form_enterdoc_new::cmdPrint(const QString& gridCursor, const grids::GridCondition& filter,
                                 const QString& orderSql) {
    // The list is the whole period's.
    if (!load_rest()) {
        return false;
    }
    db::Database& db = session_.database();
    // The template heads its columns from the second on (the first, the mark, is hidden):
    // the key stands under the empty third slot, and each described column under the
    // heading of its row, so a hidden row lists the field its heading names.
    QStringList columns = {QStringLiteral("fl_def"), QStringLiteral("counter")};
    for (std::size_t i = 0; i < array_cursor.size(); ++i) {
        columns << QStringLiteral("%1 AS %2")
                       .arg(db::Database::quoteName(array_cursor[i].field),
                            db::Database::quoteName(QStringLiteral("col_%1").arg(i + 1)));
    }
    db::Args args;
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                      .arg(columns.join(QStringLiteral(", ")), db::Database::quoteName(gridCursor),
                           filter.sql(args));
    sql += QStringLiteral(" ORDER BY ") + (orderSql.isEmpty() ? QStringLiteral("rowid") : orderSql);
    const QString cursor = session_.oadm.GetNameCursor(QStringLiteral("tmpTable_doc_print_"));
    if (!db.createCursor(cursor, sql, args)) {
        return false;
    }
    shell::CExportTableToExcel excel(db, QStringLiteral("spr_template_00.xlt"),
                                     session_.odate.GetDate());
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные формы")));
    excel.SetText(1, QString::fromUtf8(kTitle).trimmed());
    const QStringList headings = excelHeadings();
    for (int i = 0; i < headings.size(); ++i) {
        excel.SetText(4 + i, headings[i]);
    }
    excel.SelectCursor(cursor);
    // The columns as wide as the grid shows them (a character for about seven pixels), and
    // none too narrow for a date.
    const shell::ExcelResult filled = excel.ExportToExel(false, true);
    db.dropCursor(cursor);
    if (!filled || !filled.workbook) {
        return false;
    }
    xlsx::Sheet sheet = filled.workbook->sheet(1);
    for (std::size_t i = 0; i < array_cursor.size(); ++i) {
        const GridColumn& c = array_cursor[i];
        sheet.setColumnWidth(3 + int(i),
                             c.hidden ? 8.0 : std::max(11.0, c.width.value_or(60) / 7.0));
    }
    const shell::ExcelResult saved = excel.Save();
    if (saved) {
        shell::showSavedWorkbook(saved.path, QStringLiteral("Список документов записан в файл"));
    }
    return bool(saved);
}

std::optional<QStringList> form_enterdoc_new::allowedKinds() const {
    if (!rightsLimited_) {
        return std::nullopt;
    }
    QStringList kindsAllowed;
    for (const QString& k : save_where2.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        kindsAllowed << k.trimmed();
    }
    return kindsAllowed;
}

ExportScope form_enterdoc_new::exportScope() const {
    ExportScope scope;
    scope.from = periodFrom;
    scope.to = periodTo;
    scope.kind =
        kindRow > 0 && kindRow < int(kinds.size()) ? kinds[kindRow].kod.trimmed() : QString();
    scope.allowedKinds = allowedKinds();
    return scope;
}

bool form_enterdoc_new::cmdExport() {
    DocumentArchive archive(session_.database(), session_.pub, session_.oadm, session_.oorg,
                            session_.ui());
    return archive.cmdExport(exportScope());
}

bool form_enterdoc_new::cmdImport() {
    DocumentArchive archive(session_.database(), session_.pub, session_.oadm, session_.oorg,
                            session_.ui());
    if (!archive.cmdImport(allowedKinds())) {
        return false;
    }
    load_table();
    return true;
}

}  // namespace vorn::documents
