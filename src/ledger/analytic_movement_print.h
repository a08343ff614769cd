#pragma once

// The seven prints of the movement by analytics. Three write the statement as computed: the
// statement as the grid holds it, the turnover-balance sheet of the account by items, and the
// inventory of the balances (form 0504082) from its closing total. Four compute their own
// figures from the window's choice at printing: the inventory of the settlements (0504089)
// and its appendix ИНВ-17, the card of the account (0504051) and the analysis of the
// receivables.

#include "ledger/analytic_movement.h"
#include "ledger/analytic_movement_forms.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace vorn::ledger {

enum class ItemMovementForm {
    Statement = 1,
    Settlements = 2,
    TurnoverSheet = 3,
    Card = 4,
    Inventory = 5,
    Appendix = 6,
    Receivables = 7,
};

// The forms that compute their figures from the postings when printed, not from the grid.
inline bool ownFigures(ItemMovementForm form) {
    return form == ItemMovementForm::Settlements || form == ItemMovementForm::Card ||
           form == ItemMovementForm::Appendix || form == ItemMovementForm::Receivables;
}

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
    QString organ;         // the short name
    int organisation = 0;  // whose items name the turnover sheet's rows
    QDate workingDate;     // names the saved workbook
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
    bool incomeNow = false;        // the income switch as it stands when printing
    bool subtotalsHidden = false;  // as the grid shows the rows
    QString kindsNames;            // the names of the budget kinds chosen
    QString singleKind;            // the kind when the chooser stands on one, else empty
    // The chairman's position and name, then four members'.
    std::array<QString, 10> commission;
    ItemFormsChoice own;  // what the forms of their own figures read
};

struct ItemMovementPrinted {
    bool ok = false;
    QString saved;  // the workbook kept in the output folder; empty for the unsaved forms
    QString shown;  // the file handed to the desktop
};

// The budget-kind chooser's entry as the statement heads it: code, sign in brackets, name.
QString budgetKindText(const QString& code, const QString& sign, const QString& name);
// What the item picker shows as the item: its name when a code is chosen, "Все коды
// аналитики." for every item of an account with analytic kind, else nothing.
QString itemPickerText(const QString& kind, const QString& code, const QString& name);
// The organisation's parameters naming the inventory commission: the chairman's position and
// name, then four members'.
extern const std::array<const char*, 10> kCommissionKeys;
// The choice the forms of their own figures read: the window's as it stands, its balance date
// January's when begin_month named no month.
ItemFormsChoice ownFiguresChoice(const ItemMovementChoice& now, int year, int cstatSize,
                                 ColumnCondition organisations);

// The period of the first form, "c  01.03.24  по  31.03.24", and of the turnover sheet.
QString itemMovementPeriod(const QDate& from, const QDate& to);

// Writes the form and shows it; the statement and the turnover sheet are shown unsaved (a
// temporary copy, since showing opens a file), the others are saved into the output folder.
// The engine tells what went wrong with a template.
ItemMovementPrinted printItemMovement(db::Database& db, ItemMovementForm form,
                                      const ItemMovement& statement, const ItemMovementPrint& p);

}  // namespace vorn::ledger
