/*
 * Ties names to windows: registerForms and registerContractForms store handlers that turn a loose
 * argument list into a call of one opening function, and the functions before them build the
 * windows some handlers need. A handler runs later than its registration, so it refers to session
 * and parent and holds its own copy of execDialog where it uses it; session and parent must
 * outlive the registries. Dialogs built here live on the stack while execDialog runs, whereas the
 * powers of attorney and the limit journal are heap windows that delete themselves on closing.
 * FormRegistry handlers return nothing, so one result travels through session.pub.G_Return.
 */
#include "treasury/treasury_forms_ui.h"

#include "reference/counterparty_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"
#include "treasury/attorney/form_doverennost2_ui.h"
#include "treasury/attorney/form_doverennosti_all_ui.h"
#include "treasury/cashrequests/form_rf_add_platp_ui.h"
#include "treasury/cashrequests/form_rf_add_zayvka_table_ui.h"
#include "treasury/contracts/contract_line_editors_ui.h"
#include "treasury/contracts/form_dogovor_edit_ui.h"
#include "treasury/contracts/limit_journal_ui.h"
#include "treasury/docfiles/form_rf_filesave_ui.h"
#include "treasury/imports/outside_import_ui.h"
#include "treasury/notices/form_uf_docum_ui.h"
#include "treasury/notices/form_uv_findlist_ui.h"
#include "treasury/payfiles/form_select_list_ui.h"
#include "treasury/receipts/form_tickets_ui.h"
#include "treasury/refunds/form_zv_docum_ui.h"
#include "treasury/registries/form_rf_slovar_ui.h"
#include "treasury/requests/form_print_24_zr_documosn_ui.h"
#include "treasury/schedules/form_ap_document_table_ui.h"
#include "treasury/schedules/form_ap_document_ui.h"
#include "treasury/schedules/form_ap_provodka_ui.h"
#include "treasury/schedules/form_ap_reestr_ui.h"
#include "treasury/schedules/schedule_print_ui.h"
#include "treasury/settings/form_file_settings_ui.h"
#include "treasury/statements/form_sm_docum_ui.h"

#include "ui/grids/record_edit_forms.h"

#include <QDialog>
#include <QDir>
#include <QPointer>

#include <memory>

