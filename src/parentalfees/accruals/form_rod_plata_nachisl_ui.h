#pragma once

// The window of the month's accrual of a group: the title, the group box with its add
// button, the days and hours of the month, the type and the rate, the box that takes the
// attendance sheet, the list of children (name, coefficient, days, hours, amount), the number
// of children and the total, and "Редактировать детей", "Сохранить" ("Редактировать") and
// "Отменить". Every action goes to the form.

#include "parentalfees/accruals/form_rod_plata_nachisl.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vorn::parentalfees {

class NachislDialog : public QDialog {
    Q_OBJECT
public:
    NachislDialog(form_rod_plata_nachisl& form, QWidget* parent = nullptr);

    QLabel* m_Title;
    QComboBox* m_Grup;
    QToolButton* m_AddGrup;
    QLineEdit* m_Day;
    QLineEdit* m_Clock;
    QComboBox* m_Tip;
    QLabel* m_TarifLabel;
    QLineEdit* m_Tarif;
    QCheckBox* m_UsePosech;
    QTableWidget* m_List;
    QLineEdit* m_Count;
    QLineEdit* m_Itog;
    QPushButton* m_EditDeti;
    QPushButton* m_Save;
    QPushButton* m_Cancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showForm();
    void showHeader();
    void showLines();
    void showTotals();
    void colour();
    void focusField();

    form_rod_plata_nachisl& form_;
    bool filling_ = false;
};

}  // namespace vorn::parentalfees
