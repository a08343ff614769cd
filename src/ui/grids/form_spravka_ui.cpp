/*
 * Shows the local help pages in a browser that fills the window; links and resources that do not
 * resolve to local files are dropped. With help switched off no browser is made, and fit() does
 * nothing.
 */
#include "ui/grids/form_spravka_ui.h"

#include <QEvent>
#include <QUrl>

namespace vorn::grids {

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // A link out of the help is not followed, neither here nor in another program.
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isLocalFile() || url.isRelative()) {
            setSource(url);
        }
    });
    // The browser would otherwise follow each link itself; now it only emits anchorClicked, and
    // the handler above decides.
    setOpenLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // A relative name is taken from the current page's folder: pic.png on HELP/spravka_begin.html
    // becomes HELP/pic.png, which passes the test.
    const QUrl url = source().resolved(name);
    if (!url.isLocalFile()) {
        return {};
    }
    return QTextBrowser::loadResource(type, url);
}

form_spravka_window::form_spravka_window(const form_spravka& form, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(form_spravka::caption());
    resize(640, 480);
    if (form.helpEnabled()) {
        browser_ = new HelpBrowser(this);
        browser_->setSource(QUrl::fromLocalFile(form.page()));
        browser_->show();
        setWindowState(windowState() | Qt::WindowMaximized);
        fit();
    }
}

void form_spravka_window::fit() {
    if (browser_) {
        browser_->setGeometry(0, 0, width(), height());
    }
}

void form_spravka_window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

bool form_spravka_window::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        fit();
    }
    return QWidget::event(event);
}

}  // namespace vorn::grids
