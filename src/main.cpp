#include "admin/admin_forms_ui.h"
#include "admin/codesearch/codesearch_forms_ui.h"
#include "budget/budget_forms_ui.h"
#include "cashdocs/cashdocs_forms_ui.h"
#include "cashdocs/invoice/form_viddok_sfak_mat_ui.h"
#include "cashdocs/payment/prog_generate_reestrplpor.h"
#include "documents/form_enterdoc_new_ui.h"
#include "documents/form_enteroper_ui.h"
#include "ledger/glbook/glbook_forms_ui.h"
#include "ledger/ledger_forms_ui.h"
#include "materials/cards/form_card_matsch_ui.h"
#include "materials/fixedassets/statement/form_card_simpleobor_osn_ui.h"
#include "materials/form_materspr_edit_ui.h"
#include "materials/inventories/form_card_simpleobor_new_ui.h"
#include "materials/materials_forms_ui.h"
#include "materials/movement/form_call_dvimat_ui.h"
#include "materials/movement/form_dvimat_ui.h"
#include "output/journal_print_ui.h"
#include "output/registry_print_ui.h"
#include "parentalfees/parentalfees_forms_ui.h"
#include "platform/ui/qt_ui.h"
#include "platform/ui/translations.h"
#include "reference/account_forms_ui.h"
#include "reference/analytics_forms_ui.h"
#include "reference/counterparty_forms_ui.h"
#include "reporting/reporting_forms_ui.h"
#include "settings/form_consolidate_ui.h"
#include "settings/settings_forms_ui.h"
#include "shell/app/budprg_rxm_ui.h"
#include "shell/app/head_bar_ui.h"
#include "shell/app/mainwindow_ui.h"
#include "shell/forms/dialog_ui.h"
#include "treasury/requests/form_print_24_zr_ui.h"
#include "treasury/treasury_forms_ui.h"
#include "ui/grids/check_list_forms_ui.h"
#include "ui/grids/grids_forms_ui.h"
#include "ui/grids/record_edit_forms.h"

#include <QApplication>

#include <optional>

