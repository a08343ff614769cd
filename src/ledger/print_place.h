#pragma once

// What every print of the ledger's reports is given beside its rows: the organisation it is
// headed with, the date that names the saved workbook, the engine's way of writing, the
// folders and the print's own table while it is written.

#include "platform/db/catalog.h"
#include "platform/db/database.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorn::ledger {

struct PrintPlace {
    QString organfull;
    QDate workingDate;
    bool cellByCell = false;  // excel_fast not "0"
    QString templatesFolder;
    QString outputFolder;
    QString cursorName;
};

// "за период с 01.03.2024 по 31.03.2024"
QString printPeriod(const QDate& from, const QDate& to);

// The rows, in the columns of `layout` (named for the place's cursor), written into the table
// block of the template's first sheet, under the organisation (TEXT1) and `texts` (TEXT2 on); a
// nil amount stays an empty cell, and the block's three rows that no row filled are gone, where
// the block stands in the template; `finish`, when given, changes the filled sheet last. The
// workbook is saved and shown, and the print's table is gone after.
shell::ExcelResult printRows(db::Database& db, const char* templateName, const PrintPlace& p,
                             const std::vector<db::Column>& layout,
                             const std::vector<db::Args>& rows, const QStringList& texts,
                             const std::function<void(xlsx::Sheet&)>& finish = {});

}  // namespace vorn::ledger
