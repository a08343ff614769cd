#pragma once

// The template button's windows over a parent window: the register's and the schedule's editors
// open the same two.

#include "treasury/schedules/header_templates.h"
#include "ui/grids/form_select_any2_ui.h"

#include <QWidget>

namespace vorn::treasury {

inline TemplateDialogs templateDialogsOver(QWidget* parent) {
    return {[parent](grids::form_select_any2& list) {
                return grids::SelectAny2Dialog::run(list, parent);
            },
            grids::SelectAny2Dialog::nameEntry(parent)};
}

}  // namespace vorn::treasury
