#pragma once

// cls_date: one date of a form, typed over the digits of its box BASE_TEXT1 or picked in the
// calendar that its button "..." opens. The box takes the date as the working-date box does:
// a date that does not exist is refused with a message when the box is left, and the focus
// stays. The calendar is the panels' (a later layer), so the form that places the control
// hands it over.

#include "shell/services/parameter_stores.h"
#include "ui/controls/base_text_ui.h"

#include <QDate>
#include <QFrame>
#include <QPoint>
#include <QSize>

#include <functional>
#include <optional>

class QToolButton;

namespace vorn::ui {
class Ui;
}

namespace vorn::shell {
class cls_Date;
}

namespace vorn::controls {

// Opens the calendar modally on `initial` (the empty date: today) with `today` as its today,
// at the screen position that `place` gives for the calendar's size, and returns the date
// chosen; nothing when none was.
using CalendarOpener = std::function<std::optional<QDate>(
    const QDate& initial, const QDate& today, const std::function<QPoint(QSize)>& place)>;

class cls_date : public QFrame {
    Q_OBJECT
public:
    // Set_default takes the working date of `odate`; refusals of typed dates go through `ui`.
    // Without a calendar the box has no calendar button.
    cls_date(shell::ParameterReader& parameters, const shell::cls_Date& odate, ui::Ui& ui,
             CalendarOpener calendar, QWidget* parent = nullptr);

    void set_value(const QDate& date);
    // The box's date; the empty date while it holds nothing (or nothing that is a date).
    QDate get_value() const;
    void set_enabled(bool enabled);
    void set_default();
    // What a save reads first when its button or key leaves the focus where it is: the date
    // box of `window` that has the focus is checked as when it is left, and no other enabled
    // date box of it may hold an impossible date. False when one refused its text (after its
    // message, the focus in that box); true otherwise.
    static bool takeFocused(const QWidget& window);

    // The hosts' additions, each run after the control's own behaviour: the check of a new
    // date when the box is left or the calendar has given one (false keeps the focus in the
    // box; after the calendar it puts back what the box held before), the box's leaving, and
    // the button's click.
    std::function<bool()> onValid;
    std::function<void()> onLostFocus;
    std::function<void()> onClick;

    base_text* BASE_TEXT1;
    QToolButton* Command1;

    // Command1's click: the calendar at the button, and its date into the box.
    void command1Click();
    // Where the calendar of that size opens, counted from the main window's corner.
    QPoint calendarPlace(QSize calendar) const;

private:
    class DateText;
    bool valid();

    const shell::cls_Date& odate_;
    ui::Ui& ui_;
    CalendarOpener calendar_;
};

}  // namespace vorn::controls
