#pragma once

// The code update of the administration window: the classification tables, the allowed pairs,
// the chart of accounts, the correspondences and the enumerations brought to what the update
// files of the program's update folder deliver. Two fixed repairs come first. Then each file
// present, in a fixed order, is read whole and checked (a file that does not fit is refused,
// nothing of it written) and applied in one transaction, so a file is taken whole or not at
// all; a year-scoped file is taken only for the years the database has set up (open years).

#include "admin/updates/update_file.h"
#include "shell/maintenance/delivered_data.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::admin::updates {

extern const QString kUpdateQuestion;  // "    Обновить справочники ???"
extern const QString kUpdateDone;      // "Обновление прошло успешно !!!"

// The closing message of an update that refused files: the files with why.
QString partialUpdateText(const QStringList& refusals);
// The closing message of an update: its success only when nothing was refused.
void tellUpdateEnd(ui::Ui& ui, const QStringList& refusals);

// The columns of a file of allowed correspondences (u_korschb_add, and u_korschb_isp of the
// corrections of errors), in the order the rows hold them; and its rows as rows of korschb.
const std::vector<FileColumn>& correspondenceColumns();
std::vector<shell::delivered::NewRow> correspondenceRows(const std::vector<FileRow>& rows);

class CodeUpdate {
public:
    // yearOpen: whether a year is set up (the open-year test, told quietly). folder: the update
    // folder of the program.
    CodeUpdate(db::Database& db, std::function<bool(int)> yearOpen, QString folder);

    // In the correspondences of 2023 from accounts "108 52", " недвижимого " becomes
    // " движимого " in the name.
    bool repairNames();
    // The administrator of every income and source code reduced to "000": where the year holds
    // the reduced code already the row goes, otherwise it takes the reduced code (the first
    // code in stored order of several that reduce alike; the others go).
    bool reduceAdministrators();
    // The files, in their order. What was refused, a line a file; empty when every file
    // present was applied.
    QStringList applyFiles();

    // The names of the files in the order they are applied.
    static QStringList fileNames();

private:
    db::Database& db_;
    std::function<bool(int)> yearOpen_;
    QString folder_;
};

// The button: the question, the maintenance frame, the repairs, the files, the closing message.
void runCodeUpdate(shell::Session& session, const QString& folder);

}  // namespace vorn::admin::updates
