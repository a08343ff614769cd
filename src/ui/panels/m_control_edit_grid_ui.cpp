/*
 * Lays out a title, two lines and a row of action buttons by hand, following the state of the grid
 * panel logic. Clicks go to that logic, and its changed signal comes back to layOut, which shows
 * the enabled buttons and spaces them anew. The buttons sit in an array indexed by the logic's
 * Button value, so the order of that enum is also their order on screen.
 */
#include "ui/panels/m_control_edit_grid_ui.h"

#include "ui/controls/control_look.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QLabel>
#include <QPushButton>

namespace vorn::panels {

m_control_edit_grid::m_control_edit_grid(GridPanelState& actions, QWidget* parent)
    : QFrame(parent), actions_(actions) {
    m_Label = new QLabel(GridPanelState::kTitle, this);
    m_Line1 = new QFrame(this);
    m_Line1->setFrameShape(QFrame::HLine);
    m_Line2 = new QFrame(this);
    m_Line2->setFrameShape(QFrame::HLine);
    for (int b = 0; b < GridPanelState::ButtonCount; ++b) {
        auto* button =
            new QPushButton(m_grid_panel::buttonCaption(GridPanelState::Button(b)), this);
        const QString file =
            controls::pictureFile(m_grid_panel::buttonPicture(GridPanelState::Button(b)));
        if (!file.isEmpty()) {
            button->setIcon(QIcon(file));
        }
        // Hidden and disabled until layOut has asked the logic which actions are enabled.
        button->setEnabled(false);
        button->hide();
        connect(button, &QPushButton::clicked, this,
                [this, b] { actions_.clicked(GridPanelState::Button(b)); });
        buttons_[b] = button;
    }
    m_BAdd = buttons_[GridPanelState::Add];
    m_BEdit = buttons_[GridPanelState::Edit];
    // The names mislead here: m_Copy is the Copy button, while m_BCopy is Report.
    m_Copy = buttons_[GridPanelState::Copy];
    m_BCopy = buttons_[GridPanelState::Report];
    m_BSave = buttons_[GridPanelState::Save];
    m_BDel = buttons_[GridPanelState::Delete];
    connect(&actions_, &GridPanelState::changed, this, &m_control_edit_grid::layOut);
    // Sets the first state without waiting for a changed signal.
    layOut();
}

// No Qt layout manages the children, so each new width needs their places worked out again.
void m_control_edit_grid::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layOut();
}

void m_control_edit_grid::layOut() {
    const int w = width();
    m_Label->setGeometry(0, 0, w, kTitleHeight);
    m_Line1->setGeometry(0, kTitleHeight, w, 2);
    std::vector<QPushButton*> shown;
    for (int b = 0; b < GridPanelState::ButtonCount; ++b) {
        const bool on = actions_.isEnabled(GridPanelState::Button(b));
        buttons_[b]->setEnabled(on);
        buttons_[b]->setVisible(on);
        if (on) {
            shown.push_back(buttons_[b]);
        }
    }
    const int top = kTitleHeight + 2;
    if (!shown.empty()) {
        // The division drops the remainder and the last button takes it up: three buttons in a
        // width of 400 get 133, 133 and 134.
        const int each = w / int(shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int x = int(i) * each;
            shown[i]->setGeometry(x, top, i + 1 == shown.size() ? w - x : each, kButtonHeight);
        }
    }
    // Stays in place even with no button shown. It starts at 20 + 2 + 24 + 2 = 48 and ends at 50,
    // the height sizeHint gives.
    m_Line2->setGeometry(0, top + kButtonHeight + 2, w, 2);
}

}  // namespace vorn::panels
