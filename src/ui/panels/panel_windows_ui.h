#pragma once

// The panels' windows on screen: the progress window tmp_progress and the list chooser
// tmp_forma_list_select.

#include "ui/panels/panel_windows.h"

class QWidget;

namespace vorn::panels {

class QtPanelWindows : public PanelWindows {
public:
    // Messages of the list chooser go through `ui`; it opens over `parent`.
    explicit QtPanelWindows(ui::Ui& ui, QWidget* parent = nullptr) : ui_(ui), parent_(parent) {}

    std::unique_ptr<ProgressWindow> openProgress(const XValue& captionMask, const XValue& text1,
                                                 const XValue& percentMask) override;
    int chooseFromList(const ListArray& rows, const XValue& columnList, const XValue& heading,
                       const XValue& caption) override;

private:
    ui::Ui& ui_;
    QWidget* parent_;
};

}  // namespace vorn::panels
