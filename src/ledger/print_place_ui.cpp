#include "ledger/print_place_ui.h"

#include "platform/paths.h"
#include "shell/services/session.h"

#include <QDir>

namespace vorn::ledger {

PrintPlace sessionPrintPlace(shell::Session& session, const QString& cursorPrefix) {
    PrintPlace p;
    p.organfull = session.oorg.GetCur_organfull();
    p.workingDate = session.odate.GetDate();
    p.cellByCell =
        session.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {}, QStringLiteral("0"))
            .trimmed() != QLatin1String("0");
    const QDir program(paths::programFolder());
    p.templatesFolder = program.filePath(QStringLiteral("templates"));
    p.outputFolder = paths::local(QStringLiteral("Выходные формы"));
    p.cursorName = session.oadm.GetNameCursor(cursorPrefix);
    return p;
}

}  // namespace vorn::ledger
