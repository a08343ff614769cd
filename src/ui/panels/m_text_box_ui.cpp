/*
 * Carries user edits into the state and shows what the state made of them. Only textEdited is
 * connected, which setText does not emit, so paint cannot start another round.
 */
#include "ui/panels/m_text_box_ui.h"

#include <QTimer>

namespace vorn::panels {

m_text_box::m_text_box(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.typed(text, cursorPosition());
        paint(text);
    });
}

void m_text_box::Init() {
    // Text already in the widget wins over a Value set on the state.
    state_.Value = text().isEmpty() ? state_.Value : text();
    state_.Init();
    paint(QString());
}

void m_text_box::paint(const QString& before) {
    if (state_.Value != before) {
        // setText moves the cursor to the end, so its position is put back.
        const int at = cursorPosition();
        setText(state_.Value);
        setCursorPosition(at);
    }
    const controls::ColourNumber c = state_.background();
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(c.red(), c.green(), c.blue()));
    setPalette(p);
}

void m_text_box::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

}  // namespace vorn::panels
