#include "ledger/form_kassbook_new_ui.h"

#include "ledger/print_place_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::ledger {

KassbookWindow::KassbookWindow(std::unique_ptr<form_kassbook_new> form, shell::Session& session,
                               QMainWindow* main, controls::MarkingDialogs* marking,
                               const shell::FormRegistry* forms,
                               const grids::RecordEditForms* editForms,
                               std::function<int(QDialog&)> execDialog, QWidget* parent)
    : DrillStatementWindow(*form, session, main, marking, form_kassbook_new::kCaption,
                           form_kassbook_new::kHeading, editForms, std::move(execDialog), parent),
      form_(std::move(form)),
      forms_(forms) {
    setObjectName(QStringLiteral("form_kassbook_new"));
    auto* row = new QHBoxLayout;
    cmdSettings = new QPushButton(QStringLiteral("Настройки"), this);
    cmdPrintBook = new QPushButton(QStringLiteral("Кассовая книга"), this);
    cmdPrintJournal = new QPushButton(QStringLiteral("Журнал регистрации"), this);
    row->addWidget(cmdSettings);
    row->addStretch();
    row->addWidget(cmdPrintBook);
    row->addWidget(cmdPrintJournal);
    own()->addLayout(row);
    cmdSettings->setEnabled(forms_ && forms_->has(QStringLiteral("form_set_param")));
    connect(cmdGo, &QPushButton::clicked, this, &KassbookWindow::go);
    connect(cmdSettings, &QPushButton::clicked, this, &KassbookWindow::settings);
    connect(cmdPrintBook, &QPushButton::clicked, this, [this] { printBook(); });
    connect(cmdPrintJournal, &QPushButton::clicked, this, [this] { printJournal(); });
    finishLayout(cmdGo);
}

void KassbookWindow::go() {
    form_->cmdGo(filters());
}

void KassbookWindow::settings() {
    if (!forms_) {
        return;
    }
    const QPoint at = mapToGlobal(cmdSettings->geometry().bottomLeft());
    forms_->open(QStringLiteral("form_set_param"),
                 {at.y(), at.x(), form_kassbook_new::kSettingsVariant});
}

std::optional<db::SqlCondition> KassbookWindow::postingsAt(int row, int position) const {
    return form_->drillDown(row, position, session_.pub.m_gl_enumerate);
}

CashBookPrint KassbookWindow::printSetup() const {
    return sessionPrintPlace(session_, QStringLiteral("tmp_kassbook_print_"));
}

shell::ExcelResult KassbookWindow::printBook() {
    // The engine has told the user what went wrong with the template.
    return form_->cmdPrintBook(filters(), printSetup());
}

shell::ExcelResult KassbookWindow::printJournal() {
    return form_->cmdPrintJournal(filters(), printSetup());
}

void registerKassbookForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                          shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                          const grids::RecordEditForms* editForms,
                          std::function<int(QDialog&)> execDialog) {
    forms.add(QStringLiteral("form_kassbook_new"), [&forms, &session, &parent, &menuLock, marking,
                                                    editForms, execDialog](const QVariantList&) {
        StatementContext context{session.database(), session.ui(), menuLock, session.oadm,
                                 session.pub};
        auto* main = qobject_cast<QMainWindow*>(&parent);
        auto* window = new KassbookWindow(std::make_unique<form_kassbook_new>(context), session,
                                          main, marking, &forms, editForms, execDialog, &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace vorn::ledger
