#include "reference/editor_keys_ui.h"

#include <QKeySequence>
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

}  // namespace vorn::reference
