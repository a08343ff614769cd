#pragma once

// The analytics and places dictionary as the menu opens it.

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::reference {

// Registers form_analitika_new (argument 1 or 2, the mode), opened over `parent` through
// `execDialog`; it follows a change of organisation. The analytic articles' form_stat_analitika
// is registered with it.
void registerAnalyticsForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                            const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::reference
