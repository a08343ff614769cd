#pragma once

// The window of the single payment: the day with the month's text beside it, the amount, the
// group and child boxes (fixed when the caller gave them), the box "Возврат родительской
// платы", "Создать" (Enter) and "Отменить" (Esc). Every action goes to the form.

#include "parentalfees/payments/form_rod_plata_edit_oplata.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorn::shell {
class Session;
}
namespace vorn::panels {
class m_slovar_panel;
}

namespace vorn::parentalfees {

class EditOplataDialog : public QDialog {
    Q_OBJECT
public:
    EditOplataDialog(form_rod_plata_edit_oplata& form, shell::Session& session,
                     QWidget* parent = nullptr);
    ~EditOplataDialog() override;

    QLineEdit* m_Day;
    QLabel* m_Month;
    QLineEdit* m_Summa;
    panels::m_slovar_panel* m_Grup;
    panels::m_slovar_panel* m_Deti;  // its m_Button4 picks from the hub
    QCheckBox* m_Vozvrat;
    QPushButton* m_Create;
    QPushButton* m_Cancel;

private:
    void leaveDay();
    void colour();

    form_rod_plata_edit_oplata& form_;
};

}  // namespace vorn::parentalfees
