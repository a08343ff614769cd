#pragma once

// m_control_edit_grid: the grid panel's button row on its own, for a form that shows its rows
// in a grid of its own. Each button runs the panel's click action for it (the hook first, then
// the standard action) on the logic it is given, which holds the host's descriptions, hooks
// and rows; only the enabled buttons are shown, side by side under the title.

#include "ui/panels/m_grid_panel.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace vorn::panels {

class m_control_edit_grid : public QFrame {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 20;
    static constexpr int kButtonHeight = 24;

    explicit m_control_edit_grid(GridPanelState& actions, QWidget* parent = nullptr);

    QLabel* m_Label;
    QFrame* m_Line1;
    QFrame* m_Line2;
    QPushButton* m_BAdd;
    QPushButton* m_BEdit;
    QPushButton* m_Copy;
    QPushButton* m_BCopy;
    QPushButton* m_BSave;
    QPushButton* m_BDel;

    QSize sizeHint() const override { return {400, kTitleHeight + kButtonHeight + 6}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    GridPanelState& actions_;
    QPushButton* buttons_[GridPanelState::ButtonCount];
};

}  // namespace vorn::panels
