#pragma once

// The window of the report chooser: the month and the period end, the list of reports, the
// options of the selected report and "Печать". The list, the options and the print are the
// form's; the window shows what the option rule says and closes when a report has printed.

#include "parentalfees/reports/form_rod_othet.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vorn::shell {
class cls_Date;
}
namespace vorn::ui {
class Ui;
}
namespace vorn::panels {
class paneldate;
}

namespace vorn::parentalfees::reports {

class OthetDialog : public QDialog {
    Q_OBJECT
public:
    OthetDialog(form_rod_othet& form, const shell::cls_Date& odate, ui::Ui& ui,
                QWidget* parent = nullptr);

    QLabel* m_LabelDate = nullptr;
    panels::paneldate* m_dDateEnd = nullptr;
    QLabel* Label1 = nullptr;
    panels::paneldate* m_dDateEndFn = nullptr;
    QListWidget* m_List = nullptr;
    QCheckBox* m_Check1 = nullptr;
    QLabel* m_SortLabel = nullptr;
    QComboBox* m_SortCombo = nullptr;
    QCheckBox* m_DayPrice = nullptr;
    QCheckBox* RP_Dety_Group = nullptr;
    QCheckBox* m_EnableFree = nullptr;
    QLabel* m_LabelSummaPred = nullptr;
    QDoubleSpinBox* m_RodPlataSummaPred = nullptr;
    QPushButton* Command1 = nullptr;

    // The print button and a double click on a row.
    void print();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void applyOptions();
    void take();

    form_rod_othet& form_;
};

}  // namespace vorn::parentalfees::reports
