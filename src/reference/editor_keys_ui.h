#pragma once

// The keys and the foot of the reference books' editors.

#include <functional>
#include <utility>

class QGridLayout;
class QPushButton;
class QWidget;

namespace vorn::reference {

// Ctrl+S saves; F1, Ctrl+N, Ctrl+M, Ctrl+R, Ctrl+P and Ctrl+Del do nothing while the editor is
// open (the keys of the windows behind it are theirs again once it closes), but F1 in a box
// still opens the box's lookup; Esc cancels, as in every dialog.
void installEditorKeys(QWidget* editor, std::function<void()> save);

// " Сохранить" and "  Отменить " at the right of the grid's line, across its columns; neither
// is a default button, so Enter in a field never saves.
std::pair<QPushButton*, QPushButton*> addSaveCancelRow(QWidget* editor, QGridLayout* grid, int line,
                                                       int columns);

}  // namespace vorn::reference
