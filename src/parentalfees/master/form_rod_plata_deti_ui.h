#pragma once

// The window of the child card: the name boxes above three pages (the registration shown, the
// list of registrations, the payer's receipt data). Every action goes to the form.

#include "parentalfees/master/form_rod_plata_deti.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vorn::shell {
class Session;
}
namespace vorn::panels {
class m_grid_panel;
class m_slovar_panel;
class paneldate;
}

namespace vorn::parentalfees {

class DetiDialog : public QDialog {
    Q_OBJECT
public:
    DetiDialog(form_rod_plata_deti& form, shell::Session& session, QWidget* parent = nullptr);
    ~DetiDialog() override;

    QLineEdit *m_NameF, *m_NameN, *m_NameO, *m_Rod, *m_Prim;
    QTabWidget* m_Page;
    panels::paneldate* m_DateSt1;
    QCheckBox* m_LabFn;
    panels::paneldate* m_DateFn1;
    panels::m_slovar_panel* m_Grup;
    panels::m_slovar_panel* m_Lgot;
    panels::m_slovar_panel* m_Lgot2;
    QDoubleSpinBox* m_Sum;
    QLineEdit* m_Num_Svid;
    panels::m_grid_panel* m_Uchet;
    QLineEdit *m_Adress, *m_INN, *m_Sch;
    QCheckBox* m_Ignore_KB;
    QPushButton *m_BAdd, *m_CopyButton, *Command7;

private:
    void take();
    void takeFirstPage();
    void showFirstPage();
    void showGrid();
    void colour();
    void afterSave();

    form_rod_plata_deti& form_;
    int shownPage_ = 0;
};

}  // namespace vorn::parentalfees
