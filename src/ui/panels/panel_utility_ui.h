#pragma once

// The utility object of a panel that a form places with the session alone: the panel then
// holds its own ad_main_functions1, with the progress window and list chooser on screen.

#include "shell/services/session.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"

namespace vorn::panels {

struct PanelUtility {
    PanelUtility(shell::Session& session, QWidget* parent)
        : windows(session.ui(), parent),
          ad_main_functions1(session.database(), session.pub, windows) {}

    QtPanelWindows windows;
    ad_main_functions ad_main_functions1;
};

}  // namespace vorn::panels
