/*
 * Asks for one line of text in a modal window and returns the form's result. Enter in the box and
 * a click on the button both pass the text to the form and accept; Esc and the close box skip that
 * step. ask() wraps the whole exchange, while the constructor alone serves a caller that keeps its
 * own form, which must then outlive the dialog.
 */
#include "ui/grids/form_enter_string_ui.h"

#include "ui/controls/control_look.h"
#include "ui/grids/dialog_place_ui.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace vorn::grids {

EnterStringDialog::EnterStringDialog(form_enter_string& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      form_(form) {
    setObjectName(QStringLiteral("form_enter_string"));
    setModal(true);
    setWindowTitle(form_.caption());
    auto* row = new QHBoxLayout(this);
    txtNewString = new QLineEdit(form_.boxText(), this);
    txtNewString->setObjectName(QStringLiteral("txtNewString"));
    txtNewString->setMinimumWidth(420);
    row->addWidget(txtNewString, 1);
    Command1 = new QToolButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    const QString ok = controls::pictureFile(QStringLiteral("grafic\\add\\ok.bmp"));
    // Without the picture file the button takes the style's standard OK icon, so it is not left
    // blank.
    Command1->setIcon(ok.isEmpty() ? style()->standardIcon(QStyle::SP_DialogOkButton) : QIcon(ok));
    // A click does not take the focus from the text box, and Enter keeps going there.
    Command1->setFocusPolicy(Qt::NoFocus);
    row->addWidget(Command1);
    auto confirm = [this] {
        // form_.Command1 is the form's method, not the button of the same name in this class. It
        // runs before accept(), so the result is set by the time exec() returns.
        form_.Command1(txtNewString->text());
        accept();
    };
    connect(txtNewString, &QLineEdit::returnPressed, this, confirm);
    connect(Command1, &QToolButton::clicked, this, confirm);
    txtNewString->setFocus();
}

void EnterStringDialog::showEvent(QShowEvent* event) {
    // The window is placed after the base handler, which may itself position a dialog on showing.
    QDialog::showEvent(event);
    placeInMainWindow(this, form_.left(), form_.top());
}

EnterStringResult EnterStringDialog::ask(const XValue& caption, const XValue& left,
                                         const XValue& top, const EnterStringResult& start,
                                         QWidget* parent) {
    // The form is declared before the dialog and so is destroyed after it, which keeps the
    // dialog's reference valid.
    form_enter_string form(caption, left, top, start);
    EnterStringDialog dialog(form, parent);
    dialog.exec();
    return form.result;
}

}  // namespace vorn::grids
