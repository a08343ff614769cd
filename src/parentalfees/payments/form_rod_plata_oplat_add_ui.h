#pragma once

// The window of a line of a payment batch: the child chosen from the group's list (with
// "Показывать отчисленных"), the date, the amount, the write-off and refund box, the child's
// four figures, "Сохранить" and "Отменить". Every action goes to the form.

#include "parentalfees/payments/form_rod_plata_oplat_add.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vorn::shell {
class cls_Date;
}
namespace vorn::panels {
class paneldate;
}

namespace vorn::parentalfees {

class OplatAddDialog : public QDialog {
    Q_OBJECT
public:
    OplatAddDialog(form_rod_plata_oplat_add& form, const shell::cls_Date& odate,
                   QWidget* parent = nullptr);

    QComboBox* m_Deti;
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
    void fillChildren();
    void showForm();

    form_rod_plata_oplat_add& form_;
};

}  // namespace vorn::parentalfees
