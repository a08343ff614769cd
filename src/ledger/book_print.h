#pragma once

// The print of a budget book: the lines the grid shows (under its filter, in its order) filled
// into the template of the layout that was computed, with or without the correspondent
// analytics as they were computed, through the template engine.

#include "shell/excel/c_export_table_to_excel.h"
#include "ui/grids/grid_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vorn::db {
class Database;
}

namespace vorn::ledger {

// The template of a layout (1 to 8), by its name with ".xlt"; empty for another layout.
QString bookTemplate(int layout, bool dopKr);
// The fields of the grid's cursor a layout prints, in the template's order; the format column
// "formatline" comes last and is not printed.
QStringList bookPrintColumns(int layout, bool dopKr);

struct BookPrint {
    int layout = 0;
    bool dopKr = false;
    QString organfull;
    QString caption;  // the book's title without its leading blanks
    QDate from;
    QDate to;
    QString glavfio;
    QDate workingDate;        // names the saved workbook
    bool cellByCell = false;  // excel_fast "1"
    QString templatesFolder;
    QString outputFolder;
    QString cursorName;  // the print's own table while it is written
};

// "за период c  01.03.2024  по  31.03.2024".
QString bookPeriodText(const QDate& from, const QDate& to);

// Writes, saves and shows the workbook of the rows of `gridCursor` that `filter` lets through,
// in `order` (empty: as computed). The engine tells what went wrong with the template.
shell::ExcelResult printBook(db::Database& db, const QString& gridCursor,
                             const grids::GridCondition& filter, const QString& order,
                             const BookPrint& print);

}  // namespace vorn::ledger
