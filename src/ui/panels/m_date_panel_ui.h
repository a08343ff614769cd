#pragma once

// The date panel on screen: the text box m_Date, the calendar button m_Button ("...") and
// the clear button m_Button1, over its logic (m_date_panel.h).

#include "ui/panels/m_date_panel.h"

#include <QFrame>

class QLineEdit;
class QToolButton;

namespace vorn::shell {
class DateTypingFilter;
}

namespace vorn::panels {

class m_date_panel : public QFrame {
    Q_OBJECT
public:
    explicit m_date_panel(ad_main_functions& ad_main_functions1, QWidget* parent = nullptr);

    DatePanelState& state() { return state_; }

    // The host's start: a starting value and today (both optional), after the host has given
    // the box the colour it shows while empty.
    bool Init(const XValue& _oDate = {}, const XValue& _dToDay = {});
    QDate m_getdata() const { return state_.m_getdata(); }
    // The date, with a date still being typed in the box taken first, as leaving it would.
    QDate committedDate();
    // The date still being typed in the date panel of `window` that has the focus taken, as
    // when the box is left: Ctrl+S and Ctrl+P leave the focus where it is.
    static void takeFocused(const QWidget& window);
    bool m_setdata(const XValue& _oText, const XValue& _nMM = {}, const XValue& _nYY = {});

    // The calendar button's click and the clear button's.
    void m_button();
    void m_button1();

    QLineEdit* m_Date;
    QToolButton* m_Button;
    QToolButton* m_Button1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();

    ad_main_functions& f_;
    DatePanelState state_;
    shell::DateTypingFilter* typing_;
    bool syncing_ = false;
};

}  // namespace vorn::panels
