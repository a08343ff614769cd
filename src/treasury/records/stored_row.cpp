/*
 * Writes a document's row or a line under it only while the document still exists. Both writers
 * check and write inside one transaction, roll it back before showing a message, and report
 * failure through their result. The date check is separate and touches no data, so a caller can
 * run it before either.
 */
#include "treasury/records/stored_row.h"

#include "platform/ui/ui.h"

namespace vorn::treasury {

namespace {

void tellGone(ui::Ui& ui, const QString& gone) {
    ui.messageBox(gone, ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
}

}  // namespace

bool updateStoredRow(db::Database& db, ui::Ui& ui, QStringView table,
                     const std::vector<std::pair<QString, db::Value>>& values,
                     QStringView keyColumn, std::int64_t key, const QString& gone,
                     shell::RecordStamp* read) {
    // The comparison and the write in one unit: no other workstation writes between them.
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    // Without a stamp, or with one not taken, only a missing row is noticed, by the count of
    // changes below.
    if (read && read->taken()) {
        const shell::RecordStamp::Since since = read->since();
        if (since != shell::RecordStamp::Since::Same) {
            // Given back before the message, so that no other workstation waits while it is
            // shown.
            tx.rollback();
            if (since == shell::RecordStamp::Since::Deleted) {
                tellGone(ui, gone);
            } else {
                shell::RecordStamp::refuse(ui, since);
            }
            return false;
        }
    }
    // The column name goes into the SQL text as it stands; only the key is bound.
    const QString where = keyColumn.toString() + QStringLiteral(" = ?");
    if (!db.update(table, values, where, {key})) {
        return false;
    }
    // An update that matches no row still succeeds, so the count of changed rows is what tells
    // that the document is gone.
    if (db.changes() == 0) {
        tx.rollback();
        tellGone(ui, gone);
        return false;
    }
    if (!tx.commit()) {
        return false;
    }
    // Taken after the commit; with the old stamp the editor's next save would meet its own write
    // as a change made elsewhere.
    if (read) {
        *read = shell::RecordStamp::row(db, table, keyColumn, key);
    }
    return true;
}

std::optional<std::int64_t> insertStoredLine(
    db::Database& db, ui::Ui& ui, QStringView table,
    const std::vector<std::pair<QString, db::Value>>& values, QStringView documentTable,
    std::int64_t document, const QString& gone, const std::function<bool(std::int64_t)>& then) {
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return std::nullopt;
    }
    // The document is looked up inside the transaction that inserts the line. Its table name is
    // put into the text as given, and its key column must be ID.
    const auto there =
        db.query(QStringLiteral("SELECT 1 FROM %1 WHERE ID = ?").arg(documentTable), {document});
    if (!there) {
        return std::nullopt;
    }
    if (there->empty()) {
        // Given back before the message, so that no other workstation waits while it is shown.
        tx.rollback();
        tellGone(ui, gone);
        return std::nullopt;
    }
    if (!db.insert(table, values)) {
        return std::nullopt;
    }
    // Read before `then` runs, since an insert made there would change the last key.
    const std::int64_t id = db.lastInsertId();
    // When `then` returns false the commit is never reached, so the line is not kept without what
    // belongs to it.
    if ((then && !then(id)) || !tx.commit()) {
        return std::nullopt;
    }
    return id;
}

// One valid date is enough, in whichever place it stands; an empty list is refused like a list of
// empty dates.
bool datedForTheRegistry(ui::Ui& ui, std::initializer_list<QDate> dates, const QString& missing) {
    for (const QDate& d : dates) {
        if (d.isValid()) {
            return true;
        }
    }
    ui.messageBox(missing, ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
    return false;
}

}  // namespace vorn::treasury
