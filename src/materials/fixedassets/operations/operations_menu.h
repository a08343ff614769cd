#pragma once

// The operations menu of the fixed-asset statement: its rows with their codes, captions,
// parameter dialogs and notes, when it opens, and where the grid stands again after an
// operation. The window shows the rows in the function chooser and runs the chosen code.

#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class cls_Org;
}

namespace vorn::materials::fixedassets {

// The parameter dialog a row opens: its variant, title and first extra value.
struct MenuDialog {
    int variant = 0;
    QString title;
    bool extra1 = false;
    static inline const QString kLabel = QStringLiteral("Выберите параметры операции:");
};

struct MenuRow {
    QString code;  // empty in a separator
    QString caption;
    std::optional<MenuDialog> dialog;
    QString note;
};

struct MenuScope {
    int year = 0;                    // the working year
    bool inventoryLayout = true;     // ob_var3_ved is "1": the depreciation row is offered
    bool depreciationShown = false;  // the grid shows the month's depreciation (Column28)
    QString monthName;               // of the statement's upper date, nominative
};

// 27 rows, 29 in the inventory layout; separators at the odd rows.
std::vector<MenuRow> operationsMenu(const MenuScope& scope);

// The menu opens on a statement of the current organisation alone (else the message) last
// computed by places (else silently). False when it does not.
bool menuOpens(shell::cls_Org& oorg, ui::Ui& ui, int save_kodvar);
// The menu stays closed, with its message, while `outdated` says an operation wrote since the
// statement was last computed: the grid's rows and marks are no longer the ledger's.
bool statementCurrent(ui::Ui& ui, bool outdated);
// The menu stays closed, with its message, while the statement's rows are not those of the
// organisation at work: `computedFor` is the organisation it was last computed for alone, 0
// when it was computed over several. The toolbar changes the organisation or the consolidation
// while the window stays open, and the operations write for the organisation at work.
bool statementOfOrganisation(ui::Ui& ui, int computedFor, int current);

// Operations 5, 9, 12 and 13 leave the statement as it is; the others compute it again.
bool recomputesAfter(const QString& code);

// The place, person and item of the row that was current when the menu opened, trailing
// blanks removed; an empty code is not compared.
struct RememberedRow {
    QString kodxr, kodmol, kodmat;
    bool any() const { return !kodxr.isEmpty() || !kodmol.isEmpty() || !kodmat.isEmpty(); }
    bool matches(const std::function<db::Value(const QString&)>& field) const;
};
RememberedRow remember(const std::function<db::Value(const QString&)>& field);

}  // namespace vorn::materials::fixedassets
