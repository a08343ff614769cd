/*
 * Puts a text box and two buttons over a DatePanelState and turns Qt's events into calls on it. A
 * handler changes state_ first, and sync() then copies its text, cursor, layout and colour to the
 * widgets. While sync() writes to the box, syncing_ is set, so that the panel's own change does
 * not come back as typing. The constructor already runs Init() without arguments, and a host may
 * run it again with a starting value.
 */
#include "ui/panels/m_date_panel_ui.h"

#include "shell/forms/typed_date_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/control_palette_ui.h"
#include "ui/controls/placement_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace vorn::panels {

m_date_panel::m_date_panel(ad_main_functions& ad_main_functions1, QWidget* parent)
    : QFrame(parent), f_(ad_main_functions1), state_(ad_main_functions1) {
    setObjectName(QStringLiteral("m_date_panel"));
    setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    m_Date = new QLineEdit(this);
    m_Date->setObjectName(QStringLiteral("m_Date"));
    m_Date->setMaxLength(DatePanelState::kDisplayLength);
    m_Date->installEventFilter(this);
    typing_ = shell::DateTypingFilter::attach(m_Date);
    // Typing is not filtered while the box shows the date in words; sync() switches the filter on
    // with the editing layout.
    typing_->setActive(false);
    connect(typing_, &shell::DateTypingFilter::typed, this, [this] {
        if (!syncing_) {
            state_.typed(m_Date->text(), m_Date->cursorPosition());
            sync();
        }
    });
    row->addWidget(m_Date, 1);
    m_Button1 = new QToolButton(this);
    m_Button1->setObjectName(QStringLiteral("m_Button1"));
    const QString paint = controls::pictureFile(QStringLiteral("grafic\\paint.bmp"));
    if (paint.isEmpty()) {
        m_Button1->setText(QStringLiteral("x"));
    } else {
        m_Button1->setIcon(QIcon(paint));
    }
    m_Button1->setToolTip(QStringLiteral("Очистить дату"));
    m_Button1->setStatusTip(QStringLiteral("Очистить дату"));
    // Without a focus policy the two buttons leave the focus in the box when clicked, so a click
    // on them sends no FocusOut and does not run lostFocus().
    m_Button1->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_Button1);
    m_Button = new QToolButton(this);
    m_Button->setObjectName(QStringLiteral("m_Button"));
    m_Button->setText(QStringLiteral("..."));
    m_Button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_Button);
    connect(m_Button, &QToolButton::clicked, this, &m_date_panel::m_button);
    connect(m_Button1, &QToolButton::clicked, this, &m_date_panel::m_button1);
    // Comes last because sync() works on m_Date and typing_, which must exist by then.
    Init();
}

// The colour for the empty box is read from its palette at this moment, so a host sets it before
// the call; sync() then writes its own base colour over it.
bool m_date_panel::Init(const XValue& _oDate, const XValue& _dToDay) {
    const QColor back = m_Date->palette().color(QPalette::Active, QPalette::Base);
    state_.m_ncolor = controls::ColourNumber::fromRgb(back.red(), back.green(), back.blue());
    const bool committed = state_.Init(_oDate, _dToDay);
    sync();
    return committed;
}

bool m_date_panel::m_setdata(const XValue& _oText, const XValue& _nMM, const XValue& _nYY) {
    const bool committed = state_.m_setdata(_oText, _nMM, _nYY);
    sync();
    return committed;
}

void m_date_panel::sync() {
    syncing_ = true;
    const bool editing = state_.layout() == DatePanelState::Layout::Editing;
    typing_->setActive(editing);
    typing_->setSeparator(state_.m_cseparator);
    // The limit goes before the text: on the way from editing to display it rises from 10 to 50
    // characters, and a date in words set under the old limit would be cut.
    m_Date->setMaxLength(state_.maxLength());
    if (m_Date->text() != state_.text()) {
        m_Date->setText(state_.text());
    }
    // After setText(), which moves the cursor to the end of the text.
    m_Date->setCursorPosition(state_.cursor());
    QPalette p = m_Date->palette();
    const QColor base =
        state_.showsEmpty() ? controls::toColor(state_.m_ncolor) : QColor(Qt::white);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, base);
    }
    m_Date->setPalette(p);
    syncing_ = false;
}

// Typed text is committed first, so the calendar opens on the date in the box. The place is worked
// out in a callback, because it depends on the calendar's size.
void m_date_panel::m_button() {
    state_.m_updatedate();
    sync();
    const QRect panel(controls::inMainArea(this), size());
    const XValue answer = tmp_date_dialog::pick(
        f_, state_.m_dlastdate, state_.m_dtoday,
        [this, panel](QSize calendar) {
            return controls::onScreen(
                state_.calendarPlace(panel, calendar, controls::mainArea(this).size()), this);
        },
        this);
    state_.calendarAnswer(answer);
    sync();
}

void m_date_panel::m_button1() {
    state_.m_button1();
    sync();
    // If the box did not have the focus yet, the FocusIn this causes runs gotFocus() through
    // eventFilter().
    m_Date->setFocus(Qt::OtherFocusReason);
}

bool m_date_panel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_Date) {
        switch (event->type()) {
            case QEvent::FocusIn:
                state_.gotFocus();
                sync();
                break;
            case QEvent::FocusOut: {
                // A popup or another window taking the focus for a while is no leaving.
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                    state_.lostFocus();
                    sync();
                }
                break;
            }
            // Taken at the release, because the press has by then put the cursor where the mouse
            // was.
            case QEvent::MouseButtonRelease:
                state_.clicked();
                m_Date->setCursorPosition(0);
                break;
            default:
                break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

QDate m_date_panel::committedDate() {
    if (m_Date->hasFocus()) {
        state_.m_updatedate();
    }
    return m_getdata();
}

void m_date_panel::takeFocused(const QWidget& window) {
    // Goes through the panels of the window, but committedDate() commits typed text just in the
    // one whose box has the focus.
    for (m_date_panel* d : window.findChildren<m_date_panel*>()) {
        d->committedDate();
    }
}

}  // namespace vorn::panels
