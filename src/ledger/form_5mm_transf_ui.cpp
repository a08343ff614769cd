#include "ledger/form_5mm_transf_ui.h"

#include "ledger/print_place_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::ledger {

TransferJournalWindow::TransferJournalWindow(std::unique_ptr<form_5mm_transf> form,
                                             shell::Session& session, QMainWindow* main,
                                             controls::MarkingDialogs* marking,
                                             const shell::FormRegistry* forms,
                                             const grids::RecordEditForms* editForms,
                                             std::function<int(QDialog&)> execDialog,
                                             QWidget* parent)
    : DrillStatementWindow(*form, session, main, marking, form_5mm_transf::kCaption,
                           form_5mm_transf::kHeading, editForms, std::move(execDialog), parent),
      form_(std::move(form)),
      forms_(forms) {
    setObjectName(QStringLiteral("form_5mm_transf"));
    cmdSettings = new QPushButton(QStringLiteral("Настройка"), this);
    cmdSettings->setToolTip(QStringLiteral(" Настройка "));
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(cmdSettings);
    row->addStretch();
    row->addWidget(cmdPrint);
    own()->addLayout(row);
    cmdSettings->setEnabled(forms_ && forms_->has(QString::fromLatin1(kColumnDialog)));
    connect(cmdGo, &QPushButton::clicked, this, &TransferJournalWindow::go);
    connect(cmdSettings, &QPushButton::clicked, this, &TransferJournalWindow::settings);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    finishLayout(cmdGo);
}

void TransferJournalWindow::go() {
    form_->cmdGo(filters(), transferGrouping(session_.oadm));
}

void TransferJournalWindow::settings() {
    openColumnSettings(forms_, *this, *cmdSettings, form_5mm_transf::kSettingsVariant);
}

shell::ExcelResult TransferJournalWindow::print() {
    TransferJournalPrint p;
    static_cast<PrintPlace&>(p) = sessionPrintPlace(session_, QStringLiteral("tmp_5mm_print_"));
    p.grouping = transferGrouping(session_.oadm);
    // The engine has told the user what went wrong with the template.
    return form_->cmdPrint(filters(), p);
}

std::optional<db::SqlCondition> TransferJournalWindow::postingsAt(int row, int position) const {
    return form_->drillDown(row, position, session_.pub.m_gl_enumerate);
}

void registerTransferJournalForm(shell::FormRegistry& forms, shell::Session& session,
                                 QWidget& parent, shell::Blokirovka& menuLock,
                                 controls::MarkingDialogs* marking,
                                 const grids::RecordEditForms* editForms,
                                 std::function<int(QDialog&)> execDialog) {
    forms.add(QStringLiteral("form_5mm_transf"), [&forms, &session, &parent, &menuLock, marking,
                                                  editForms, execDialog](const QVariantList&) {
        StatementContext context{session.database(), session.ui(), menuLock, session.oadm,
                                 session.pub};
        auto* main = qobject_cast<QMainWindow*>(&parent);
        auto* window = new TransferJournalWindow(std::make_unique<form_5mm_transf>(context),
                                                 session, main, marking, &forms, editForms,
                                                 execDialog, &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace vorn::ledger
