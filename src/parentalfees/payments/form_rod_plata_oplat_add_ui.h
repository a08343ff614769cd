#pragma once

// The window of a line of a payment batch: the child's name box with the drop-down list of
// the group's children (and "Показывать отчисленных"), the date, the amount, the write-off and refund box, the child's
// four figures, "Сохранить" and "Отменить". Every action goes to the form.

#include "parentalfees/payments/form_rod_plata_oplat_add.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QTableWidget;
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

namespace vorn::parentalfees {

class ChildSearch;

class OplatAddDialog : public QDialog {
    Q_OBJECT
public:
    OplatAddDialog(form_rod_plata_oplat_add& form, const shell::cls_Date& odate, ui::Ui& ui,
                   QWidget* parent = nullptr);

    QLineEdit* m_Name;
    QTableWidget* m_Children;
    QCheckBox* m_ShowRemoved;
    panels::paneldate* m_Data;
    QLineEdit* m_Summa;
    QCheckBox* m_Box;
    QLineEdit* m_Start;
    QLineEdit* m_Nach;
    QLineEdit* m_Vipl;
    QLineEdit* m_End;
    QPushButton* m_Save;
    QPushButton* m_Cancel;

private:
    void showForm();

    form_rod_plata_oplat_add& form_;
    ChildSearch* search_;
    bool nameShown_ = false;  // a new line's name box is empty until it is left or moved
};

}  // namespace vorn::parentalfees
