#pragma once

// The exchange of documents between databases: the journal's documents with their
// operations, material lines and payment orders, and the reference rows that the other
// database may lack, as thirteen free tables in one archive; and the import of such an
// archive into the current organisation with new keys, matching every code it carries.
//
// An archive comes from outside. Before anything is written it is read whole: only the
// thirteen tables are taken out of it, by their names alone, into a private folder of this
// run that goes when the reading ends; each must have the columns that the import reads,
// with values that this database can keep, each row's own key once in its table, and all of
// them must fit the memory that an import may take. The import is one transaction, so a
// damaged archive or a row that fails leaves the database as it was; the other workstations
// wait for it only while its rows are written, everything it can find out beforehand being
// found before it begins.

#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
struct PublicVars;
class cls_Adm;
class cls_Org;
}  // namespace vorn::shell

namespace vorn::documents {

// One table of an archive as the import reads it: the columns it reads that this database
// keeps, as the database names them, and each row's values in that order.
struct ArchiveTable {
    QStringList columns;
    std::vector<std::vector<db::Value>> rows;
    // The column's place in a row; -1 when the table does not carry it.
    int column(QStringView name) const { return int(columns.indexOf(name)); }
    // The value of a row's column; null for a column the table does not carry.
    const db::Value& at(std::size_t row, int column) const;
};

// The thirteen tables as the import needs them, in archive order.
struct ArchiveTables {
    ArchiveTable documents, operab, tplat, dvimat, materspr, materspr_dop, materspr_dop2,
        materspr_drag, sprpodrb, spanalb, analb, mestxr, mol;
};

// What the journal exports: its period and the kind of its filter (empty for every kind).
struct ExportScope {
    QDate from;
    QDate to;
    QString kind;
    // The kinds that the user may see when the filter shows every kind; nothing for the
    // administrator, who sees them all.
    std::optional<QStringList> allowedKinds;
};

struct ImportOutcome {
    bool ok = false;                     // false: refused or failed, nothing written
    std::vector<std::int64_t> counters;  // the new documents
    int leftOut = 0;  // documents of another user's kinds or of the closed period
};

class DocumentArchive {
public:
    DocumentArchive(db::Database& db, shell::PublicVars& vars, shell::cls_Adm& oadm,
                    shell::cls_Org& oorg, ui::Ui& ui)
        : db_(db), vars_(vars), oadm_(oadm), oorg_(oorg), ui_(ui) {}

    // The archive's file names without the extension, in the order the export writes them.
    static const QStringList& tableNames();
    // "выгруженные_данные_2024.03.15.zip" for that day (a zip archive, in
    // place of the earlier ".rar").
    static QString proposedName(const QDate& today);

    // The journal's commands: the question, the file dialog, the work and its message.
    // True when an archive was written / documents were imported.
    bool cmdExport(const ExportScope& scope);
    bool cmdImport(const std::optional<QStringList>& allowedKinds);

    // Writes the archive; "Файл создан." follows only once it is written and reads back.
    // False after its message when there is nothing to export or it could not be written.
    bool exportTo(const QString& archivePath, const ExportScope& scope);
    // Reads and checks the archive; nothing, after a message naming the file, when it is
    // damaged, lacks a table or a column, holds a table twice, or gives one key to two rows of
    // a table (the message names the table, the key and both records).
    std::optional<ArchiveTables> readArchive(const QString& archivePath, bool quiet = false);
    // Imports the archive in one transaction.
    ImportOutcome importFrom(const QString& archivePath,
                             const std::optional<QStringList>& allowedKinds);

private:
    struct Import;  // one import's archive, its indexes and the answers found so far
    bool importTables(Import& im, const std::vector<bool>& taken, const db::Transaction& t,
                      ImportOutcome& outcome);
    bool translateLines(Import& im);
    std::optional<QString> matchItem(Import& im, std::size_t item);
    std::optional<QString> matchPlace(Import& im, std::size_t place);
    std::optional<QString> matchAnalytic(Import& im, const db::Transaction& t, const QString& kind,
                                         const QString& code);
    bool matchSubdivision(Import& im, const QString& code);
    bool writeTable(const QString& folder, const QString& name, const QString& source,
                    const QString& where, const db::Args& args, bool markers = false);
    void refuse(const QString& text);

    db::Database& db_;
    shell::PublicVars& vars_;
    shell::cls_Adm& oadm_;
    shell::cls_Org& oorg_;
    ui::Ui& ui_;
};

}  // namespace vorn::documents
