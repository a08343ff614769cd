#include "ledger/form_analiz_sch_ui.h"

#include "ledger/print_place_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::ledger {

AnalizSchWindow::AnalizSchWindow(std::unique_ptr<form_analiz_sch> form, shell::Session& session,
                                 QMainWindow* main, controls::MarkingDialogs* marking,
                                 const grids::RecordEditForms* editForms,
                                 std::function<int(QDialog&)> execDialog, QWidget* parent)
    : DrillStatementWindow(*form, session, main, marking, form_analiz_sch::kCaption,
                           form_analiz_sch::kHeading, editForms, std::move(execDialog), parent),
      form_(std::move(form)) {
    setObjectName(QStringLiteral("form_analiz_sch"));
    sch = new AccountBox(form_->sch, this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Счет:"), this));
    row->addWidget(sch->txtSch);
    row->addWidget(sch->lblSch, 1);
    own()->addLayout(row);
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    auto* prints = new QHBoxLayout;
    prints->addStretch();
    prints->addWidget(cmdPrint);
    own()->addLayout(prints);
    sch->openLookup = [this] { accountLookup(); };
    connect(cmdGo, &QPushButton::clicked, this, &AnalizSchWindow::go);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    finishLayout(sch->txtSch);
}

void AnalizSchWindow::go() {
    sch->sync();
    form_->cmdGo(filters());
    if (form_->focusAccount) {
        sch->txtSch->setFocus();
    }
}

void AnalizSchWindow::accountLookup() {
    if (takeAccount(*sch, form_->sch, false)) {
        form_->sch.valid();
        sch->shown();
    }
}

shell::ExcelResult AnalizSchWindow::print() {
    sch->sync();
    form_->sch.valid();
    AnalysisPrint p;
    static_cast<PrintPlace&>(p) =
        sessionPrintPlace(session_, QStringLiteral("tmp_analiz_sch_print_"));
    // The engine has told the user what went wrong with the template.
    const shell::ExcelResult r = form_->cmdPrint(filters(), p);
    if (form_->focusAccount) {
        sch->txtSch->setFocus();
    }
    return r;
}

std::optional<db::SqlCondition> AnalizSchWindow::postingsAt(int row, int position) const {
    if (position != 3 && position != 4) {
        return std::nullopt;
    }
    return form_->drillDown(row, session_.pub.m_gl_enumerate);
}

void registerAnalizSchForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                           shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                           const grids::RecordEditForms* editForms,
                           std::function<int(QDialog&)> execDialog) {
    forms.add(QStringLiteral("form_analiz_sch"), [&session, &parent, &menuLock, marking, editForms,
                                                  execDialog](const QVariantList&) {
        StatementContext context{session.database(), session.ui(), menuLock, session.oadm,
                                 session.pub};
        auto* main = qobject_cast<QMainWindow*>(&parent);
        auto* window = new AnalizSchWindow(std::make_unique<form_analiz_sch>(context), session,
                                           main, marking, editForms, execDialog, &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace vorn::ledger
