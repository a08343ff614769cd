/*
 * Puts a form_enter_string4 on the screen as a text box with an OK button and returns what the
 * form holds when the window closes. Enter in the box and a click on the button run the same
 * lambda, which passes the text to the form and then accepts. The position is worked out in
 * showEvent, where the size with the frame is asked for.
 */
#include "ui/grids/form_enter_string4_ui.h"

#include "shell/schema/schema.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/placement_ui.h"
#include "ui/grids/dialog_place_ui.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace vorn::grids {

EnterString4Dialog::EnterString4Dialog(form_enter_string4& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(form) {
    setObjectName(QStringLiteral("form_enter_string4"));
    setModal(true);
    setWindowTitle(form_.caption());
    auto* row = new QHBoxLayout(this);
    txtNewString = new QLineEdit(form_.initialText(), this);
    txtNewString->setObjectName(QStringLiteral("txtNewString"));
    txtNewString->setMinimumWidth(420);
    // Edit mode takes what the column stores, which would keep only the start of a longer
    // text; the text it opens with stays whole. A paste that does not fit is refused.
    if (const int width = shell::schema::textWidth(form_.table(), form_.textColumn()); width > 0) {
        // The text is already in the box, and setMaxLength would cut it to a smaller limit. With a
        // width of 50, an initial text of 60 characters gives a limit of 60 and one of 12 gives
        // 50.
        txtNewString->setMaxLength(std::max(width, int(form_.initialText().size())));
    }
    controls::refuseLongPastes(*txtNewString);
    row->addWidget(txtNewString, 1);
    cmdOk = new QToolButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    const QString ok = controls::pictureFile(QStringLiteral("grafic\\add\\ok.bmp"));
    cmdOk->setIcon(ok.isEmpty() ? style()->standardIcon(QStyle::SP_DialogOkButton) : QIcon(ok));
    // Without focus on the button the keyboard stays with the text box, so Enter arrives as
    // returnPressed.
    cmdOk->setFocusPolicy(Qt::NoFocus);
    row->addWidget(cmdOk);
    auto confirm = [this] {
        form_.cmdOk(txtNewString->text());
        accept();
    };
    connect(txtNewString, &QLineEdit::returnPressed, this, confirm);
    connect(cmdOk, &QToolButton::clicked, this, confirm);
    txtNewString->setFocus();
    // The size hint is taken last, when the layout already holds both widgets.
    setFixedSize(sizeHint());
}

void EnterString4Dialog::showEvent(QShowEvent* event) {
    // The base handler runs first, so the move below has the last word over any placing QDialog
    // does itself.
    QDialog::showEvent(event);
    const QRect area = controls::mainArea(this);
    if (const auto at = form_.place(frameGeometry().size(), area.size())) {
        move(controls::onScreen(*at, this));
    } else {
        placeInMainWindow(this, std::nullopt, std::nullopt);
    }
}

std::optional<XValue> EnterString4Dialog::run(form_enter_string4& form, QWidget* parent) {
    if (form.refused()) {
        return std::nullopt;
    }
    EnterString4Dialog dialog(form, parent);
    dialog.exec();
    // The result code of exec() is not needed, as only the form's cmdOk sets this value. Nothing
    // here clears it, so a form is meant for one run.
    return form.m_return_value;
}

}  // namespace vorn::grids
