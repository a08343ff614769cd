#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>

namespace vorn::shell {

// The program's main window. Its surface behind the forms shows the detail lines that the
// error handler prints for an unknown error.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    void printLines(const QStringList& lines);
    QStringList printedLines() const { return printed_; }

    // The shutdown handler: closing the window asks it, and a false answer keeps the window.
    std::function<bool()> exitHandler;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Surface;
    Surface* surface_;
    QStringList printed_;
};

}  // namespace vorn::shell
