#pragma once

// The restore of the data folder that the program works in from the archive that the user
// picked (cmdRestore), on the connection of the session, which is open again afterwards in the
// restored folder, or in the former one when the restore failed.

#include <QString>

#include <functional>

namespace vorn::shell {
class Session;
}

namespace vorn::admin {

class DataRestore {
public:
    explicit DataRestore(shell::Session& session) : session_(session) {}

    // The windows of this workstation other than the administration window, which hold
    // cursors of the connection: closed before the folder is replaced.
    std::function<void()> closeOtherWindows;
    // The schema upgrade after a restore (start_check), which tests may replace.
    std::function<void()> upgrade;
    // The toolbar's organisations read again from the restored data, the current one with its
    // requisites; empty: only the current organisation's requisites are read again.
    std::function<void()> refreshOrganisations;
    // The steps of the folder's restore (shell::DataFolderRestore::onStep).
    std::function<void(const char* step)> onStep;

    // The restore from the archive that `field` names; the field's text afterwards.
    QString cmdRestore(const QString& field);

    // Where the data as it was before the restore is kept.
    static QString safetyArchive();

private:
    // The connection back, the reference names on their tables.
    bool reopen();

    shell::Session& session_;
};

}  // namespace vorn::admin
