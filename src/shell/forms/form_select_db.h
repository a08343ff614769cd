#pragma once

// form_select_db: the database folders this workstation knows, kept in its
// table_local_settings, the opening of the chosen one, and the restore of the local data
// folder from an archive behind a safety archive. The widget only shows this state.
#include "platform/db/database.h"
#include "platform/dbf/dbf.h"
#include "shell/maintenance/folder_swap.h"

#include <QString>

#include <memory>
#include <vector>

namespace vorn::ui {
class Ui;
}

namespace vorn::shell {

struct PublicVars;

class form_select_db {
public:
    struct Entry {
        QString folder;  // as stored, right-trimmed
        bool isDefault = false;
    };

    form_select_db(PublicVars& vars, ui::Ui& ui);

    // The opening: folders, the workstation table (made, or read once as a trial and put
    // aside when unreadable), the update folder, the list, the two workstation switches.
    void Init();

    // Rebuilds the list; row from 1, 0 for the default row (or the first).
    void refresh_combo(int row);
    const std::vector<Entry>& entries() const { return entries_; }
    int selected() const { return selected_; }  // from 1; 0 for an empty list
    void select(int row);
    QString selectedFolder() const;
    QString lastOpened() const { return lastOpened_; }
    // What the list shows for an entry: a blank, the folder, and " v" on the default.
    static QString entryText(const Entry& e);

    // cmdSelectPath: the file dialog until the container of a folder is chosen or the user
    // gives up.
    void cmdSelectPath();
    void cmdMarkDefaultPath();
    void cmdDeletePath();
    void clickLastOpened();

    QString pathToUpdate() const { return pathToUpdate_; }
    void setPathToUpdate(const QString& folder);
    void cmdPathToUpdate();

    // Opens the selected folder's container; the dialog closes on true.
    bool cmdOk();
    void cmdCancel();
    // cmdLoadFromRar: true when the dialog closes with the restored dat\ open.
    bool cmdLoadFromRar();

    // What a table that could not be read was renamed to; empty when none.
    QString setAside() const { return setAside_; }
    bool closed() const { return closed_; }
    std::unique_ptr<db::Database> takeDatabase() { return std::move(database_); }

    // The import from an older edition installed beside this one: its folder, and the rows
    // of its workstation table as this edition stores them (empty when there is none).
    static QString olderEditionFolder(const QString& programFolder);
    static std::vector<dbf::Record> olderEditionRows(const QString& programFolder);

private:
    struct Row {
        quint32 index;
        QString name, value, other;
        bool isDefault;
    };
    std::vector<Row> rows(bool* ok = nullptr, dbf::Error* failure = nullptr);
    bool appendRow(const QString& name, const QString& value, bool isDefault, const QString& other);
    bool updateRow(quint32 index, const QString& field, const QVariant& value);
    bool deleteRow(quint32 index);
    bool createTable(dbf::Error* error);
    bool openFolder(const QString& folder);
    // A restore of a data folder that a kill cut short is finished or undone before anything
    // opens the folder.
    void recoverSwap(const QString& folder);
    // An undo of the last restore that a kill cut short: finished, or its archive put back.
    void recoverSafetyCopies();
    // What the start did with a restore of `folder` cut short; `putBack`: the safety archive that
    // holds again the data asked for, when it was put back.
    void tellRecovery(const QString& folder, DataFolderSwap::Recovery recovery,
                      const QString& putBack);
    void swapPendingMessage(const QString& folder);
    bool restoreFrom(const QString& archive);

    PublicVars& vars_;
    ui::Ui& ui_;
    std::vector<Entry> entries_;
    int selected_ = 0;
    QString lastOpened_;
    QString pathToUpdate_;
    QString setAside_;
    bool closed_ = false;
    std::unique_ptr<db::Database> database_;
};

}  // namespace vorn::shell
