#include "ledger/form_zabalans_ui.h"

#include "ledger/print_place_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::ledger {

ZabalansWindow::ZabalansWindow(std::unique_ptr<form_zabalans> form, shell::Session& session,
                               QMainWindow* main, controls::MarkingDialogs* marking,
                               const grids::RecordEditForms* editForms,
                               std::function<int(QDialog&)> execDialog, QWidget* parent)
    : DrillStatementWindow(*form, session, main, marking, form_zabalans::kCaption,
                           form_zabalans::kHeading, editForms, std::move(execDialog), parent),
      form_(std::move(form)) {
    setObjectName(QStringLiteral("form_zabalans"));
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    auto* prints = new QHBoxLayout;
    prints->addStretch();
    prints->addWidget(cmdPrint);
    own()->addLayout(prints);
    connect(cmdGo, &QPushButton::clicked, this, &ZabalansWindow::go);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    finishLayout(cmdGo);
}

void ZabalansWindow::go() {
    form_->cmdGo(filters());
}

shell::ExcelResult ZabalansWindow::print() {
    OffBalancePrint p;
    static_cast<PrintPlace&>(p) =
        sessionPrintPlace(session_, QStringLiteral("tmp_zabalans_print_"));
    // The engine has told the user what went wrong with the template.
    return form_->cmdPrint(filters(), p);
}

std::optional<db::SqlCondition> ZabalansWindow::postingsAt(int row, int position) const {
    return form_->drillDown(row, position, session_.pub.m_gl_enumerate);
}

void registerZabalansForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                          shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                          const grids::RecordEditForms* editForms,
                          std::function<int(QDialog&)> execDialog) {
    forms.add(QStringLiteral("form_zabalans"), [&session, &parent, &menuLock, marking, editForms,
                                                execDialog](const QVariantList&) {
        StatementContext context{session.database(), session.ui(), menuLock, session.oadm,
                                 session.pub};
        auto* main = qobject_cast<QMainWindow*>(&parent);
        auto* window = new ZabalansWindow(std::make_unique<form_zabalans>(context), session, main,
                                          marking, editForms, execDialog, &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace vorn::ledger
