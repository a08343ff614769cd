#include "ui/controls/window_keys_ui.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <array>

namespace vorn::controls {

namespace {

// The override reaches the window after every box inside it has let it pass; taking it there
// keeps the toolkit from looking for a shortcut, and the key goes on to the focused box as a
// plain key press. A key that the window binds to a command of its own (Ctrl+S to its save
// button) stays the window's: only the program's bindings of it are taken.
class ProgramKeys : public QObject {
public:
    explicit ProgramKeys(QWidget& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QKeySequence pressed(key->keyCombination());
            for (const QKeySequence& taken : kTaken) {
                if (pressed == taken && !windowsOwn(pressed)) {
                    key->accept();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool windowsOwn(const QKeySequence& pressed) const {
        for (const QShortcut* s : window_.findChildren<QShortcut*>()) {
            if (s->isEnabled() && s->keys().contains(pressed)) {
                return true;
            }
        }
        for (const QAction* a : window_.findChildren<QAction*>()) {
            if (a->isEnabled() && a->shortcuts().contains(pressed)) {
                return true;
            }
        }
        return false;
    }

    QWidget& window_;
    inline static const std::array<QKeySequence, 7> kTaken{QKeySequence(Qt::Key_F1),
                                                           QKeySequence(Qt::CTRL | Qt::Key_N),
                                                           QKeySequence(Qt::CTRL | Qt::Key_M),
                                                           QKeySequence(Qt::CTRL | Qt::Key_S),
                                                           QKeySequence(Qt::CTRL | Qt::Key_R),
                                                           QKeySequence(Qt::CTRL | Qt::Key_P),
                                                           QKeySequence(Qt::CTRL | Qt::Key_Delete)};
};

}  // namespace

void takeProgramKeys(QWidget& window) {
    window.installEventFilter(new ProgramKeys(window));
}

}  // namespace vorn::controls
