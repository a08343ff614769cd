#include "shell/forms/form_changedate_ui.h"

#include "shell/forms/form_changedate.h"
#include "shell/forms/typed_date_ui.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace vorn::shell {

ChangeDateDialog::ChangeDateDialog(form_changedate& form, QWidget* parent)
    : CentredDialog(parent, kNoWindowButtons), form_(form) {
    setObjectName(QStringLiteral("form_changedate"));
    setWindowTitle(QStringLiteral("  Дата расчета"));
    setModal(true);
    form_.Init();
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Расчетная дата:"), this), 0, 0);
    txtCurrentDate_ = new TypedDateBox(this);
    txtCurrentDate_->setObjectName(QStringLiteral("txtCurrentDate"));
    txtCurrentDate_->setDate(form_.boxDate());
    // The box can be left only for the two buttons, and each settles the date itself: OK
    // hands the typed text over first, Cancel brings the old date back.
    txtCurrentDate_->commitOnLeave = false;
    // It takes the focus when the dialog opens; Tab only moves between the buttons.
    txtCurrentDate_->setFocusPolicy(Qt::ClickFocus);
    grid->addWidget(txtCurrentDate_, 0, 1);
    auto* btnOk = button(this, "btnOk", QStringLiteral("О К"));
    btnOk->setDefault(true);
    auto* btnCancel = button(this, "btnCancel", QStringLiteral("Отмена"));
    btnCancel->setEnabled(form_.cancelEnabled());
    btnOk->setFocusPolicy(Qt::StrongFocus);
    grid->addWidget(btnOk, 1, 0);
    grid->addWidget(btnCancel, 1, 1);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // The box hands its value over first, as when the focus leaves it.
        if (!form_.leaveDateBox(txtCurrentDate_->text())) {
            txtCurrentDate_->setFocus();
            return;
        }
        txtCurrentDate_->setDate(form_.boxDate());
        if (form_.btnOk()) {
            accept();
        } else {
            txtCurrentDate_->setFocus();
        }
    });
    connect(btnCancel, &QPushButton::clicked, this, &ChangeDateDialog::reject);
    txtCurrentDate_->setFocus();
    setFixedSize(sizeHint());
}

void ChangeDateDialog::reject() {
    if (!form_.cancelEnabled()) {
        return;
    }
    form_.btnCancel();
    QDialog::reject();
}

void ChangeDateDialog::done(int r) {
    form_.Destroy();
    QDialog::done(r);
}

}  // namespace vorn::shell
