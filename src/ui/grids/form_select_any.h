#pragma once

// form_select_any: the distinct values of a field of a table (a settlement or personal
// account of the organisation), with a name from the same or a joined table, to pick one.
// The window is form_select_any_ui.h.

#include "shell/services/xvalue.h"
#include "ui/grids/grid_sql.h"
#include "ui/grids/selection_list.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorn::grids {

using shell::XValue;

struct SelectAnyResult {
    bool m_Flag_SelectAny = false;
    QString m_String_SelectAny;  // the chosen row's first column, trimmed
};

class form_select_any {
public:
    // The value to stand on (the row whose first column equals it; row 1 when empty or not
    // found), left and top (0 or more place the window, -1 keeps it centred), the first
    // field (a field, or a field followed by "+" and more pieces) of the first table, an
    // optional second field read from the first table or, when given, from a second table
    // joined by its link field to the first field, a condition and a caption.
    form_select_any(db::Database& db, const XValue& value, const XValue& left, const XValue& top,
                    const QString& firstField, const QString& firstTable,
                    const QString& secondField = {}, const QString& secondTable = {},
                    const QString& linkField = {}, const SqlCondition& condition = {},
                    const XValue& caption = {}, SelectAnyResult start = {});

    const QString& caption() const { return caption_; }
    std::optional<int> left() const { return left_; }
    std::optional<int> top() const { return top_; }
    const std::vector<int>& widths() const { return widths_; }
    SelectionList& list() { return list_; }

    // "Выбрать", a double click or Ctrl+W: true when a row was chosen and the dialog closes.
    bool cmdOk();

    SelectAnyResult result;

private:
    SelectionList list_;
    QString caption_;
    std::optional<int> left_;
    std::optional<int> top_;
    std::vector<int> widths_;
};

// A left or top of the selection dialogs: a number of 0 or more.
std::optional<int> placedFromZero(const XValue& v);

}  // namespace vorn::grids
