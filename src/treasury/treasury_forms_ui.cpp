#include "treasury/treasury_forms_ui.h"

#include "reference/counterparty_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "treasury/attorney/form_doverennost2_ui.h"
#include "treasury/attorney/form_doverennosti_all_ui.h"
#include "treasury/contracts/contract_line_editors_ui.h"
#include "treasury/contracts/form_dogovor_edit_ui.h"
#include "treasury/requests/form_print_24_zr_documosn_ui.h"
#include "treasury/settings/form_file_settings_ui.h"

#include "ui/grids/record_edit_forms.h"

#include <QDialog>

namespace vorn::treasury {

void openFileSettings(shell::Session& session, const QVariantList& args, QWidget* parent,
                      const std::function<int(QDialog&)>& execDialog) {
    QString account;
    if (args.size() > 1 && args[1].typeId() == QMetaType::QString) {
        account = args[1].toString();
    }
    auto* box = new AccountBox(session.database());
    box->Init(session.pub.m_kodorg);
    form_file_settings form(session.oorg, session.database(), session.ui(), session.pub.m_kodorg,
                            box->state().accounts());
    form.open(account);
    std::function<std::optional<std::int64_t>()> choose;
    FileSettingsDialog* shown = nullptr;
    choose = [&session, &shown, execDialog]() -> std::optional<std::int64_t> {
        // The requisites picker of bank rows, mode 4, no row and no type: it shows "Основной".
        return reference::openBankrek(session, {4, -1, -1}, shown, execDialog);
    };
    FileSettingsDialog dialog(form, box, choose, parent);
    shown = &dialog;
    execDialog(dialog);
}

void openDoverennosti(shell::Session& session, QWidget* parent,
                      const std::function<int(QDialog&)>& execDialog) {
    auto* window = new DoverennostiWindow(
        session,
        [&session, parent, execDialog](std::int64_t id, int mode, bool copy) {
            return openDoverennost2(session, id, mode, copy, parent, execDialog);
        },
        parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("form_file_settings"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  openFileSettings(session, args, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_doverennosti_all"),
              [&session, &parent, execDialog](const QVariantList&) {
                  openDoverennosti(session, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_print_24_zr_documosn"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  openBasisDocument(session, args, &parent, execDialog);
              });
}

void registerContractForms(shell::FormRegistry& forms, grids::RecordEditForms& editForms,
                           shell::Session& session, QWidget& parent,
                           const std::function<int(QDialog&)>& execDialog) {
    const grids::RecordEditForms* all = &editForms;
    editForms.add(QStringLiteral("form_dogovor_edit"),
                  [&session, &parent, execDialog, all](const std::vector<shell::XValue>& args) {
                      return openDogovorEdit(session, args, &parent, execDialog, all,
                                             contractLineEditors(session, &parent, execDialog));
                  });
    forms.add(QStringLiteral("oorg.ViewSpr"), [&session, &parent, execDialog,
                                               all](const QVariantList& args) {
        if (!args.isEmpty() && args[0].toString().trimmed().compare(
                                   QStringLiteral("table_dogovors"), Qt::CaseInsensitive) == 0) {
            openContractList(session, &parent, execDialog, all);
        }
    });
}

}  // namespace vorn::treasury
