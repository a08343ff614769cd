/*
 * Builds the row of buttons and ties the shortcuts to them, so a key press takes the same path as
 * a click. `showState` switches texts, buttons and keys together and remembers the state, which
 * `holdSave` needs later. The constructor sets no state, so `showState` must be called before the
 * window is used.
 */
#include "reference/book_command_bar_ui.h"

#include "shell/forms/dialog_ui.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace vorn::reference {

BookCommandBar::BookCommandBar(QWidget* window, QBoxLayout* layout,
                               std::initializer_list<QPushButton*> own)
    : cmdNew(shell::button(window, "cmdNew", QString())),
      cmdChange(shell::button(window, "cmdChange", QStringLiteral(" Изменить"))),
      cmdDelete(shell::button(window, "cmdDelete", QString())),
      cmdExit(shell::button(window, "cmdExit", QStringLiteral("  Закрыть"))) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdChange, cmdDelete}) {
        row->addWidget(b);
    }
    for (QPushButton* b : own) {
        // Keeps Enter in a dialog from pressing one of the book's own buttons.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    row->addWidget(cmdExit);
    layout->addLayout(row);
    auto key = [window](QKeyCombination combination, QPushButton* target) {
        return new QShortcut(QKeySequence(combination), window, [target] { target->click(); });
    };
    keyNew = key(Qt::CTRL | Qt::Key_N, cmdNew);
    keyChange = key(Qt::CTRL | Qt::Key_M, cmdChange);
    keyDelete = key(Qt::CTRL | Qt::Key_Delete, cmdDelete);
    // Saving is a click on the same button as adding, so after `showState` just one of Ctrl+N and
    // Ctrl+S is enabled.
    keySave = key(Qt::CTRL | Qt::Key_S, cmdNew);
    new QShortcut(QKeySequence(Qt::Key_F1), window, [] {});
}

void BookCommandBar::showState(bool editing) {
    editing_ = editing;
    cmdNew->setText(editing ? QStringLiteral("Сохранить") : QStringLiteral(" Добавить"));
    cmdDelete->setText(editing ? QStringLiteral("Отменить") : QStringLiteral(" Удалить"));
    cmdChange->setEnabled(!editing);
    keyNew->setEnabled(!editing);
    keyChange->setEnabled(!editing);
    keyDelete->setEnabled(!editing);
    keySave->setEnabled(editing);
}

void BookCommandBar::holdSave(bool held) {
    // Releasing the hold while browsing leaves Ctrl+S off, because `editing_` is false then.
    keySave->setEnabled(!held && editing_);
}

}  // namespace vorn::reference
