#include "ledger/form_1mm_new_ui.h"

#include "ledger/print_place_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::ledger {

CashMovementWindow::CashMovementWindow(std::unique_ptr<form_1mm_new> form, shell::Session& session,
                                       QMainWindow* main, controls::MarkingDialogs* marking,
                                       const shell::FormRegistry* forms,
                                       const grids::RecordEditForms* editForms,
                                       std::function<int(QDialog&)> execDialog, QWidget* parent)
    : DrillStatementWindow(*form, session, main, marking, form_1mm_new::kCaption,
                           form_1mm_new::kHeading, editForms, std::move(execDialog), parent),
      form_(std::move(form)),
      forms_(forms) {
    setObjectName(QStringLiteral("form_1mm_new"));
    cmdSettings = new QPushButton(QStringLiteral("Настройка"), this);
    cmdSettings->setToolTip(QStringLiteral(" Настройка "));
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    auto* prints = new QHBoxLayout;
    prints->addWidget(cmdSettings);
    prints->addStretch();
    prints->addWidget(cmdPrint);
    own()->addLayout(prints);
    cmdSettings->setEnabled(forms_ && forms_->has(QString::fromLatin1(kColumnDialog)));
    connect(cmdGo, &QPushButton::clicked, this, &CashMovementWindow::go);
    connect(cmdSettings, &QPushButton::clicked, this, &CashMovementWindow::settings);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    finishLayout(cmdGo);
}

void CashMovementWindow::go() {
    form_->cmdGo(filters(), cashMovementSwitches(session_.oadm));
}

void CashMovementWindow::settings() {
    openColumnSettings(forms_, *this, *cmdSettings, form_1mm_new::kSettingsVariant);
}

shell::ExcelResult CashMovementWindow::print() {
    CashMovementPrint p;
    static_cast<PrintPlace&>(p) = sessionPrintPlace(session_, QStringLiteral("tmp_1mm_print_"));
    p.switches = cashMovementSwitches(session_.oadm);
    // The engine has told the user what went wrong with the template.
    return form_->cmdPrint(filters(), p);
}

std::optional<db::SqlCondition> CashMovementWindow::postingsAt(int row, int position) const {
    return form_->drillDown(row, position, session_.pub.m_gl_enumerate);
}

void registerCashMovementForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                              shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                              const grids::RecordEditForms* editForms,
                              std::function<int(QDialog&)> execDialog) {
    forms.add(QStringLiteral("form_1mm_new"), [&forms, &session, &parent, &menuLock, marking,
                                               editForms, execDialog](const QVariantList&) {
        StatementContext context{session.database(), session.ui(), menuLock, session.oadm,
                                 session.pub};
        auto* main = qobject_cast<QMainWindow*>(&parent);
        auto* window = new CashMovementWindow(std::make_unique<form_1mm_new>(context), session,
                                              main, marking, &forms, editForms, execDialog,
                                              &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace vorn::ledger
