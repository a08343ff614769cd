#pragma once

// The window of the month's attendance sheet: the title, the group box with its add button,
// the days and hours of the month, the list of children with their days and hours, and
// "Редактировать детей", "Сохранить", "Отменить" ("Закрыть" for a used sheet, which is only
// shown). Every action goes to the form.

#include "parentalfees/attendance/form_rod_plata_posech2.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vorn::parentalfees {

class PosechDialog : public QDialog {
    Q_OBJECT
public:
    PosechDialog(form_rod_plata_posech2& form, QWidget* parent = nullptr);

    QLabel* m_Title;
    QComboBox* m_Grup;
    QToolButton* m_AddGrup;
    QLineEdit* m_Day;
    QLineEdit* m_Clock;
    QTableWidget* m_List;
    QPushButton* m_EditDeti;
    QPushButton* m_Save;
    QPushButton* m_Cancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showForm();
    void showLines();
    void showFields();
    void colour();
    void focusField();

    form_rod_plata_posech2& form_;
    bool filling_ = false;
};

}  // namespace vorn::parentalfees
