#include "reference/editor_keys_ui.h"

#include "shell/forms/dialog_ui.h"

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
    for (QKeySequence silent :
         {QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_N),
          QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::CTRL | Qt::Key_R),
          QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_Delete)}) {
        auto* key = new QShortcut(silent, editor);
        key->setContext(Qt::WindowShortcut);
    }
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
