#pragma once

// The backup of the data folder into the archive that the user picked (cmdCopy).

#include <QString>
#include <QStringList>

#include <functional>

namespace vorn::shell {
class Session;
}

namespace vorn::admin {

class DataBackup {
public:
    explicit DataBackup(shell::Session& session) : session_(session) {}

    // The steps of the archive (shell::DataArchiveOptions::onStep).
    std::function<void(const char* step)> onStep;

    // The backup into the archive that `field` names; the field's text afterwards: the folder
    // of the archive once it is written, else the field as it was.
    QString cmdCopy(const QString& field);

    // The clean-up after a backup: the *.BAK files of the data folder and every file of its
    // tmp, export and import folders, of those that `archived` (paths relative to the folder)
    // holds; any other stays.
    static void cleanUp(const QString& dataFolder, const QStringList& archived);

private:
    shell::Session& session_;
};

}  // namespace vorn::admin
