#pragma once

// The plain print of the inventories statement: the rows the grid shows, with its filter and
// its sort, written into the template of the view and the display switches, with the heading
// texts of the filters. Views 4 and 5 share templates with others and are finished after the
// template engine: the place column removed, the chessboard's pair headings written and its
// spare columns removed.

#include "materials/inventories/inventory_statement.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace vorn::shell {
class CExportTableToExcel;
class Session;
class WorkstationSettings;
}  // namespace vorn::shell
namespace vorn::grids {
class GridFormState;
}
namespace vorn::xlsx {
class Workbook;
}

namespace vorn::materials::inventories {

// The display switches read at each print; a value other than "1" is off.
struct PrintSwitches {
    bool ost = false;     // ob_var5_ost
    bool cena = false;    // ob_var5_cena
    bool vidb = true;     // ob_var5_vidb
    bool allstr = false;  // ob_var5_allstr
    static PrintSwitches read(shell::WorkstationSettings& settings);
};

// The template of a view; empty outside 1 to 5.
QString inventoryPrintTemplate(int view, const PrintSwitches& sw);

// The print cursor's columns in their order, as expressions over the grid's copy (each
// named as it goes to the template); `chess` is the chessboard's column list.
QStringList inventoryPrintColumns(int view, const PrintSwitches& sw,
                                  const std::vector<ChessColumn>& chess);

// What the heading texts are made of: the filters as the window shows them.
struct PrintHeading {
    QString account;  // "SSS GG KKK", or empty
    QString kind;     // the one budget kind chosen, else empty
    QString kindCode;
    QString kindSign;
    QString kindName;
    QString place;   // the place's name as its box shows it, empty without a place
    QString person;  // likewise
    QDate from;
    QDate to;
    int year = 0;
    QString organfull;
};
// Texts 1 to 10 (index 0 is text 1); dates through the engine's masks.
std::array<QString, 10> inventoryPrintTexts(const PrintHeading& h,
                                            const shell::CExportTableToExcel& engine);

// View 5 after the engine: the place and person of every pair of the list (the total
// "Итого") under the named range "first_col", two columns each, then the 41 spare columns
// after the last removed. False when the template has no such name.
bool finishChessboard(xlsx::Workbook& wb, const std::vector<ChessColumn>& chess);

struct PrintOutcome {
    bool ok = false;
    QString file;  // the workbook written: saved in the output folder, or a temporary copy
};

// The print of the statement that the grid shows. Nothing for a view outside 1 to 5.
PrintOutcome printInventoryStatement(shell::Session& session, const grids::GridFormState& grid,
                                     int view, const std::vector<ChessColumn>& chess,
                                     const PrintHeading& heading);

}  // namespace vorn::materials::inventories
