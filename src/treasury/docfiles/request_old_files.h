#pragma once

// The cash-withdrawal request in the Treasury's early formats "2005.12", "2007.07" and
// "2008.03", which the save dialog writes itself: a header record FK, the request record PP
// and one PPST record per budget line. A value beyond the format's limits is cut, emptied or
// written as it is, as its field says, and adds a remark; the remarks are shown at the end
// and, when asked, kept in a log beside the file.

#include <QDate>
#include <QString>

#include <cstdint>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
class cls_Org;
}

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

// The formats of this writer, in the order the save dialog lists them.
bool isOldRequestFormat(const QString& version);

struct OldRequestFile {
    std::int64_t requestId = -1;
    QString format;    // "2005.12", "2007.07" or "2008.03"
    int variant = 1;   // 1: payer -> recipient; 2: recipient -> payer
    bool log = false;  // keep the remarks in a ".log" beside the file
    QString folder;
};

// What the program around the writer gives it.
struct OldRequestSources {
    db::Database& db;
    shell::cls_Org& org;
    ui::Ui& ui;
    QDate workingDate;  // the date in the file's name
    QDate versionDate;  // the program's version date, in the FK record
    int year = 0;
    int sizeCstat = 10;
};

struct OldRequestResult {
    bool written = false;  // false after a refusal: the dialog stays open
    QString fileName;      // without folder
    QString remarks;       // the remark list, each line ended by CR
};

OldRequestResult writeOldRequestFile(const OldRequestFile& file, const OldRequestSources& in);

}  // namespace vorn::treasury
