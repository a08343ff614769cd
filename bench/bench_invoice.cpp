// An invoice of 20,000 lines, among the lines of a few hundred other invoices: the invoice
// window opened on it (the lines into its cursor, the postings' total, the check), checked
// once more and saved (header and lines replaced in one transaction), beside the least that
// any such window must do: read the same rows into memory and write them back in one
// transaction through a prepared statement. The medians and their ratio are printed; the
// goal is within two times.
//   build/bin/bench_invoice                          20,000 lines, 5 rounds
//   build/bin/bench_invoice --lines 5000 --rounds 3

#include "bench_support.h"
#include "cashdocs/invoice/form_viddok_sfak.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 5;
constexpr int kYear = 2024;
constexpr int kOthers = 300;      // other invoices
constexpr int kOtherLines = 100;  // lines each

struct Outcome {
    long long lines = 0;
    long long kopecks = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::int64_t seed(db::Database& db, int lines) {
    db::Transaction t(db);
    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok", "numdok"});
    db::TableWriter ops(db, "operab", {"counter", "schd", "schk", "sumop"});
    db::TableWriter mat(db, "table_viddok_sfak_mat",
                        {"counter", "kod", "im", "edizm", "kolm", "cena", "nal", "c_usl", "summ"});
    auto document = [&](int number, int count) {
        docs.insert({kOrg, QDate(kYear, 3, 5), "31", QString::number(number)});
        const std::int64_t counter = db.lastInsertId();
        ops.insert({qlonglong(counter), "401 20 226", "302 26 730", 1.5 * count});
        for (int i = 0; i < count; ++i) {
            mat.insert({qlonglong(counter),
                        QStringLiteral("%1").arg(i % 999 + 1, 6, 10, QChar('0')),
                        QStringLiteral("Услуга по договору № %1, позиция %2").arg(number).arg(i),
                        "шт", 1.0 + i % 3, 0.5, i % 2 ? 20 : 0, 0, 1.5});
        }
        return counter;
    };
    for (int d = 0; d < kOthers / 2; ++d) {
        document(d + 1, kOtherLines);
    }
    const std::int64_t invoice = document(9999, lines);
    for (int d = kOthers / 2; d < kOthers; ++d) {
        document(d + 1, kOtherLines);
    }
    t.commit();
    return invoice;
}

Outcome stored(db::Database& db, std::int64_t counter) {
    const auto rows = db.query(
        u"SELECT count(*), vsum(summ) FROM table_viddok_sfak_mat WHERE counter = ?", {counter});
    return {(*rows)[0][0].integer(), (*rows)[0][1].money().units()};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int lines = int(bench::option(argc, argv, "--lines", 20'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    const std::int64_t invoice = seed(*db, lines);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 15));
    db::Database& data = session.database();

    const auto runs = bench::alternate<Outcome>(
        rounds,
        [&](bench::Stopwatch& watch) {
            cashdocs::form_viddok_sfak form(session);
            form.Init(invoice);
            form.check_equals();
            if (!form.cmdSave()) {
                std::exit(1);
            }
            watch.stop();
            return stored(data, invoice);
        },
        [&](bench::Stopwatch& watch) {
            const auto rows = data.query(
                u"SELECT kod, im, edizm, kolm, cena, nal, c_usl, summ FROM table_viddok_sfak_mat "
                "WHERE counter = ? ORDER BY rowid",
                {invoice});
            db::Transaction t(data);
            data.exec(u"DELETE FROM table_viddok_sfak_mat WHERE counter = ?", {invoice});
            db::TableWriter w(
                data, "table_viddok_sfak_mat",
                {"counter", "kod", "im", "edizm", "kolm", "cena", "nal", "c_usl", "summ"});
            for (const auto& r : rows->data) {
                w.insert({invoice, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]});
            }
            t.commit();
            watch.stop();
            return stored(data, invoice);
        });
    bench::print(QStringLiteral("An invoice of %1 lines opened, checked and saved")
                     .arg(lines)
                     .toUtf8()
                     .constData(),
                 "the invoice window", "read and one-transaction insert", runs);
    return runs.agree ? 0 : 1;
}
