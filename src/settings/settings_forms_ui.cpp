#include "settings/settings_forms_ui.h"

#include "reference/counterparty_forms_ui.h"
#include "reference/spr_picker_ui.h"
#include "settings/form_consolidate_ui.h"
#include "settings/form_enter_rsch_ui.h"
#include "settings/form_konfigb_edit_ui.h"
#include "settings/form_konfigb_ui.h"
#include "settings/form_parameters_ui.h"
#include "settings/form_set_param_ui.h"
#include "shell/app/forms.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

#include <QDialog>
#include <QVariantList>

namespace vorn::settings {

namespace {

// The card's place for the account dialog: its left edge + 262 and its top edge + 160.
constexpr int kRschLeft = 262;
constexpr int kRschTop = 160;

}  // namespace

std::optional<int> openKonfigbEdit(shell::Session& session, int code, QWidget* parent,
                                   const std::function<int(QDialog&)>& execDialog) {
    form_konfigb_edit form(session, code);
    KonfigbEditDialog dialog(form, session, parent);
    form.sprGrid = reference::sprGridOpener(session, &dialog, execDialog);
    form.enterRsch = [&session, &dialog, execDialog](const RschValues& v) {
        form_enter_rsch enter(v);
        const QPoint at = dialog.frameGeometry().topLeft();
        EnterRschDialog window(enter, session, at.x() + kRschLeft, at.y() + kRschTop, &dialog);
        execDialog(window);
        return window.result();
    };
    form.chooseRequisites = [&session, &dialog, &form,
                             execDialog](std::int64_t current) -> std::optional<std::int64_t> {
        // The requisites picker of bank rows (mode 4, type 1), standing on the current row;
        // "Наша Орг-ция:" there marks the card's organisation, not the working one.
        auto chosen = reference::openBankrek(session, {4, qlonglong(current), 1}, &dialog,
                                             execDialog, form.table_counter());
        if (chosen && *chosen > 0) {
            return chosen;
        }
        return std::nullopt;
    };
    execDialog(dialog);
    return dialog.saved();
}

void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog,
                   std::function<void(int)> refreshOrg) {
    forms.add(QStringLiteral("form_konfigb"), [&session, &parent, execDialog,
                                               refreshOrg](const QVariantList& args) {
        std::optional<int> code;
        if (!args.isEmpty() && args[0].canConvert<int>()) {
            code = args[0].toInt();
        }
        // Errors of the list, its card and their dialogs are recorded and not shown.
        shell::ErrorHandlerScope quiet(session.database(), session.oerror, [] { return false; });
        form_konfigb form(session, code);
        form.refreshOrg = refreshOrg;
        KonfigbDialog dialog(form, &parent);
        form.openCard = [&session, &dialog, execDialog](int c) {
            return openKonfigbEdit(session, c, &dialog, execDialog);
        };
        execDialog(dialog);
    });
    // The consolidation choice by name: left and top, and for the any dialog the table, its
    // code field and its name field (a condition comes only from the program's own callers,
    // through ConsolidationDialogs).
    forms.add(QStringLiteral("form_consolidate_org"),
              [&session, &parent, execDialog](const QVariantList&) {
                  ConsolidationDialogs(session, parent, execDialog).consolidateOrg();
              });
    forms.add(QStringLiteral("form_consolidate_vidb"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  ConsolidationDialogs(session, parent, execDialog)
                      .consolidateVidb(args.value(0).toInt(), args.value(1).toInt());
              });
    forms.add(QStringLiteral("form_consolidate_any"), [&session, &parent,
                                                       execDialog](const QVariantList& args) {
        ConsolidationDialogs(session, parent, execDialog)
            .consolidateAny(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toString(),
                            args.value(3).toString(), args.value(4).toString(), {});
    });
    forms.add(QStringLiteral("form_parameters"),
              [&session, &parent, execDialog](const QVariantList&) {
                  // Modal over the menu, which cannot be reached while it is open.
                  shell::Blokirovka menu;
                  menu.set(1);
                  form_parameters form(session, menu);
                  form.Init();
                  ParametersDialog dialog(form, session, &parent);
                  execDialog(dialog);
              });
    // The batch-operation parameters by name: top and left offsets, the variant, three extra
    // values, the caption and the heading.
    forms.add(QStringLiteral("form_set_param"), [&session, &parent,
                                                 execDialog](const QVariantList& args) {
        auto offset = [&args](int i) -> std::optional<int> {
            if (i < args.size() && args[i].canConvert<int>() && !args[i].toString().isEmpty()) {
                return args[i].toInt();
            }
            return std::nullopt;
        };
        auto value = [&args](int i) -> shell::XValue {
            if (i >= args.size() || !args[i].isValid()) {
                return {};
            }
            if (args[i].typeId() == QMetaType::Bool) {
                return args[i].toBool();
            }
            if (args[i].typeId() == QMetaType::QString) {
                return args[i].toString();
            }
            return args[i].toDouble();
        };
        SetParamRequest request;
        request.lTop = offset(0);
        request.lLeft = offset(1);
        request.lVar = args.value(2).toInt();
        request.lDopPar1 = value(3);
        request.lDopPar2 = value(4);
        request.lDopPar3 = value(5);
        request.lCaptionForm = value(6);
        request.lCaptionLabel = value(7);
        openSetParam(session, request, &parent, execDialog);
    });
    forms.add(QStringLiteral("form_konfigb_edit"), [&session, &parent,
                                                    execDialog](const QVariantList& args) {
        openKonfigbEdit(session, args.isEmpty() ? 0 : args[0].toInt(), &parent, execDialog);
    });
}

}  // namespace vorn::settings
