#pragma once

// The date panel m_date_panel as its logic: the committed date that is the panel's value,
// and the text box with its two layouts: while the box has the focus the date is typed as
// day, month and year (the editing layout), and a box left with a date shows it in words
// (the display layout). Typed text becomes the panel's date only when it is committed, and
// text that gives no date brings the last committed date back. The panel on screen is
// m_date_panel_ui.h.

#include "ui/controls/control_look.h"
#include "ui/panels/panel_values.h"

#include <QChar>
#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

namespace vorn::panels {

class ad_main_functions;

class DatePanelState {
public:
    enum class Layout { Display, Editing };
    static constexpr int kEditingLength = 10;
    static constexpr int kDisplayLength = 50;
    static inline const QString kDisplayMask = QStringLiteral("<dd> <mmmmP> <yyyy>");
    // What m_ndelta stood for where the panels were first made: the title bars and tabs
    // above the panel, which this toolkit measures itself. Only what a host adds beyond it
    // is a gap between the panel and its calendar.
    static constexpr int kMeasuredDelta = 30;

    explicit DatePanelState(ad_main_functions& ad_main_functions1);

    QDate m_dlastdate;  // the committed date
    QDate m_dtoday;     // today for the calendar
    controls::ColourNumber m_ncolor = controls::ColourNumber::fromRgb(255, 255, 255);
    QChar m_cseparator = QLatin1Char('.');
    int m_ndelta = kMeasuredDelta;
    int m_deltay = 0;

    // The host's hook, run after every commit, also when the date did not change.
    std::function<void()> m_interactive_change;
    // The host's hook, given a typed text that gives no date before the last committed date
    // comes back, to tell the user so; without it the date comes back without a word.
    std::function<void(const QString& typed)> m_refused;
    // The host's hook, given a typed text whose year, typed with more than two digits, is not
    // the year of the date committed (a year before 1760, or of three digits), to tell the
    // user which date the panel took.
    std::function<void(const QString& typed, const QDate& put)> m_corrected;

    // Init: today is _dToDay when it is a date, else the computer's date; then the starting
    // value goes in through m_setdata (shown in words: the box has not had the focus yet).
    bool Init(const XValue& _oDate = {}, const XValue& _dToDay = {});
    QDate m_getdata() const { return m_dlastdate; }
    // A date (the empty date included), day month and year numbers, or a text dd.mm.yy(yy):
    // true when a date was committed (the empty date too); false when the arguments give
    // none, and the box is then emptied with the committed date left as it was.
    bool m_setdata(const XValue& _oText, const XValue& _nMM = {}, const XValue& _nYY = {});
    // Commits what the box holds: a text of at most 7 characters clears the date, a date
    // that exists is committed, anything else brings the last committed date back. True.
    bool m_updatedate();

    // The box as it is to be shown.
    const QString& text() const { return text_; }
    int cursor() const { return cursor_; }
    Layout layout() const { return layout_; }
    int maxLength() const { return layout_ == Layout::Editing ? kEditingLength : kDisplayLength; }
    // The box takes m_ncolor while it holds no text, white otherwise.
    bool showsEmpty() const { return text_.trimmed().isEmpty(); }

    // What the user does to the box.
    void gotFocus();
    void lostFocus();
    // After a change by the user, with the box's tidied text: a full date (the cursor at the
    // end of the field) is committed at once, as on leaving the box.
    void typed(const QString& text, int cursor);
    void clicked() { cursor_ = 0; }
    // The clear button: the date is cleared and the box is to have the focus.
    void m_button1();
    // The calendar's answer: a date is committed; anything else changes nothing.
    void calendarAnswer(const XValue& answer);
    // Where the calendar opens, counted from the main window's corner, for the panel's place
    // there: below the panel, above it when it would pass the main window's bottom, moved
    // left when it would pass its right edge, never nearer than 3 pixels to the corner.
    QPoint calendarPlace(QRect panel, QSize calendar, QSize mainWindow) const;

private:
    void commit(const QDate& date);
    void showNothing();
    void changeHandling();
    QString dateText(const QDate& date) const;

    ad_main_functions& f_;
    QString text_;
    int cursor_ = 0;
    Layout layout_ = Layout::Display;
    bool committingTyped_ = false;
    bool typedText_ = false;  // the box holds what the user typed
};

}  // namespace vorn::panels
