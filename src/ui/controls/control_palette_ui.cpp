/*
 * Puts the background and text colours for the given focus state into a copy of the widget's
 * palette, then hands the copy back.
 */
#include "ui/controls/control_palette_ui.h"

#include <QPalette>

namespace vorn::controls {

void paintFocusColours(QWidget& widget, const FocusColours& colours, bool focused) {
    QPalette p = widget.palette();
    const QColor back = toColor(colours.background(focused));
    const QColor text = toColor(colours.text(focused));
    // The Disabled group is left out, so a disabled control keeps the colours it had.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, back);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, back);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Window, back);
        p.setColor(group, QPalette::WindowText, text);
    }
    widget.setPalette(p);
    widget.setAutoFillBackground(true);
}

}  // namespace vorn::controls
