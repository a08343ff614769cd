#pragma once

// The books of the ready pickers: the settings each fills into its code box when it is made,
// and what a picker is given to work with.

#include "platform/ui/ui.h"
#include "shell/services/org_requisites.h"
#include "ui/controls/code_check.h"

namespace vorn::controls {

// What a picker works with; a form hands its session's services on.
struct PickerContext {
    db::Database& db;
    shell::PublicVars& vars;
    shell::ParameterReader& parameters;
    CodeLookup& lookup;
    shell::OrgRequisites& org;
    ui::Ui& ui;
};

// The chart of accounts of the working year: the table named by m_gl_schetab now.
CodeBook accountBook(const shell::PublicVars& vars);
// The analytic items, over the cursor that the item list builds at each opening.
inline const QString kItemCursor = QStringLiteral("tmp_cursor_an");
CodeBook analyticsBook();
// The analytic kinds of the current organisation (m_gl_spanalb).
CodeBook analyticKindBook(const shell::PublicVars& vars);

// The parts of an expenditure code.
enum class Classification { Section, TargetArticle, ExpenseKind, EconomicArticle, Kosgu };
struct ClassificationPicker {
    CodeBook book;
    QString boxMask;  // the code box's input mask; empty for none
    QString caption;  // Label1
    // The classifier's own table (whatever the book reads while the reference cache is on),
    // whose code column bounds a box without a mask.
    QString storedTable;
};
ClassificationPicker classificationPicker(Classification part, const shell::PublicVars& vars);
// The departments classifier of the economic article's administrator code (m_gl_tsp11).
CodeBook departmentBook(const shell::PublicVars& vars);

}  // namespace vorn::controls
