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

// Registers prog_browtable and form_spr_grid, opened modally over `parent` through
// `execDialog`.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::grids
