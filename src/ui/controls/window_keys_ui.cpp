#include "ui/controls/window_keys_ui.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include <array>

namespace vorn::controls {

namespace {

// The override reaches the window after every box inside it has let it pass; taking it there
// keeps the toolkit from looking for a shortcut, and the key goes on to the focused box as a
// plain key press.
class ProgramKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QKeySequence pressed(key->keyCombination());
            for (const QKeySequence& taken : kTaken) {
                if (pressed == taken) {
                    key->accept();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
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
    window.installEventFilter(new ProgramKeys(&window));
}

}  // namespace vorn::controls
