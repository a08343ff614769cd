#include "reference/editor_keys_ui.h"

#include "shell/forms/dialog_ui.h"
#include "ui/controls/window_keys_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

namespace vorn::reference {

void installEditorKeys(QWidget* editor, std::function<void()> save) {
    auto* saving = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), editor);
    saving->setContext(Qt::WindowShortcut);
    QObject::connect(saving, &QShortcut::activated, editor, std::move(save));
    // A key that the editor binds to a command of its own is left to it: a second, silent
    // binding beside it would leave the key to neither.
    const auto bound = [editor](const QKeySequence& key) {
        for (const QShortcut* s : editor->findChildren<QShortcut*>()) {
            if (s->keys().contains(key)) {
                return true;
            }
        }
        return false;
    };
    for (QKeySequence silent :
         {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_M),
          QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_P),
          QKeySequence(Qt::CTRL | Qt::Key_Delete)}) {
        if (bound(silent)) {
            continue;
        }
        auto* key = new QShortcut(silent, editor);
        key->setContext(Qt::WindowShortcut);
    }
    // F1 is taken from the program but not bound here, so that a box still opens its lookup.
    controls::takeProgramKeys(*editor);
}

std::pair<QPushButton*, QPushButton*> addSaveCancelRow(QWidget* editor, QGridLayout* grid, int line,
                                                       int columns) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = shell::button(editor, "cmdSave", QStringLiteral(" Сохранить"));
    auto* cancel = shell::button(editor, "cmdCancel", QStringLiteral("  Отменить "));
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, line, 0, 1, columns);
    return {save, cancel};
}

}  // namespace vorn::reference
