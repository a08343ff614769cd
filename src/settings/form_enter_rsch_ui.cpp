/*
 * Lays out the editing window of one account and passes its input to a form_enter_rsch. The two
 * choices reach the form as soon as they change, because their labels are read back from it, while
 * the three texts are copied over at Save. Save keeps the form's answer in the dialog and accepts;
 * Cancel leaves that answer empty, and the caller tells the two apart by it.
 */
#include "settings/form_enter_rsch_ui.h"

#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>

namespace vorn::settings {

namespace {

// Adds the items in the order of rows, so the box's index can be handed to the form as a row
// number without translation.
QComboBox* choiceBox(QWidget* parent, const char* name,
                     const std::vector<form_enter_rsch::Choice>& rows, std::optional<int> row) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const auto& r : rows) {
        box->addItem(r.code + QStringLiteral("  ") + r.description);
    }
    // An index of -1 shows the box without a choice, which is how a code outside the list appears.
    box->setCurrentIndex(row.value_or(-1));
    return box;
}

}  // namespace

// Form and dialog share the chosen rows, so the form is held by reference and must live as long as
// the window.
EnterRschDialog::EnterRschDialog(form_enter_rsch& form, shell::Session& session, int left, int top,
                                 QWidget* parent)
    : QDialog(parent, shell::kNoWindowButtons), form_(form), left_(left), top_(top) {
    setObjectName(QStringLiteral("form_enter_rsch"));
    setWindowTitle(QString::fromUtf8(form_enter_rsch::kCaption));
    auto* grid = new QGridLayout(this);
    txtRsch_ = new controls::base_text(session.oadm, this);
    txtRsch_->setObjectName(QStringLiteral("txtRsch"));
    txtRsch_->setMaxLength(form_enter_rsch::kNumberLength);
    txtRsch_->setText(form_.txtRsch);
    txtIm_ = new controls::base_text(session.oadm, this);
    txtIm_->setObjectName(QStringLiteral("txtIm"));
    txtIm_->setMaxLength(form_enter_rsch::kNameLength);
    txtIm_->setText(form_.txtIm);
    txtImOrg_ = new controls::base_text(session.oadm, this);
    txtImOrg_->setObjectName(QStringLiteral("txtImOrg"));
    txtImOrg_->setMaxLength(form_enter_rsch::kNameLength);
    txtImOrg_->setText(form_.txtImOrg);
    txtImOrg_->setMinimumWidth(420);
    // The boxes get their starting row here, before the handlers are connected, so filling them
    // does not write to the form.
    cboTypesch_ = choiceBox(this, "cboTypesch", form_enter_rsch::typeRows(), form_.typeRow());
    cboFlsch_ = choiceBox(this, "cboFlsch", form_enter_rsch::signRows(), form_.signRow());
    lblTypesch_ = new QLabel(form_.lblTypesch(), this);
    lblTypesch_->setObjectName(QStringLiteral("lblTypesch"));
    lblFlSch_ = new QLabel(form_.lblFlSch(), this);
    lblFlSch_->setObjectName(QStringLiteral("lblFlSch"));
    grid->addWidget(new QLabel(QStringLiteral("Счет:"), this), 0, 0);
    grid->addWidget(txtRsch_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Тип:"), this), 1, 0);
    grid->addWidget(cboTypesch_, 1, 1);
    grid->addWidget(lblTypesch_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Наим-е:"), this), 2, 0);
    grid->addWidget(txtIm_, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Заголовок:"), this), 3, 0);
    grid->addWidget(txtImOrg_, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Признак:"), this), 4, 0);
    grid->addWidget(cboFlsch_, 4, 1);
    grid->addWidget(lblFlSch_, 4, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cmdSave = shell::button(this, "cmdSave", QStringLiteral(" Сохранить"));
    auto* cmdCancel = shell::button(this, "cmdCancel", QStringLiteral("  Отменить "));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 3);
    // The form must take the new row before the label is read, or the label would describe the
    // previous choice.
    connect(cboTypesch_, &QComboBox::currentIndexChanged, this, [this](int row) {
        form_.chooseType(row);
        lblTypesch_->setText(form_.lblTypesch());
    });
    connect(cboFlsch_, &QComboBox::currentIndexChanged, this, [this](int row) {
        form_.chooseSign(row);
        lblFlSch_->setText(form_.lblFlSch());
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // The shortcut belongs to the window, so Ctrl+S saves from whichever field has the focus, by
    // the same path as the button.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            [this] { save(); });
    // Has to follow the filling of the layout, since the size hint is worked out from the widgets
    // in it.
    setFixedSize(sizeHint());
}

// The base class places the window first; then each coordinate that is not 0 replaces its own part
// of that position. With left 200 and top 0 the window stands at x = 200 and keeps its vertical
// place.
void EnterRschDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QPoint at = pos();
    if (left_ != 0) {
        at.setX(left_);
    }
    if (top_ != 0) {
        at.setY(top_);
    }
    move(at);
}

// Copies the texts into the form and lets cmdSave trim them and add the codes of the chosen rows,
// so the caller gets cleaned values while the form keeps the texts as typed.
void EnterRschDialog::save() {
    form_.txtRsch = txtRsch_->text();
    form_.txtIm = txtIm_->text();
    form_.txtImOrg = txtImOrg_->text();
    // Stored before accept(), so the answer is there when the caller's exec returns. The dialog's
    // result() gives this value and hides the integer result() of QDialog.
    result_ = form_.cmdSave();
    accept();
}

}  // namespace vorn::settings
