#pragma once

// The window of FeeEditor: the boxes of its kind of row, "Сохранить" (or "Редактировать"),
// "Сохранить и продолжить" for a new schedule or coefficient, and "Отменить". Every action
// goes to the editor; the window closed by its frame cancels like "Отменить".

#include "parentalfees/master/fee_editor.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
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

class FeeEditorDialog : public QDialog {
    Q_OBJECT
public:
    FeeEditorDialog(FeeEditor& editor, const shell::cls_Date& odate, ui::Ui& ui,
                    QWidget* parent = nullptr);

    QLineEdit* m_Name = nullptr;
    QCheckBox* m_Prazd = nullptr;
    std::array<QDoubleSpinBox*, 7> m_Days{};
    QDoubleSpinBox* m_Kof = nullptr;
    panels::paneldate* m_DateSt = nullptr;
    QDoubleSpinBox* m_Summa = nullptr;
    QComboBox* m_Tip = nullptr;
    QPushButton* m_BAdd = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command7 = nullptr;

    // "Отменить", Esc or the frame's close: the editor cancels.
    void reject() override;

private:
    void take();
    void colour();
    void focusField();
    void save(bool keepOpen);

    FeeEditor& editor_;
};

}  // namespace vorn::parentalfees
