#pragma once

// The window of form_enter_rsch: the account's number, type, name, heading and sign, with
// Save and Cancel. Every action goes to the form.

#include "settings/form_enter_rsch.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace vorn::shell {
class Session;
}

namespace vorn::controls {
class base_text;
}

namespace vorn::settings {

class EnterRschDialog : public QDialog {
    Q_OBJECT
public:
    // `left` and `top` of 0 leave the window centred in that direction.
    EnterRschDialog(form_enter_rsch& form, shell::Session& session, int left, int top,
                    QWidget* parent = nullptr);

    // What Save handed back; nothing after Cancel.
    const std::optional<RschValues>& result() const { return result_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();

    form_enter_rsch& form_;
    int left_;
    int top_;
    controls::base_text* txtRsch_;
    controls::base_text* txtIm_;
    controls::base_text* txtImOrg_;
    QComboBox* cboTypesch_;
    QComboBox* cboFlsch_;
    QLabel* lblTypesch_;
    QLabel* lblFlSch_;
    std::optional<RschValues> result_;
};

}  // namespace vorn::settings
