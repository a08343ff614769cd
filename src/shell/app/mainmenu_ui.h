#pragma once

#include "shell/app/mainmenu.h"

class QMenuBar;

namespace vorn::shell {

// Draws the main menu into a menu bar: the pads with Alt+digit, bars that are not built
// yet disabled with their reason as the tooltip, every pad disabled while the menu is
// locked. The menu must outlive the bar.
void fillMenuBar(QMenuBar* bar, const MainMenu& menu);

}  // namespace vorn::shell
