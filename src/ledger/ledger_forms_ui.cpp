/*
 * Fills the registry with callbacks that open forms by name; no window is built until a callback
 * runs. A callback creates its window, in several cases after building and initialising a form
 * object that the window then takes over, and shows it without waiting. Such windows delete
 * themselves when closed, whereas the dialog of form_ostatb_perenos lives on the stack and is run
 * to its end. Several forms are registered by helper functions that receive the same shared
 * objects.
 */
#include "ledger/ledger_forms_ui.h"

#include "ledger/form_1mm_new_ui.h"
#include "ledger/form_5mm_transf_ui.h"
#include "ledger/form_aktsverki_ui.h"
#include "ledger/form_analiz_sch_ui.h"
#include "ledger/form_booksb_new_ui.h"
#include "ledger/form_dogovor_vedomost_ui.h"
#include "ledger/form_dvi_on_an_ui.h"
#include "ledger/form_dvi_on_sch_ui.h"
#include "ledger/form_kassbook_new_ui.h"
#include "ledger/form_ostatb_perenos_ui.h"
#include "ledger/form_ostatb_ui.h"
#include "ledger/form_vedoper_ui.h"
#include "ledger/form_zabalans_ui.h"
#include "ledger/form_zurnals_new_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/grids/record_edit_forms.h"

#include <QScreen>

