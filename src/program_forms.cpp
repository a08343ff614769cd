#include "program_forms.h"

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
#include "reference/account_forms_ui.h"
#include "reference/analytics_forms_ui.h"
#include "reference/counterparty_forms_ui.h"
#include "reporting/reporting_forms_ui.h"
#include "settings/form_consolidate_ui.h"
#include "settings/settings_forms_ui.h"
#include "shell/app/head_bar_ui.h"
#include "treasury/requests/form_print_24_zr_ui.h"
#include "treasury/treasury_forms_ui.h"
#include "ui/grids/check_list_forms_ui.h"
#include "ui/grids/grids_forms_ui.h"
#include "ui/grids/record_edit_forms.h"

#include <optional>

namespace vorn {

void joinSubsystems(shell::budprg_rxm& program, ProgramParts& parts) {
    // One line per subsystem that the menu opens forms of.
    program.subsystemForms.push_back(vorn::grids::registerForms);
    program.subsystemForms.push_back(vorn::reference::registerAccountForms);
    // The windows of the print forms, one set for the journal and for every document editor
    // (the menu's, the journal's and the drill-down's), made once the session is there.
    const auto printWindows = [&parts](auto& session, auto& parent,
                                       const auto& exec) -> const vorn::documents::PrintWindows& {
        if (!parts.printing) {
            // The payment, cash and invoice windows.
            parts.printing = vorn::cashdocs::printWindows(session, &parent, exec, &parts.editForms);
            // The cash expense request of a payment document is the Treasury's window.
            parts.printing->form_print_24_zr =
                [&session, &parent, exec](std::int64_t counter, bool onList, const QString& number,
                                          const QDate& date, const QString& account) {
                    return vorn::treasury::openCashRequest(session, counter, onList, number, date,
                                                           account, &parent, exec);
                };
            // The material lines of an operation are the materials' window.
            parts.printing->form_dvimat =
                vorn::materials::materialWindow(session, &parent, &parts.editForms, exec);
        }
        return *parts.printing;
    };
    program.subsystemForms.push_back(
        [printWindows](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::documents::registerForms(forms, session, parent,
                                           printWindows(session, parent, exec), exec);
        });
    program.subsystemForms.push_back(vorn::reference::registerCounterpartyForms);
    program.subsystemForms.push_back(vorn::reference::registerTemplateForms);
    program.subsystemForms.push_back(
        [&parts, printWindows](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::grids::registerRecordEditForms(parts.editForms, session, parent);
            vorn::documents::registerRecordEditForms(parts.editForms, session, parent,
                                                     printWindows(session, parent, exec), exec);
            vorn::reference::registerRecordEditForms(parts.editForms, session, parent, exec);
            vorn::cashdocs::registerRecordEditForms(parts.editForms, session, parent);
            vorn::materials::registerRecordEditForms(parts.editForms, session, parent, exec);
            vorn::materials::registerCallDvimat(parts.editForms, session, parent, exec);
            vorn::materials::registerOpeningForms(forms, parts.editForms, session, parent, exec);
            vorn::treasury::registerContractForms(forms, parts.editForms, session, parent, exec);
            vorn::grids::registerCheckListForms(forms, session, parent, exec, &parts.editForms);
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
    program.subsystemForms.push_back([&parts, printWindows](auto& forms, auto& session,
                                                            auto& parent, const auto& exec) {
        parts.journalMarking.emplace(session, parent, exec);
        // The payment, cash and invoice windows print from the journal and from its editor.
        const vorn::documents::PrintWindows& print = printWindows(session, parent, exec);
        // The journal's registry of payment orders is filled by the payment documents.
        vorn::cashdocs::registerRegistryFiller(session);
        vorn::documents::registerJournalForms(forms, session, parent, exec, &*parts.journalMarking,
                                              vorn::output::journalPrintCommand(session, print),
                                              vorn::output::journalRegistryCommand(session), print);
    });
    // The balances editor and the journals of operations hold the menu's own lock while they
    // are open; their kinds are marked in the settings' dialog, as the journal's are; the
    // journals open a posting's document in the editor of the record windows.
    program.subsystemForms.push_back(
        [&program, &parts](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::ledger::registerForms(forms, session, parent, exec, program.menuLock(),
                                        parts.journalMarking ? &*parts.journalMarking : nullptr,
                                        &parts.editForms);
        });
    // The fixed-asset statement holds the menu's lock while it is open; its analytics are
    // marked in the settings' dialog.
    program.subsystemForms.push_back(
        [&program, &parts](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::materials::fixedassets::registerStatementForms(
                forms, session, parent, exec, program.menuLock(),
                parts.journalMarking ? &*parts.journalMarking : nullptr, &parts.editForms);
        });
    // The general ledger drills down into the documents through the record windows' edit
    // forms.
    program.subsystemForms.push_back([&program, &parts](auto& forms, auto& session, auto& parent,
                                                        const auto& exec) {
        vorn::ledger::registerGlbookForms(forms, session, parent, exec, program.menuLock(),
                                          parts.journalMarking ? &*parts.journalMarking : nullptr,
                                          &parts.editForms);
    });
    // The directory of materials marks its material groups in the settings' dialog.
    program.subsystemForms.push_back(
        [&parts](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::materials::registerForms(forms, session, parent, exec,
                                           parts.journalMarking ? &*parts.journalMarking : nullptr);
        });
    // The inventories statement holds the menu's lock while it is open; its drill-down edits
    // the material lines through the record windows' edit forms.
    program.subsystemForms.push_back([&program, &parts](auto& forms, auto& session, auto& parent,
                                                        const auto& exec) {
        vorn::materials::inventories::registerInventoryForms(
            forms, session, parent, exec, parts.journalMarking ? &*parts.journalMarking : nullptr,
            program.menuLock(), &parts.editForms);
    });
    // The card of an account marks its item groups in the settings' dialog too.
    program.subsystemForms.push_back(
        [&parts](auto& forms, auto& session, auto& parent, const auto&) {
            vorn::materials::registerCardForms(
                forms, session, parent, parts.journalMarking ? &*parts.journalMarking : nullptr);
        });
    // The plan and the transfer balances mark their kinds in the settings' dialog too.
    program.subsystemForms.push_back(
        [&parts](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::budget::registerForms(forms, session, parent, exec,
                                        parts.journalMarking ? &*parts.journalMarking : nullptr);
        });
    program.subsystemForms.push_back(
        [&program](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::admin::registerForms(forms, session, parent, exec, program.menuLock(),
                                       [&program](int code) {
                                           program.headBar().refresh_org(code);
                                           program.headBarWidget()->sync();
                                       });
        });
    // The launch of the reporting program locks the menu while it is open; its kinds are
    // marked in the settings' dialog.
    program.subsystemForms.push_back(
        [&program, &parts](auto& forms, auto& session, auto& parent, const auto&) {
            vorn::reporting::registerForms(forms, session, parent, program.menuLock(),
                                           parts.journalMarking ? &*parts.journalMarking : nullptr);
        });
    program.subsystemForms.push_back(
        [&parts](auto& forms, auto& session, auto& parent, const auto& exec) {
            vorn::admin::registerCodeSearchForms(forms, session, parent, exec, &parts.editForms);
        });
}

}  // namespace vorn
