#pragma once

// The older date panel paneldate around its date field datebox: a text box with the fixed
// mask dd.mm.yyyy, a calendar button and a clear button (datebox.h, d_selectdate.h).

#include "ui/panels/datebox.h"

#include <QColor>
#include <QFrame>

class QLineEdit;
class QToolButton;

namespace vorn::shell {
class cls_Date;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::panels {

class datebox : public QFrame {
    Q_OBJECT
public:
    explicit datebox(QWidget* parent = nullptr);

    DateBoxState& state() { return state_; }
    // Init: the box's own colour is the one of an incomplete date; then the date, if any.
    bool Init(const XValue& _dDate = {});
    QDate m_dgetdate();
    bool m_updatedate(bool bNotUpdate = false);
    bool m_settext(const XValue& oText = {}, const XValue& iMM = {}, const XValue& iYY = {});

    QLineEdit* m_Date;
    QToolButton* m_Button;
    QToolButton* m_Button1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pull();  // the state takes what the box shows
    void sync();

    DateBoxState state_;
    QColor m_ncolor;
};

class paneldate : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMeasuredDelta = 20;

    // Without a today of its own the calendar's today is the working date of `odate`.
    paneldate(const shell::cls_Date& odate, QWidget* parent = nullptr);

    void Init(const XValue& _dDate = {}, const XValue& _dToDay = {});
    QDate m_getdata() { return m_Edit->m_dgetdate(); }
    bool m_setdata(const XValue& _oText = {}, const XValue& _iMM = {}, const XValue& _iYY = {}) {
        return m_Edit->m_settext(_oText, _iMM, _iYY);
    }

    // The calendar button's click and the clear button's.
    void m_button();
    void m_button1();

    int m_ndelta = kMeasuredDelta;
    int m_deltay = 0;
    QDate m_dtoday;
    datebox* m_Edit;

private:
    const shell::cls_Date& odate_;
};

// Has the box tell the user, through `ui`, when it puts a date in place of a typed one that
// does not exist (31.02.2024 becomes 29.02.2024), so that the change never goes unsaid.
void tellCorrections(paneldate& box, ui::Ui& ui);

}  // namespace vorn::panels
