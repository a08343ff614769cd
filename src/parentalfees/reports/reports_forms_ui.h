#pragma once

// The report chooser form_rod_othet, registered by name for the register hub's report button.

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::parentalfees::reports {

void registerReportForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                         const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::parentalfees::reports
