#pragma once

// m_srch_select: the account combo of the Treasury forms over its logic (m_srch_select.h).
// Its list is the organisation's accounts; its colour tells whether it is empty. A host
// hooks into its creation and into every change by overriding init_user and
// interactivechange_user on its own instance.

#include "ui/grids/grid_model.h"
#include "ui/grids/m_srch_select.h"

#include <QComboBox>

namespace vorn::grids {

class m_srch_select : public QComboBox {
    Q_OBJECT
public:
    // The control's name begins its cursor's name. A list-only combo takes only accounts of
    // its list.
    m_srch_select(db::Database& db, const QString& name, bool listOnly = false,
                  QWidget* parent = nullptr);

    // Reads the accounts of the organisation m_kodorg (once: the list does not follow a
    // later change) and shows nothing. Its result is init_user's; false: the host does not
    // keep the control.
    bool Init(int m_kodorg);

    QString get_value() const { return state_.get_value(); }
    bool set_value(const shell::XValue& value);
    controls::ColourNumber get_backcolor_empty() const { return state_.get_backcolor_empty(); }
    bool set_backcolor_empty(const shell::XValue& colour);
    const QString& get_cursor_name() const { return state_.get_cursor_name(); }
    // Every change, by the user or the program: the hook, then the colour unless the hook
    // keeps it.
    void InteractiveChange();

    SrchSelectState& state() { return state_; }

protected:
    virtual bool init_user() { return true; }
    virtual bool interactivechange_user() { return true; }

private:
    void showText(const QString& text);

    SrchSelectState state_;
    GridModel* list_;  // a child, so that the combo lets go of it before it goes
    bool showing_ = false;
};

}  // namespace vorn::grids
