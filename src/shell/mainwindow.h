#pragma once

#include <QMainWindow>
#include <QStringList>

namespace vorn::shell {

// The program's main window. Its surface behind the forms shows the detail lines that the
// error handler prints for an unknown error.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    void printLines(const QStringList& lines);
    QStringList printedLines() const { return printed_; }

private:
    class Surface;
    Surface* surface_;
    QStringList printed_;
};

}  // namespace vorn::shell
