#pragma once

// The selection combo m_selectcursor as its logic: a two-column combo over the cursor of a
// query that the host describes, choosing a row by its id as the dictionary panels' list mode
// does, without their filter, add or single-choice behaviour; and the click of its edit
// button m_selectedit. The controls on screen are m_selectcursor_ui.h.

#include "ui/panels/m_grid_panel.h"
#include "ui/panels/panel_values.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
class OrgKeys;
struct PublicVars;
}  // namespace vorn::shell

namespace vorn::panels {

class SelectCursorState : public QObject {
    Q_OBJECT
public:
    static inline const QString kCode = QStringLiteral("Kod");
    static inline const QString kKey = QStringLiteral("ID");
    static inline const QString kColumnWidths = QStringLiteral("100,200");

    // The cursor is one of `db`, named by `oorg` (cGetCursor) and searched by it.
    SelectCursorState(db::Database& db, shell::OrgKeys& oorg, QObject* parent = nullptr);
    ~SelectCursorState() override;  // the cursor is closed

    QString m_cNameCursor;
    // The query after SELECT: Kod first, a second display column, a numeric ID.
    std::function<BoundSql()> m_cSelect;
    // The host's reaction to a change of the combo.
    std::function<void()> onChange;

    // False, and no control is to be made, when the cursor name (the control's own name when
    // none is set) or the query is empty.
    bool Init(const XValue& _iID, const QString& controlName);
    // Re-runs the query and chooses the id (anything but a number counts as -1), else the row
    // chosen before; with neither the combo is empty.
    void m_update(const XValue& _iID = {});
    // The chosen id, -1 for none; a current row with an empty code counts as chosen.
    double m_getcurid() const;

    // What the user and the clear button do.
    void chosen(std::int64_t recno);
    // The clear button: the value is emptied, the cursor and its current row stay.
    void clear();

    bool isOpen() const { return open_; }
    const QString& cursorName() const { return m_cNameCursor; }
    std::int64_t currentRecno() const { return recno_; }
    const QString& comboValue() const { return value_; }
    db::Value field(const QString& name) const;

signals:
    void rowsChanged();
    void changed();

private:
    void changeEvent();

    db::Database& db_;
    shell::OrgKeys& oorg_;
    bool open_ = false;
    std::int64_t recno_ = 1;
    QString value_;
};

// The click of m_selectedit on the combo it names: the form of m_DoForm opens with the
// combo's cursor name (cNameCursor), a row it saved (G_Return above 0) becomes the combo's
// choice, and G_Return holds again what it held before the click. The form gives back what
// it left in G_Return, or nothing when it did not touch it.
void selectEditClick(SelectCursorState& combo, shell::PublicVars& pub,
                     const std::function<std::optional<int>(const QString& cNameCursor)>& m_DoForm);

}  // namespace vorn::panels
