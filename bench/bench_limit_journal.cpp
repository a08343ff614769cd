// The journal of budget obligations over a year of 10^6 postings by default (about a third
// record accepted obligations: advances, payables, taxes and, when marked, payments of previous
// years' payables; every other document has a contract), recomputed into its cursor as the
// window does, beside the bare select of the same postings through the same account indexes
// into a cursor, unordered and without the contracts: once with the number, kind, date and
// content of each posting's document, which every row of the journal shows and no index of the
// postings holds, and once with the postings' own fields alone. The sides run in turn over
// several rounds and must give the same rows and total. The goal is to stay within 1.5 times
// the first select; the second ratio shows what reading the documents costs.
//   build/bin/bench_limit_journal [--postings N] [--rounds R]

#include "bench_support.h"
#include "ledger_bench_data.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "treasury/contracts/limit_journal.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>

using namespace vorn;

namespace {

constexpr int kContracts = 1000;

bool postings(db::Database& db, long long count) {
    return bench::ledgerDocuments(db, count) &&
           db.exec(u"INSERT INTO table_enumerate2 (gr, kod, im) VALUES ('001', 'Договор', '')") &&
           db.exec(u"INSERT INTO spanalb (kod, im, c_org) VALUES ('03', 'Контрагенты', ?)",
                   {bench::kLedgerOrg}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               u"INSERT INTO analb (c_tab, c_an, kodan, im) "
               u"SELECT i, 1, i, 'Поставщик ' || i FROM n",
               {kContracts}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               u"INSERT INTO table_dogovors (c_tab, c_org, c_analb, ob_vid, ob_num, ob_date, "
               u"ob_soder) SELECT i, ?, i, (SELECT id FROM table_enumerate2 LIMIT 1), i, "
               u"'2023-01-09', 'Поставка ' || i FROM n",
               {kContracts, bench::kLedgerOrg}) &&
           db.exec(u"UPDATE documents SET c_dogovor = counter % ? + 1 WHERE counter % 2 = 0",
                   {kContracts}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO operab (counter, schd, schk, sumop, vidb, back_old_y, statadm, "
               u"razdel, cstat, vrash, stat) SELECT i / 3 + 1, "
               u"CASE i % 10 WHEN 0 THEN '208 31 560' WHEN 1 THEN '401 20 226' "
               u"WHEN 2 THEN '401 20 211' WHEN 3 THEN '302 26 730' WHEN 4 THEN '201 11 510' "
               u"WHEN 5 THEN '201 11 510' WHEN 6 THEN '201 11 510' ELSE '109 60 226' END, "
               u"CASE i % 10 WHEN 0 THEN '201 11 510' WHEN 1 THEN '302 26 730' "
               u"WHEN 2 THEN '303 01 730' WHEN 3 THEN '304 05 226' WHEN 4 THEN '401 10 172' "
               u"WHEN 5 THEN '401 10 172' WHEN 6 THEN '401 10 172' ELSE '201 11 510' END, "
               u"(i * 37 % 100000) / 100.0, '2', i % 20 = 3, '075', '0702', '0210070590', "
               u"'244', '226' FROM n",
               {count});
}

// The rows of a cursor and their total, to compare the two sides.
std::pair<long long, long long> tally(db::Database& db, const QString& cursor) {
    const auto rows = db.query(QStringLiteral("SELECT count(*), coalesce(vsum(sumop), 0) FROM ") +
                               db::Database::quoteName(cursor));
    if (!rows || rows->empty()) {
        return {-1, -1};
    }
    return {rows->data[0][0].integer(), rows->data[0][1].money().units()};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const long long count = bench::option(argc, argv, "--postings", 1'000'000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = bench::ledgerDatabase(dir.path());
    if (!db || !postings(*db, count)) {
        std::fprintf(stderr, "the postings were not written\n");
        return 1;
    }
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = bench::kLedgerOrg;
    vars.m_year = bench::kLedgerYear;
    shell::Session session(std::move(db), vars, answers, QDate(bench::kLedgerYear, 12, 31));
    db::Database& d = session.database();
    treasury::form_limiti journal(session);
    journal.date1 = QDate(bench::kLedgerYear, 1, 1);
    journal.date2 = QDate(bench::kLedgerYear, 12, 31);
    journal.kinds = {QStringLiteral("2")};

    // The same alternatives of accounts, each a range of its account's index.
    const QString postingsOnly = QStringLiteral(
        "SELECT o.id, o.counter, o.sumop, o.vidb, o.schd, o.schk, o.stat, o.razdel, o.cstat, "
        "o.vrash, o.statadm FROM operab o WHERE ((o.schd >= '208' AND o.schd < '209') "
        "OR (o.schk >= '302' AND o.schk < '303') "
        "OR (o.schd >= '401 20' AND o.schd < '401 21' AND o.schk >= '303' AND o.schk < '304') "
        "OR (o.schk >= '304 05' AND o.schk < '304 06' AND o.schd >= '302' AND o.schd < '304' "
        "AND o.back_old_y <> 0)) AND o.doc_c_org = ? AND o.doc_datdok >= ? "
        "AND o.doc_datdok <= ? AND o.vidb IN (?)");
    QString withDocuments = postingsOnly;
    withDocuments.replace(QStringLiteral(" FROM operab o WHERE"),
                          QStringLiteral(", d.datdok, d.numdok, d.koddok, d.soder, d.c_dogovor "
                                         "FROM operab o CROSS JOIN documents d "
                                         "ON d.counter = o.counter WHERE"));
    const db::Args args = {bench::kLedgerOrg, journal.date1, journal.date2, "2"};
    const QString bareCursor = QStringLiteral("bench_bare_postings");
    using Tally = std::pair<long long, long long>;
    auto ours = [&](bench::Stopwatch& watch) -> Tally {
        if (!journal.recompute()) {
            return {-1, -1};
        }
        watch.stop();
        return tally(d, journal.cursor());
    };
    auto bare = [&](const QString& sql) {
        return [&d, &bareCursor, &args, sql](bench::Stopwatch& watch) -> Tally {
            if (!d.createCursor(bareCursor, sql, args)) {
                return {-1, -1};
            }
            watch.stop();
            return tally(d, bareCursor);
        };
    };
    const auto runs = bench::alternate<Tally>(rounds, ours, bare(withDocuments));
    bench::print("the journal of budget obligations of a year", "the journal",
                 "bare indexed select with documents", runs);
    std::printf("  rows: %lld of %lld postings\n", runs.result.first, count);
    std::printf("  goal: within 1.5x, %s\n", runs.ratio() <= 1.5 ? "met" : "NOT met");
    const auto own = bench::alternate<Tally>(rounds, ours, bare(postingsOnly));
    bench::print("the same journal beside the postings' own fields", "the journal",
                 "bare indexed select of postings", own);
    const bool agree = runs.agree && own.agree && own.result == runs.result;
    return agree && runs.result.first > 0 ? 0 : 1;
}
