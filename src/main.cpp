#include "documents/form_enterdoc_new_ui.h"
#include "documents/form_enteroper_ui.h"
#include "platform/ui/qt_ui.h"
#include "platform/ui/translations.h"
#include "reference/account_forms_ui.h"
#include "reference/counterparty_forms_ui.h"
#include "shell/app/budprg_rxm_ui.h"
#include "shell/app/mainwindow_ui.h"
#include "ui/grids/check_list_forms_ui.h"
#include "ui/grids/grids_forms_ui.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt's own dialogs and menus (the folder chooser, an edit box's context menu) in Russian;
    // without the translations they stay English, which is no reason not to start.
    vorn::ui::installQtTranslations(app);
    // Only progr_exit ends the program; closing the last dialog does not.
    app.setQuitOnLastWindowClosed(false);
    vorn::ui::QtUi windows;
    vorn::shell::MainWindow main;
    windows.printer = [&main](const QStringList& lines) { main.printLines(lines); };
    vorn::ui::ScopedUi installed(&windows);
    main.showMaximized();
    vorn::shell::budprg_rxm program(main, windows);
    program.quit = [] { QApplication::quit(); };
    // One line per subsystem that the menu opens forms of.
    program.subsystemForms.push_back(vorn::grids::registerForms);
    program.subsystemForms.push_back(vorn::reference::registerAccountForms);
    program.subsystemForms.push_back(vorn::documents::registerForms);
    program.subsystemForms.push_back(vorn::reference::registerCounterpartyForms);
    program.subsystemForms.push_back(vorn::grids::registerCheckListForms);
    program.subsystemForms.push_back(vorn::documents::registerJournalForms);
    if (!program.start()) {
        return 0;
    }
    return app.exec();
}
