/*
 * Shows a main window whose central surface paints the printed lines, and lets the exit handler
 * refuse closing.
 */
#include "shell/app/mainwindow_ui.h"

#include "shell/services/public_vars.h"

#include <QCloseEvent>
#include <QPainter>
#include <QWidget>

namespace vorn::shell {

class MainWindow::Surface : public QWidget {
public:
    explicit Surface(MainWindow* owner) : QWidget(owner), owner_(owner) {
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // drawText() takes the baseline, so the first line starts one font height down.
        int y = fontMetrics().height() + 4;
        for (const QString& line : owner_->printed_) {
            p.drawText(8, y, line);
            y += fontMetrics().height();
        }
    }

private:
    MainWindow* owner_;
};

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), surface_(new Surface(this)) {
    setWindowTitle(kMainCaption);
    setCentralWidget(surface_);
    resize(1024, 700);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Without a handler the window closes unasked.
    if (exitHandler && !exitHandler()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::printLines(const QStringList& lines) {
    // Lines are added to the earlier ones; the surface reads the list at its next paint.
    printed_ << lines;
    surface_->update();
}

}  // namespace vorn::shell
