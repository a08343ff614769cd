#pragma once

// form_admin: the administration window's state and commands. It holds the menu lock while
// it is open, keeps the two archive fields and the option of the output folder, and hands
// the backup, the restore and the journals to their classes; the widget lays out the buttons.

#include "admin/checks/checks_routine.h"
#include "admin/data_restore.h"
#include "ui/grids/form_spr_grid_any.h"

#include <QDate>
#include <QPoint>
#include <QString>

#include <functional>

namespace vorn::shell {
class Blokirovka;
class Session;
}  // namespace vorn::shell

namespace vorn::admin {

class form_admin {
public:
    form_admin(shell::Session& session, shell::Blokirovka& menuLock);
    ~form_admin();
    form_admin(const form_admin&) = delete;
    form_admin& operator=(const form_admin&) = delete;

    // The computer's calendar date, which names the proposed backup.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // What the journal of workstations opens: the reference window with its arguments.
    std::function<void(const grids::SprGridAnyParams&)> sprGridAny;
    // The closing of the window itself (Command4 closes it before the log opens).
    std::function<void()> closeWindow;
    // The operation-log viewer.
    std::function<void()> openLogsView;
    // The other windows of the workstation, closed before a restore.
    std::function<void()> closeOtherWindows;
    // The read-only window over what a report of the Checks found; the Checks wait on it.
    ShowResult showChecksResult;
    // The schema upgrade after a restore; empty: start_check.
    std::function<void()> upgrade;
    // The toolbar's organisations read again after a restore (DataRestore).
    std::function<void()> refreshOrganisations;

    void Init();
    // Every way of closing ends here; also run by the destructor when the widget did not.
    void Destroy();

    QString txtSavePath() const { return txtSavePath_; }
    QString txtReadPath() const { return txtReadPath_; }
    bool chkClearFolderDocs() const { return chkClearFolderDocs_; }
    bool chkOnlyCurrentOrg() const { return chkOnlyCurrentOrg_; }
    // The parental-fee clearing is offered when the window opened on its service date.
    bool clearingShown() const { return clearingShown_; }
    void setChkOnlyCurrentOrg(bool on) { chkOnlyCurrentOrg_ = on; }
    // A change of the option by the user, written at once.
    void setChkClearFolderDocs(bool on);

    // The most that an archive field shows and holds.
    static constexpr int kPathLength = 250;

    // "dat" + month + day + two-digit year + ".zip".
    static QString proposedBackupName(const QDate& day);

    void cmdGetSavePath();
    void cmdGetReadPath();
    void cmdCopy();
    void cmdRestore();
    // The Checks, with the option of the output folder as the window shows it.
    void cmdChecks();
    void Command4();
    void Command8();
    // at: the button's place on the screen.
    void Command13(QPoint at);

    // The arguments of the journal of workstations.
    static grids::SprGridAnyParams networkJournal(QPoint at);

private:
    // The folder that a picker's dialog starts in.
    QString startFolder(const QString& field) const;
    QString pathParameter(const QString& key, const QString& byDefault);

    shell::Session& session_;
    shell::Blokirovka& menuLock_;
    QString txtSavePath_;
    QString txtReadPath_;
    bool chkClearFolderDocs_ = true;
    bool chkOnlyCurrentOrg_ = false;
    bool clearingShown_ = false;
    bool open_ = false;
};

}  // namespace vorn::admin
