#pragma once

// The prints of the movement by analytics that write the statement as computed: the statement
// as the grid holds it, the turnover-balance sheet of the account by items, and the inventory
// of the balances (form 0504082) from its closing total.

#include "ledger/analytic_movement.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace vorn::ledger {

enum class ItemMovementForm { Statement = 1, TurnoverSheet = 3, Inventory = 5 };

struct ItemMovementMenuEntry {
    ItemMovementForm form;
    const char* caption;
    const char* templateName;
};
// The forms offered, in the order of the menu.
const std::vector<ItemMovementMenuEntry>& itemMovementMenu();

struct ItemMovementPrint {
    QString organfull;
    QString glavfio;
    QString okpo;
    int organisation = 0;  // whose items name the turnover sheet's rows
    QDate workingDate;  // names the saved workbook
    QString templatesFolder;
    QString outputFolder;
    QString cursorName;       // the print's own table while it is written
    bool cellByCell = false;  // excel_fast not "0"
    QString budgetText;       // the budget-kind chooser's entry as shown
    QString account;
    QString accountName;
    QString itemText;  // the item picker's name, or what stands for every item
    QDate from;
    QDate to;
    bool incomeNow = false;             // the income switch as it stands when printing
    bool subtotalsHidden = false;       // as the grid shows the rows
    std::array<QString, 8> commission;  // chairman's position and name, three members'
};

struct ItemMovementPrinted {
    bool ok = false;
    QString saved;  // the workbook kept in the output folder; empty for the unsaved forms
    QString shown;  // the file handed to the desktop
};

// The period of the first form, "c  01.03.24  по  31.03.24", and of the turnover sheet.
QString itemMovementPeriod(const QDate& from, const QDate& to);

// Writes the form and shows it; the statement and the turnover sheet are shown unsaved (a
// temporary copy, since showing opens a file), the inventory is saved into the output folder.
// The engine tells what went wrong with a template.
ItemMovementPrinted printItemMovement(db::Database& db, ItemMovementForm form,
                                      const ItemMovement& statement, const ItemMovementPrint& p);

}  // namespace vorn::ledger
