#pragma once

// The windows of the registration of a child in a group, of its closing and of the child's
// operations menu. The registration's group and coefficient choosers are dictionary chooser
// boxes over the form's lists. Every action goes to the form.

#include "parentalfees/master/form_rod_plata_uchet.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vorn::shell {
class cls_Date;
class Session;
}
namespace vorn::panels {
class m_slovar_panel;
class paneldate;
}

namespace vorn::parentalfees {

class UchetDialog : public QDialog {
    Q_OBJECT
public:
    UchetDialog(form_rod_plata_uchet& form, shell::Session& session, QWidget* parent = nullptr);
    ~UchetDialog() override;

    QLineEdit* m_NameFNO;
    panels::paneldate* m_DateSt1;
    QCheckBox* m_LabFn;
    panels::paneldate* m_DateFn1;
    panels::m_slovar_panel* m_Grup;   // its m_Button3 new, m_Button4 edit
    panels::m_slovar_panel* m_Lgot;   // its m_Button3 new, m_Button4 edit
    panels::m_slovar_panel* m_Lgot2;  // its m_Button1 clear
    QDoubleSpinBox* m_Sum;
    QLineEdit* m_Prim;
    QPushButton* m_BAdd;
    QPushButton* Command7;

private:
    void take();
    void showForm();
    void colour();

    form_rod_plata_uchet& form_;
};

class UchetCloseDialog : public QDialog {
    Q_OBJECT
public:
    UchetCloseDialog(form_rod_plata_uchet_1& form, shell::Session& session,
                     QWidget* parent = nullptr);
    ~UchetCloseDialog() override;
    panels::paneldate* m_DateFn1;
    panels::m_slovar_panel* m_Grup;  // two columns, no buttons
    QPushButton* m_BAdd;
    QPushButton* Command7;

    void reject() override;

private:
    form_rod_plata_uchet_1& form_;
};

class UchetMenuDialog : public QDialog {
    Q_OBJECT
public:
    UchetMenuDialog(form_rod_plata_uchet_menu& form, QWidget* parent = nullptr);
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command7;
};

}  // namespace vorn::parentalfees
