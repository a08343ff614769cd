#pragma once

// The window of form_sch_kor: the grid panel over the working year's chart or
// correspondences, and a close button.

#include "reference/form_sch_kor.h"

#include <QDialog>

#include <memory>

class QPushButton;

namespace vorn::panels {
class ad_main_functions;
class PanelWindows;
class m_grid_panel;
}  // namespace vorn::panels

namespace vorn::reference {

class SchKorWindow : public QDialog {
    Q_OBJECT
public:
    // `editor` opens the entry editor of the mode over this window at a screen point.
    using Editor = std::function<std::optional<std::int64_t>(std::int64_t key, QPoint at)>;
    SchKorWindow(form_sch_kor& form, shell::Session& session, Editor editor,
                 QWidget* parent = nullptr);
    ~SchKorWindow() override;

    panels::m_grid_panel* panel;
    QPushButton* cmdExit;

private:
    std::unique_ptr<panels::PanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> functions_;
};

}  // namespace vorn::reference
