#pragma once

// The forms of the reporting exchange that the menu opens by name.

class QWidget;

namespace vorn::shell {
class Blokirovka;
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::controls {
class MarkingDialogs;
}

namespace vorn::reporting {

// form_call_vesko, a window of its own that locks the menu while it is open and follows a
// change of organisation or working date; `marking` marks the budget kinds of its chooser.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   shell::Blokirovka& menuLock, controls::MarkingDialogs* marking = nullptr);

}  // namespace vorn::reporting
