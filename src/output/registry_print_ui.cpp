#include "output/registry_print_ui.h"

#include "platform/db/database.h"
#include "platform/shell/desktop.h"
#include "shell/services/session.h"
#include "ui/controls/placement_ui.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace vorn::output {

RegistryMenuDialog::RegistryMenuDialog(grids::form_select_any_arr& form, QWidget* parent)
    : grids::SelectAnyArrDialog(form, parent) {
    chkToEdo = new QCheckBox(QStringLiteral("Передать в ЭДО"), this);
    chkToEdo->setObjectName(QStringLiteral("chkToEdo"));
    chkToEdo->setToolTip(QStringLiteral(
        " Сохранить форму и передать ее в программу электронного документооборота "));
    buttons()->insertWidget(0, chkToEdo);
}

std::optional<RegistryPrint::Choice> RegistryMenuDialog::run(grids::form_select_any_arr& form,
                                                             QWidget* parent) {
    RegistryMenuDialog dialog(form, parent);
    dialog.exec();
    if (!form.result.m_Flag_SelectAny) {
        return std::nullopt;
    }
    return RegistryPrint::Choice{form.result.m_String_SelectAny.trimmed(),
                                 dialog.chkToEdo->isChecked()};
}

documents::JournalRegistryCommand journalRegistryCommand(shell::Session& session) {
    return [&session](QWidget& journal, const documents::JournalRegistryRow& row) {
        RegistryJournal r;
        r.counter = row.counter;
        r.from = row.from;
        r.to = row.to;
        r.filtered = row.filtered;
        if (!readRegistryRow(session, r)) {
            return;
        }
        std::optional<QPoint> button;
        if (const auto* b = journal.findChild<QWidget*>(QStringLiteral("cmdPrintReestr"))) {
            button = controls::inMainArea(b, QPoint(0, 0));
        }
        RegistryPrint print(
            session,
            [&journal](grids::form_select_any_arr& menu) {
                return RegistryMenuDialog::run(menu, &journal);
            },
            [](const QString& program, const QStringList& arguments) {
                return desktop::startDetached(program, arguments);
            });
        print.cmdPrintReestr(r, button);
    };
}

}  // namespace vorn::output
