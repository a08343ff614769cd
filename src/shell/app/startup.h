#pragma once

// The pieces of the start-up that need no window: the working folders, the machine's
// names, the second-copy test and the exit routine progr_exit.

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace vorn::db {
class Database;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::shell {

class WorkstationRows;

// The working folders, in the order they are made, as stored paths under the program folder.
const QStringList& workingFolders();
// Makes those that are missing; a folder that cannot be made is passed over.
void makeWorkingFolders();

// The machine identification "PC01 # ivanov": the workstation name before " # ", the user
// after it.
struct MachineNames {
    QString computer;
    QString user;
};
MachineNames splitMachineIdentification(const QString& identification);
// This machine's identification in that form.
QString machineIdentification();

// The second-copy test: a copy started from a program folder holds the folder's resource
// file while it runs; a second copy from the same folder cannot take it.
class SingleInstance {
public:
    static inline const QString kFileName = QStringLiteral("vorn.resource");
    static inline const QString kRefusal =
        QStringLiteral("Второй раз загружать программу нет необходимости.");

    // False when another running copy holds the folder; true otherwise, also where the
    // file cannot be made, which leaves the test out.
    bool acquire(const QString& programFolder);

private:
    std::unique_ptr<QLockFile> lock_;
};

// progr_exit: asks "Завершить работу программы ?"; on No returns false and nothing else
// happens. On Yes every open transaction is ended keeping its changes (when the commit fails,
// after its one lock wait, the changes are rolled back and the user is told that they were
// not saved), errors are ignored from here on, this workstation's row of table_network is deleted
// (adm.SessionOff) and true is returned: the caller quits.
bool progr_exit(db::Database& db, WorkstationRows& adm, ui::Ui& ui);

}  // namespace vorn::shell
