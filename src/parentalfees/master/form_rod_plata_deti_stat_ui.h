#pragma once

// The window of the child statement: the account page and the ledger page. Every action goes
// to the form.

#include "parentalfees/master/form_rod_plata_deti_stat.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vorn::shell {
class Session;
}
namespace vorn::panels {
class m_grid_panel;
class m_slovar_panel;
}  // namespace vorn::panels

namespace vorn::parentalfees {

class DetiStatDialog : public QDialog {
    Q_OBJECT
public:
    DetiStatDialog(form_rod_plata_deti_stat& form, shell::Session& session,
                   QWidget* parent = nullptr);
    ~DetiStatDialog() override;

    QTabWidget* m_Page;
    panels::m_slovar_panel* m_NameFNO;
    QLineEdit* m_Sum;
    QLineEdit* m_Sch;
    QCheckBox* m_Ignore_KB;
    panels::m_grid_panel* m_Uchet;
    QCheckBox* m_Filter;
    QLabel* m_LabGroup;
    QComboBox* m_ComGroup;
    panels::m_grid_panel* M_grid_panel1;
    QPushButton* m_BAdd;
    QPushButton* Command7;
    QPushButton* m_BEdit;
    QPushButton* Command1;

private:
    void showChild();
    void fillGroups();
    void showGroup();
    void colour();

    form_rod_plata_deti_stat& form_;
};

}  // namespace vorn::parentalfees
