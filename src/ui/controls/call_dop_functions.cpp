#include "ui/controls/call_dop_functions.h"

namespace vorn::controls {

DopChoice confirmDopRow(const DopFunctionRow& row, int top, int left) {
    DopChoice c;
    if (row.value.trimmed().isEmpty()) {
        return c;
    }
    const bool keep = row.keepResult == QLatin1String("1");
    bool kept = true;  // a row without an action keeps its own value
    if (row.action) {
        c.m_return_value = row.action(top, left);
        if (!keep) {
            kept = !c.m_return_value.isEmpty();
            c.m_return_value = false;
        }
    }
    if (row.stay == QLatin1String("1")) {
        return c;
    }
    if (!keep && kept) {
        c.m_return_value = row.value.trimmed();
    }
    c.closes = true;
    return c;
}

call_dop_functions::call_dop_functions(DopFunctionsWindow& chooser, RecordLookup& records)
    : chooser_(chooser), records_(records) {
    Init();
}

void call_dop_functions::Init() {
    save_caption = QStringLiteral(" Дополнительные функции");
    save_var_view = 1;
    save_value = false;
    save_ColumnWidths = QStringLiteral("0,600,0,0,0,1000");
    array_cursor.clear();
}

void call_dop_functions::save_array(DopFunctionRows&& rows) {
    array_cursor = std::move(rows);
    rows.clear();
}

void call_dop_functions::show_select_window(int top, int left, const QString& caption) {
    const QString shown = caption.isEmpty() ? save_caption : caption;
    // Both windows open at the same anchor.
    const RecordLookupRequest r = request(shown, save_columns, top, left);
    shell::XValue m_return_value = false;
    if (save_var_view == 2) {
        if (auto key = records_.choose(r)) {
            m_return_value = fromKey(*key);
        }
    } else {
        const DopFunctionRows arr_for_select = array_cursor;
        m_return_value =
            chooser_.open({shown, &arr_for_select, r.top, r.left, save_ColumnWidths, save_value});
    }
    if (!m_return_value.isEmpty()) {
        save_value = m_return_value;
    }
}

void call_print_forms::save_array(DopFunctionRows&& rows) {
    array_cursor = std::move(rows);
    rows.clear();
}

}  // namespace vorn::controls
