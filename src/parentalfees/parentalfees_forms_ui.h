#pragma once

// The forms of the parental fees that the menu and other forms open by name.

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::parentalfees {

// Registers the register hub form_rod_plata_slovar, opened modally over `parent` through
// `execDialog`, and its reloading after a change of organisation or working date. The hub
// opens the forms of its registers through `forms`; a form not registered there leaves its
// button disabled. The editors of schedules, coefficients, holidays and tariffs are registered
// under their names and answer the key they saved in G_Return, as do the month's attendance
// sheet and accrual of a group.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::parentalfees
