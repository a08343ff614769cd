/*
 * Opens the counterparty, simple dictionary, bank and subdivision editors, and registers them for
 * two kinds of callers. The menu's registry passes variant lists and the record lookup windows
 * pass `XValue` lists, so the lambdas translate arguments and results between the two.
 * `openBankrek` also fills a registry of its own through `registerRecordEditForms`, which lets its
 * bank lookup open the bank editor. In the functions that open a window, callbacks are set on the
 * form first, then `Init` runs, and only then is the window built.
 */
#include "reference/counterparty_forms_ui.h"

#include "reference/form_bank_edit_ui.h"
#include "reference/form_bankrek_ui.h"
#include "reference/form_edit_simple_ui.h"
#include "reference/form_sprpodrb_ui.h"
#include "reference/spr_picker_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"
#include "ui/controls/requisites_lookups.h"
#include "ui/grids/record_edit_forms.h"
#include "ui/grids/record_lookup_window_ui.h"

namespace vorn::reference {

std::optional<std::int64_t> openBankrek(shell::Session& session, const QVariantList& args,
                                        QWidget* parent,
                                        const std::function<int(QDialog&)>& execDialog,
                                        std::optional<int> organisation) {
    auto call = BankrekCall::fromArgs(args);
    if (!call) {
        return std::nullopt;  // a mode the window does not know: it does not open
    }
    call->organisation = organisation;
    form_bankrek form(session, *call);
    form.sprGrid = sprGridOpener(session, parent, execDialog);
    // The bank reference window with its edit form, so that a bank missing from it can be
    // added from here.
    grids::RecordEditForms bankForms;
    // Without a parent the registry stays empty, as the registered lambdas need a widget to refer
    // to. Registering does not reopen this form, although `form_bankrek` is among the entries: its
    // lambda runs only when it is asked for.
    if (parent) {
        registerRecordEditForms(bankForms, session, *parent, execDialog);
    }
    // The lookup takes the registry's address, so the registry is declared first and outlives it.
    grids::RecordLookupWindow banks(session, parent, &bankForms, execDialog);
    form.chooseBank = [&banks](std::int64_t current) -> std::optional<std::int64_t> {
        controls::RecordLookupRequest request;
        request.book = controls::bankLookup();
        // Key 0 means no bank chosen yet and is passed as a null value, not as the number 0.
        request.book.save_value = current ? db::Value(qlonglong(current)) : db::Value();
        const std::optional<db::Value> chosen = banks.choose(request);
        // A cancelled choice, a null and a 0 all come back as nothing, so the form receives either
        // a real key or no answer.
        if (!chosen || chosen->isNull() || chosen->integer() == 0) {
            return std::nullopt;
        }
        return chosen->integer();
    };
    form.Init();
    // `Init` can finish the call by itself; then no window is shown and the result is already in
    // the form.
    if (form.closed()) {
        return form.m_return_value;
    }
    BankrekDialog dialog(form, session, parent);
    dialog.dim_viewhelp();
    // Maximised only when the mode is not 2 and the call holds neither a left nor a top position;
    // a placed window keeps its size.
    if (call->mode != 2 && !call->left && !call->top) {
        dialog.setWindowState(Qt::WindowMaximized);
    }
    execDialog(dialog);
    return form.m_return_value;
}

std::optional<QVariant> openEditSimple(shell::Session& session, const QVariantList& args,
                                       QWidget* parent,
                                       const std::function<int(QDialog&)>& execDialog) {
    form_edit_simple form(session, EditSimpleCall::fromArgs(args));
    form.sprGrid = sprGridOpener(session, parent, execDialog);
    form.Init();
    EditSimpleDialog dialog(form, session, parent);
    execDialog(dialog);
    return form.m_return_value;
}

void registerRecordEditForms(grids::RecordEditForms& forms, shell::Session& session,
                             QWidget& parent, const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("form_bank_edit"), [&session, &parent,
                                                 execDialog](const std::vector<shell::XValue>& a) {
        // A position past the end of the list reads as an empty value, so short calls need no
        // length checks below.
        const auto at = [&a](std::size_t i) { return i < a.size() ? a[i] : shell::XValue(); };
        // The key, or false for a new bank; the variant is not used here.
        const std::int64_t key = at(0).isNumber() ? std::int64_t(at(0).number()) : 0;
        std::optional<QPoint> place;
        // The place counts only when both coordinates are numbers; with one of them missing, the
        // editor gets none.
        if (at(2).isNumber() && at(3).isNumber()) {
            place = QPoint(int(at(2).number()), int(at(3).number()));
        }
        const auto saved = openBankEdit(session, key, place, &parent, execDialog);
        // The caller gets either a number or the logical false, never an empty value.
        return saved ? shell::XValue(static_cast<long long>(*saved)) : shell::XValue(false);
    });
    // The requisites lookups of the documents add and change rows through the card's editor
    // alone, in the older call: the key (false for a new card), "N" or "E", left and top.
    forms.add(QStringLiteral("form_bankrek"),
              [&session, &parent, execDialog](const std::vector<shell::XValue>& a) {
                  QVariantList args;
                  for (std::size_t i = 0; i < a.size() && i < 4; ++i) {
                      const shell::XValue& v = a[i];
                      if (v.isNumber()) {
                          args << QVariant(qlonglong(v.number()));
                      } else if (v.isText()) {
                          args << QVariant(v.text());
                      } else if (v.isLogical()) {
                          args << QVariant(v.logical());
                      } else {
                          // An empty variant holds the position, so the arguments after it do not
                          // shift. A call with 15, "E", an empty value and 300 still has 300 as
                          // its fourth argument.
                          args << QVariant();
                      }
                  }
                  const auto saved = openBankrek(session, args, &parent, execDialog);
                  // Only a positive key counts as saved: 42 returns 42, while 0, a negative key or
                  // no result returns false.
                  return saved && *saved > 0 ? shell::XValue(static_cast<long long>(*saved))
                                             : shell::XValue(false);
              });
}

void registerCounterpartyForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                               const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("form_bankrek"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  // A caller by name reads the row chosen or saved where forms leave it.
                  const auto saved = openBankrek(session, args, &parent, execDialog);
                  // Here the outcome goes into the session instead of being returned: 42 leaves
                  // 42, and anything without a positive key leaves -1, which also replaces the
                  // value of an earlier call.
                  session.pub.G_Return = saved && *saved > 0 ? int(*saved) : -1;
              });
    forms.add(QStringLiteral("form_sprpodrb"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  // Opened without an argument, the form starts from an empty string.
                  const QString start = args.isEmpty() ? QString() : args[0].toString();
                  form_sprpodrb form(session, start);
                  form.sprGrid = sprGridOpener(session, &parent, execDialog);
                  form.Init();
                  SprpodrbDialog dialog(form, session, &parent);
                  execDialog(dialog);
              });
    shell::addOrgRefresh(QStringLiteral("form_sprpodrb"), [](QWidget* w) {
        // The cast gives null for a widget of another class, and the refresh is then skipped.
        if (auto* d = qobject_cast<SprpodrbDialog*>(w)) {
            d->orgrefresh();
        }
    });
}

}  // namespace vorn::reference
