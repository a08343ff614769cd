#pragma once

// The print of the movement on the accounts under two masks: the statement's rows as the grid
// holds them, every grouping column whether shown or not, under the organisation's name.

#include "ledger/mask_movement.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDate>
#include <QString>

namespace vorn::ledger {

inline constexpr const char* kMovementTemplate = "t_Движение по счетам.xlt";

struct MovementPrint {
    QString organfull;
    QDate workingDate;        // names the saved workbook
    bool detailOnly = false;  // the summary rows hidden in the grid
    bool cellByCell = false;  // excel_fast not "0"
    QString templatesFolder;
    QString outputFolder;
    QString cursorName;  // the print's own table while it is written
};

// Writes, saves and shows the workbook; the engine tells what went wrong with the template.
shell::ExcelResult printMaskMovement(db::Database& db, const MovementStatement& statement,
                                     const MovementPrint& print);

}  // namespace vorn::ledger
