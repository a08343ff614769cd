#pragma once

// The text box with its error colour on screen, over its logic (m_text_box.h). The whole
// content is selected when the box gets the focus.

#include "ui/panels/m_text_box.h"

#include <QLineEdit>

namespace vorn::panels {

class m_text_box : public QLineEdit {
    Q_OBJECT
public:
    explicit m_text_box(QWidget* parent = nullptr);

    TextBoxState& state() { return state_; }
    // After the host has set the condition, the colours and the starting value.
    void Init();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void paint(const QString& before);

    TextBoxState state_;
};

}  // namespace vorn::panels
