#include "ui/panels/panel_windows_ui.h"

#include "ui/panels/tmp_forma_list_select_ui.h"
#include "ui/panels/tmp_progress_ui.h"

namespace vorn::panels {

std::unique_ptr<ProgressWindow> QtPanelWindows::openProgress(const XValue& captionMask,
                                                             const XValue& text1,
                                                             const XValue& percentMask) {
    // A window of its own, not a child of the form: its owner deletes it.
    return std::make_unique<tmp_progress>(captionMask, text1, percentMask);
}

int QtPanelWindows::chooseFromList(const ListArray& rows, const XValue& columnList,
                                   const XValue& heading, const XValue& caption) {
    return tmp_forma_list_select::choose(ui_, &rows, columnList, heading, caption, parent_);
}

}  // namespace vorn::panels
