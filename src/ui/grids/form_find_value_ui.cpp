/*
 * Shows the search and filter popup and forwards its events to form_find_value, which holds the
 * mode and the result. Typing goes to textChanged, the check box to setAnyPart, and the button or
 * Enter to cmdNext or enter, whose answer decides whether the popup closes. Enter is taken in the
 * event filter and not left to QDialog's default button.
 */
#include "ui/grids/form_find_value_ui.h"

#include "ui/controls/base_text_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/text_mask.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace vorn::grids {

namespace {

// A label that turns its check box over when clicked, as the box itself does.
class SwitchLabel : public QLabel {
public:
    SwitchLabel(const QString& text, QCheckBox* box, QWidget* parent)
        : QLabel(text, parent), box_(box) {}

protected:
    // click() acts like a user's click on the box: it changes the state and emits toggled, so the
    // switch is stored by the same path. The base handler runs before it.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        box_->click();
    }

private:
    // Not owned: the dialog is the parent of both the box and the label.
    QCheckBox* box_;
};

}  // namespace

FindValueDialog::FindValueDialog(form_find_value& form, shell::ParameterReader& look,
                                 QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(form) {
    setObjectName(QStringLiteral("form_find_value"));
    setWindowTitle(form_.caption());
    setModal(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    txtFindValue_ = new controls::base_text(look, this);
    txtFindValue_->setObjectName(QStringLiteral("txtFindValue"));
    controls::setMaskedEntry(*txtFindValue_, controls::qtInputMask(form_.args().lInputMask));
    txtFindValue_->setMinimumWidth(160);
    row->addWidget(txtFindValue_, 1);
    cmdNext_ = new QPushButton(form_.buttonCaption(), this);
    cmdNext_->setObjectName(QStringLiteral("cmdNext"));
    // With auto-default on, Enter on the check box, which has no event filter, would make QDialog
    // press this button.
    cmdNext_->setAutoDefault(false);
    if (form_.filterMode()) {
        const QString picture =
            controls::pictureFile(QStringLiteral("grafic\\wizbmps\\filter.bmp"));
        if (!picture.isEmpty()) {
            cmdNext_->setIcon(QIcon(picture));
        }
        cmdNext_->setMinimumWidth(96);
    }
    row->addWidget(cmdNext_);
    chkAnyPart_ = new QCheckBox(this);
    chkAnyPart_->setObjectName(QStringLiteral("chkAnyPart"));
    chkAnyPart_->setToolTip(QStringLiteral(" поиск фразы в любом месте "));
    // The state is set before toggled is connected, so opening the popup does not write the
    // parameter back.
    chkAnyPart_->setChecked(form_.anyPart());
    row->addWidget(chkAnyPart_);
    auto* label = new SwitchLabel(QStringLiteral("с любой частью"), chkAnyPart_, this);
    label->setObjectName(QStringLiteral("lblAnyPart"));
    row->addWidget(label);

    connect(chkAnyPart_, &QCheckBox::toggled, this, [this](bool on) { form_.setAnyPart(on); });
    // textEdited comes only from the user's edits, not from setText, so a text set by code would
    // start no search.
    connect(txtFindValue_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.textChanged(text);
        // The host's search has moved its grid; the typing goes on here.
        txtFindValue_->setFocus();
    });
    connect(cmdNext_, &QPushButton::clicked, this, &FindValueDialog::next);
    txtFindValue_->installEventFilter(this);
    cmdNext_->installEventFilter(this);
    // Both coordinates must be given: 200 and 0 leave the popup unmoved.
    if (form_.args().lLeft != 0 && form_.args().lTop != 0) {
        move(form_.args().lLeft, form_.args().lTop);
    }
    txtFindValue_->setFocus();
}

void FindValueDialog::next() {
    if (form_.cmdNext(txtFindValue_->text())) {
        accept();
        return;
    }
    // Enter on the button asks for the next match again.
    cmdNext_->setFocus();
}

bool FindValueDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The button has auto-default off and would not react to Enter by itself, so next() is
            // called here. In the text box Enter goes to the form, which asks for closing.
            if (watched == cmdNext_) {
                next();
            } else if (form_.enter(txtFindValue_->text())) {
                accept();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vorn::grids
