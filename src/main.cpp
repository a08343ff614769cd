#include "platform/ui/qt_ui.h"
#include "platform/ui/translations.h"
#include "program_forms.h"
#include "shell/app/budprg_rxm_ui.h"
#include "shell/app/head_bar_ui.h"
#include "shell/app/mainwindow_ui.h"
#include "shell/forms/dialog_ui.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Before the application: the toolkit reads the system's locale once, as it starts.
    vorn::ui::preferRussianDates();
    QApplication app(argc, argv);
    // Qt's own dialogs and menus (the folder chooser, an edit box's context menu) in Russian;
    // without the translations they stay English, which is no reason not to start.
    vorn::ui::installQtTranslations(app);
    // Only progr_exit ends the program; closing the last dialog does not.
    app.setQuitOnLastWindowClosed(false);
    vorn::shell::keepUntitledWindowsBlank(app);
    vorn::ui::QtUi windows;
    vorn::shell::MainWindow main;
    windows.printer = [&main](const QStringList& lines) { main.printLines(lines); };
    vorn::ui::ScopedUi installed(&windows);
    main.showMaximized();
    vorn::shell::budprg_rxm program(main, windows);
    program.quit = [] { QApplication::quit(); };
    vorn::ProgramParts parts;
    vorn::joinSubsystems(program, parts);
    if (!program.start()) {
        return 0;
    }
    program.headBar().openMarking = [&program] {
        program.forms().open(QStringLiteral("form_consolidate_org"));
    };
    return app.exec();
}
