#pragma once

// m_srch_select, the combo in which the Treasury forms take a settlement or personal account
// of the current organisation, as its logic: the cursor of the organisation's accounts, the
// shown text and the colour that tells whether it is empty. The combo itself is
// m_srch_select_ui.h.

#include "platform/db/database.h"
#include "shell/services/xvalue.h"
#include "ui/grids/grid_colours.h"

#include <QString>
#include <QStringList>

namespace vorn::grids {

class SrchSelectState {
public:
    static constexpr int kMaxLength = 20;

    // The control's name begins the cursor's name, which a running number makes unique
    // among all the cursors of the connection, so combos of one name on two forms never
    // share one.
    SrchSelectState(db::Database& db, const QString& controlName);
    ~SrchSelectState();  // the account cursor is closed
    SrchSelectState(const SrchSelectState&) = delete;
    SrchSelectState& operator=(const SrchSelectState&) = delete;

    // Reads the accounts of the organisation (m_kodorg at this moment; the list does not
    // follow a later change) into the cursor, and takes the control's own back colour as
    // the colour of an empty combo. The shown text is emptied. False when the cursor could
    // not be made.
    bool Init(int m_kodorg, controls::ColourNumber ownBackColour);

    // The shown text without surrounding blanks.
    QString get_value() const { return text_.trimmed(); }
    // Shows an account; false, changing nothing, when the value is not text. A list-only
    // combo keeps its text when the account is not in its list, and still answers true.
    bool set_value(const shell::XValue& value);
    controls::ColourNumber get_backcolor_empty() const { return backcolor_empty_; }
    // False, changing nothing, when the colour is not a number.
    bool set_backcolor_empty(const shell::XValue& colour);
    const QString& get_cursor_name() const { return cursor_; }

    // What the user typed, cut to the combo's length.
    void setText(const QString& typed);
    const QString& text() const { return text_; }
    // The account numbers of the list, in the table's order.
    QStringList accounts() const;
    // The colour that a change gives the combo: the empty colour while it shows nothing,
    // white otherwise.
    controls::ColourNumber backColour() const;

    bool listOnly = false;

private:
    db::Database& db_;
    QString cursor_;
    QString text_;
    controls::ColourNumber backcolor_empty_ = kWhite;
};

}  // namespace vorn::grids
