/*
 * A datebox splits its work between the line edit and a DateBoxState: pull takes the shown text
 * into the state, the state works on it, and sync shows the outcome. Leaving the field runs this
 * round through m_updatedate. The paneldate around it adds the calendar and clear actions, both of
 * which write through m_settext, and tellCorrections connects the state's correction hook to the
 * user's messages.
 */
#include "ui/panels/paneldate_ui.h"

#include "shell/services/cls_date.h"
#include "shell/services/date_entry.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/placement.h"
#include "ui/controls/placement_ui.h"
#include "ui/panels/d_selectdate_ui.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace vorn::panels {

datebox::datebox(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("datebox"));
    setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    m_Date = new QLineEdit(this);
    m_Date->setObjectName(QStringLiteral("m_Date"));
    controls::setMaskedEntry(*m_Date, QStringLiteral("00.00.0000"));
    m_Date->installEventFilter(this);
    row->addWidget(m_Date, 1);
    m_Button1 = new QToolButton(this);
    m_Button1->setObjectName(QStringLiteral("m_Button1"));
    const QString paint = controls::pictureFile(QStringLiteral("grafic\\paint.bmp"));
    if (paint.isEmpty()) {
        m_Button1->setText(QStringLiteral("x"));
    } else {
        m_Button1->setIcon(QIcon(paint));
    }
    // Neither button takes the focus, so clicking one while the user is typing does not cause the
    // FocusOut that would process the text.
    m_Button1->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_Button1);
    m_Button = new QToolButton(this);
    m_Button->setObjectName(QStringLiteral("m_Button"));
    m_Button->setText(QStringLiteral("..."));
    m_Button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_Button);
    m_ncolor = m_Date->palette().color(QPalette::Active, QPalette::Base);
    Init();
}

// The result tells whether the state took the value; the field is refreshed either way.
bool datebox::Init(const XValue& _dDate) {
    m_ncolor = m_Date->palette().color(QPalette::Active, QPalette::Base);
    const bool set = state_.m_settext(_dDate);
    sync();
    return set;
}

void datebox::pull() {
    // displayText keeps the mask's blanks, which text() would strip, so each digit stays at its
    // place in the pattern.
    state_.text = m_Date->displayText();
}

void datebox::sync() {
    // An unchanged text is not set again, because setText would move the cursor.
    if (m_Date->displayText() != state_.text) {
        m_Date->setText(state_.text);
    }
    QPalette p = m_Date->palette();
    const QColor base = state_.incomplete() ? m_ncolor : QColor(Qt::white);
    // Both groups are set so that the colour stays the same when the window loses activation.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, base);
    }
    m_Date->setPalette(p);
}

// Typing is not reported to the state as it happens, so the field must be read before the state is
// asked for the date.
QDate datebox::m_dgetdate() {
    pull();
    const QDate d = state_.m_dgetdate();
    sync();
    return d;
}

bool datebox::m_updatedate(bool bNotUpdate) {
    pull();
    const bool done = state_.m_updatedate(bNotUpdate);
    sync();
    return done;
}

// Does not pull first, since the new value replaces what was typed. A refused value leaves the
// field on screen untouched.
bool datebox::m_settext(const XValue& oText, const XValue& iMM, const XValue& iYY) {
    const bool set = state_.m_settext(oText, iMM, iYY);
    if (set) {
        sync();
    }
    return set;
}

bool datebox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_Date) {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::MouseButtonRelease:
                // The cursor to the start, once the toolkit has put it where the click was.
                QTimer::singleShot(0, m_Date, [this] { m_Date->setCursorPosition(0); });
                break;
            case QEvent::FocusOut:
                m_updatedate();
                break;
            default:
                break;
        }
    }
    // The events are only watched: the base filter returns false, so the line edit still handles
    // them itself.
    return QFrame::eventFilter(watched, event);
}

// odate is kept by reference and asked again at each Init without a today, so it must outlive the
// panel.
paneldate::paneldate(const shell::cls_Date& odate, QWidget* parent)
    : QFrame(parent), odate_(odate) {
    setObjectName(QStringLiteral("paneldate"));
    setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_Edit = new datebox(this);
    m_Edit->setObjectName(QStringLiteral("m_Edit"));
    row->addWidget(m_Edit);
    connect(m_Edit->m_Button, &QToolButton::clicked, this, &paneldate::m_button);
    connect(m_Edit->m_Button1, &QToolButton::clicked, this, &paneldate::m_button1);
    Init();
}

void paneldate::Init(const XValue& _dDate, const XValue& _dToDay) {
    m_dtoday = _dToDay.isDate() ? _dToDay.date() : odate_.GetDate();
    // Without a date only today is renewed, and the field keeps its content.
    if (_dDate.isDate()) {
        m_Edit->Init(_dDate);
    }
}

void paneldate::m_button() {
    // Processes the typed text first, since clicking the button does not take the focus from the
    // field.
    m_Edit->m_updatedate();
    const QPoint below = controls::inMainArea(this) + QPoint(m_deltay, height());
    // Only the part above the measured 20 moves the calendar down: 20 gives no gap, 35 gives 15,
    // and a smaller value counts as 0.
    const int gap = std::max(0, m_ndelta - kMeasuredDelta);
    const XValue answer = d_selectdate::pick(
        m_Edit->m_dgetdate(), m_dtoday,
        [this, below, gap](QSize calendar) {
            // Kept on the screen, which a window of its own would otherwise leave.
            const QPoint at = controls::pullInside(below + QPoint(0, gap), calendar,
                                                   controls::mainArea(this).size(), {3, 3});
            return controls::onScreen(at, this);
        },
        this);
    // An answer that is not a date leaves the field as it is.
    if (answer.isDate()) {
        m_Edit->m_settext(answer);
    }
}

void paneldate::m_button1() {
    m_Edit->m_settext(0, 0, 0);
    // The button takes no focus itself, so the field is given it for typing a new date; a FocusIn
    // then puts the cursor at the start.
    m_Edit->m_Date->setFocus(Qt::OtherFocusReason);
}

// The hook keeps a reference to ui, which must outlive the box's state.
void tellCorrections(paneldate& box, ui::Ui& ui) {
    box.m_Edit->state().m_corrected = [&ui](const QString& typed, const QDate& put) {
        shell::WholeDateEntry(ui).tellCorrected(typed, put);
    };
}

}  // namespace vorn::panels
