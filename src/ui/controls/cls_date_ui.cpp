#include "ui/controls/cls_date_ui.h"

#include "shell/forms/typed_date_ui.h"
#include "shell/services/cls_date.h"
#include "shell/services/date_entry.h"
#include "ui/controls/placement.h"
#include "ui/controls/placement_ui.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace vorn::controls {

// The box, whose check and leaving are the control's.
class cls_date::DateText : public base_text {
public:
    DateText(shell::ParameterReader& parameters, cls_date& owner)
        : base_text(parameters, &owner), owner_(owner) {}
    bool Valid(bool) override { return owner_.valid(); }

protected:
    void focusOutEvent(QFocusEvent* event) override {
        base_text::focusOutEvent(event);
        if (owner_.onLostFocus && !hasFocus()) {
            owner_.onLostFocus();
        }
    }

private:
    cls_date& owner_;
};

cls_date::cls_date(shell::ParameterReader& parameters, const shell::cls_Date& odate, ui::Ui& ui,
                   CalendarOpener calendar, QWidget* parent)
    : QFrame(parent), odate_(odate), ui_(ui), calendar_(std::move(calendar)) {
    setObjectName(QStringLiteral("cls_date"));
    setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    BASE_TEXT1 = new DateText(parameters, *this);
    BASE_TEXT1->setObjectName(QStringLiteral("BASE_TEXT1"));
    BASE_TEXT1->setMaxLength(10);
    shell::DateTypingFilter::attach(BASE_TEXT1);
    row->addWidget(BASE_TEXT1, 1);
    Command1 = new QToolButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("..."));
    Command1->setFocusPolicy(Qt::NoFocus);
    row->addWidget(Command1);
    connect(Command1, &QToolButton::clicked, this, &cls_date::command1Click);
    // A box its host gives no calendar has no button that would do nothing.
    Command1->setVisible(bool(calendar_));
    // The box starts with the empty date.
    set_value(shell::cls_Date::GetEmptyDate());
}

void cls_date::set_value(const QDate& date) {
    BASE_TEXT1->setText(shell::editingText(date));
}

QDate cls_date::get_value() const {
    const shell::TypedDate typed = shell::readWholeDate(BASE_TEXT1->text());
    return typed.kind == shell::TypedDate::Kind::Date ? typed.date : QDate();
}

void cls_date::set_enabled(bool enabled) {
    BASE_TEXT1->setEnabled(enabled);
    Command1->setEnabled(enabled);
    setEnabled(enabled);
}

void cls_date::set_default() {
    set_value(odate_.GetDate());
}

bool cls_date::takeFocused(const QWidget& window) {
    QWidget* box = window.focusWidget();
    auto* date = box ? qobject_cast<cls_date*>(box->parentWidget()) : nullptr;
    if (date && box == date->BASE_TEXT1 && !date->valid()) {
        return false;
    }
    // A box left with an impossible date keeps the focus after its message, but a window that
    // lost its activation meanwhile (the message's closing gives it back to no window on some
    // desktops) can let the next key move on: such a date is refused here rather than read as
    // no date by the save.
    for (cls_date* other : window.findChildren<cls_date*>()) {
        if (other != date && other->isEnabled() && other->isVisibleTo(&window) &&
            shell::readWholeDate(other->BASE_TEXT1->text()).kind ==
                shell::TypedDate::Kind::Impossible) {
            shell::WholeDateEntry(other->ui_).take(other->BASE_TEXT1->text());
            other->BASE_TEXT1->setFocus(Qt::OtherFocusReason);
            other->BASE_TEXT1->selectAll();
            return false;
        }
    }
    return true;
}

bool cls_date::valid() {
    const QString typed = BASE_TEXT1->text();
    if (shell::readWholeDate(typed).kind != shell::TypedDate::Kind::Empty) {
        const std::optional<QDate> date = shell::WholeDateEntry(ui_).take(typed);
        if (!date) {
            return false;
        }
        set_value(*date);  // a short year shows completed
    }
    return !onValid || onValid();
}

QPoint cls_date::calendarPlace(QSize calendar) const {
    const QPoint at = pullInside(inMainArea(Command1), calendar, mainArea(this).size());
    return at + QPoint(1, 0);
}

void cls_date::command1Click() {
    if (calendar_) {
        const std::optional<QDate> chosen =
            calendar_(get_value(), QDate::currentDate(),
                      [this](QSize size) { return onScreen(calendarPlace(size), this); });
        if (chosen) {
            // A chosen date that the host refuses is refused as a typed one is: the box goes
            // back to what it held. Kept, the document editor's posting date of another year
            // was stored after its message said the year could not be changed.
            const QString before = BASE_TEXT1->text();
            set_value(*chosen);
            if (onValid && !onValid()) {
                BASE_TEXT1->setText(before);
            }
        }
    }
    if (onClick) {
        onClick();
    }
}

}  // namespace vorn::controls
