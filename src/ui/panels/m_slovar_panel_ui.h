#pragma once

// The dictionary panel on screen (and the select box m_selectbox, by the flavour of its
// logic): the combo over the panel's cursor, the read-only text of single-choice and filter
// mode, and the four picture buttons at the right. Every action goes to the logic
// (m_slovar_panel.h).

#include "ui/panels/m_slovar_panel.h"

#include <memory>

#include <QFrame>

class QAbstractItemModel;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace vorn::grids {
class CursorModel;
}

namespace vorn::shell {
class Session;
}

namespace vorn::panels {

struct PanelUtility;

class m_slovar_panel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 22;
    static constexpr int kDropDownWidth = 20;
    static constexpr int kRowsShown = 20;

    m_slovar_panel(db::Database& db, shell::PublicVars& pub, ad_main_functions& ad_main_functions1,
                   ui::Ui& ui,
                   DictionaryPanelState::Flavour flavour = DictionaryPanelState::Flavour::Panel,
                   QWidget* parent = nullptr);
    // A panel with a utility object of its own, as a form places it.
    explicit m_slovar_panel(
        shell::Session& session,
        DictionaryPanelState::Flavour flavour = DictionaryPanelState::Flavour::Panel,
        QWidget* parent = nullptr);
    ~m_slovar_panel() override;

    DictionaryPanelState& state() { return state_; }
    bool Init(const XValue& _nID = {});
    QSize sizeHint() const override { return {200, 22}; }

    QComboBox* m_ComboBox;
    QLineEdit* m_TextFilter;
    QToolButton* m_Button1;  // clear
    QToolButton* m_Button2;  // filter
    QToolButton* m_Button3;  // new
    QToolButton* m_Button4;  // edit

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    m_slovar_panel(std::unique_ptr<PanelUtility> own, shell::Session& session,
                   DictionaryPanelState::Flavour flavour, QWidget* parent);
    void build();
    void rows();
    void sync();
    void layOut();

    db::Database& db_;
    std::unique_ptr<PanelUtility> own_;  // made before the logic, which is given it
    DictionaryPanelState state_;
    grids::CursorModel* model_ = nullptr;
    QAbstractItemModel* empty_ = nullptr;
    bool syncing_ = false;
};

}  // namespace vorn::panels
