#include "materials/movement/form_call_dvimat_ui.h"

#include "materials/movement/form_call_dvimat.h"
#include "materials/movement/form_dvimat_ui.h"
#include "ui/grids/record_edit_forms.h"

namespace vorn::materials {

void registerCallDvimat(grids::RecordEditForms& forms, shell::Session& session, QWidget& parent,
                        const std::function<int(QDialog&)>& execDialog) {
    const grids::RecordEditForms* editForms = &forms;
    forms.add(QStringLiteral("form_call_dvimat"),
              [&session, &parent, editForms, execDialog](const std::vector<shell::XValue>& args) {
                  auto editor = [&session, &parent, editForms, execDialog](DviMatCall call) {
                      return openDvimat(session, std::move(call), &parent, editForms, execDialog);
                  };
                  return form_call_dvimat(session, args, editor);
              });
}

}  // namespace vorn::materials
