#pragma once

// The focus colours of a control painted into its palette.

#include "ui/controls/control_look.h"

#include <QColor>
#include <QKeyEvent>
#include <QWidget>

namespace vorn::controls {

inline QColor toColor(ColourNumber c) {
    return QColor(c.red(), c.green(), c.blue());
}

// The key that asks a field for its lookup: F1 alone.
inline bool isLookupKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_F1 && event.modifiers() == Qt::NoModifier;
}

// Paints the base and text roles (and the button roles, which a closed drop-down list uses).
void paintFocusColours(QWidget& widget, const FocusColours& colours, bool focused);

}  // namespace vorn::controls
