#pragma once

// The editor's print buttons: cmdPrint opens the print window of the document's kind, and
// cmdSpravka, put beside it, the accounting reference card in the layout the user picks.

#include "documents/editor_print.h"

#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace vorn::shell {
class Session;
}

namespace vorn::documents {

class form_enteroper;

// `run` hands the window's boxes to the form, runs a command and shows the form again.
void hookEditorPrint(QDialog& window, QPushButton& cmdPrint, form_enteroper& form,
                     shell::Session& session, QBoxLayout& commands,
                     const std::function<void(const std::function<void()>&)>& run,
                     PrintWindows windows = {});

}  // namespace vorn::documents
