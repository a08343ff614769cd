#pragma once

// The marking dialogs behind the set filters: they rewrite the marks fl_sel of a small book
// (the budget kinds of the working year, or the rows of a table under a condition) that the
// rows "selected" and "all but selected" of the filters read. The dialogs belong to the
// settings; the filters are given them.

#include "ui/controls/code_check.h"

#include <QString>

namespace vorn::controls {

class MarkingDialogs {
public:
    virtual ~MarkingDialogs() = default;
    // form_consolidate_any at left and top of the main window: the table's rows under the
    // condition, by their code and name fields.
    virtual void consolidateAny(int left, int top, const QString& table, const QString& codeField,
                                const QString& nameField, const BookCondition& where) = 0;
    // form_consolidate_vidb: the budget kinds of the working year.
    virtual void consolidateVidb(int left, int top) = 0;
};

}  // namespace vorn::controls
