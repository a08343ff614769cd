// The choice of a notice line's source document over a busy month: 20,000 operations of
// payment orders in March (5,000 orders of four operations) among as many of other months and
// kinds, the payment-order list of the window (its statement, with the codes joined, into a
// cursor as the grid panel reads it) beside the bare select of the same fields of those
// operations through the same indexes, unordered and unjoined. The goal is to stay within 1.5
// times the bare select.
//   build/bin/bench_notice_sources [--rounds R] [--orders N]

#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "treasury/notices/form_uv_findlist.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 3;

void seed(db::Database& db, int orders) {
    db::Transaction t(db);
    for (int i = 0; i < orders * 2; ++i) {
        // Every other order is of another month or kind, which the list must pass over.
        const bool listed = i % 2 == 0;
        const QDate date = listed ? QDate(2024, 3, 1 + i % 31)
                                  : (i % 4 == 1 ? QDate(2024, 2, 1 + i % 28) : QDate(2024, 3, 9));
        db.insert(u"documents", {{"c_org", kOrg},
                                 {"koddok", listed || i % 4 == 1 ? "21" : "24"},
                                 {"numdok", QString::number(i + 1)},
                                 {"datdok", date},
                                 {"soder", "Оплата по договору"}});
        const std::int64_t counter = db.lastInsertId();
        for (int k = 0; k < 4; ++k) {
            db.insert(u"operab", {{"counter", counter},
                                  {"sumop", 100.0 + k},
                                  {"statadm", "075"},
                                  {"razdel", k == 0 ? "" : "0701"},
                                  {"cstat", "1234567890"},
                                  {"vrash", "244"},
                                  {"stat", "225"}});
        }
    }
    t.commit();
}

long long intoCursor(db::Database& db, const panels::BoundSql& sql) {
    static int n = 0;
    const QString name = QStringLiteral("bench_sources_%1").arg(++n);
    if (!db.createCursor(name, QStringLiteral("SELECT ") + sql.sql, sql.args)) {
        return -1;
    }
    const long long rows =
        db.scalar(QStringLiteral("SELECT count(*) FROM ") + db::Database::quoteName(name))
            ->integer();
    db.dropCursor(name);
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    const int orders = int(bench::option(argc, argv, "--orders", 5'000));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    seed(*db, orders);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = 2024;
    shell::Session session(std::move(db), vars, answers, QDate(2024, 3, 15));
    treasury::FindListMemory memory;
    treasury::form_uv_findlist::Arguments args;
    args.select = true;
    treasury::form_uv_findlist window(session, memory, args);
    const panels::BoundSql list = window.listSql(1);
    const panels::BoundSql bare{
        QStringLiteral("d.datdok, d.numdok, o.statadm, o.razdel, o.cstat, o.vrash, o.stat, "
                       "o.sumop, d.soder, o.id AS ID, d.counter FROM documents d "
                       "CROSS JOIN operab o "
                       "WHERE d.c_org = ? AND d.datdok >= ? AND d.datdok <= ? AND d.koddok = ? "
                       "AND o.counter = d.counter"),
        {kOrg, QDate(2024, 3, 1), QDate(2024, 3, 31), "21"}};
    db::Database& d = session.database();
    const auto runs = bench::alternate<long long>(
        rounds, [&] { return intoCursor(d, list); }, [&] { return intoCursor(d, bare); });
    bench::print("the payment orders of a month, 20,000 operations among 40,000",
                 "the window's list", "bare indexed select", runs);
    std::printf("  rows: %lld\n", runs.result);
    std::printf("  goal: within 1.5x, %s\n", runs.ratio() <= 1.5 ? "met" : "NOT met");
    return runs.agree && runs.result == orders * 4LL ? 0 : 1;
}
