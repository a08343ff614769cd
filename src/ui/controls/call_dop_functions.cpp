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

call_dop_functions::call_dop_functions(DopFunctionsWindow& chooser, RecordWindow& records)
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
        RecordWindowRequest r;
        r.caption = shown;
        r.columns = save_columns;
        r.keyField = save_keyfield;
        r.value = save_value;
        r.fieldIm = save_fieldim;
        r.table = save_table;
        r.where = save_where;
        r.order = save_order;
        r.sql = save_sql;
        r.sqlArgs = save_sqlArgs;
        r.editFormName = save_editformname;
        r.top = anchorTop;
        r.left = anchorLeft;
        r.fieldDef = save_fielddef;
        r.fieldItog = save_fielditog;
        r.fieldSel = save_fieldsel;
        r.c_org = save_c_org;
        r.var1 = save_var1;
        r.var2 = save_var2;
        r.var3 = save_var3;
        r.reportType = save_reporttype;
        r.sumCol = save_sumcol;
        m_return_value = records_.open(r);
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
