#pragma once

// base_button: the lookup button beside a code box. No caption, a picture chosen once, when
// the button is made, by the parameter pic_sprtext. It does nothing of its own when clicked:
// the lookup containers give it that.

#include "shell/services/parameter_stores.h"

#include <QToolButton>

namespace vorn::controls {

class base_button : public QToolButton {
    Q_OBJECT
public:
    base_button(shell::ParameterReader& parameters, QWidget* parent = nullptr);
    // The stored path of the picture ("grafic\rxm\hist_16.bmp" ...).
    const QString& picture() const { return picture_; }

private:
    QString picture_;
};

}  // namespace vorn::controls
