/*
 * Shows a modal window with two text boxes, a code and a name, filled from the form's shown
 * values, and hands both texts to form_.cmdGo when the button is clicked. The constructor sets the
 * length limits before the texts, since a box cuts a text that exceeds its limit. The event filter
 * turns Enter into a step to the next control or, on the button, into a click, and showEvent picks
 * the position. Esc closes the window through QDialog without calling cmdGo.
 */
#include "ui/grids/form_enter_string3_ui.h"

#include "shell/forms/dialog_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/text_mask.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace vorn::grids {

EnterString3Dialog::EnterString3Dialog(form_enter_string3& form, shell::ParameterReader& look,
                                       QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(form) {
    setObjectName(QStringLiteral("form_enter_string3"));
    setWindowTitle(QStringLiteral("  Введите/измените параметры"));
    setModal(true);
    const EnterString3Args& args = form_.args();
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Код:"), this), 0, 0);
    txtKod_ = new controls::base_text(look, this);
    txtKod_->setObjectName(QStringLiteral("txtKod"));
    if (!args.nMaskKod.isEmpty()) {
        // A mask fixes the length of a QLineEdit by itself, so codeLength() counts only without
        // one; a length of 0 or less leaves the box's limit as it is.
        controls::setMaskedEntry(*txtKod_, controls::qtInputMask(args.nMaskKod));
    } else if (form_.codeLength() > 0) {
        txtKod_->setMaxLength(form_.codeLength());
    }
    grid->addWidget(txtKod_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Наим-е:"), this), 1, 0);
    txtIm_ = new controls::base_text(look, this);
    txtIm_->setObjectName(QStringLiteral("txtIm"));
    if (!args.nMaskIm.isEmpty()) {
        controls::setMaskedEntry(*txtIm_, controls::qtInputMask(args.nMaskIm));
    } else {
        txtIm_->setMaxLength(form_.nameLength());
    }
    // A paste that does not fit is refused whole, not cut to the box's length.
    controls::refuseLongPastes(*txtKod_);
    controls::refuseLongPastes(*txtIm_);
    txtIm_->setMinimumWidth(360);
    grid->addWidget(txtIm_, 1, 1);
    cmdGo_ = shell::button(this, "cmdGo", QStringLiteral(" ОК"));
    const QString picture = controls::pictureFile(QStringLiteral("grafic\\add\\ok.bmp"));
    if (!picture.isEmpty()) {
        cmdGo_->setIcon(QIcon(picture));
    }
    grid->addWidget(cmdGo_, 2, 1, Qt::AlignRight);
    // A stored text longer than its box allows is shown whole, not cut: confirming the row
    // must not shorten what the book holds.
    auto showWhole = [](QLineEdit* box, const QString& text) {
        if (text.isEmpty()) {
            return;
        }
        // The limit is raised before setText, which would otherwise cut: with a limit of 10 and a
        // stored text of 14 characters it becomes 14. A masked box is passed over, as its mask
        // sets the length.
        if (box->inputMask().isEmpty() && text.size() > box->maxLength()) {
            box->setMaxLength(int(text.size()));
        }
        box->setText(text);
    };
    showWhole(txtKod_, form_.shown().m_String_Kod);
    showWhole(txtIm_, form_.shown().m_String_Im);
    connect(cmdGo_, &QPushButton::clicked, this, [this] {
        form_.cmdGo(txtKod_->text(), txtIm_->text());
        accept();
    });
    txtKod_->installEventFilter(this);
    txtIm_->installEventFilter(this);
    cmdGo_->installEventFilter(this);
    txtKod_->setFocus();
    // The boxes are entered without their text selected.
    txtKod_->deselect();
}

bool EnterString3Dialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == cmdGo_) {
                cmdGo_->click();
            } else {
                focusNextChild();
            }
            // The key stops here; passed on, it could also make QDialog press its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EnterString3Dialog::showEvent(QShowEvent* event) {
    const EnterString3Args& args = form_.args();
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    // Centre minus half the dialog's size gives its top left corner: a main window at (100, 100)
    // of 800 x 600 has its centre at (499, 399), and a dialog of 400 x 120 then goes to (300,
    // 340).
    QPoint at = main ? main->geometry().center() - rect().center() : pos();
    // Left and top are replaced independently, and 0 counts as not given.
    if (args.nLeft != 0) {
        at.setX(args.nLeft);
    }
    if (args.nTop != 0) {
        at.setY(args.nTop);
    }
    // The move comes before the base handler, because QDialog places a window by itself on showing
    // unless it has already been moved.
    move(at);
    QDialog::showEvent(event);
}

}  // namespace vorn::grids
