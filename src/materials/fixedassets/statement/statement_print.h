#pragma once

// The print of the fixed-asset statement on the screen: the rows the grid shows (under its
// filter, in its order, every total under its group), as the view last computed prints them,
// into the template of that view and its print switches, through the template engine. Views
// 1, 3 and 6 are shown unsaved after their headings were adjusted; view 4, four quarters cell by
// cell, is saved into the output folder and shown.

#include "materials/fixedassets/statement/statement_columns.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "ui/grids/grid_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}

namespace vorn::materials::fixedassets {

// The switches a print reads at its click.
struct StatementPrintSwitches {
    ColumnSettings columns;       // the ob_var settings of the workstation
    bool cadastralNumber = true;  // obor_zem_kadastr "1": land prints its cadastral number
    bool extraColumns = false;    // dop_kol_in_obor "1": the note and the location
    bool cellByCell = false;      // excel_fast "1"
    // Read anew; a missing key is stored with its default.
    static StatementPrintSwitches read(shell::Session& session);
};

// The template of a view and its switches ("….xlt"); empty for a view that does not print.
QString statementTemplate(int view, const StatementPrintSwitches& switches);

// The filters and dates of the heading, as the window holds them at the click.
struct StatementPrintHeading {
    QString account;      // cls_text_sch1
    QString vidbCode;     // the one budget kind chosen, empty for the group entries
    QString vidbShown;    // the chooser's entry: its first column, sign and name
    QString vidbSign;
    QString vidbName;
    QString place;        // names of the chosen place and person
    QString person;
    QString organfull;
    QDate from;
    QDate to;
    QDate workingDate;
};

// Text slots 1 to 10 (view 4 also 11 to 17), dated by the engine's masks.
std::map<int, QString> statementSlots(int view, const StatementPrintHeading& heading,
                                      const shell::CExportTableToExcel& masks);

// The rows of the grid that print.
struct StatementPrintSource {
    int view = 0;                // save_kodvar
    QString gridCursor;          // the grid's own copy of the statement
    grids::GridCondition filter;  // the filter the grid applies to it
    QString order;               // the ORDER BY terms of the grid's sort; empty: as computed
};

// The columns of the print cursors of a view, in the order the template takes them
// ("formatline" last where there is one); view 4 has four lists, the others one.
std::vector<QStringList> statementPrintColumns(int view, const StatementPrintSwitches& switches);

// Makes the print cursors `names` (tmpTable, tmpTable2, … of the view) from the grid's rows;
// false when a statement failed (the cursors made are dropped).
bool buildStatementPrintCursors(db::Database& db, const StatementPrintSource& source,
                                const StatementPrintSwitches& switches, const QStringList& names);

// The headings of views 1, 3 and 6 in the workbook the engine filled and kept hidden: named
// cells relabelled, hidden columns opened, view 6's columns D and A deleted. A name the
// template lacks is passed over.
void adjustStatementHeadings(xlsx::Workbook& workbook, int view,
                             const StatementPrintSwitches& switches);

struct StatementPrintFolders {
    QString templates;
    QString output;
    QString cursorPrefix = QStringLiteral("tmpTable_osn_print_");
};

// Writes the workbook and shows it: nothing for a view that does not print. The engine tells
// what went wrong with its template; the print has no message of its own.
shell::ExcelResult printStatement(db::Database& db, const StatementPrintSource& source,
                                  const StatementPrintSwitches& switches,
                                  const StatementPrintHeading& heading,
                                  const StatementPrintFolders& folders);

}  // namespace vorn::materials::fixedassets
