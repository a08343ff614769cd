// The copy of a register of expense schedules, with its schedules moved in time and their
// lines, beside the INSERT ... SELECT statements that copy the same rows without reading
// them, in one transaction as well. The register's copy reads each schedule to move its dates
// and keep its columns from the catalog; the goal is to stay within 1.5 times the statements.
//   build/bin/bench_schedule_copy [--rounds R] [--schedules S] [--lines L]

#include "bench_support.h"
#include "platform/db/database.h"
#include "shell/schema/schema.h"
#include "treasury/schedules/schedule_records.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr qint64 kShift = 10;

// The copy's rows as text, without keys, to compare the two sides.
QStringList copied(db::Database& db, std::int64_t source) {
    QStringList out;
    auto rows = db.query(
        u"SELECT d.NOM_RR, d.DATE_FORM_RR, d.DATE_UTV, d.DATE_PP, d.ID_PP, d.NOM_PP, "
        u"count(t.ID), vsum(t.SUM_1Y) FROM AP_Docum d LEFT JOIN AP_Docum_Table t "
        u"ON t.ID_Docum = d.ID WHERE d.ID_Reestr <> ? GROUP BY d.ID ORDER BY d.ID",
        {source});
    if (rows) {
        for (const auto& r : *rows) {
            QStringList cells;
            for (int i = 0; i < 8; ++i) {
                cells << r[i].text();
            }
            out << cells.join(u'|');
        }
    }
    return out;
}

