#pragma once

// The window of form_edit_simple: the code, the name and, for places and persons, the
// subdivision or the position, with OK and Cancel. Every action goes to the form.

#include "reference/form_edit_simple.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace vorn::controls {
class base_text;
}

namespace vorn::reference {

class EditSimpleDialog : public QDialog {
    Q_OBJECT
public:
    EditSimpleDialog(form_edit_simple& form, shell::Session& session, QWidget* parent = nullptr);

    controls::base_text* txtKod() const { return txtKod_; }
    controls::base_text* txtIm() const { return txtIm_; }
    controls::base_text* txtText1() const { return txtText1_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void takeEntries();
    void showForm();
    void ok();

    form_edit_simple& form_;
    controls::base_text* txtKod_;
    controls::base_text* txtIm_;
    controls::base_text* txtText1_;
    QLabel* label3_;
    QPushButton* cmdOk_;
    QPushButton* cmdClose_;
};

}  // namespace vorn::reference