namespace vorn::ledger {

// The callbacks outlive this call. They hold `session`, `parent` and `menuLock` by reference and
// `marking` and `editForms` as plain pointers, so these objects must live for as long as the
// registry may open a form; `execDialog` is copied.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog, shell::Blokirovka& menuLock,
                   controls::MarkingDialogs* marking, const grids::RecordEditForms* editForms) {
    shell::addWindowRefresh<BalanceWindow>(QStringLiteral("form_ostatb"));
    // Shared by the menu entry and the balance window, each passing the widget the dialog stands
    // over. Both callbacks copy it, since this local is gone once registration returns.
    auto perenos = [&session, execDialog, marking](QWidget* over) {
        form_ostatb_perenos form(session);
        form.Init();
        // The dialog works on the `form` above, so it is declared second and destroyed first, and
        // `execDialog` must not return before the dialog is finished.
        PerenosDialog dialog(form, session, marking, over);
        execDialog(dialog);
    };
    registerStatementForms(forms, session, parent, menuLock, marking);
    registerKassbookForm(forms, session, parent, menuLock, marking, editForms, execDialog);
    registerAnalizSchForm(forms, session, parent, menuLock, marking, editForms, execDialog);
    registerZabalansForm(forms, session, parent, menuLock, marking, editForms, execDialog);
    registerCashMovementForm(forms, session, parent, menuLock, marking, editForms, execDialog);
    registerDogovorVedomostForm(forms, session, parent, menuLock, marking, editForms, execDialog);
    registerTransferJournalForm(forms, session, parent, menuLock, marking, editForms, execDialog);
    forms.add(QStringLiteral("form_dvi_on_sch"), [&session, &parent, marking, editForms,
                                                  execDialog](const QVariantList&) {
        // Each call opens one more window. The parent owns it until closing deletes it through
        // WA_DeleteOnClose, so the plain `new` needs no delete.
        auto* window = new DviOnSchWindow(session, marking, &parent, editForms, execDialog);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Without this flag a widget that has a parent is drawn inside it; with it the window is
        // top-level and still owned.
        window->setWindowFlag(Qt::Window);
        if (const QScreen* screen = parent.screen()) {
            // setGeometry places the area inside the window frame, so the margins leave room for
            // the frame. On an available area of 1920 by 1040 at the origin the window starts at
            // 8, 6 and measures 1894 by 1000.
            window->setGeometry(screen->availableGeometry().adjusted(8, 6, -18, -34));
        }
        window->show();
    });
    // One window of its kind: its result and settings are the workstation's; another choice of
    // the menu brings it forward.
    forms.add(QStringLiteral("form_dvi_on_an"), [&session, &parent, marking, editForms,
                                                 execDialog](const QVariantList&) {
        // The search goes by type and object name, so the window is found only while it bears this
        // name. Once closed it is deleted, and the next call builds a new one.
        if (auto* open = parent.findChild<DviOnAnWindow*>(QStringLiteral("form_dvi_on_an"))) {
            open->raise();
            open->activateWindow();
            return;
        }
        auto* window = new DviOnAnWindow(session, marking, &parent, editForms, execDialog);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowFlag(Qt::Window);
        if (const QScreen* screen = parent.screen()) {
            window->setGeometry(screen->availableGeometry().adjusted(8, 6, -18, -34));
        }
        window->show();
    });
    shell::addWindowRefresh<BooksbWindow>(QStringLiteral("form_booksb_new"));
    forms.add(QStringLiteral("form_booksb_new"),
              [&session, &parent, execDialog, &menuLock, marking, editForms](const QVariantList&) {
                  auto form = std::make_unique<form_booksb_new>(session, menuLock);
                  // On failure the unique pointer frees the form and no window appears.
                  if (!form->Init()) {
                      return;
                  }
                  auto* window = new BooksbWindow(std::move(form), session, marking, editForms,
                                                  execDialog, &parent);
                  window->setAttribute(Qt::WA_DeleteOnClose);
                  window->setWindowFlag(Qt::Window);
                  window->show();
              });
    shell::addWindowRefresh<AktsverkiWindow>(QStringLiteral("form_aktsverki"));
    forms.add(QStringLiteral("form_aktsverki"),
              [&session, &parent, &menuLock, marking](const QVariantList&) {
                  auto form = std::make_unique<form_aktsverki>(session, menuLock);
                  form->Init();
                  auto* window = new AktsverkiWindow(std::move(form), session, marking, &parent);
                  window->setAttribute(Qt::WA_DeleteOnClose);
                  // Centred over the main window.
                  QRect g = window->frameGeometry();
                  g.moveCenter(parent.frameGeometry().center());
                  window->move(g.topLeft());
                  window->show();
              });
    forms.add(QStringLiteral("form_ostatb_perenos"),
              [&parent, perenos](const QVariantList&) { perenos(&parent); });
    forms.add(QStringLiteral("form_ostatb"),
              [&session, &parent, execDialog, &menuLock, perenos, marking](const QVariantList&) {
                  auto form = std::make_unique<form_ostatb>(session, menuLock);
                  if (!form->Init()) {
                      return;
                  }
                  auto* window = new BalanceWindow(std::move(form), session, &parent);
                  window->execDialog = execDialog;
                  window->setMarking(marking);
                  // The form belongs to the window, so the captured pointer stays valid while the
                  // callback exists. The dialog opens over this window instead of the main one.
                  window->form().openPerenos = [window, perenos] { perenos(window); };
                  window->setAttribute(Qt::WA_DeleteOnClose);
                  window->setWindowFlag(Qt::Window);
                  if (const QScreen* screen = parent.screen()) {
                      // Nearly the whole screen.
                      window->setGeometry(screen->availableGeometry().adjusted(16, 16, -16, -16));
                  }
                  window->show();
              });
    shell::addWindowRefresh<JournalsWindow>(QStringLiteral("form_zurnals_new"));
    forms.add(QStringLiteral("form_zurnals_new"), [&session, &parent, &menuLock, marking,
                                                   editForms](const QVariantList&) {
        auto form = std::make_unique<form_zurnals_new>(session, menuLock);
        form->Init();
        // Taken before the move below empties `form`; the window owns the object from then on, and
        // both callbacks are set through this pointer.
        auto* raw = form.get();
        auto* window = new JournalsWindow(std::move(form), session, marking, &parent);
        // Answers with an index into `accounts.entries`, or nothing when no choice is made. The
        // index travels as text in the first value of each row: the third account carries "2",
        // which is turned back into 2.
        raw->pickAccount = [window](const SettlementAccounts& accounts) -> std::optional<int> {
            grids::SelectArray rows;
            for (std::size_t i = 0; i < accounts.entries.size(); ++i) {
                const auto& e = accounts.entries[i];
                rows.push_back({QString::number(i), (e.rsch + QLatin1Char(' ') + e.im).trimmed()});
            }
            grids::form_select_any_arr list({}, {}, std::move(rows), 2, QStringLiteral("0,400"),
                                            QString::number(accounts.preselected));
            const auto chosen = grids::SelectAnyArrDialog::run(list, window);
            if (!chosen.m_Flag_SelectAny) {
                return std::nullopt;
            }
            return chosen.m_String_SelectAny.toInt();
        };
        // Gives nothing when there is no `editForms`, when it lacks form_enteroper, or when the
        // editor hands back something other than a number.
        raw->openDocument = [editForms](std::int64_t counter) -> std::optional<std::int64_t> {
            if (!editForms || !editForms->has(QStringLiteral("form_enteroper"))) {
                return std::nullopt;
            }
            const shell::XValue back = editForms->open(
                QStringLiteral("form_enteroper"), {shell::XValue(static_cast<long long>(counter)),
                                                   shell::XValue(QStringLiteral("E"))});
            if (!back.isNumber()) {
                return std::nullopt;
            }
            return std::int64_t(back.number());
        };
        window->setObjectName(QStringLiteral("form_zurnals_new"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowFlag(Qt::Window);
        if (const QScreen* screen = parent.screen()) {
            // Nearly the whole screen.
            window->setGeometry(screen->availableGeometry().adjusted(8, 8, -8, -8));
        }
        window->show();
    });
}

}  // namespace vorn::ledger
