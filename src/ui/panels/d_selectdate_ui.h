#pragma once

// The older calendar window d_selectdate on screen: its month grid selectdate (the month
// list in lower case, the year field, the day cells) and the today button.

#include "ui/panels/d_selectdate.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace vorn::panels {

class MonthGridView;

class d_selectdate : public QDialog {
    Q_OBJECT
public:
    d_selectdate(SelectDateState& state, QWidget* parent = nullptr);

    // The calendar, shown modally at the screen position `place` gives for its size: the
    // answer it leaves in G_Return.
    static XValue pick(const XValue& date, const XValue& today,
                       const std::function<QPoint(QSize)>& place = {}, QWidget* parent = nullptr);

    MonthGridView* m_Selectdate;
    QPushButton* m_ToDay;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void finish();

    SelectDateState& state_;
    std::function<QPoint(QSize)> place_;
    bool wasActive_ = false;
};

}  // namespace vorn::panels
