#pragma once

// The window of form_rod_plata_grup: the name, the schedule chooser box with its new and edit
// buttons, the note, the tariff's frame, the requisites chooser box (two columns) with its
// clear and edit buttons, the hidden flag, the prefix and the teacher. Every action goes to the form; the
// window closed by its frame cancels like "Отменить".

#include "parentalfees/master/form_rod_plata_grup.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace vorn::shell {
class Session;
}
namespace vorn::panels {
class m_slovar_panel;
class paneldate;
}

namespace vorn::parentalfees {

class GrupDialog : public QDialog {
    Q_OBJECT
public:
    GrupDialog(form_rod_plata_grup& form, shell::Session& session, QWidget* parent = nullptr);
    ~GrupDialog() override;

    QLineEdit* m_Name;
    panels::m_slovar_panel* m_GrafRab;  // its m_Button3 new, m_Button4 edit
    QLineEdit* m_Prim;
    QComboBox* m_Tip;
    QDoubleSpinBox* m_Summa;
    panels::paneldate* m_DateSt;
    panels::m_slovar_panel* m_BankRek;  // its m_Button1 clear, m_Button4 edit
    QCheckBox* m_VisibleGroop;
    QLineEdit* m_Group_Num;
    QLineEdit* m_Group_Vospit;
    QPushButton* m_BAdd;
    QPushButton* Command1;
    QPushButton* Command7;

    // "Отменить", Esc or the frame's close: the form cancels.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take();
    void showForm();
    void fillChoosers();
    void colour();
    void focusField();
    void save(bool renumber);

    form_rod_plata_grup& form_;
};

}  // namespace vorn::parentalfees
