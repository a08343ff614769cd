#pragma once

// ad_main_functions: the small general functions that every panel and dialog of the panels
// carries as its member ad_main_functions1: a counter, cursor names, finding and moving rows
// in cursors, month and weekday names, date and number texts, the list of print variants
// and the progress window.
//
// Arguments that a host may leave out or pass of another kind are XValues: a missing one,
// or one of the wrong kind, takes the operation's default, as each operation says.

#include "ui/panels/panel_values.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
struct PublicVars;
}

namespace vorn::panels {

class PanelWindows;
class ProgressWindow;

// The row pointer of a cursor. Our cursors are tables, which have no pointer of their own,
// so the host that shows a cursor keeps this beside it and hands it to find_cursor and
// next_cursor_item, which move it. recno is the row's place in the order in which the
// cursor's rows were stored (1 for the first), the order a cursor has before it is sorted.
struct CursorPointer {
    QString cursor;
    std::int64_t recno = 1;
};

class ad_main_functions {
public:
    // Cursors are those of `db`; the running number of cursor names is pub's, shared by the
    // whole program; the progress window and the list chooser are opened through `windows`.
    ad_main_functions(db::Database& db, shell::PublicVars& pub, PanelWindows& windows);
    // Closes the progress window that is still open.
    ~ad_main_functions();
    ad_main_functions(const ad_main_functions&) = delete;
    ad_main_functions& operator=(const ad_main_functions&) = delete;

    // The counter: its value, the step of get_count and the result type of get_count ("C":
    // a text, anything else a number).
    double m_count_n_value = 0;
    double m_count_n_step = 1;
    QString m_count_c_type = QStringLiteral("N");

    // Adds delta (the step when it is not a number) and returns the new value, as a text
    // when the type (the stored one when it is not a text) is "C".
    XValue get_count(const XValue& delta = {}, const XValue& type = {});
    // Each argument of the wrong kind takes its default: 0, 1, "N". True.
    bool set_count(const XValue& start = {}, const XValue& step = {}, const XValue& type = {});

    // Puts the pointer on the first row whose column equals the first of the values that
    // finds one, trying them in order; a value of another kind than the column's is skipped
    // (a logical is of no column's kind: logicals are stored as numbers). Texts compare with
    // trailing blanks ignored. False with the pointer on the first row when none is found;
    // false without a change when no value is given or the cursor or column is unknown.
    bool find_cursor(CursorPointer& pointer, const QString& column, const XValue& value1,
                     const XValue& value2 = {}, const XValue& value3 = {},
                     const XValue& value4 = {}, const XValue& value5 = {},
                     const XValue& value6 = {});
    // "Cur_" + base + "_" + the program's running number, which then grows by one.
    QString get_cursor_name(const XValue& base = {});
    // The computer's date, not the working date.
    QDate get_date();
    // The text with the insert after `position` characters (0 when not a number or below
    // 0), or at its end when it is no longer than that.
    QString push_str_in_str(const XValue& text, const XValue& insert, const XValue& position = {});
    // The text without the characters that are not allowed; unchanged when nothing is.
    QString filter_str(const XValue& text, const XValue& allowed = {});
    // The month's name (of a number or a date) in the form of the letter: "С" short, "И"
    // nominative (the default), "Р" genitive; "ОШИБКА" for anything else.
    QString get_str_month(const XValue& month, const XValue& form = {});
    // The weekday's name, 1 Monday to 7 Sunday, or of a date; forms as for months.
    QString get_str_week_day(const XValue& day, const XValue& form = {});
    // The mask (default "<dd>/<mm>/<yy>") with its date tags replaced.
    QString convert_date_to_str(const XValue& date, const XValue& mask = {});
    // The number with `decimals` (default 2; below 0: at most that many, trailing zeros
    // dropped), the decimal sign (default ",") and the group sign (default " ").
    QString convert_num_to_str(const XValue& number, const XValue& decimals = {},
                               const XValue& sign = {}, const XValue& group = {});
    // The value when it is of the type letter's kind, the value for null when it is null,
    // else the default (false when it is missing; the value for null defaults to it).
    static XValue _type(const XValue& value, const XValue& letter, const XValue& byDefault = {},
                        const XValue& forNull = {});
    // Moves the pointer to the next row, from the last to the first, or with noWrap from
    // the last to the one before it. False for an unknown cursor or one without rows.
    bool next_cursor_item(CursorPointer& pointer, bool noWrap = false);

    // The version stamps of the operations called.
    QString get_metod_ver() const { return m_settings_c_ver_fun_last; }
    QString get_metod_ver_max(bool clear = false);
    bool _updatever(const XValue& stamp);

    // A numbered list of the items (at most 26) in the list chooser: the chosen number, 0
    // on cancel; nothing when no item is given. The list's name has no effect.
    std::optional<int> get_list_select_print(const QString& listName,
                                             const std::vector<XValue>& items);

    // The progress window. The progess_ operations work only on a window that
    // progess_create_form opened and that is still open; progress makes one when needed.
    void progess_create_form(const XValue& captionMask = {}, const XValue& text1 = {},
                             const XValue& percentMask = {});
    void progess_set_procent(const XValue& percent);
    void progess_close();
    bool progess_set_form(const XValue& captionMask = {}, const XValue& text1 = {});
    // One entry point: texts among the arguments set, in order, the caption mask, first
    // text, first bar's mask, second text and second bar's mask, and nothing else happens;
    // else no argument (or false) closes the window; else numbers set the bars (a2 shows
    // the second bar, which is hidden otherwise) and the window is shown. True.
    bool progress(const XValue& a1 = {}, const XValue& a2 = {}, const XValue& a3 = {},
                  const XValue& a4 = {}, const XValue& a5 = {});
    // The window the progress operations drive; null when there is none.
    ProgressWindow* _form_progress() const { return form_progress_.get(); }

    // Where get_date reads the computer's date.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

private:
    bool windowOpen() const;

    db::Database& db_;
    shell::PublicVars& pub_;
    PanelWindows& windows_;
    QString m_settings_c_ver_fun_last;
    QString m_settings_c_ver_max;
    std::unique_ptr<ProgressWindow> form_progress_;
};

}  // namespace vorn::panels
