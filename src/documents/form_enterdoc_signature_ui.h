#pragma once

// The window of form_enterdoc_signature: modal, of fixed size, with an empty title bar, closed
// by Esc without a copy or by a successful copy.

#include "documents/form_enterdoc_signature.h"
#include "shell/forms/dialog_ui.h"

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vorn::shell {
class Session;
class cls_Document;
}  // namespace vorn::shell

namespace vorn::controls {
class base_sum;
class base_text;
class cls_date;
}  // namespace vorn::controls

namespace vorn::documents {

class CopyDocumentDialog : public shell::CentredDialog {
    Q_OBJECT
public:
    CopyDocumentDialog(form_enterdoc_signature& form, shell::Session& session,
                       QWidget* parent = nullptr);

    QLineEdit* txtVidDok;
    QLineEdit* txtImVidDok;
    controls::cls_date* txtDatDok;
    controls::base_text* txtNumDok;
    controls::base_text* txtSoder;
    controls::base_sum* txtSumop;
    QLabel* txtImSumop;
    QPushButton* cmdNext;

private:
    void next();

    form_enterdoc_signature& form_;
};

// The dialog on a prepared source, run by `execDialog`: the copy's counter, 0 when nothing
// was copied.
std::int64_t runCopyDialog(shell::Session& session, const shell::cls_Document& oDocument,
                           QWidget* parent, const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::documents
