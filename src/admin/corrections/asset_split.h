#pragma once

// The split of the shared fixed assets among the organisations: every shared item of accounts
// 101 and 103 that exactly one organisation uses (in its balances, the material lines of its
// documents, its off-balance rows) becomes that organisation's item, in one transaction while no
// other workstation is in. The items that several organisations use stay shared; their rows are
// listed in three check tables, free tables of dat\tmp\ that are shown to the user once the
// split is kept, then deleted.

#include "admin/checks/checks_routine.h"

#include <QString>
#include <QStringList>

namespace vorn::shell {
class Session;
}

namespace vorn::admin::corrections {

extern const QString kSplitDone;  // "Разделение прошло успешно !!!"

// A check table: its file under dat\tmp\, its fields in their order, and the cursor that holds
// its rows during a run.
struct CheckTable {
    QString file;
    QStringList fields;
};
const std::vector<CheckTable>& splitCheckTables();

class AssetSplit {
public:
    // tmpFolder: the working folder dat\tmp\. show: the read-only window over a cursor, which
    // the split waits on.
    AssetSplit(shell::Session& session, QString tmpFolder, ShowResult show);

    bool run();

    // The rows of each check table written by the last run, for the tests: "a|b|...".
    const std::vector<QStringList>& listed() const { return listed_; }

private:
    bool split(const std::vector<QString>& cursors);
    bool writeAndShow(const std::vector<QString>& cursors);

    shell::Session& session_;
    QString folder_;
    ShowResult show_;
    std::vector<QStringList> listed_;
};

}  // namespace vorn::admin::corrections
