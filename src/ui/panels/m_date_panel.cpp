/*
 * Runs a date field that shows its date in one form at rest and in another while being edited.
 * Text typed by the user or set by the host is read into a date, and commit writes that date back
 * in the form of the current layout and remembers it in m_dlastdate. gotFocus and lostFocus switch
 * the layout around such a commit. typedText_ tells the user's own typing from text the panel
 * wrote, so that the hooks for refused and corrected dates answer to typing alone.
 */
#include "ui/panels/m_date_panel.h"

#include "shell/services/date_entry.h"
#include "ui/panels/ad_main_functions.h"

#include <algorithm>

namespace vorn::panels {
namespace {

constexpr int kEdgeMargin = 3;

// A day past the end of its month gives the empty date and is not moved to the last day: 31, 4,
// 2024 is empty.
QDate dateOrEmpty(int day, int month, int year) {
    if (day > shell::daysInMonth(month, year)) {
        return {};
    }
    return QDate(year, month, day);
}

}  // namespace

DatePanelState::DatePanelState(ad_main_functions& ad_main_functions1) : f_(ad_main_functions1) {}

bool DatePanelState::Init(const XValue& _oDate, const XValue& _dToDay) {
    m_dtoday = _dToDay.isDate() ? _dToDay.date() : f_.get_date();
    return m_setdata(_oDate);
}

QString DatePanelState::dateText(const QDate& date) const {
    if (!date.isValid()) {
        return {};
    }
    if (layout_ == Layout::Editing) {
        return shell::editingText(date, m_cseparator);
    }
    return f_.convert_date_to_str(date, kDisplayMask);
}

// The text and m_dlastdate are already new when the hook runs, so the hook can read both.
void DatePanelState::commit(const QDate& date) {
    text_ = dateText(date);
    typedText_ = false;
    cursor_ = 0;
    m_dlastdate = date;
    if (m_interactive_change) {
        m_interactive_change();
    }
    changeHandling();
}

// Unlike commit, this keeps m_dlastdate and does not call m_interactive_change.
void DatePanelState::showNothing() {
    text_.clear();
    typedText_ = false;
    cursor_ = 0;
    changeHandling();
}

bool DatePanelState::m_setdata(const XValue& _oText, const XValue& _nMM, const XValue& _nYY) {
    if (_oText.isDate()) {
        commit(_oText.date());
        return true;
    }
    if (isNumeric(_oText)) {
        if (isNumeric(_nMM) && isNumeric(_nYY)) {
            const int day = int(_oText.number());
            const int month = int(_nMM.number());
            if (day >= 1 && day <= 31 && month >= 1 && month <= 12) {
                // 31, 2, 2023 passes the range test but comes back as the empty date, which is
                // committed with true; a month of 13 ends in showNothing and false.
                return m_setdata(dateOrEmpty(day, month, shell::completeYear(int(_nYY.number()))));
            }
        }
        showNothing();
        return false;
    }
    if (_oText.isText()) {
        const QString& t = _oText.text();
        // An unfilled mask with its two dots trims to four characters and counts as empty, while
        // 01.02.24 has eight and is read.
        if (t.trimmed().size() <= 7) {
            commit({});
            return true;
        }
        const shell::TypedParts p = shell::readTypedParts(t);
        if (p.day >= 1 && p.day <= 31 && p.month >= 1 && p.month <= 12) {
            commit(dateOrEmpty(p.day, p.month, shell::completeYear(p.year)));
            return true;
        }
    }
    showNothing();
    return false;
}

bool DatePanelState::m_updatedate() {
    const shell::TypedDate typed = shell::readTypedDate(text_);
    switch (typed.kind) {
        case shell::TypedDate::Kind::Empty:
            commit({});
            break;
        case shell::TypedDate::Kind::Date:
            // Asked before the commit, which replaces text_ and clears typedText_. A year of one
            // or two digits is completed without calling the hook.
            if (m_corrected && typedText_) {
                const shell::TypedParts p = shell::readTypedParts(text_);
                if (p.yearDigits > 2 && p.year != typed.date.year()) {
                    m_corrected(text_, typed.date);
                }
            }
            commit(typed.date);
            break;
        case shell::TypedDate::Kind::Impossible:
            // Only what the user typed is refused: the date in words that the panel showed
            // comes back the same way on every commit.
            if (m_refused && typedText_) {
                m_refused(text_);
            }
            commit(m_dlastdate);
            break;
    }
    return true;
}

void DatePanelState::changeHandling() {
    if (layout_ != Layout::Editing || showsEmpty()) {
        return;
    }
    const shell::DateTyping t = shell::tidyTypedDate(text_, cursor_, m_cseparator);
    text_ = t.text;
    cursor_ = t.cursor;
    // A fully typed date commits without waiting for the focus to leave. lostFocus comes back here
    // through commit while the layout is still Editing, and the flag stops a second round.
    if (cursor_ >= kEditingLength && !committingTyped_) {
        committingTyped_ = true;
        lostFocus();
        committingTyped_ = false;
    }
}

void DatePanelState::gotFocus() {
    // Set before the commit, since dateText picks the form of the text by the layout.
    layout_ = Layout::Editing;
    m_updatedate();
    cursor_ = 0;
}

void DatePanelState::lostFocus() {
    m_updatedate();
    // Without a valid date the layout stays Editing. The text is set directly here, so
    // m_interactive_change is not called a second time for the same date.
    if (m_dlastdate.isValid()) {
        layout_ = Layout::Display;
        text_ = dateText(m_dlastdate);
        typedText_ = false;
        cursor_ = 0;
    }
}

void DatePanelState::typed(const QString& text, int cursor) {
    text_ = text;
    // Has to precede changeHandling, which may commit at once and then needs to know that the text
    // was typed.
    typedText_ = true;
    cursor_ = cursor;
    changeHandling();
}

void DatePanelState::m_button1() {
    m_setdata(QDate());
    // The box is to have the focus: the editing layout, whether it had the focus already or
    // gets it now (then gotFocus follows).
    layout_ = Layout::Editing;
    cursor_ = 0;
    changeHandling();
}

void DatePanelState::calendarAnswer(const XValue& answer) {
    // Any other answer, such as false or an empty text, leaves the date as it is.
    if (answer.isDate()) {
        m_setdata(answer);
    }
}

QPoint DatePanelState::calendarPlace(QRect panel, QSize calendar, QSize mainWindow) const {
    const int gap = std::max(0, m_ndelta - kMeasuredDelta);
    int top = panel.top() + panel.height() + gap;
    int left = panel.left() + m_deltay;
    if (top + calendar.height() > mainWindow.height()) {
        // Moves the calendar above the panel and takes the gap out again, so its bottom meets the
        // panel's top. For a panel at 700 with height 24, no gap, a calendar 200 high and a window
        // of 768, 724 + 200 is too low and top becomes 500.
        top = top - panel.height() - calendar.height() - gap;
    }
    top = std::max(top, kEdgeMargin);
    if (left + calendar.width() > mainWindow.width()) {
        left = mainWindow.width() - calendar.width() - kEdgeMargin;
    }
    // Applied last, so a calendar wider than the window keeps its left edge in view and runs over
    // on the right.
    left = std::max(left, kEdgeMargin);
    return {left, top};
}

}  // namespace vorn::panels
