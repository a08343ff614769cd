#pragma once

// What every print of the ledger's reports is given beside its rows: the organisation it is
// headed with, the date that names the saved workbook, the engine's way of writing, the
// folders and the print's own table while it is written.

#include <QDate>
#include <QString>

namespace vorn::ledger {

struct PrintPlace {
    QString organfull;
    QDate workingDate;
    bool cellByCell = false;  // excel_fast not "0"
    QString templatesFolder;
    QString outputFolder;
    QString cursorName;
};

}  // namespace vorn::ledger
