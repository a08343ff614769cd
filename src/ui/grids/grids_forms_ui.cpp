#include "ui/grids/grids_forms_ui.h"

#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "ui/grids/form_edit_simple2_ui.h"
#include "ui/grids/form_enter_string4_ui.h"
#include "ui/grids/form_spr_grid_ui.h"
#include "ui/grids/prog_browtable_ui.h"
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
