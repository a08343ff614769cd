/*
 * Copies a parent's rows within their own table under a negative root id, then moves the copies to
 * a parent or deletes them. The member fields describe the copy held, and holdsCopy reads three of
 * them to decide whether save and delete_ act at all. load fills the fields after its transaction
 * commits; save and delete_ end in forget, which empties them. Code that replaces these fields has
 * to call delete_ first, as load and set_table_name do, or the rows of the old copy stay in the
 * table.
 */
#include "ui/panels/ad_table_tmp.h"

#include "platform/db/database.h"

#include <QRandomGenerator>

#include <algorithm>

namespace vorn::panels {

namespace {

// Table and field names cannot be bound as SQL parameters, so they enter the statement text
// through here, while ids are bound.
QString quoted(const QString& name) {
    return db::Database::quoteName(name);
}

}  // namespace

ad_table_tmp::ad_table_tmp(db::Database& db, const XValue& table, const XValue& parent,
                           const XValue& root, const XValue& key)
    : draw([] { return int(QRandomGenerator::global()->bounded(1, kMaxDraw + 1)); }), db_(db) {
    if (table.isText()) {
        load(table, parent, root, key);
    }
}

ad_table_tmp::~ad_table_tmp() {
    delete_();
}

bool ad_table_tmp::_type_or_emty(const XValue& value, QChar letter, bool emptyCounts) {
    return value.typeCode() != letter || (emptyCounts && value.isEmpty());
}

// After set_table_name the name and root field are filled but _id_root is still 0, so this answers
// false until load succeeds.
bool ad_table_tmp::holdsCopy() const {
    return !_type_or_emty(_table_name, QLatin1Char('C'), true) &&
           !_type_or_emty(_pole_id_root, QLatin1Char('C'), true) &&
           !_type_or_emty(_id_root, QLatin1Char('N'), true);
}

void ad_table_tmp::forget() {
    _table_name.clear();
    _pole_id_root.clear();
    _pole_id.clear();
    _table_pole_list.clear();
    _table_pole_count = 0;
    _id_root_old = 0;
    _id_root = 0;
}

double ad_table_tmp::load(const XValue& table, const XValue& parent, const XValue& root,
                          const XValue& key) {
    if (!table.isText()) {
        return -1;
    }
    double parentId = isNumeric(parent) ? parent.number() : 0;
    QString rootField = root.isText() ? root.text() : kRoot;
    QString keyField = key.isText() ? key.text() : kKey;
    // A text in second place shifts the names by one and leaves `key` unread: texts Owner and Num
    // after the table give root field Owner, key field Num and parent 0.
    if (parent.isText()) {
        rootField = parent.text();
        keyField = root.isText() ? root.text() : kKey;
        parentId = 0;
    }
    if (holdsCopy() && _table_name == table.text() && _id_root_old == parentId) {
        return _id_root;
    }
    // The old copy goes before the new one is tried, so it is gone even when this load ends in -1.
    delete_();

    const QString name = table.text();
    QStringList fields;
    for (const QString& c : db_.columnsOf(name)) {
        // The insert gives the root field the temporary id itself, and leaves the key out so that
        // a copy does not repeat its original's key.
        if (c.compare(keyField, Qt::CaseInsensitive) != 0 &&
            c.compare(rootField, Qt::CaseInsensitive) != 0) {
            fields << c;
        }
    }
    QStringList quotedFields;
    for (const QString& f : fields) {
        quotedFields << quoted(f);
    }

    // Held for writing from the choice of the root to the last copy (see the header).
    db::Transaction hold(db_);
    const auto smallest =
        db_.scalar(QStringLiteral("SELECT min(%1) FROM %2").arg(quoted(rootField), quoted(name)));
    const bool present = smallest && !smallest->isNull();
    const double lowest = present ? smallest->real() : 0;
    double start = present && lowest <= 0 ? lowest : 0;
    // A copy of a parent without rows leaves nothing in the table to keep its root from being
    // chosen again: the lowest root handed out for the table is kept beside the parameters.
    const QString mark = (kMark + name.toLower()).left(kMarkWidth);
    const auto handed = db_.scalar(u"SELECT min(num) FROM admin WHERE kod = ?", {mark});
    if (handed && !handed->isNull()) {
        start = std::min(start, handed->real());
    }
    // With a lowest root of 5 and no mark, start is 0 and draws of 10 and 20 give -30. With a
    // lowest root of -40 and a mark of -55, start is -55 and a draw of 7 gives -62.
    double temporary = start - draw();
    if (present && lowest > 0) {
        temporary -= draw();
    }
    bool copied = db_.upsert(u"admin", {{QStringLiteral("kod"), mark}},
                             {{QStringLiteral("num"), qlonglong(temporary)}});
    if (copied && !quotedFields.isEmpty()) {
        const QString list = quotedFields.join(QLatin1Char(','));
        copied = db_.exec(QStringLiteral("INSERT INTO %1 (%2,%3) SELECT ?,%3 FROM %1 WHERE %2 = ? "
                                         "ORDER BY rowid")
                              .arg(quoted(name), quoted(rootField), list),
                          {temporary, parentId});
    }
    // A copy that was not made whole is none: held, its save would put nothing in the place
    // of the parent's rows.
    if (!copied || (hold.isActive() && !hold.commit())) {
        hold.rollback();
        return -1;
    }

    _id_root_old = parentId;
    _table_name = name;
    _pole_id_root = rootField;
    _pole_id = keyField;
    _table_pole_list = fields.join(QLatin1Char(','));
    _table_pole_count = int(fields.size());
    _id_root = temporary;
    return temporary;
}

bool ad_table_tmp::save(const XValue& parent) {
    if (!holdsCopy()) {
        return false;
    }
    const double target = isNumeric(parent) && parent.number() > 0 ? parent.number() : _id_root_old;
    const QString table = quoted(_table_name);
    const QString root = quoted(_pole_id_root);
    db::Transaction transaction(db_);
    bool ok = transaction.isActive();
    // The former rows go before the copies take their id; afterwards the delete would match the
    // copies too. For a copy of parent 12 under -30, a save without an argument deletes the rows
    // of 12 and turns -30 into 12, while a save to 15 replaces the rows of 15 and leaves those of
    // 12. Target 0 skips the delete.
    if (ok && target != 0) {
        ok = db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, root), {target});
    }
    ok = ok && db_.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, root),
                        {target, _id_root});
    // A save that did not go through keeps the copy, so the form can save or discard again.
    if (!ok || !transaction.commit()) {
        return false;
    }
    forget();
    return true;
}

bool ad_table_tmp::delete_() {
    if (!holdsCopy()) {
        return false;
    }
    db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                 .arg(quoted(_table_name), quoted(_pole_id_root)),
             {_id_root});
    forget();
    return true;
}

bool ad_table_tmp::set_table_name(const XValue& name) {
    if (!name.isText()) {
        return false;
    }
    // Runs before the name changes, because it deletes from the table that _table_name still
    // names.
    delete_();
    _table_name = name.text();
    _pole_id_root = kRoot;
    _pole_id = kKey;
    return true;
}

}  // namespace vorn::panels
