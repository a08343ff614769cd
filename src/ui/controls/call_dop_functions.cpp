#include "ui/controls/call_dop_functions.h"

namespace vorn::controls {

DopChoice confirmDopRow(const DopFunctionRow& row) {
    DopChoice c;
    if (row.value.trimmed().isEmpty()) {
        return c;
    }
    const bool keep = row.keepResult == QLatin1String("1");
    bool kept = true;  // a row without an action keeps its own value
    if (row.action) {
        c.m_return_value = row.action();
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
    const QPoint at = pointer ? pointer() : QPoint();
    const QPoint base = origin ? origin() : QPoint();
    const int anchorTop = (top != 0 ? top : at.y()) + base.y();
    const int anchorLeft = (left != 0 ? left : at.x()) + base.x();
    shell::XValue m_return_value = false;
    if (save_var_view == 2) {
        RecordLookupRequest r;
        RecordBook& b = r.book;
        b.save_caption = shown;
        b.array_cursor = toCells(save_columns);
        b.save_keyfield = save_keyfield;
        b.save_value = toKey(save_value);
        b.save_fieldim = save_fieldim;
        b.save_table = save_table;
        b.save_where = save_where;
        b.save_order = save_order;
        b.save_sql = {save_sql, save_sqlArgs};
        b.save_editformname = save_editformname;
        b.save_fielddef = save_fielddef;
        b.save_fielditog = save_fielditog;
        b.save_fieldsel = save_fieldsel;
        b.save_c_org = save_c_org;
        b.save_var1 = save_var1;
        b.save_var2 = save_var2;
        b.save_var3 = save_var3;
        b.save_reporttype = save_reporttype;
        b.save_sumcol = save_sumcol;
        r.top = anchorTop;
        r.left = anchorLeft;
        if (auto key = records_.choose(r)) {
            m_return_value = fromKey(*key);
        }
    } else {
        const DopFunctionRows arr_for_select = array_cursor;
        m_return_value = chooser_.open(
            {shown, &arr_for_select, anchorTop, anchorLeft, save_ColumnWidths, save_value});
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
