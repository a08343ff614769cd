// The administration's work on a large database: the backup of a data folder of a million
// postings (a snapshot of the container beside the folder's files, zipped) beside zipping the
// folder's files as they lie; the restore of that archive (checked whole, unpacked beside the
// folder, the container checked, the folder swapped) beside unzipping it into a folder; and the
// deletion of earlier years' operation logs over a million log rows beside one DELETE of the
// same rows.
//   build/bin/bench_admin [--postings N] [--logs N] [--rounds R]

#include "admin/log_cleanup.h"
#include "bench_support.h"
#include "platform/archive/archive.h"
#include "platform/db/database.h"
#include "shell/maintenance/data_archive.h"
#include "shell/maintenance/data_restore.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

bool seedPostings(db::Database& db, long long postings) {
    db::Transaction t(db);
    db::TableWriter documents(db, "documents", {"c_org", "datdok", "numdok"});
    db::TableWriter operations(db, "operab", {"counter", "sumop", "schd", "schk", "stat"});
    for (long long i = 0; i < postings; ++i) {
        if (i % 10 == 0 &&
            !documents.insert({1, QStringLiteral("2024-%1-01").arg(1 + i % 12, 2, 10, QChar('0')),
                               QString::number(i / 10)})) {
            return false;
        }
        if (!operations.insert({db.lastInsertId(), double(i % 100000) / 100.0, "201 11 510",
                                "401 10 172", "225"})) {
            return false;
        }
    }
    return t.commit();
}

// A log of `rows` copies: a head per document action, its header copy, stamp and operations,
// half of them of documents dated before 2024.
bool seedLogs(db::Database& db, long long rows) {
    db::Transaction t(db);
    if (!db.exec(u"DELETE FROM log_main_file") || !db.exec(u"DELETE FROM log_documents") ||
        !db.exec(u"DELETE FROM log_documents_dop") || !db.exec(u"DELETE FROM log_operab") ||
        !db.exec(u"DELETE FROM documents WHERE numdok LIKE 'log%'")) {
        return false;
    }
    db::TableWriter documents(db, "documents", {"c_org", "datdok", "numdok"});
    db::TableWriter heads(db, "log_main_file", {"c_org", "type_oper"});
    db::TableWriter copies(db, "log_documents", {"log_id", "counter"});
    db::TableWriter stamps(db, "log_documents_dop", {"log_id", "counter"});
    db::TableWriter operations(db, "log_operab", {"log_id", "counter", "sumop"});
    std::int64_t counter = 0;
    for (long long i = 0; i < rows / 4; ++i) {
        if (i % 5 == 0) {
            if (!documents.insert({1, i % 10 < 5 ? "2023-06-01" : "2024-06-01",
                                   QStringLiteral("log%1").arg(i)})) {
                return false;
            }
            counter = db.lastInsertId();
        }
        if (!heads.insert({1, "upd"})) {
            return false;
        }
        const std::int64_t head = db.lastInsertId();
        if (!copies.insert({head, counter}) || !stamps.insert({head, counter}) ||
            !operations.insert({head, counter, 1.0}) || !operations.insert({head, counter, 2.0})) {
            return false;
        }
    }
    return t.commit();
}

long long count(db::Database& db, const char* table) {
    auto v = db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    return v ? v->integer() : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const long long postings = bench::option(argc, argv, "--postings", 1000000);
    const long long logs = bench::option(argc, argv, "--logs", 1000000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    const QString data = dir.filePath("dat");
    auto db = db::Database::open(data);
    if (!db) {
        return 1;
    }
    db->setCatalog(&shell::schema::catalog());
    if (!shell::schema::catalog().createMissing(*db) || !seedPostings(*db, postings)) {
        return 1;
    }
    QDir().mkpath(dir.filePath("save"));
    std::printf("%lld postings, container %.1f MB\n", postings,
                QFileInfo(db->filePath()).size() / 1048576.0);

    // The backup: whole and of the same files on both sides.
    const QString ours = dir.filePath("save/ours.zip");
    const QString theirs = dir.filePath("save/theirs.zip");
    auto backups = bench::alternate<bool>(
        rounds, [&] { return shell::archiveDataFolder(*db, ours).ok(); },
        [&] {
            db::ExclusiveUse alone(*db);
            return bool(alone) && archive::addFolder(theirs, data).ok;
        });
    bench::print("backup of the data folder", "snapshot and zip", "zip of the files", backups);

    // The restore, with the container closed and the folder held, as the administration does it.
    db->close();
    long long round = 0;
    auto restores = bench::alternate<bool>(
        rounds,
        [&] {
            db::ExclusiveFolderUse hold(data);
            shell::DataFolderRestore restore(data, QStringLiteral("%1").arg(++round));
            const bool ok = hold && restore.keepSafety(dir.filePath("save/recovery.zip")) &&
                            restore.unpack(ours) && restore.swapIn();
            if (ok) {
                restore.finish();
            }
            return ok;
        },
        [&] {
            QDir(dir.filePath("plain")).removeRecursively();
            return archive::extract(theirs, dir.filePath("plain")).ok;
        });
    bench::print("restore of the data folder", "safety, check and swap", "unzip of the files",
                 restores);
    if (!db->reopen()) {
        return 1;
    }

    // The deletion of earlier years' logs: both sides leave the same rows.
    auto deletions = bench::alternate<long long>(
        rounds,
        [&](bench::Stopwatch& watch) {
            if (!seedLogs(*db, logs)) {
                return -1LL;
            }
            watch.start();
            if (!admin::deleteLogsBeforeYear(*db, 2024)) {
                return -1LL;
            }
            watch.stop();
            return count(*db, "log_main_file") + count(*db, "log_operab");
        },
        [&](bench::Stopwatch& watch) {
            if (!seedLogs(*db, logs)) {
                return -1LL;
            }
            watch.start();
            // The same rows in one statement per table, the documents' dates read once.
            db::Transaction t(*db);
            bool ok = db->exec(
                u"CREATE TEMP TABLE gone AS SELECT counter FROM documents WHERE "
                u"datdok < '2024-01-01'");
            for (const char* table : {"log_documents", "log_documents_dop", "log_operab"}) {
                ok = ok && db->exec(QStringLiteral("DELETE FROM %1 WHERE counter IN (SELECT "
                                                   "counter FROM temp.gone)")
                                        .arg(table));
            }
            ok = ok &&
                 db->exec(
                     u"DELETE FROM log_main_file WHERE log_id NOT IN (SELECT log_id "
                     u"FROM log_documents)") &&
                 db->exec(u"DROP TABLE temp.gone") && t.commit();
            watch.stop();
            return ok ? count(*db, "log_main_file") + count(*db, "log_operab") : -1LL;
        });
    bench::print("deletion of earlier years' logs", "deleteLogsBeforeYear", "one DELETE each",
                 deletions);
    return backups.agree && restores.agree && deletions.agree ? 0 : 1;
}
