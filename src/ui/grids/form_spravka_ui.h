#pragma once

// The help viewer: a modeless window whose browser covers it all, over its logic
// (form_spravka.h). The browser shows the local help pages only: it runs no scripts and
// fetches nothing from the network.

#include "ui/grids/form_spravka.h"

#include <QTextBrowser>
#include <QWidget>

namespace vorn::grids {

// A browser of local files: anything that is not a file of the disk is not loaded.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
};

class form_spravka_window : public QWidget {
    Q_OBJECT
public:
    explicit form_spravka_window(const form_spravka& form, QWidget* parent = nullptr);

    // The browser; none while help is switched off for the workstation.
    HelpBrowser* browser() const { return browser_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fit();

    HelpBrowser* browser_ = nullptr;
};

}  // namespace vorn::grids
