#pragma once

// Date boxes that are typed into: digits go over the digits of day.month.year and the
// separators are the program's (date_entry.h). The typing can be put on any line edit; the
// whole-date box of the working date and the toolbar is a line edit that has it.

#include <QDate>
#include <QLineEdit>

#include <functional>

namespace vorn::shell {

// Typing over a date in a line edit: a typed key goes through typeOverDate, every other
// change by the user (deleting, pasting, cutting) through tidyTypedDate.
class DateTypingFilter : public QObject {
    Q_OBJECT
public:
    // Puts the typing on the box; it belongs to the box and goes with it.
    static DateTypingFilter* attach(QLineEdit* box, QChar separator = QLatin1Char('.'));

    // Off, the box is typed into as any box is (the date panel's layout in words).
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }
    QChar separator() const { return separator_; }
    void setSeparator(QChar separator) { separator_ = separator; }

signals:
    // After each change by the user, once the box shows its tidied text.
    void typed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DateTypingFilter(QLineEdit* box, QChar separator);
    void tidy();

    QLineEdit* box_;
    QChar separator_;
    bool active_ = true;
};

// A box that holds one whole date, typed over its digits. What it holds is checked by its
// host when the user leaves it (Tab, a click elsewhere) or, where the host asks, presses
// Enter; a check that fails keeps the focus in the box with the text as typed.
class TypedDateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TypedDateBox(QWidget* parent = nullptr);

    // Shows the date (the empty date: an empty box); it is the date that Esc brings back.
    void setDate(const QDate& date);
    QDate shownDate() const { return shown_; }

    // The host's check of the box's text; false keeps the focus in the box. It runs only
    // when the text differs from the date shown last.
    std::function<bool(const QString&)> onCommit;
    bool commitOnLeave = true;
    bool commitOnReturn = false;
    bool escapeReverts = false;

    // Runs the host's check now, whatever the text; false when it refused.
    bool commit();
    // Runs it when the text differs from the date shown last, as leaving the box does: for a
    // save that reads a box the focus left without the user (a page turned, a window shown).
    bool commitChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QDate shown_;
    bool checking_ = false;
};

}  // namespace vorn::shell
