#pragma once

// The keys of the reference books' editors: Ctrl+S saves; F1, Ctrl+N, Ctrl+M, Ctrl+R, Ctrl+P
// and Ctrl+Del do nothing while the editor is open (the keys of the windows behind it are
// theirs again once it closes); Esc cancels, as in every dialog.

#include <functional>

class QWidget;

namespace vorn::reference {

void installEditorKeys(QWidget* editor, std::function<void()> save);

}  // namespace vorn::reference
