#pragma once

// The window of the two-list chooser: the two lists sharing the width, the four buttons
// between them (add, add all, remove, remove all), "Отмена" (Esc) and "Занести" (Enter). A
// double click moves an entry as its button does. Every action goes to the chooser.

#include "parentalfees/master/form_rod_plata_edit_grup.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QToolButton;

namespace vorn::parentalfees {

class EditGrupDialog : public QDialog {
    Q_OBJECT
public:
    EditGrupDialog(form_rod_plata_edit_grup& chooser, QWidget* parent = nullptr);

    QListWidget* m_ListAll;
    QListWidget* m_ListEdit;
    QToolButton* m_ButtonAdd;
    QToolButton* m_ButtonAddAll;
    QToolButton* m_ButtonDel;
    QToolButton* m_ButtonDelAll;
    QPushButton* m_Cancel;
    QPushButton* m_Commit;

private:
    void showLists();

    form_rod_plata_edit_grup& chooser_;
};

}  // namespace vorn::parentalfees
