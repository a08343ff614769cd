#pragma once

// The forms of the grids and reference windows that the menu and other forms open by name.

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::grids {

class RecordEditForms;

// Registers prog_browtable, form_spr_grid and prog_browselect, opened modally over `parent`
// through `execDialog`, the help viewer form_spravka with the documentation
// form_documentations, and the about box form_about.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog);

// Adds the edit forms of the grids that record windows name: form_enter_string4 (a name of a
// row) and form_edit_simple2 (an item of an enumeration group), opened modally over `parent`.
void registerRecordEditForms(RecordEditForms& forms, shell::Session& session, QWidget& parent);

}  // namespace vorn::grids
