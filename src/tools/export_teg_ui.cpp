// Turns the Treasury's description of the fields of one line (a table saved as tab-separated
// text) into rows of the field-tag dictionary, for a developer to review and take in:
//   export_teg "<record mask>" [description file] [output file]
// Without a description file a file dialog asks for it; without an output file the rows go
// to TEG_Text_Out.txt and TEG_Text_Out_2.txt (the fields the dictionary lacks) in the current
// folder. An empty mask deletes both outputs.

#include "platform/ui/qt_ui.h"
#include "platform/ui/translations.h"
#include "platform/ui/ui.h"
#include "shell/services/public_vars.h"
#include "treasury/engine/fk_import.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 3) {
        std::fprintf(stderr, "export_teg \"<record mask>\" [description file] [output file]\n");
        return 2;
    }
    // The file dialog in Russian, as in the program.
    vorn::ui::installQtTranslations(app);
    vorn::ui::QtUi windows;
    vorn::ui::ScopedUi installed(&windows);
    vorn::shell::PublicVars vars;
    vorn::treasury::m_class_fk_import exchange(nullptr, vars, windows);
    using vorn::shell::XValue;
    const auto arg = [&](int i) { return i < args.size() ? XValue(args[i]) : XValue(); };
    return exchange.export_teg(arg(0), arg(1), arg(2)) ? 0 : 1;
}
