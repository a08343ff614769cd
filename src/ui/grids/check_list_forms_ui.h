#pragma once

// The list of suspicious postings, a form of the shell whose listings are grids: registered
// here with the drill-down that opens them.

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::grids {

class RecordEditForms;

// Registers form_work_on_error, opened modally over `parent` through `execDialog`. Its
// listings open a posting's document in the edit forms given (the program's document editor);
// without them they are read-only.
void registerCheckListForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                            const std::function<int(QDialog&)>& execDialog,
                            const RecordEditForms* editForms = nullptr);

}  // namespace vorn::grids
