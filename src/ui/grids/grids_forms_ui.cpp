#include "ui/grids/grids_forms_ui.h"

#include "platform/paths.h"
#include "shell/app/forms.h"
#include "shell/forms/form_about.h"
#include "shell/services/session.h"
#include "ui/grids/form_edit_simple2_ui.h"
#include "ui/grids/form_enter_string4_ui.h"
#include "ui/grids/form_spr_grid_ui.h"
#include "ui/grids/form_spravka_ui.h"
#include "ui/grids/prog_browselect.h"
#include "ui/grids/prog_browtable_ui.h"
#include "ui/grids/record_lookup_window_ui.h"
#include "ui/grids/record_edit_forms.h"

namespace vorn::grids {

void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("prog_browtable"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  prog_browtable(session, args, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_spr_grid"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  // The menu's small reference tables; the result is not used.
                  const auto params = SprGridParams::fromArgs(args);
                  if (!params) {
                      return;
                  }
                  form_spr_grid form(session, *params);
                  SprGridDialog dialog(form, session, &parent);
                  dialog.execDialog = execDialog;
                  execDialog(dialog);
              });
    // The help viewer stays open beside the forms until its user closes it.
    forms.add(QStringLiteral("form_spravka"), [&session, &parent](const QVariantList&) {
        auto* window = new form_spravka_window(
            form_spravka(session.pub.m_helpenabled, paths::programFolder()), &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
    // The documentation delivered with the program is the help, in its viewer.
    forms.add(QStringLiteral("form_documentations"), [&forms](const QVariantList& args) {
        if (args.value(0).toInt() == 1) {
            forms.open(QStringLiteral("form_spravka"));
        }
    });
    // A register browsed in the record reference window; the chosen row is not used.
    forms.add(QStringLiteral("prog_browselect"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  auto book = prog_browselect_book(args.value(0).toString());
                  if (!book) {
                      return;
                  }
                  RecordLookupWindow window(session, &parent, nullptr, execDialog);
                  window.choose({*std::move(book), 0, 0});
              });
    forms.add(QStringLiteral("form_about"), [&session](const QVariantList&) {
        session.ui().messageBox(shell::form_about(session.pub).text(),
                                ui::kOk + ui::kIconInformation, shell::form_about::kCaption);
    });
}

namespace {

XValue at(const std::vector<XValue>& args, std::size_t i) {
    return i < args.size() ? args[i] : XValue();
}

}  // namespace

void registerRecordEditForms(RecordEditForms& forms, shell::Session& session, QWidget& parent) {
    forms.add(QStringLiteral("form_enter_string4"),
              [&session, &parent](const std::vector<XValue>& a) -> XValue {
                  form_enter_string4 form(session.database(), at(a, 0), at(a, 1), at(a, 2),
                                          at(a, 3), at(a, 4), at(a, 5), at(a, 6));
                  return EnterString4Dialog::run(form, &parent).value_or(XValue(false));
              });
    forms.add(QStringLiteral("form_edit_simple2"),
              [&session, &parent](const std::vector<XValue>& a) -> XValue {
                  form_edit_simple2 form(session.database(), session.ui(), at(a, 0), at(a, 1),
                                         at(a, 2), at(a, 3), at(a, 4), at(a, 5), at(a, 6));
                  return EditSimple2Dialog::run(form, &parent);
              });
}

}  // namespace vorn::grids
