#pragma once

// The command row of the books edited in place under their grid (kinds of documents, kinds of
// financial support): " Добавить" becomes "Сохранить" and " Удалить" becomes "Отменить" while
// a row is edited, with the book's own buttons before "  Закрыть", and the keys Ctrl+N, Ctrl+M,
// Ctrl+Del and Ctrl+S following the state. F1 is silenced while the window is open.

#include <initializer_list>

class QBoxLayout;
class QPushButton;
class QShortcut;
class QWidget;

namespace vorn::reference {

class BookCommandBar {
public:
    // Adds the row to layout; own buttons stand between " Удалить" and "  Закрыть".
    BookCommandBar(QWidget* window, QBoxLayout* layout, std::initializer_list<QPushButton*> own);

    // Texts, enabling and keys of a browsing or an editing window.
    void showState(bool editing);

    // Ctrl+S is given up while a picker of the window has the keys, and taken back after.
    void holdSave(bool held);

    QPushButton* cmdNew;
    QPushButton* cmdChange;
    QPushButton* cmdDelete;
    QPushButton* cmdExit;

private:
    QShortcut* keyNew;
    QShortcut* keyChange;
    QShortcut* keyDelete;
    QShortcut* keySave;
    bool editing_ = false;
};

}  // namespace vorn::reference
