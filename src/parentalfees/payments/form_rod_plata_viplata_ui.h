#pragma once

// The window of the month's payment batch: the heading, the group box with its add button,
// the grid of lines, the child's name box with the list of the group's children and
// "Показывать отчисленных", the date, the amount, the write-off and refund box, the four
// figures, "Добавить", "Редактировать", "Удалить", "Сохранить" and "Отменить". Every action
// goes to the form.

#include "parentalfees/payments/form_rod_plata_viplata.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QPushButton;
class QToolButton;

namespace vorn::shell {
class cls_Date;
}
namespace vorn::ui {
class Ui;
}
namespace vorn::panels {
class paneldate;
}

namespace vorn::parentalfees {

class ChildSearch;

class ViplataDialog : public QDialog {
    Q_OBJECT
public:
    ViplataDialog(form_rod_plata_viplata& form, const shell::cls_Date& odate, ui::Ui& ui,
                  QWidget* parent = nullptr);

    QLabel* m_Title;
    QComboBox* m_Grup;
    QToolButton* m_AddGrup;
    QTableWidget* m_Grid;
    QLineEdit* m_Name;
    QTableWidget* m_Children;
    QLabel* m_ChildrenLabel;
    QCheckBox* m_ShowRemoved;
    panels::paneldate* m_Data;
    QLineEdit* m_Summa;
    QCheckBox* m_Box;
    QLineEdit* m_Start;
    QLineEdit* m_Nach;
    QLineEdit* m_Vipl;
    QLineEdit* m_End;
    QPushButton* m_Add;
    QPushButton* m_Edit;
    QPushButton* m_Del;
    QPushButton* m_Save;
    QPushButton* m_Cancel;

private:
    void showAll();
    void showGrid();
    void showChildren();
    void showPanel();
    void focusField();

    form_rod_plata_viplata& form_;
    std::vector<int> order_;
    ChildSearch* search_;
};

}  // namespace vorn::parentalfees
