/*
 * Puts the contract statement's plain form into a window, adding buttons for the columns and for
 * printing to the common statement window. The buttons hand the current filters to the form, which
 * does the computing, while the base window asks postingsAt for the postings behind a cell. The
 * registration at the end creates a new window, with a form of its own, at each opening.
 */
#include "ledger/form_dogovor_vedomost_ui.h"

#include "ledger/print_place_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::ledger {

// The base is initialised before the members, so *form is still there to be passed to it; form_
// then takes over ownership, and the object itself does not move.
DogovorVedomostWindow::DogovorVedomostWindow(std::unique_ptr<form_dogovor_vedomost> form,
                                             shell::Session& session, QMainWindow* main,
                                             controls::MarkingDialogs* marking,
                                             const shell::FormRegistry* forms,
                                             const grids::RecordEditForms* editForms,
                                             std::function<int(QDialog&)> execDialog,
                                             QWidget* parent)
    : DrillStatementWindow(*form, session, main, marking, form_dogovor_vedomost::kCaption,
                           form_dogovor_vedomost::kHeading, editForms, std::move(execDialog),
                           parent),
      form_(std::move(form)),
      forms_(forms) {
    setObjectName(QStringLiteral("form_dogovor_vedomost"));
    cmdColumns = new QPushButton(QStringLiteral("Колонки"), this);
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(cmdColumns);
    row->addStretch();
    row->addWidget(cmdPrint);
    own()->addLayout(row);
    // Without a registry, or when it has no parameters form, the button stays disabled.
    cmdColumns->setEnabled(forms_ && forms_->has(QStringLiteral("form_set_param")));
    connect(cmdGo, &QPushButton::clicked, this, &DogovorVedomostWindow::go);
    connect(cmdColumns, &QPushButton::clicked, this, &DogovorVedomostWindow::columns);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    finishLayout(cmdGo);
}

void DogovorVedomostWindow::go() {
    form_->cmdGo(filters());
}

shell::ExcelResult DogovorVedomostWindow::print() {
    ContractTurnoverPrint p;
    // Only the print place is filled in here; the form's cmdPrint adds the period and the columns
    // itself.
    static_cast<PrintPlace&>(p) =
        sessionPrintPlace(session_, QStringLiteral("tmp_dogovor_vedomost_print_"));
    // The engine has told the user what went wrong with the template.
    return form_->cmdPrint(filters(), p);
}

void DogovorVedomostWindow::columns() {
    if (!forms_) {
        return;
    }
    // The settings open under the button. The arguments go top first and left second, followed by
    // the variant that stands for this statement.
    const QPoint at = mapToGlobal(cmdColumns->geometry().bottomLeft());
    forms_->open(QStringLiteral("form_set_param"),
                 {at.y(), at.x(), form_dogovor_vedomost::kSettingsVariant});
}

// The enumeration setting is read from the session at the time of the call, not when the window
// was built.
std::optional<db::SqlCondition> DogovorVedomostWindow::postingsAt(int row, int position) const {
    return form_->drillDown(row, position, session_.pub.m_gl_enumerate);
}

void registerDogovorVedomostForm(shell::FormRegistry& forms, shell::Session& session,
                                 QWidget& parent, shell::Blokirovka& menuLock,
                                 controls::MarkingDialogs* marking,
                                 const grids::RecordEditForms* editForms,
                                 std::function<int(QDialog&)> execDialog) {
    // The registry, session, parent and menu lock are captured by reference and must outlive the
    // registered function; execDialog is copied into it.
    forms.add(QStringLiteral("form_dogovor_vedomost"),
              [&forms, &session, &parent, &menuLock, marking, editForms,
               execDialog](const QVariantList&) {
                  StatementContext context{session.database(), session.ui(), menuLock, session.oadm,
                                           session.pub};
                  // Gives null when the parent is not a main window.
                  auto* main = qobject_cast<QMainWindow*>(&parent);
                  auto* window = new DogovorVedomostWindow(
                      std::make_unique<form_dogovor_vedomost>(context, session.oadm), session, main,
                      marking, &forms, editForms, execDialog, &parent);
                  // The window deletes itself on closing and takes the form it owns with it.
                  window->setAttribute(Qt::WA_DeleteOnClose);
                  window->show();
              });
}

}  // namespace vorn::ledger