namespace vorn::treasury {

// The second argument counts only when it really holds a string: {1, "A7"} opens at account A7,
// while {1, 7} or {1} leaves `account` empty.
void openFileSettings(shell::Session& session, const QVariantList& args, QWidget* parent,
                      const std::function<int(QDialog&)>& execDialog) {
    QString account;
    if (args.size() > 1 && args[1].typeId() == QMetaType::QString) {
        account = args[1].toString();
    }
    auto* box = new AccountBox(session.database());
    // Init runs before the form is built, since the form takes the box's accounts as they stand at
    // that moment.
    box->Init(session.pub.m_kodorg);
    form_file_settings form(session.oorg, session.database(), session.ui(), session.pub.m_kodorg,
                            box->state().accounts());
    form.open(account);
    std::function<std::optional<std::int64_t>()> choose;
    // The dialog's constructor wants `choose`, and `choose` wants the dialog as the picker's
    // parent. This pointer breaks the circle: the lambda captures it by reference and so sees the
    // address stored after construction. Until then the picker would get a null parent.
    FileSettingsDialog* shown = nullptr;
    choose = [&session, &shown, execDialog]() -> std::optional<std::int64_t> {
        // The requisites picker of bank rows, mode 4, no row and no type: it shows "Основной".
        return reference::openBankrek(session, {4, -1, -1}, shown, execDialog);
    };
    FileSettingsDialog dialog(form, box, choose, parent);
    shown = &dialog;
    // `choose` refers to locals of this function, so execDialog must not return while the dialog
    // can still be used.
    execDialog(dialog);
}

// Builds a new list window at each call, without looking for one already open. The function
// returns while the window stays up, so its callback copies or shares what it needs, except
// session, which must outlive the window.
void openDoverennosti(shell::Session& session, QWidget* parent,
                      const std::function<int(QDialog&)>& execDialog) {
    // The name is registered at the first opening and found at later ones, so the same handler is
    // not added twice. The cast makes the handler pass over a widget of another class.
    if (!shell::hasOrgRefresh(QStringLiteral("form_doverennosti_all"))) {
        shell::addOrgRefresh(QStringLiteral("form_doverennosti_all"), [](QWidget* w) {
            if (auto* list = qobject_cast<DoverennostiWindow*>(w)) {
                list->form().orgrefresh();
            }
        });
    }
    // The editor opens over the list it was called from, not over the main window.
    auto over = std::make_shared<QPointer<QWidget>>();
    // The callback goes into the constructor before the window's address exists, so it holds a
    // shared cell that is filled just afterwards. The QPointer in that cell turns null when the
    // window is destroyed, which leaves an editor without a parent rather than with a dangling
    // one.
    auto* window = new DoverennostiWindow(
        session,
        [&session, over, execDialog](std::int64_t id, int mode, bool copy) {
            return openDoverennost2(session, id, mode, copy, over->data(), execDialog);
        },
        parent);
    *over = window;
    // Without this attribute closing would only hide the window, and one more would pile up at
    // each opening.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void openSelectList(shell::Session& session, int top, int left, QWidget* parent,
                    const std::function<int(QDialog&)>& execDialog) {
    WriterSources sources;
    sources.db = &session.database();
    // The date is passed as a callback, so the form reads session.odate when it asks, not as it
    // was at opening.
    form_select_list form(
        {session.database(), session.oorg, session.oadm, session.pub, session.ui(),
         [&session] { return session.odate.GetDate(); }, QDir::homePath()},
        sources);
    // With no parent the dialog gets a default QSize, which is invalid (-1 by -1), in place of the
    // main window's size.
    SelectListDialog dialog(form, top, left, parent ? parent->size() : QSize(), parent);
    execDialog(dialog);
}

// Only stores handlers; no window opens during this call. Where a handler reads an argument with
// value(), a missing one is an invalid QVariant, which toInt turns into 0.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("form_import_krista_plp"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  // A number for which paymentsOf gives no kind ends here: nothing opens and the
                  // handler shows no message.
                  if (const auto kind = OutsideImport::paymentsOf(args.value(0).toInt())) {
                      openOutsideImport(session, *kind, &parent, execDialog);
                  }
              });
    forms.add(QStringLiteral("form_import_krista_doh"),
              [&session, &parent, execDialog](const QVariantList&) {
                  openOutsideImport(session, ImportKind::Income, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_tickets"),
              [&session, &parent, execDialog](const QVariantList&) {
                  openTickets(session, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_budb_import"),
              [&session, &parent, execDialog](const QVariantList&) {
                  openOutsideImport(session, ImportKind::Allocations, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_select_list"), [&session, &parent,
                                                   execDialog](const QVariantList& args) {
        // Top comes before left, and a missing coordinate becomes 0: {120} means top 120, left 0.
        openSelectList(session, args.value(0).toInt(), args.value(1).toInt(), &parent, execDialog);
    });
    forms.add(QStringLiteral("form_file_settings"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  openFileSettings(session, args, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_rf_filesave"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  openFileSave(session, args, &parent, execDialog);
              });
    // The registry is handed on by reference when the window opens, by which time the names added
    // further down are in it too.
    forms.add(QStringLiteral("form_rf_slovar"),
              [&forms, &session, &parent, execDialog](const QVariantList& args) {
                  openRegistry(session, forms, args, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_doverennosti_all"),
              [&session, &parent, execDialog](const QVariantList&) {
                  openDoverennosti(session, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_zv_docum"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  openRefundRequest(session, args, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_sm_docum"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  openStatement(session, args, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_sm_table"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  openStatementLine(session, args, &parent, execDialog);
              });
    // The source choice of notice lines shows again the kind and month it showed last, for
    // as long as the program runs.
    auto sources = std::make_shared<FindListMemory>();
    // Three handlers share this one object, and their copies of the shared_ptr keep it alive after
    // registerForms returns. With an object for each handler, a choice made in a notice would be
    // unknown to its line form and to the list opened by itself.
    forms.add(QStringLiteral("form_uf_docum"),
              [&session, &parent, execDialog, sources](const QVariantList& args) {
                  openNotice(session, args, &parent, execDialog, sources.get());
              });
    forms.add(QStringLiteral("form_uf_docum_table"),
              [&session, &parent, execDialog, sources](const QVariantList& args) {
                  openNoticeLine(session, args, &parent, execDialog, sources.get());
              });
    forms.add(QStringLiteral("form_uv_findlist"),
              [&session, &parent, execDialog, sources](const QVariantList& args) {
                  openFindList(session, *sources, args, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_print_24_zr_documosn"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  openBasisDocument(session, args, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_ap_reestr"),
              [&forms, &session, &parent, execDialog](const QVariantList& args) {
                  // The editor and print callbacks are made anew for each opening, from the
                  // registry and session as they are then.
                  openApReestr(session, args, &parent, execDialog,
                               scheduleEditorByName(forms, session), registerPrint(session));
              });
    forms.add(QStringLiteral("form_ap_document"), [&forms, &session, &parent,
                                                   execDialog](const QVariantList& args) {
        openApDocument(session, forms, args, &parent, execDialog, schedulePrint(session, &parent));
    });
    forms.add(QStringLiteral("form_ap_document_table"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  openApDocumentTable(session, args, &parent, execDialog);
              });
    // The cash-withdrawal request editor answers in G_Return the key of the request it saved,
    // -1 when it saved none; its line editor is opened by name once it is built.
    forms.add(QStringLiteral("form_rf_add_platp"), [&forms, &session, &parent,
                                                    execDialog](const QVariantList& args) {
        // The name is looked up when the request opens, not while registering: a check made during
        // registration would miss a line editor added further down. If the name is absent, the
        // dialog gets an empty OpenLine.
        const auto key = openWithdrawalRequest(session, args, &parent, execDialog,
                                               forms.has(QStringLiteral("form_rf_add_zayvka_table"))
                                                   ? lineEditorByName(forms, session)
                                                   : WithdrawalDialog::OpenLine{});
        // The test is whether there is a key, not what it is: a saved request 57 leaves 57, no key
        // leaves -1.
        session.pub.G_Return = key ? int(*key) : -1;
    });
    registerWithdrawalLineEditor(forms, session, parent, execDialog);
    forms.add(QStringLiteral("form_ap_provodka"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  openApProvodka(session, args, &parent, execDialog);
              });
}

void registerContractForms(shell::FormRegistry& forms, grids::RecordEditForms& editForms,
                           shell::Session& session, QWidget& parent,
                           const std::function<int(QDialog&)>& execDialog) {
    // The handlers below keep this address, one of them stored inside editForms itself, so the
    // object must neither move nor die while they can still run.
    const grids::RecordEditForms* all = &editForms;
    editForms.add(QStringLiteral("form_dogovor_edit"),
                  [&session, &parent, execDialog, all](const std::vector<shell::XValue>& args) {
                      return openDogovorEdit(session, args, &parent, execDialog, all,
                                             contractLineEditors(session, &parent, execDialog));
                  });
    forms.add(QStringLiteral("oorg.ViewSpr"), [&session, &parent, execDialog,
                                               all](const QVariantList& args) {
        // The emptiness test has to come first, because args[0] needs an element. " Table_Dogovors
        // " matches, being trimmed and compared without regard to case; another table name opens
        // nothing here.
        if (!args.isEmpty() && args[0].toString().trimmed().compare(
                                   QStringLiteral("table_dogovors"), Qt::CaseInsensitive) == 0) {
            openContractList(session, &parent, execDialog, all);
        }
    });
    forms.add(QStringLiteral("form_limiti"), [&session, &parent, all](const QVariantList&) {
        auto* window = new LimitJournalWindow(
            session,
            [all](std::int64_t counter) {
                // Asked at each call, so an editor registered after the journal was opened is
                // still found. Without one the journal is told false and nothing opens.
                if (!all->has(QStringLiteral("form_enteroper"))) {
                    return false;
                }
                const shell::XValue back =
                    all->open(QStringLiteral("form_enteroper"),
                              {shell::XValue(static_cast<long long>(counter)),
                               shell::XValue(QStringLiteral("E"))});
                // Turns the editor's answer into a yes or no: 15 and -1 give true, while 0 and an
                // answer that is not a number give false.
                return back.isNumber() && back.number() != 0;
            },
            &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace vorn::treasury
