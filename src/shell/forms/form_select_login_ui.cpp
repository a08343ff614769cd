#include "shell/forms/form_select_login_ui.h"

#include "shell/forms/form_select_login.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vorn::shell {

LoginDialog::LoginDialog(form_select_login& form, QWidget* parent)
    : CentredDialog(parent, kNoWindowButtons), form_(form) {
    setObjectName(QStringLiteral("form_select_login"));
    setWindowTitle(QStringLiteral("  Введите      имя / пароль"));
    setModal(true);
    form_.Init();
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Имя :"), this), 0, 0);
    cboKod_ = new QComboBox(this);
    cboKod_->setObjectName(QStringLiteral("cboKod"));
    cboKod_->setMaxVisibleItems(16);
    for (const auto& u : form_.users()) {
        cboKod_->addItem(u.kod, u.c_tab);
    }
    cboKod_->setCurrentIndex(form_.selected());
    grid->addWidget(cboKod_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Пароль :"), this), 1, 0);
    txtPass_ = new QLineEdit(this);
    txtPass_->setObjectName(QStringLiteral("txtPass"));
    txtPass_->setEchoMode(QLineEdit::Password);
    grid->addWidget(txtPass_, 1, 1);
    auto* cmdOk = button(this, "cmdOk", QStringLiteral("  ОК"));
    auto* cmdCancel = button(this, "cmdCancel", QStringLiteral(" Отмена"));
    grid->addWidget(cmdOk, 2, 0);
    grid->addWidget(cmdCancel, 2, 1);
    connect(cboKod_, &QComboBox::activated, this, [this](int i) { form_.select(i); });
    auto confirm = [this] {
        if (form_.cmdOk(txtPass_->text())) {
            txtPass_->clear();
            accept();
        } else {
            txtPass_->setFocus();
            txtPass_->selectAll();
        }
    };
    connect(cmdOk, &QPushButton::clicked, this, confirm);
    connect(txtPass_, &QLineEdit::returnPressed, this, confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &LoginDialog::reject);
    txtPass_->setFocus();
    // Wide enough for the whole caption with its blanks.
    setFixedSize(
        sizeHint().expandedTo(QSize(fontMetrics().horizontalAdvance(windowTitle()) + 160, 0)));
}

void LoginDialog::reject() {
    form_.cmdCancel();
    QDialog::reject();
}

}  // namespace vorn::shell
