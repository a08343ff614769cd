#pragma once

// The print forms of the internal-move registry: which form, and what it prints (its texts
// and its table) from the registry's rows. The forms are filled from here by the template
// engine; nothing is written to the database.

#include "materials/movement/form_opermat_move.h"
#include "platform/db/value.h"
#include "platform/ui/ui.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace vorn::shell {
class cls_Org;
class CExportTableToExcel;
}  // namespace vorn::shell

namespace vorn::materials {

struct MovePrintChoice {
    int value;
    const char* caption;
    const char* templateName;
};
// The forms in the order of the choice list.
const std::vector<MovePrintChoice>& movePrintChoices();

// The form's lines are priced from the directory (price times quantity) on these accounts,
// else at the line's own sum.
bool cataloguePrice(int variant, const QString& schd);

struct MovePrint {
    QString templateName;
    std::map<int, QString> texts;
    std::vector<std::vector<db::Value>> table;
    // Per row: 1 for a total row in the format of the template's format line 1, else 0.
    std::vector<int> format;
    int places = 1;  // the number of the template's table places the table is written into
};

// The form `variant` over the registry's rows: the whole list (variant 1) or the document
// of row `current`; the period is the registry's. Nothing, after "Не выбран документ для
// печати.", without a current row. `engine` gives the date and number texts.
std::optional<MovePrint> buildMovePrint(db::Database& db, shell::cls_Org& oorg,
                                        const shell::CExportTableToExcel& engine, ui::Ui& ui,
                                        int organisation,
                                        int variant, const std::vector<MoveRow>& rows,
                                        int current, const QDate& from, const QDate& to);

// The form into its template: the texts, the table as a cursor (with its FormatLine column
// where the form has total rows) into each of the template's table places, cell by cell. The
// engine's result: false after its message.
bool exportMovePrint(db::Database& db, shell::CExportTableToExcel& engine, const MovePrint& print,
                     const QString& cursorName);

}  // namespace vorn::materials
