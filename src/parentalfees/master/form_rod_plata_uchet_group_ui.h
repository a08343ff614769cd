#pragma once

// The window of the transfer of children between groups. Every action goes to the form.

#include "parentalfees/master/form_rod_plata_uchet_group.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vorn::parentalfees {

class UchetGroupDialog : public QDialog {
    Q_OBJECT
public:
    UchetGroupDialog(form_rod_plata_uchet_group& form, QWidget* parent = nullptr);

    QComboBox* m_GrupOld;
    QComboBox* m_GrupNew;
    QToolButton* Command3;
    QComboBox* m_Date;
    QTableWidget* m_Grild;
    QPushButton* m_BEdit;
    QCheckBox* m_Check;
    QCheckBox* m_Check2;
    QPushButton* m_BAdd;
    QPushButton* Command7;

private:
    void fillGroups();
    void showRows();
    void colour();

    form_rod_plata_uchet_group& form_;
};

}  // namespace vorn::parentalfees
