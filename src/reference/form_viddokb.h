#pragma once

// form_viddokb: the document kinds, one table for every organisation and year. A kind being
// changed is held against the other workstations until the change ends; the hold belongs to
// the program, so a workstation that dies gives it back.

#include "platform/db/rowlock.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
class Blokirovka;
}  // namespace vorn::shell

namespace vorn::reference {

// The fields of viddokb as the edit fields hold them.
struct DocumentKind {
    QString kod;
    QString viddok;
    QString imdok;
    QString dopkod;
    QString dopkod2;
    QString dopkod3;
    bool repeatnum = false;
    QString for_;  // "for" in the table
    bool rsch_en = false;
    QString prefix;
    friend bool operator==(const DocumentKind&, const DocumentKind&) = default;
};

class form_viddokb {
public:
    enum class State { Browsing, Adding, Changing };
    enum class Focus { Grid, Code, Designation, Name, Linked, SaveButton };

    form_viddokb(shell::Session& session, shell::Blokirovka& lock);
    ~form_viddokb();
    form_viddokb(const form_viddokb&) = delete;
    form_viddokb& operator=(const form_viddokb&) = delete;

    // Opening: the menu is locked and the grid reads the kinds in the order they were added.
    void Init();
    // The kinds as the grid shows them, in the table's own order, with the row keys.
    const std::vector<DocumentKind>& rows() const { return rows_; }
    int current = -1;  // the grid's current row; -1 in an empty list
    // The cursor the grid shows (row_key, then the fields of viddokb), rebuilt at each reload.
    QString cursorName() const { return cursor_; }

    State state() const { return state_; }
    bool m_Edit() const { return state_ != State::Browsing; }
    bool m_AddNew() const { return state_ == State::Adding; }
    DocumentKind edit;  // the edit fields
    Focus focus() const { return focus_; }
    // Which linked kind (0 to 2) a refusal of Focus::Linked is about.
    int linkedField() const { return linkedField_; }

    void cmdNew();  // adds while browsing, saves while editing
    void cmdChange();
    void cmdDelete();  // deletes while browsing, cancels while editing
    void Cancel();
    // Leaving a linked-kind field (0, 1, 2): false, after the message, for a code no kind has.
    bool leaveLinked(int field);
    // The close button: false (after its message) during an edit. The close box always closes.
    bool cmdExit();
    // Every way of closing ends here: the row is given back, the menu unlocked.
    void Destroy();

    // The kind picker of a linked field: every kind ordered by code, and the row it starts on.
    std::vector<DocumentKind> pickerRows() const;
    int pickerStart(const QString& code) const;
    // The same kinds as a cursor (kod, viddok, imdok) for the picker's grid.
    QString pickerCursor();

private:
    void reload(const QString& codeToShow = {});
    void Save();
    bool refuse(const QString& text, Focus focus);
    bool codeTaken(const QString& code, std::optional<std::int64_t> except) const;

    shell::Session& session_;
    shell::Blokirovka& lock_;
    std::vector<DocumentKind> rows_;
    std::vector<std::int64_t> rowids_;
    State state_ = State::Browsing;
    Focus focus_ = Focus::Grid;
    db::RowLock held_;
    std::int64_t heldRow_ = 0;
    QString oldCode_;
    DocumentKind read_;  // the row as the change began, whose linked kinds a save keeps unasked
    int linkedField_ = 0;
    QString cursor_;
    QString pickerCursor_;
    bool destroyed_ = true;  // until Init
};

}  // namespace vorn::reference
