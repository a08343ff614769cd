#pragma once

// The calendar dialog on screen: the month list m_Mounth, the year field m_Year, the 42 day
// cells of m_MonthButton under the weekday labels, "<<", ">>" and the today button.

#include "ui/controls/cls_date_ui.h"
#include "ui/panels/tmp_date_dialog.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace vorn::panels {

class MonthGridView;

class tmp_date_dialog : public QDialog {
    Q_OBJECT
public:
    tmp_date_dialog(DateDialogState& state, QWidget* parent = nullptr);

    // The calendar, modal, at the screen position `place` gives for its size (centred when
    // none is given): the answer of G_Interface_Date_Dialog_Return.
    static XValue pick(ad_main_functions& ad_main_functions1, const XValue& date,
                       const XValue& today, const std::function<QPoint(QSize)>& place = {},
                       QWidget* parent = nullptr);
    // The calendar as the date box of the controls opens it.
    static controls::CalendarOpener opener(ad_main_functions& ad_main_functions1,
                                           QWidget* parent = nullptr);

    // Shows the state's month again.
    void sync();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void finish();

    DateDialogState& state_;
    MonthGridView* month_;
    QPushButton* m_B_PrevMonth;
    QPushButton* m_B_NextMonth;
    QPushButton* m_ToDay;
    bool wasActive_ = false;
    std::function<QPoint(QSize)> place_;
};

}  // namespace vorn::panels
