#pragma once

// The window of the editors of single accrual lines: the line to correct (a new correction)
// or what the line belongs to, the coefficient, days and hours of a child's line, the amount,
// "Сохранить" and "Отменить". Every action goes to the editor.

#include "parentalfees/accruals/accrual_line_editor.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorn::ui {
class Ui;
}

namespace vorn::parentalfees {

class AccrualLineDialog : public QDialog {
    Q_OBJECT
public:
    AccrualLineDialog(AccrualLineEditor& editor, ui::Ui& ui, QWidget* parent = nullptr);

    QComboBox* m_Line;
    QLabel* m_Subject;
    QLineEdit* m_Kof;
    QLineEdit* m_Day;
    QLineEdit* m_Clock;
    QLineEdit* m_Summa;
    QPushButton* m_Save;
    QPushButton* m_Cancel;

private:
    // The fields into the editor; false (the field marked, the user told why, the text left as
    // typed) when one holds no number.
    bool take();

    AccrualLineEditor& editor_;
    ui::Ui& ui_;
};

}  // namespace vorn::parentalfees
