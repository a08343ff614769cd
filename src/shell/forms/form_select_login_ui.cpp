#include "shell/forms/form_select_login_ui.h"

#include "shell/forms/form_select_login.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <chrono>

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
    cmdOk_ = button(this, "cmdOk", QStringLiteral("  ОК"));
    auto* cmdCancel = button(this, "cmdCancel", QStringLiteral(" Отмена"));
    grid->addWidget(cmdOk_, 2, 0);
    grid->addWidget(cmdCancel, 2, 1);
    // Room for the wait's words from the start, so that the fixed size holds them.
    lblWait_ = new QLabel(this);
    lblWait_->setObjectName(QStringLiteral("lblWait"));
    lblWait_->setMinimumHeight(lblWait_->fontMetrics().height());
    grid->addWidget(lblWait_, 3, 0, 1, 2);
    waitTimer_ = new QTimer(this);
    waitTimer_->setInterval(250);
    connect(waitTimer_, &QTimer::timeout, this, &LoginDialog::refreshWait);
    connect(cboKod_, &QComboBox::activated, this, [this](int i) { form_.select(i); });
    connect(cmdOk_, &QPushButton::clicked, this, &LoginDialog::confirm);
    connect(txtPass_, &QLineEdit::returnPressed, this, &LoginDialog::confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &LoginDialog::reject);
    txtPass_->setFocus();
    // Wide enough for the whole caption with its blanks.
    setFixedSize(
        sizeHint().expandedTo(QSize(fontMetrics().horizontalAdvance(windowTitle()) + 160, 0)));
}

void LoginDialog::confirm() {
    if (form_.cmdOk(txtPass_->text())) {
        txtPass_->clear();
        accept();
        return;
    }
    refreshWait();
    txtPass_->setFocus();
    txtPass_->selectAll();
}

void LoginDialog::refreshWait() {
    const auto left = form_.waitLeft();
    const bool waiting = left > std::chrono::milliseconds::zero();
    cmdOk_->setEnabled(!waiting);
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
    lblWait_->setText(waiting ? QStringLiteral("Следующая попытка через %1 с").arg(seconds)
                              : QString());
    if (waiting) {
        waitTimer_->start();
    } else {
        waitTimer_->stop();
    }
}

void LoginDialog::reject() {
    form_.cmdCancel();
    QDialog::reject();
}

}  // namespace vorn::shell
