/*
 * Ties a list's colours and remembered text to its focus, and turns the lookup key and the context
 * menu into one signal by way of RightClick, which a derived class can override.
 */
#include "ui/controls/base_combo_ui.h"

#include "ui/controls/control_palette_ui.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>

namespace vorn::controls {

base_combo::base_combo(shell::ParameterReader& parameters, QWidget* parent)
    : QComboBox(parent), colours_(FocusColours::read(parameters)) {
    setEditable(false);
    setMaxVisibleItems(20);
    paintFocusColours(*this, colours_, false);
    // The items of the open list keep the passive colours.
    paintFocusColours(*view(), colours_, false);
}

bool base_combo::Valid(bool) {
    return true;
}

void base_combo::RightClick(int top, int left) {
    emit lookupRequested(top, left);
}

void base_combo::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    paintFocusColours(*this, colours_, true);
    // Opening the list takes the focus into it for a moment: that is no new focus.
    if (event->reason() != Qt::PopupFocusReason) {
        gotfocus_value_ = currentText();
    }
}

void base_combo::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // While the list is open the box still counts as entered, so the active colours and the text
    // from before the choice stay.
    if (event->reason() == Qt::PopupFocusReason) {
        return;
    }
    // Valid runs before the clearing below, so an override can still compare the current text with
    // gotfocus_value_.
    Valid(false);
    paintFocusColours(*this, colours_, false);
    gotfocus_value_.clear();
}

void base_combo::keyPressEvent(QKeyEvent* event) {
    if (isLookupKey(*event)) {
        RightClick(10, 10);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void base_combo::contextMenuEvent(QContextMenuEvent* event) {
    // Top goes first: a click at x 30, y 5 calls RightClick(5, 30).
    RightClick(event->pos().y(), event->pos().x());
    event->accept();
}

}  // namespace vorn::controls
