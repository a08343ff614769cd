#pragma once

// The invisible objects behind the additional-functions and print-forms entries of a
// statement's grid menu. call_dop_functions shows the host's list of batch operations in the
// function chooser window, which runs the action of the confirmed row; the row's value comes
// back in save_value and the host performs the operation. call_print_forms only holds an
// array: the hosts show their print forms with methods of their own.

#include "ui/controls/record_lookup.h"
#include "ui/controls/record_window_settings.h"
#include "ui/controls/select_columns.h"

#include <QPoint>

#include <functional>
#include <vector>

namespace vorn::controls {

// One row of the description of additional functions.
struct DopFunctionRow {
    QString value;  // empty: a separator or a heading, which confirming does nothing with
    QString name;   // as shown, indented by the host; separators carry 135 dashes
    // The host's operation dialog, given the chooser window's top and left (it opens there);
    // it gives back what it left in m_return_value (false or empty when it was cancelled).
    // None: no action.
    std::function<shell::XValue(int top, int left)> action;
    QString keepResult;  // "1": the row's result is what the action left
    QString stay;        // "1": the window stays open after the row
    QString note;        // shown in full under the list
};
using DopFunctionRows = std::vector<DopFunctionRow>;

// What the chooser window does with a confirmed row: its m_return_value afterwards, and
// whether it closes.
struct DopChoice {
    shell::XValue m_return_value = false;
    bool closes = false;
};
// `top` and `left` are the chooser window's own, which the row's action is given.
DopChoice confirmDopRow(const DopFunctionRow& row, int top = 0, int left = 0);

// The function chooser window form_call_dop_functions, which lives above this layer: opened
// modal with the caption, the rows, the anchor, the column widths and the value to stand on;
// it gives back its m_return_value when it closes.
struct DopFunctionsRequest {
    QString caption;
    const DopFunctionRows* rows = nullptr;
    int top = 0;
    int left = 0;
    QString columnWidths;
    shell::XValue value;
};
class DopFunctionsWindow {
public:
    virtual ~DopFunctionsWindow() = default;
    virtual shell::XValue open(const DopFunctionsRequest& request) = 0;
};

class call_dop_functions : public RecordWindowSettings {
public:
    call_dop_functions(DopFunctionsWindow& chooser, RecordLookup& records);

    QString save_caption;
    int save_var_view = 1;  // 1 the chooser window, 2 the record reference window
    QString save_ColumnWidths;
    DopFunctionRows array_cursor;

    // What view 2 opens the record reference window with: the columns of its rows, beside
    // the window's settings of the same names; none of them has a default.
    SelectColumns save_columns;

    void Init();
    void save_array(DopFunctionRows&& rows);
    void show_select_window(int top = 0, int left = 0, const QString& caption = {});

private:
    DopFunctionsWindow& chooser_;
    RecordLookup& records_;
};

class call_print_forms {
public:
    DopFunctionRows array_cursor;
    void save_array(DopFunctionRows&& rows);
    // The hosts list their print forms themselves.
    void show_select_printforms() {}
};

}  // namespace vorn::controls
