#include "treasury/attorney/unsaved_lines.h"

#include "platform/db/database.h"

#include <QFile>

namespace vorn::treasury {

namespace {

const QString kTable = QStringLiteral("doveren_naim3");

QString keyText(std::int64_t key) {
    return QString::number(key);
}

}  // namespace

bool UnsavedLinesHold::acquire(db::Database& db, std::int64_t key) {
    release();
    if (!lock_.acquire(db.folder(), kTable, keyText(key), db.busyTimeout())) {
        return false;
    }
    path_ = db::RowLock::pathOf(db.folder(), kTable, keyText(key));
    return true;
}

void UnsavedLinesHold::release() {
    if (!lock_.isHeld()) {
        return;
    }
    // Every editor draws a key of its own, so its file would otherwise stay for good. It goes
    // while the lock is still ours: whoever opens the name afterwards finds no lines to clear.
    QFile::remove(path_);
    lock_.release();
}

int clearAbandonedLines(db::Database& db) {
    auto keys = db.query(u"SELECT DISTINCT id_dov FROM doveren_naim3 WHERE id_dov < 0");
    if (!keys) {
        return 0;
    }
    int cleared = 0;
    for (const auto& r : *keys) {
        const std::int64_t key = r[0].integer();
        db::RowLock probe;
        // Not waiting: a held key belongs to an editor open now, here or elsewhere.
        if (!probe.acquire(db.folder(), kTable, keyText(key), 0)) {
            continue;
        }
        if (db.exec(u"DELETE FROM doveren_naim3 WHERE id_dov = ?", {key})) {
            ++cleared;
        }
        QFile::remove(db::RowLock::pathOf(db.folder(), kTable, keyText(key)));
    }
    return cleared;
}

}  // namespace vorn::treasury
