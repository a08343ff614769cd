#pragma once

// The focus colours of a control painted into its palette.

#include "ui/controls/control_look.h"

#include <QColor>
#include <QWidget>

namespace vorn::controls {

inline QColor toColor(ColourNumber c) {
    return QColor(c.red(), c.green(), c.blue());
}

// Paints the base and text roles (and the button roles, which a closed drop-down list uses).
void paintFocusColours(QWidget& widget, const FocusColours& colours, bool focused);

}  // namespace vorn::controls
