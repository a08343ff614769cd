#pragma once

// The forms of the administration that the menu and other forms open by name.

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class Blokirovka;
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::admin {

// Registers form_admin, modeless over `parent`, holding `menuLock` while it is open, and
// form_logs_view, and form_add_ons, holding the lock too. The dialogs that they open pass through
// `execDialog`. `refreshOrg` is the toolbar's refresh_org, which a restore calls with the
// current organisation.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog, shell::Blokirovka& menuLock,
                   std::function<void(int)> refreshOrg = {});

}  // namespace vorn::admin
