#pragma once

// The list chooser's modal window over its state (tmp_forma_list_select.h).

#include "ui/panels/tmp_forma_list_select.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vorn::panels {

class tmp_forma_list_select : public QDialog {
    Q_OBJECT
public:
    tmp_forma_list_select(ListSelectState& state, QWidget* parent = nullptr);

    // The chooser, modal, over the array: the chosen row (1 first), or -1 on cancel or when
    // no array is named (the user has been told through `ui`).
    static int choose(ui::Ui& ui, const ListArray* array, const XValue& columnList = {},
                      const XValue& heading = {}, const XValue& caption = {},
                      QWidget* parent = nullptr);

    // Selects the row and gives the list the focus; false when the state refuses the row.
    bool m_item_select(const XValue& row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseSelected();

    ListSelectState& state_;
    QLabel* m_Label1;
    QTreeWidget* m_VerFile;
    QPushButton* m_OK;
    QPushButton* m_Exit;
    bool placed_ = false;
};

}  // namespace vorn::panels
