/*
 * Shows one bank's fields in a dialog and keeps the boxes and the plain form object in step.
 * Before an action takeEntries copies the boxes into the form; after it showForm copies the form
 * back, so the form's strings are the state both sides share. A save closes the dialog only when
 * the form reports success. openBankEdit ties this together: it builds form and dialog, runs the
 * dialog and reads the saved key from the form.
 */
#include "reference/form_bank_edit_ui.h"

#include "reference/editor_keys_ui.h"
#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/placement_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vorn::reference {

// The form is held by reference and must outlive the dialog, whose destructor still writes to it.
BankEditDialog::BankEditDialog(form_bank_edit& form, shell::Session& session,
                               std::optional<QPoint> at, QWidget* parent,
                               std::function<int(QDialog&)> execDialog)
    : QDialog(parent, shell::kNoWindowButtons),
      form_(form),
      at_(at),
      classifier_(std::make_unique<grids::RecordLookupWindow>(session, this, nullptr,
                                                              std::move(execDialog))) {
    setObjectName(QStringLiteral("form_bank_edit"));
    setWindowTitle(QString());
    auto* grid = new QGridLayout;
    int row = 0;
    // Puts one label and box on the current grid row and moves row on, so the order of the calls
    // below is the order on screen.
    auto field = [&](const char* name, const char* label, int length) {
        auto* t = new controls::base_text(session.oadm, this);
        t->setObjectName(QString::fromUtf8(name));
        t->setMaxLength(length);
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0,
                        Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(t, row++, 1);
        return t;
    };
    txtKod = field("txtKod", "Код:", 30);
    txtIm = field("txtIm", "Наименование:", 254);
    txtBik = field("txtBik", "БИК:", 10);
    txtKorsch = field("txtKorsch", "Кор. Счет:", 20);
    txtBregion = field("txtBregion", "Регион:", 60);
    txtOkpo = field("txtOkpo", "ОКПО:", 9);
    txtAdress = field("txtAdress", "Адрес:", 150);
    txtBankName = new controls::base_text(session.oadm, this);
    txtBankName->setObjectName(QStringLiteral("txtBankName"));
    txtBankName->setReadOnly(true);
    // Click focus keeps the box out of the Tab order while the user can still click into it to
    // copy the name.
    txtBankName->setFocusPolicy(Qt::ClickFocus);
    auto* bankLabel =
        new QLabel(QStringLiteral("Наименование\nобщероссийского\nклассификатора:"), this);
    bankLabel->setAlignment(Qt::AlignRight);
    grid->addWidget(bankLabel, row, 0);
    grid->addWidget(txtBankName, row++, 1, Qt::AlignTop);
    txtIm->setMinimumWidth(420);

    cmdSelect = shell::button(this, "cmdSelect", QStringLiteral("   Выбрать"));
    cmdSelect->setToolTip(QStringLiteral(" Выбрать Банк из общего классификатора "));
    cmdSelect->setFocusPolicy(Qt::ClickFocus);
    cmdSave = shell::button(this, "cmdSave", QStringLiteral(" Сохранить"));
    cmdCancel = shell::button(this, "cmdCancel", QStringLiteral("  Отменить "));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelect);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);

    // The position is a function rather than a point, so it can follow the button wherever the
    // dialog stands when the list opens.
    form_.pickBank = form_bank_edit::pickIn(session.database(), session.ui(), *classifier_,
                                            [this] { return controls::inMainArea(cmdSelect); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        // Taken first because showForm overwrites every box: text typed but not yet in the form
        // would be lost.
        takeEntries();
        form_.cmdSelect();
        showForm();
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    installEditorKeys(this, [this] { save(); });
    showForm();
    // Comes after showForm, which sets the focus from the form's own field, so the window starts
    // on the code whatever that field says.
    txtKod->setFocus();
    // Needs the finished layouts, as sizeHint is computed from them.
    setFixedSize(sizeHint());
}

// The callback refers to this dialog's lookup window and button; emptying it keeps the
// longer-lived form from calling into destroyed objects.
BankEditDialog::~BankEditDialog() {
    form_.pickBank = nullptr;
}

void BankEditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (at_) {
        controls::moveNear(this, *at_, 20, 10);
    }
}

void BankEditDialog::takeEntries() {
    form_.txtKod = txtKod->text();
    form_.txtIm = txtIm->text();
    form_.txtBik = txtBik->text();
    form_.txtKorsch = txtKorsch->text();
    form_.txtBregion = txtBregion->text();
    form_.txtOkpo = txtOkpo->text();
    form_.txtAdress = txtAdress->text();
    form_.txtBankName = txtBankName->text();
}

void BankEditDialog::showForm() {
    txtKod->setText(form_.txtKod);
    txtIm->setText(form_.txtIm);
    txtBik->setText(form_.txtBik);
    txtKorsch->setText(form_.txtKorsch);
    txtBregion->setText(form_.txtBregion);
    txtOkpo->setText(form_.txtOkpo);
    txtAdress->setText(form_.txtAdress);
    txtBankName->setText(form_.txtBankName);
    (form_.focus() == form_bank_edit::Field::Im ? txtIm : txtKod)->setFocus();
}

// After a refusal the dialog stays open and showForm moves the focus to the box the form names.
void BankEditDialog::save() {
    takeEntries();
    if (form_.cmdSave()) {
        accept();
        return;
    }
    showForm();
}

// The form is declared before the dialog and so destroyed after it. The result of execDialog is
// ignored, since the form's key alone tells whether a row was saved.
std::optional<std::int64_t> openBankEdit(shell::Session& session, std::int64_t key,
                                         std::optional<QPoint> at, QWidget* parent,
                                         const std::function<int(QDialog&)>& execDialog) {
    form_bank_edit form(session.database(), session.oorg, session.ui(), key);
    BankEditDialog dialog(form, session, at, parent, execDialog);
    execDialog(dialog);
    return form.m_return_value;
}

}  // namespace vorn::reference
