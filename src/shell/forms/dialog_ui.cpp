#include "shell/forms/dialog_ui.h"

#include <QCoreApplication>
#include <QEvent>

#include <QScreen>

namespace vorn::shell {

QToolButton* iconButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                        const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

void enterPressesNoButton(QWidget* window) {
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
    }
}

void CentredDialog::showEvent(QShowEvent* event) {
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    // A main window that is still becoming maximised has not its final size
    // yet.
    const QRect area = main && main->isVisible() && !(main->windowState() & Qt::WindowMaximized)
                           ? main->geometry()
                           : screen()->availableGeometry();
    move(area.center() - rect().center());
    QDialog::showEvent(event);
}

namespace {

class BlankTitles : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* w = qobject_cast<QWidget*>(watched);
                w && w->isWindow() && w->windowType() != Qt::Popup &&
                w->windowType() != Qt::ToolTip && w->windowTitle().isEmpty()) {
                w->setWindowTitle(QStringLiteral(" "));
            }
        }
        return false;
    }
};

}  // namespace

QObject* keepUntitledWindowsBlank(QCoreApplication& app) {
    auto* filter = new BlankTitles(&app);
    app.installEventFilter(filter);
    return filter;
}

}  // namespace vorn::shell
