#pragma once

// The selection combo and its two buttons on screen: m_selectcursor, a two-column combo over
// its logic (m_selectcursor.h); m_selectclear, which empties it; m_selectedit, which opens an
// edit form for its chosen row. A button finds its combo by name among its siblings.

#include "ui/panels/m_selectcursor.h"

#include <QComboBox>
#include <QToolButton>

namespace vorn::grids {
class CursorModel;
}

namespace vorn::panels {

class m_selectcursor : public QComboBox {
    Q_OBJECT
public:
    m_selectcursor(db::Database& db, shell::OrgKeys& oorg, QWidget* parent = nullptr);

    SelectCursorState& state() { return state_; }
    // False, with the control hidden and disabled, when it has no cursor name or query.
    bool Init(const XValue& _iID = {});
    void m_update(const XValue& _iID = {}) { state_.m_update(_iID); }
    double m_getcurid() const { return state_.m_getcurid(); }

private:
    void rows();
    void sync();

    db::Database& db_;
    SelectCursorState state_;
    grids::CursorModel* model_ = nullptr;
    QAbstractItemModel* empty_;
    bool syncing_ = false;
};

// What the two buttons share: the combo they name among their siblings.
class SelectButton : public QToolButton {
    Q_OBJECT
public:
    QString m_SelectCursorName;

protected:
    SelectButton(const char* picture, QWidget* parent);
    m_selectcursor* combo() const;
};

class m_selectclear : public SelectButton {
    Q_OBJECT
public:
    explicit m_selectclear(QWidget* parent = nullptr);
    // False, with the button hidden, without the combo's name.
    bool Init();
};

class m_selectedit : public SelectButton {
    Q_OBJECT
public:
    m_selectedit(shell::PublicVars& pub, QWidget* parent = nullptr);
    // The form, with the combo's cursor name; it gives back what it left in G_Return.
    std::function<std::optional<int>(const QString& cNameCursor)> m_DoForm;
    // False, with the button hidden, without the combo's name or the form.
    bool Init();

private:
    shell::PublicVars& pub_;
};

}  // namespace vorn::panels