void removeCopies(db::Database& db, std::int64_t source) {
    db::Transaction tx(db);
    db.exec(
        u"DELETE FROM AP_Docum_Table WHERE ID_Docum IN (SELECT ID FROM AP_Docum WHERE "
        u"ID_Reestr <> ?)",
        {source});
    db.exec(u"DELETE FROM AP_Docum WHERE ID_Reestr <> ?", {source});
    db.exec(u"DELETE FROM AP_Reestr WHERE ID <> ?", {source});
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = int(bench::option(argc, argv, "--rounds", 7));
    const int schedules = int(bench::option(argc, argv, "--schedules", 200));
    const int lines = int(bench::option(argc, argv, "--lines", 50));
    QTemporaryDir dir;
    auto db = db::Database::open(dir.path());
    if (!db) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    db->setCatalog(&shell::schema::catalog());
    if (!shell::schema::catalog().createMissing(*db)) {
        std::fprintf(stderr, "no tables\n");
        return 1;
    }
    treasury::RegisterHeader header;
    header.NOM_R_RR = QStringLiteral("12");
    header.DATE_R_RR = QDate(2024, 3, 10);
    header.NAME_BUD = QStringLiteral("Бюджет города");
    std::int64_t source = 0;
    {
        db::Transaction tx(*db);
        source = *treasury::writeRegister(*db, -1, header, kOrg);
        for (int s = 0; s < schedules; ++s) {
            db->insert(u"AP_Docum", {{"ID_Reestr", source},
                                     {"NOM_RR", QString::number(s + 1)},
                                     {"DATE_FORM_RR", QDate(2024, 3, 10)},
                                     {"DATE_UTV", QDate(2024, 3, 11)},
                                     {"DATE_UTV_BA", QDate(2024, 3, 11)},
                                     {"TYPE_KBK", "10"},
                                     {"Enable_BA", true},
                                     {"Enable_POF", true},
                                     {"SUM_BA_1Y", 1000.5},
                                     {"ID_PP", 7},
                                     {"NOM_PP", "17"},
                                     {"DATE_PP", QDate(2024, 3, 9)}});
            const std::int64_t doc = db->lastInsertId();
            for (int l = 0; l < lines; ++l) {
                db->insert(u"AP_Docum_Table", {{"ID_Docum", doc},
                                               {"Tip", 1 + l % 3},
                                               {"Year", 2024},
                                               {"Enable", true},
                                               {"KBK", "90107010000000000111226"},
                                               {"ADD_KLASS", "22-001"},
                                               {"SUM_1Y", 10.01 + l},
                                               {"SUM_2Y", 5.0},
                                               {"NOTE", "Оплата услуг"},
                                               {"Pod_Kod", "0701000001"}});
            }
        }
        tx.commit();
    }
    const treasury::RegisterHeader moved = treasury::shiftedHeader(header, kShift);

    const auto ours = [&](bench::Stopwatch& watch) {
        treasury::copyRegister(*db, source, moved, kOrg, kShift);
        watch.stop();
        QStringList rows = copied(*db, source);
        removeCopies(*db, source);
        return rows;
    };
    // The same rows by statements that never bring a row out of the engine.
    const auto theirs = [&](bench::Stopwatch& watch) {
        {
            db::Transaction tx(*db);
            const QString days = QStringLiteral("+%1 days").arg(kShift);
            db->exec(
                u"INSERT INTO AP_Reestr (ID_Org, NOM_R_RR, DATE_R_RR, NAME_BUD) SELECT ?, "
                u"NOM_R_RR, date(DATE_R_RR, ?), NAME_BUD FROM AP_Reestr WHERE ID = ?",
                {kOrg, days, source});
            const std::int64_t copy = db->lastInsertId();
            auto ids = db->queryIntegers(u"SELECT ID FROM AP_Docum WHERE ID_Reestr = ? ORDER BY ID",
                                         {source});
            for (std::int64_t id : *ids) {
                db->exec(
                    u"INSERT INTO AP_Docum (ID_Reestr, NOM_RR, DATE_FORM_RR, DATE_UTV, VID_RR, "
                    u"ID_UBP, LS_UBP, RASP_SCH, NOTE_CODE, NOTE_RR, TYPE_KBK, Enable_BA, "
                    u"Enable_LBO, Enable_POF, DATE_UTV_BA, DATE_UTV_LBO, DATE_UTV_POF, SUM_BA_1Y, "
                    u"SUM_BA_2Y, SUM_BA_3Y, SUM_LBO_1Y, SUM_LBO_2Y, SUM_LBO_3Y, SUM_POF_1Y, "
                    u"SUM_POF_2Y, SUM_POF_3Y, ID_PP, NOM_PP, DATE_PP) SELECT ?1, NOM_RR, "
                    u"CASE WHEN DATE_FORM_RR = '' THEN '' ELSE date(DATE_FORM_RR, ?2) END, "
                    u"CASE WHEN DATE_UTV = '' THEN '' ELSE date(DATE_UTV, ?2) END, VID_RR, "
                    u"ID_UBP, LS_UBP, RASP_SCH, NOTE_CODE, NOTE_RR, TYPE_KBK, Enable_BA, "
                    u"Enable_LBO, Enable_POF, "
                    u"CASE WHEN DATE_UTV_BA = '' THEN '' ELSE date(DATE_UTV_BA, ?2) END, "
                    u"CASE WHEN DATE_UTV_LBO = '' THEN '' ELSE date(DATE_UTV_LBO, ?2) END, "
                    u"CASE WHEN DATE_UTV_POF = '' THEN '' ELSE date(DATE_UTV_POF, ?2) END, "
                    u"SUM_BA_1Y, SUM_BA_2Y, SUM_BA_3Y, SUM_LBO_1Y, SUM_LBO_2Y, SUM_LBO_3Y, "
                    u"SUM_POF_1Y, SUM_POF_2Y, SUM_POF_3Y, -1, NOM_PP, "
                    u"CASE WHEN DATE_PP = '' THEN '' ELSE date(DATE_PP, ?2) END "
                    u"FROM AP_Docum WHERE ID = ?3",
                    {copy, days, id});
                db->exec(
                    u"INSERT INTO AP_Docum_Table (ID_Docum, Tip, Year, Enable, KBK, ADD_KLASS, "
                    u"SUM_1Y, SUM_2Y, SUM_3Y, NOTE, Pod_Kod) SELECT ?, Tip, Year, Enable, KBK, "
                    u"ADD_KLASS, SUM_1Y, SUM_2Y, SUM_3Y, NOTE, Pod_Kod FROM AP_Docum_Table "
                    u"WHERE ID_Docum = ? ORDER BY ID",
                    {db->lastInsertId(), id});
            }
            tx.commit();
        }
        watch.stop();
        QStringList rows = copied(*db, source);
        removeCopies(*db, source);
        return rows;
    };
    const auto r = bench::alternate<QStringList>(rounds, ours, theirs);
    std::printf("%d schedules of %d lines\n", schedules, lines);
    bench::print("copy of a register", "copyRegister", "INSERT ... SELECT", r);
    std::printf("  %lld schedules copied\n", static_cast<long long>(r.result.size()));
    return r.agree && r.result.size() == std::size_t(schedules) ? 0 : 1;
}
