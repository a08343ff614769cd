#pragma once

// The statutory and working forms of the inventories statement: their list, which rows of the
// grid's copy each takes, when one is refused, the words the forms share (the classification
// label, the budget-kind caption, the commission's slots), and the lines of the inventory
// sheet and of the inventory lists built from the rows held at the period's end, and the lines
// of the tables of receipts and write-offs by documents.

#include "materials/inventories/inventory_statement.h"
#include "ui/grids/grid_condition.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vorn::output {
struct Commission;
}

namespace vorn::materials::inventories {

inline constexpr const char* kFormsViewMessage = "Печать выполняется из \"Группировки по складам\"";
inline constexpr const char* kFormsKindMessage =
    "Выберите Бюджет в фильтре отбора, либо в \"Настройках\" отобразите колонку бюджета !";
inline constexpr const char* kFormsAccountMessage = "Выберите Счет в фильтре отбора !";

// One row of the list of forms: the code, the caption as the list shows it, the template.
struct InventoryForm {
    QString code;
    QString caption;
    QString templ;
};
// The twelve forms in the order of the list.
const std::vector<InventoryForm>& inventoryForms();
// The form of a code (trimmed); nothing for another code.
const InventoryForm* inventoryForm(const QString& code);
inline constexpr const char* kFormsPreselected = "1";

// What the grid's menu entry does before the list: nothing before the first computation, the
// view message outside view 3, else the list.
enum class FormsGate { Nothing, WrongView, List };
FormsGate formsGate(bool computed, int view);

// The refusal of a form before anything is read, as its message; empty when it prints.
// `vidbShown` is the workstation's budget-kind column, `kind` the one kind chosen, `account`
// the filter's account.
QString formRefusal(const QString& code, bool vidbShown, const QString& kind,
                    const QString& account);

// Which rows of the grid's copy a form takes.
enum class FormRows {
    Items,         // the item rows that pass the grid's condition
    Held,          // those with a closing quantity or sum
    MarkedItems,   // the item rows, narrowed to the marked ones when one of them is marked
    AllInCatalog,  // every row whose item the directory holds, whatever the grid shows
    None,          // the form queries the documents itself
};
FormRows formRows(const QString& code);
// The condition over the copy's fields for the rows of `rows`, joined to the grid's own
// condition (the user's filters and the totals-only toggle); `anyMarked` tells whether one of
// the filtered item rows is marked. AllInCatalog and None give no condition: the grid's is
// not theirs.
grids::GridCondition formRowCondition(FormRows rows, const grids::GridCondition& grid,
                                      bool anyMarked);

// --- the shared words ---------------------------------------------------------------------
// The parts of a classification label.
struct KbkParts {
    QString adm;      // the administrator code, three characters
    QString section;  // the first four characters of the place's subdivision
    QString cstat;    // the subdivision's target article, cut to the year's length
    QString vrash;    // its expense kind, three characters
    QString vidb;
};
// adm "." section cstat vrash "." vidb, and "." account when one is given.
QString kbkLabel(const KbkParts& p, const QString& account = {});
// The shown code, two blanks, the sign in brackets, two blanks, the name; each part trimmed.
QString budgetKindCaption(const QString& code, const QString& sign, const QString& name);
// Slots 10 to 19 (the chairman and members 1 to 4), and with `toEight` 30 to 37 (members 5
// to 8).
std::vector<std::pair<int, QString>> commissionSlots(const output::Commission& c, bool toEight);

// --- the held items ------------------------------------------------------------------------
// An item row of the copy with what the directory and the place's subdivision add.
struct HeldItem {
    QString kodxr, imxr, podrazd;
    QString immol;
    QString vidb;
    KbkParts kbk;
    QString kodmat, immat;
    QString sch;     // the statement's account
    QString dirSch;  // the directory's account
    QString numinv, edizm;
    Quantity kolm_ok;
    Money summ_ok;
    Price cena_ok;
};
// Whether a row is held at the period's end.
inline bool isHeld(Quantity kolm_ok, Money summ_ok) {
    return !kolm_ok.isZero() || !summ_ok.isZero();
}

// A line of a sheet's table with its format line.
struct SheetLine {
    QString vidb;
    QString text;
    QString kodmat;
    QString numinv;
    QString edizm;
    std::optional<Price> cena;
    std::optional<Quantity> kol;
    std::optional<Money> sum;
    int formatline = 0;
};

// The inventory sheet of one person: budget-kind headers (1), a header per label,
// subdivision and place (2), the items (0), a total per label and subdivision (4), the grand
// total (3), in the sheet's order. The labels end with the directory's account.
std::vector<SheetLine> inventorySheetLines(const std::vector<HeldItem>& items);
// The distinct person names in ascending order: one sheet each.
QStringList inventorySheetPersons(const std::vector<HeldItem>& items);
// Slot 24 of a sheet when every held item has one person: the one label the items carry,
// else the one pair of budget kind and directory account, else `accountLine`.
QString inventorySheetAccount(const std::vector<HeldItem>& items, const QString& accountLine);
// The account line of the filter: the account, preceded by the kind and a blank when one is
// chosen with it.
QString filterAccountLine(const QString& kind, const QString& account);

// A row of the inventory lists: the held items summed per five-character code prefix,
// account (only `withAccount`), code and names.
struct ListRow {
    QString prefix;
    QString sch;
    QString kodmat;
    QString display;  // the name trimmed and cut to 200, a blank and the code in brackets
    QString plain;
    QString numinv, edizm;
    Quantity kol;
    Money sum;
    Price price() const;  // the sum over the quantity; the sum for a zero quantity
};
std::vector<ListRow> inventoryListRows(const std::vector<HeldItem>& items, bool withAccount);
// Slot 24 of the lists: the administrator code, then the section, target article and expense
// kind (zeros without a place), a point, the kind ("0" without one), a point, the account.
QString inventoryListAccount(const QString& adm, const std::optional<KbkParts>& place,
                             const QString& kind, const QString& account, int cstatSize);

// --- the items received and written off by documents ----------------------------------------
// A material line of a document with its item's directory name.
struct DocumentLine {
    QString kodmat;
    QString immat;
    QDate date;
    QString kind;  // the document kind's name
    QString number;
    Quantity kol;
    Money sum;
};
// A line of one of the two tables.
struct DocumentTableLine {
    std::optional<int> npp;
    QString name;
    std::optional<Quantity> kol;
    std::optional<Price> cena;
    std::optional<Money> sum;
    QString document;
    int formatline = 0;
};
// The table of lines ordered by name and date: per item name (items of one name share it) its
// lines, the first numbered and named (1), then its total (2); the grand total (3) closes a
// table that has lines.
std::vector<DocumentTableLine> documentTableLines(const std::vector<DocumentLine>& lines);

}  // namespace vorn::materials::inventories
