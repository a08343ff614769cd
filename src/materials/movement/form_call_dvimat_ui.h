#pragma once

// form_call_dvimat among the record windows' edit forms: the material-line lists of the
// turnover statements open it on their rows; the line editor's window opens modally through
// `execDialog`.

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class Session;
}

namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::materials {

void registerCallDvimat(grids::RecordEditForms& forms, shell::Session& session, QWidget& parent,
                        const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::materials
