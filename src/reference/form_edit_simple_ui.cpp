/*
 * Shows a form_edit_simple as a small fixed-size dialog and passes the user's actions to it. Text
 * travels in two directions: takeEntries copies the boxes into the form before an action, and
 * showForm copies the form's texts, enabled state and focus back afterwards. The dialog keeps a
 * reference to the form, which therefore has to outlive it.
 */
#include "reference/form_edit_simple_ui.h"

#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/placement_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace vorn::reference {

// Init of the form must have run already: the texts, the code width and the enabled state are read
// here, and nothing calls Init later.
EditSimpleDialog::EditSimpleDialog(form_edit_simple& form, shell::Session& session, QWidget* parent)
    : QDialog(parent, shell::kNoWindowButtons), form_(form) {
    setObjectName(QStringLiteral("form_edit_simple"));
    setWindowTitle(QStringLiteral("  Введите/измените параметры"));
    auto* grid = new QGridLayout(this);
    txtKod_ = new controls::base_text(session.oadm, this);
    txtKod_->setObjectName(QStringLiteral("txtKod"));
    txtIm_ = new controls::base_text(session.oadm, this);
    txtIm_->setObjectName(QStringLiteral("txtIm"));
    txtText1_ = new controls::base_text(session.oadm, this);
    txtText1_->setObjectName(QStringLiteral("txtText1"));
    label3_ = new QLabel(form_.thirdLabel(), this);
    grid->addWidget(new QLabel(QStringLiteral("Код:"), this), 0, 0);
    grid->addWidget(txtKod_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Наим-е:"), this), 1, 0);
    grid->addWidget(txtIm_, 1, 1);
    grid->addWidget(label3_, 2, 0);
    grid->addWidget(txtText1_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOk_ = shell::button(this, "cmdOk", QStringLiteral("  ОК"));
    cmdClose_ = shell::button(this, "cmdClose", QStringLiteral(" Отмена"));
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdClose_);
    grid->addLayout(buttons, 3, 0, 1, 2);
    txtIm_->setMinimumWidth(320);
    connect(cmdOk_, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { reject(); });
    connect(txtKod_, &QLineEdit::editingFinished, this, [this] {
        form_.txtKod = txtKod_->text();
        form_.leaveKod();
        txtKod_->setText(form_.txtKod);
    });
    connect(txtText1_, &controls::base_text::lookupRequested, this, [this](int, int) {
        // The other boxes are saved first because showForm rewrites all three; without this, a
        // name typed before the lookup would be lost.
        takeEntries();
        form_.pickSubdivision();
        showForm();
    });
    showForm();
    // A width of 3 gives the pattern \d{0,3}. The lower bound of 0 accepts an emptied box, so
    // editingFinished still fires and the form sees it as empty.
    if (form_.save_lenpadl() > 0) {
        txtKod_->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,%1}").arg(form_.save_lenpadl())), txtKod_));
        controls::refuseNonDigitPastes(*txtKod_);
    }
    // The name and the position take what their columns store; a paste that does not fit is
    // refused whole. The subdivision is checked against its book and opens its lookup on a
    // right click, so it is left as it is.
    const QString table = form_.tableName();
    if (!table.isEmpty()) {
        controls::fitToColumn(*txtIm_, table, u"im");
        controls::refuseLongPastes(*txtIm_);
    }
    if (form_.book() == form_edit_simple::Book::Persons) {
        controls::fitToColumn(*txtText1_, table, u"dolgnost");
        controls::refuseLongPastes(*txtText1_);
    }
    // Hiding the third row precedes the size calculation, so that a window without it is fixed at
    // the smaller height.
    label3_->setVisible(form_.thirdRowShown());
    txtText1_->setVisible(form_.thirdRowShown());
    setFixedSize(sizeHint());
}

void EditSimpleDialog::showForm() {
    txtKod_->setText(form_.txtKod);
    txtIm_->setText(form_.txtIm);
    txtText1_->setText(form_.txtText1);
    // Enabling comes before the focus, since a disabled box cannot take it.
    txtKod_->setEnabled(form_.kodEnabled());
    switch (form_.focus()) {
        case form_edit_simple::Field::Kod:
            txtKod_->setFocus();
            break;
        case form_edit_simple::Field::Im:
            txtIm_->setFocus();
            break;
        case form_edit_simple::Field::Text1:
            txtText1_->setFocus();
            break;
    }
}

void EditSimpleDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const EditSimpleCall& call = form_.call();
    // The position is applied when a top was given; a missing left then counts as 0. Without a top
    // the placement is left to Qt.
    if (call.top) {
        controls::moveNear(this, QPoint(call.left.value_or(0), *call.top), 20, 10);
    }
}

void EditSimpleDialog::takeEntries() {
    form_.txtKod = txtKod_->text();
    form_.txtIm = txtIm_->text();
    form_.txtText1 = txtText1_->text();
}

void EditSimpleDialog::ok() {
    takeEntries();
    if (form_.cmdOk()) {
        accept();
        return;
    }
    // After a refusal the window stays open, and this puts the cursor in the box the form named.
    showForm();
}

// Both Esc and the cancel button arrive here, so the result is cleared before the dialog closes
// whichever was used.
void EditSimpleDialog::reject() {
    form_.cmdClose();
    QDialog::reject();
}

}  // namespace vorn::reference