int main(int argc, char** argv) {
    // Before the application: the toolkit reads the system's locale once, as it starts.
    vorn::ui::preferRussianDates();
    QApplication app(argc, argv);
    // Qt's own dialogs and menus (the folder chooser, an edit box's context menu) in Russian;
    // without the translations they stay English, which is no reason not to start.
    vorn::ui::installQtTranslations(app);
    // Only progr_exit ends the program; closing the last dialog does not.
    app.setQuitOnLastWindowClosed(false);
    vorn::shell::keepUntitledWindowsBlank(app);
    vorn::ui::QtUi windows;
    vorn::shell::MainWindow main;
    windows.printer = [&main](const QStringList& lines) { main.printLines(lines); };
    vorn::ui::ScopedUi installed(&windows);
    main.showMaximized();
    vorn::shell::budprg_rxm program(main, windows);
    program.quit = [] { QApplication::quit(); };
    // One line per subsystem that the menu opens forms of.
    program.subsystemForms.push_back(vorn::grids::registerForms);
    program.subsystemForms.push_back(vorn::reference::registerAccountForms);
    // The edit forms that the record reference windows open by name, of every subsystem.
    vorn::grids::RecordEditForms editForms;
    // The windows of the print forms, one set for the journal and for every document editor
    // (the menu's, the journal's and the drill-down's), made once the session is there.
    std::optional<vorn::documents::PrintWindows> printing;
    const auto printWindows = [&printing, &editForms](
                                  auto& session, auto& parent,
                                  const auto& exec) -> const vorn::documents::PrintWindows& {
        if (!printing) {
            // The payment, cash and invoice windows.
            printing = vorn::cashdocs::printWindows(session, &parent, exec, &editForms);
            // The cash expense request of a payment document is the Treasury's window.
            printing->form_print_24_zr =
                [&session, &parent, exec](std::int64_t counter, bool onList, const QString& number,
                                          const QDate& date, const QString& account) {
                    return vorn::treasury::openCashRequest(session, counter, onList, number, date,
                                                           account, &parent, exec);
                };
            // The material lines of an operation are the materials' window.
            printing->form_dvimat =
                vorn::materials::materialWindow(session, &parent, &editForms, exec);
        }
        return *printing;
    };
    program.subsystemForms.push_back(
        [&printWindows](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::documents::registerForms(forms, session, parent,
                                           printWindows(session, parent, exec), exec);
        });
    program.subsystemForms.push_back(vorn::reference::registerCounterpartyForms);
    program.subsystemForms.push_back(vorn::reference::registerTemplateForms);
    program.subsystemForms.push_back(
        [&editForms, &printWindows](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::grids::registerRecordEditForms(editForms, session, parent);
            vorn::documents::registerRecordEditForms(editForms, session, parent,
                                                     printWindows(session, parent, exec), exec);
            vorn::reference::registerRecordEditForms(editForms, session, parent, exec);
            vorn::cashdocs::registerRecordEditForms(editForms, session, parent);
            vorn::materials::registerRecordEditForms(editForms, session, parent, exec);
            vorn::materials::registerCallDvimat(editForms, session, parent, exec);
            vorn::materials::registerOpeningForms(forms, editForms, session, parent, exec);
            vorn::treasury::registerContractForms(forms, editForms, session, parent, exec);
            vorn::grids::registerCheckListForms(forms, session, parent, exec, &editForms);
        });
    program.subsystemForms.push_back(
        [&program](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::settings::registerForms(forms, session, parent, exec, [&program](int code) {
                program.headBar().refresh_org(code);
                program.headBarWidget()->sync();
            });
        });
    program.subsystemForms.push_back(vorn::reference::registerAnalyticsForms);
    program.subsystemForms.push_back(vorn::treasury::registerForms);
    program.subsystemForms.push_back(
        [&program](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::materials::registerMoveForms(forms, session, parent, exec, program.menuLock());
        });
    // The write-off acts hold the menu's lock while they are open.
    program.subsystemForms.push_back(
        [&program](auto& forms, auto& session, auto& parent, const auto&) {
            vorn::materials::registerWriteOffActForms(forms, session, parent, program.menuLock());
        });
    program.subsystemForms.push_back(vorn::parentalfees::registerForms);
    // The journal's budget filter marks its kinds in the settings' dialog.
    std::optional<vorn::settings::ConsolidationDialogs> journalMarking;
    program.subsystemForms.push_back([&journalMarking, &printWindows](auto& forms, auto& session,
                                                                      auto& parent,
                                                                      const auto& exec) {
        journalMarking.emplace(session, parent, exec);
        // The payment, cash and invoice windows print from the journal and from its editor.
        const vorn::documents::PrintWindows& print = printWindows(session, parent, exec);
        // The journal's registry of payment orders is filled by the payment documents.
        vorn::cashdocs::registerRegistryFiller(session);
        vorn::documents::registerJournalForms(forms, session, parent, exec, &*journalMarking,
                                              vorn::output::journalPrintCommand(session, print),
                                              vorn::output::journalRegistryCommand(session), print);
    });
    // The balances editor and the journals of operations hold the menu's own lock while they
    // are open; their kinds are marked in the settings' dialog, as the journal's are; the
    // journals open a posting's document in the editor of the record windows.
    program.subsystemForms.push_back(
        [&program, &journalMarking, &editForms](auto& forms, auto& session, auto& parent,
                                                const auto& exec) {
            vorn::ledger::registerForms(forms, session, parent, exec, program.menuLock(),
                                        journalMarking ? &*journalMarking : nullptr, &editForms);
        });
    // The fixed-asset statement holds the menu's lock while it is open; its analytics are
    // marked in the settings' dialog.
    program.subsystemForms.push_back([&program, &journalMarking, &editForms](
                                         auto& forms, auto& session, auto& parent,
                                         const auto& exec) {
        vorn::materials::fixedassets::registerStatementForms(
            forms, session, parent, exec, program.menuLock(),
            journalMarking ? &*journalMarking : nullptr, &editForms);
    });
    // The general ledger drills down into the documents through the record windows' edit
    // forms.
    program.subsystemForms.push_back([&program, &journalMarking, &editForms](
                                         auto& forms, auto& session, auto& parent,
                                         const auto& exec) {
        vorn::ledger::registerGlbookForms(forms, session, parent, exec, program.menuLock(),
                                          journalMarking ? &*journalMarking : nullptr, &editForms);
    });
    // The directory of materials marks its material groups in the settings' dialog.
    program.subsystemForms.push_back(
        [&journalMarking](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::materials::registerForms(forms, session, parent, exec,
                                           journalMarking ? &*journalMarking : nullptr);
        });
    // The inventories statement holds the menu's lock while it is open; its drill-down edits
    // the material lines through the record windows' edit forms.
    program.subsystemForms.push_back([&program, &journalMarking, &editForms](
                                         auto& forms, auto& session, auto& parent,
                                         const auto& exec) {
        vorn::materials::inventories::registerInventoryForms(
            forms, session, parent, exec, journalMarking ? &*journalMarking : nullptr,
            program.menuLock(), &editForms);
    });
    // The card of an account marks its item groups in the settings' dialog too.
    program.subsystemForms.push_back(
        [&journalMarking](auto& forms, auto& session, auto& parent, const auto&) {
            vorn::materials::registerCardForms(forms, session, parent,
                                               journalMarking ? &*journalMarking : nullptr);
        });
    // The plan and the transfer balances mark their kinds in the settings' dialog too.
    program.subsystemForms.push_back(
        [&journalMarking](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::budget::registerForms(forms, session, parent, exec,
                                        journalMarking ? &*journalMarking : nullptr);
        });
    program.subsystemForms.push_back(
        [&program](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::admin::registerForms(forms, session, parent, exec, program.menuLock());
        });
    // The launch of the reporting program locks the menu while it is open; its kinds are
    // marked in the settings' dialog.
    program.subsystemForms.push_back(
        [&program, &journalMarking](auto& forms, auto& session, auto& parent, const auto&) {
            vorn::reporting::registerForms(forms, session, parent, program.menuLock(),
                                           journalMarking ? &*journalMarking : nullptr);
        });
    program.subsystemForms.push_back(
        [&editForms](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::admin::registerCodeSearchForms(forms, session, parent, exec, &editForms);
        });
    if (!program.start()) {
        return 0;
    }
    program.headBar().openMarking = [&program] {
        program.forms().open(QStringLiteral("form_consolidate_org"));
    };
    return app.exec();
}
