#pragma once

// The forms of the settings that the menu and other forms open by name.

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::settings {

// Registers form_konfigb (with its card and the account dialog), opened modally over
// `parent` through `execDialog`. `refreshOrg` is oHeadBar.refresh_org, which the list calls
// with the organisation chosen.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog,
                   std::function<void(int)> refreshOrg);

// form_konfigb_edit of a code (0 new): the code saved, nothing on Cancel.
std::optional<int> openKonfigbEdit(shell::Session& session, int code, QWidget* parent,
                                   const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::settings
