#include "platform/ui/qtui.h"
#include "shell/cls_date.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vorn::ui::QtUi windows;
    vorn::shell::MainWindow main;
    windows.printer = [&main](const QStringList& lines) { main.printLines(lines); };
    vorn::shell::odate.setCaptionSink(
        [&main](const QString& caption) { main.setWindowTitle(caption); });
    vorn::ui::ScopedUi installed(&windows);
    main.showMaximized();
    return app.exec();
}
