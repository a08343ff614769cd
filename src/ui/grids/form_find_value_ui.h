#pragma once

#include "ui/grids/form_find_value.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace vorn::shell {
class ParameterReader;
}

namespace vorn::controls {
class base_text;
}

namespace vorn::grids {

// The popup of form_find_value. Its left and top are in the coordinates of the screen; 0 for
// either leaves it where the toolkit puts it.
class FindValueDialog : public QDialog {
    Q_OBJECT
public:
    FindValueDialog(form_find_value& form, shell::ParameterReader& look, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void next();

    form_find_value& form_;
    controls::base_text* txtFindValue_;
    QPushButton* cmdNext_;
    QCheckBox* chkAnyPart_;
};

}  // namespace vorn::grids
