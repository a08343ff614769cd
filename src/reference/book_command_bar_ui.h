#pragma once

// The command row of the books edited in place under their grid (kinds of documents, kinds of
// financial support): " Добавить" becomes "Сохранить" and " Удалить" becomes "Отменить" while
// a row is edited, with the book's own buttons before "  Закрыть", and the keys Ctrl+N, Ctrl+M,
// Ctrl+Del and Ctrl+S following the state. F1 is silenced while the window is open.

#include <QPushButton>

#include <initializer_list>

class QBoxLayout;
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

    // The three edit buttons run on the book's form: " Добавить" (or "Сохранить") hands it the
    // window's fields through `take` first; after each the window shows its state (`show`).
    template <class Form, class Take, class Show>
    void runOn(Form& form, Take take, Show show) {
        QObject::connect(cmdNew, &QPushButton::clicked, cmdNew, [&form, take, show] {
            take();
            form.cmdNew();
            show();
        });
        QObject::connect(cmdChange, &QPushButton::clicked, cmdChange, [&form, show] {
            form.cmdChange();
            show();
        });
        QObject::connect(cmdDelete, &QPushButton::clicked, cmdDelete, [&form, show] {
            form.cmdDelete();
            show();
        });
    }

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
