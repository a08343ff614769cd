#pragma once

// The three ways a Treasury document editor opens, as its caption says them, and the
// arguments a form is opened with by name.

#include "shell/services/xvalue.h"

#include <QString>
#include <QVariantList>

namespace vorn::treasury {

enum class EditorMode { New, Edit, Copy };

// The form's caption after the mode's prefix: "Создание: ", "Редактирование: ",
// "Копирование: ".
QString modeCaption(EditorMode mode, const QString& caption);

// Argument `i` as the forms read their arguments: a number, a text or a logical; missing for
// an argument not given or of another kind.
shell::XValue formArgument(const QVariantList& args, int i);

}  // namespace vorn::treasury
