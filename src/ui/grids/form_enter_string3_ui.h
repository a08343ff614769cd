#pragma once

#include "ui/grids/form_enter_string3.h"

#include <QDialog>

class QPushButton;

namespace vorn::shell {
class ParameterReader;
}

namespace vorn::controls {
class base_text;
}

namespace vorn::grids {

// The dialog of form_enter_string3: closed only by its button or Esc. Its left and top are
// in the coordinates of the screen; without them it is centred on its parent.
class EnterString3Dialog : public QDialog {
    Q_OBJECT
public:
    EnterString3Dialog(form_enter_string3& form, shell::ParameterReader& look,
                       QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    form_enter_string3& form_;
    controls::base_text* txtKod_;
    controls::base_text* txtIm_;
    QPushButton* cmdGo_;
};

}  // namespace vorn::grids
