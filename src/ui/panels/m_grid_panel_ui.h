#pragma once

// The grid panel on screen (and its older twin panelgrid, by the flavour of its logic): the
// title, the find box with its mode button, the button row, the read-only grid over the
// panel's result cursor, the error label in the grid's place, and the filter toggle with the
// side container that the host fills. Every action goes to the logic (m_grid_panel.h).

#include "ui/panels/m_grid_panel.h"

#include <memory>

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vorn::shell {
class Session;
}

namespace vorn::panels {

struct PanelUtility;

class m_grid_panel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 20;
    static constexpr int kButtonHeight = 24;
    static constexpr int kFindWidth = 150;
    static constexpr int kModeWidth = 60;
    static constexpr int kToggleWidth = 22;

    m_grid_panel(db::Database& db, shell::PublicVars& pub, ad_main_functions& ad_main_functions1,
                 ui::Ui& ui, GridPanelState::Flavour flavour = GridPanelState::Flavour::Panel,
                 QWidget* parent = nullptr);
    // A panel with a utility object of its own, as a form places it.
    explicit m_grid_panel(shell::Session& session,
                          GridPanelState::Flavour flavour = GridPanelState::Flavour::Panel,
                          QWidget* parent = nullptr);
    ~m_grid_panel() override;

    GridPanelState& state() { return state_; }
    bool Init(const XValue& key = {}) { return state_.Init(key); }
    void m_updategrid(const XValue& key = {}) { state_.m_updategrid(key); }
    bool m_button_visible(const XValue& words) { return state_.m_button_visible(words); }

    QLabel* m_Label;
    QFrame* m_Line1;
    QLineEdit* m_Find;
    QPushButton* m_LabelFind;
    QPushButton* m_BAdd;
    QPushButton* m_BEdit;
    QPushButton* m_Copy;
    QPushButton* m_BCopy;
    QPushButton* m_BSave;
    QPushButton* m_BDel;
    QTableView* m_Grild;
    QLabel* m_Label_Error;
    QPushButton* m_Filter_Button;
    // The side container: the host puts its filter controls here and lays them out itself.
    QWidget* m_Filter_Buttons;

    QPushButton* button(GridPanelState::Button b) const { return buttons_[b]; }
    // The caption and the stored picture of a button, which the stand-alone bar shares.
    static QString buttonCaption(GridPanelState::Button b);
    static QString buttonPicture(GridPanelState::Button b);

    QSize sizeHint() const override { return {500, 300}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    m_grid_panel(std::unique_ptr<PanelUtility> own, shell::Session& session,
                 GridPanelState::Flavour flavour, QWidget* parent);
    void build(GridPanelState::Flavour flavour);
    void sync();
    void layOut();
    void focus(GridPanelState::Focus focus);
    void rebuilt();

    std::unique_ptr<PanelUtility> own_;  // made before the logic, which is given it
    GridPanelState state_;
    QPushButton* buttons_[GridPanelState::ButtonCount];
    bool syncing_ = false;
};

}  // namespace vorn::panels
