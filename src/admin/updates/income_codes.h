#pragma once

// The income codes of the open years brought to their update file, and the OKOF 2017
// directory reloaded from its own: the button "Обновление кодов Доходов". Each file is read
// whole and checked first, and applied in one transaction.

#include "admin/updates/update_file.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}

namespace vorn::admin::updates {

extern const QString kIncomeQuestion;  // "    Обновить справочники Доходов ???"

// The columns of update\u_spr_okof3 and of update\u_tsp2nv, in the order the rows hold them.
const std::vector<FileColumn>& okofDirectoryColumns();
const std::vector<FileColumn>& incomeCodeColumns();

// The directory replaced whole by the file's rows; a file without rows leaves it as it is.
// Runs inside the caller's transaction when there is one.
bool reloadOkofDirectory(db::Database& db, const std::vector<FileRow>& rows);

// The income code of the file's 20 characters: "000", then the parts with blanks between
// them, the program's first digit "0": 26 characters.
QString incomeCode(const QString& rasd);

// For each open year of the file: every income code of the year that the file holds (whole,
// else with another administrator or program) takes the names and KOSGU of the first such
// file row, one the file lacks goes; the file's rows that matched no code are added. Then the
// working year keeps the first of each code held twice. One transaction; false with nothing
// kept when a statement fails.
bool updateIncomeCodes(db::Database& db, const std::vector<FileRow>& rows,
                       const std::function<bool(int)>& yearOpen, int workingYear);

// The button: the question, the maintenance frame, the directory, the income codes, the
// closing message.
void runIncomeUpdate(shell::Session& session, const QString& folder);

}  // namespace vorn::admin::updates
