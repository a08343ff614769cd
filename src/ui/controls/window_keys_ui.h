#pragma once

// The keys that the windows of the program assign to their commands (F1, Ctrl+N, Ctrl+M,
// Ctrl+S, Ctrl+R, Ctrl+P, Ctrl+Del) lose their assignments while a large window that takes
// them is active: no shortcut of the program answers them there, while the window's own boxes
// still get them as typed keys (F1 still opens a box's lookup). Once the window closes, or
// another window is active, they are the program's again.

class QWidget;

namespace vorn::controls {

void takeProgramKeys(QWidget& window);

}  // namespace vorn::controls
