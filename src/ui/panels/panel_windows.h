#pragma once

// The windows that the utility object opens, as its logic sees them: the progress window and
// the list chooser. The widgets implement them (panel_windows_ui.h); tests give a fake.

#include "ui/panels/tmp_forma_list_select.h"
#include "ui/panels/tmp_progress.h"

#include <memory>

namespace vorn::panels {

// A progress window that stays up, modeless, while its opener goes on working. Destroying it
// closes it.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    // What the window shows; every change is on screen before the call returns.
    virtual ProgressWindowState& state() = 0;
    virtual void showModeless() = 0;
    virtual void closeWindow() = 0;
    // True once the window has been closed, by its opener or by the user.
    virtual bool isClosed() const = 0;
};

class PanelWindows {
public:
    virtual ~PanelWindows() = default;
    // A new progress window with these settings, not shown yet.
    virtual std::unique_ptr<ProgressWindow> openProgress(const XValue& captionMask = {},
                                                         const XValue& text1 = {},
                                                         const XValue& percentMask = {}) = 0;
    // The list chooser, modal, over the rows with their first row selected: the chosen row
    // (1 first), or -1 when the user cancels.
    virtual int chooseFromList(const ListArray& rows, const XValue& columnList,
                               const XValue& heading = {}, const XValue& caption = {}) = 0;
};

}  // namespace vorn::panels
