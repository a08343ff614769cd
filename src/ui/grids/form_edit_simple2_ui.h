#pragma once

// The window of form_edit_simple2: txtKod, txtIm, for enumerations the check box chkFlag,
// and the buttons cmdOk "  ОК" and cmdClose " Отмена".

#include "ui/grids/form_edit_simple2.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorn::grids {

class EditSimple2Dialog : public QDialog {
    Q_OBJECT
public:
    EditSimple2Dialog(form_edit_simple2& form, QWidget* parent = nullptr);

    // The editor, modal: m_return_value.
    static XValue run(form_edit_simple2& form, QWidget* parent = nullptr);

    void reject() override;  // " Отмена", Esc and the close box

    QLabel* lblKod;
    QLineEdit* txtKod;
    QLineEdit* txtIm;
    QCheckBox* chkFlag;
    QPushButton* cmdOk;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* event) override;

private:
    form_edit_simple2& form_;
};

}  // namespace vorn::grids
