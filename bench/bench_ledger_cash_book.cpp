// The cash book of a year of cash orders (20,000 by default), each a document with one posting
// on the till, beside the bare indexed statements of the same work: the till's postings of the
// year on each side with their documents, read and added to the stored balance. And the
// December analysis of 201 11 510 over a year of postings (a million by default) beside the
// bare indexed aggregates of its opening and its turnovers by correspondent. Each pair runs in
// turn over several rounds and must give the same closing balance.
//   build/bin/bench_ledger_cash_book [--orders N] [--postings N] [--rounds R]

#include "bench_support.h"
#include "ledger/account_analysis.h"
#include "ledger/cash_book.h"
#include "ledger_bench_data.h"
#include "platform/db/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = bench::kLedgerOrg;
constexpr int kYear = bench::kLedgerYear;

// Orders spread over the working days of the year: receipts from the bank account, and
// disbursements to settlements with staff; a receipt order for every two.
bool cashOrders(db::Database& db, long long orders) {
    return db.exec(
               u"INSERT INTO ostatb (c_org, data, vidb, sch, sumd, sumk) VALUES "
               u"(?, ?, '2', '201 34 510', 10000, 0)",
               {kOrg, QDate(kYear, 1, 1)}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO documents (counter, c_org, datdok, koddok, numdok, soder) "
               u"SELECT i + 1, ?, date(?, '+' || (i * 7919 % 250) || ' days'), "
               u"CASE i % 3 WHEN 2 THEN '02' ELSE '01' END, i, 'Операция по кассе' FROM n",
               {orders, kOrg, QDate(kYear, 1, 1)}) &&
           db.exec(
               u"INSERT INTO operab (counter, schd, schk, sumop, vidb) SELECT d.counter, "
               u"CASE d.koddok WHEN '01' THEN '201 34 510' ELSE '302 11 730' END, "
               u"CASE d.koddok WHEN '01' THEN '201 11 510' ELSE '201 34 510' END, "
               u"(d.counter * 37 % 100000) / 100.0, '2' FROM documents d") &&
           db.exec(
               u"INSERT INTO table_viddok_pko (counter, give) SELECT counter, 'Кассир' FROM "
               u"documents WHERE koddok = '01'") &&
           db.exec(
               u"INSERT INTO table_viddok_rko (counter, give) SELECT counter, 'Сотрудник' "
               u"FROM documents WHERE koddok = '02'");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long long orders = bench::option(argc, argv, "--orders", 20'000);
    const long long postings = bench::option(argc, argv, "--postings", 1'000'000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    const QDate balanceDate(kYear, 1, 1);
    bool agree = true;
    {
        QTemporaryDir dir;
        auto db = bench::ledgerDatabase(dir.path());
        if (!db || !cashOrders(*db, orders)) {
            std::fprintf(stderr, "the cash orders were not written\n");
            return 1;
        }
        ledger::CashBookChoice choice;
        choice.statement.from = QDate(kYear, 1, 1);
        choice.statement.to = QDate(kYear, 12, 31);
        choice.statement.organisations = {kOrg};
        choice.statement.kinds = {QStringLiteral("2")};
        choice.balanceDate = balanceDate;
        choice.settings.partyText = true;
        std::size_t sheets = 0;
        auto book = [&]() -> std::int64_t {
            const auto b = ledger::cashBook(*db, choice);
            if (!b) {
                return -1;
            }
            sheets = b->sheets.size();
            return b->closing.units();
        };
        auto bare = [&]() -> std::int64_t {
            std::int64_t sum =
                db->scalar(
                      u"SELECT coalesce(vsum(sumd) - vsum(sumk), 0) FROM ostatb WHERE "
                      u"c_org = ? AND data = ? AND sch = '201 34 510' AND vidb = '2'",
                      {kOrg, balanceDate})
                    ->money()
                    .units();
            for (const auto& [column, party, sign] :
                 {std::tuple{"schd", "table_viddok_pko", 1}, {"schk", "table_viddok_rko", -1}}) {
                const auto rows = db->query(
                    QStringLiteral(
                        "SELECT o.sumop, o.doc_datdok, d.numdok, d.soder, (SELECT p.give FROM %2 p "
                        "WHERE p.counter = o.counter LIMIT 1) FROM operab o CROSS JOIN documents d "
                        "WHERE d.counter = o.counter AND o.%1 = '201 34 510' AND o.vidb = '2' AND "
                        "o.doc_c_org = ? AND o.doc_datdok >= ? AND o.doc_datdok <= ?")
                        .arg(QLatin1String(column), QLatin1String(party)),
                    {kOrg, choice.statement.from, choice.statement.to});
                if (!rows) {
                    return -1;
                }
                for (const db::Row& r : *rows) {
                    sum += sign * r[0].money().units();
                }
            }
            return sum;
        };
        const auto runs = bench::alternate<std::int64_t>(rounds, book, bare);
        std::printf("%lld cash orders; closing %lld kopecks; %zu sheets\n", orders,
                    (long long)runs.result, sheets);
        bench::print("the cash book of a year", "cash book", "bare statements", runs);
        agree = agree && runs.agree;
    }
    {
        QTemporaryDir dir;
        auto db = bench::ledgerDatabase(dir.path());
        if (!db || !bench::ledgerAccountPostings(*db, postings)) {
            std::fprintf(stderr, "the postings were not written\n");
            return 1;
        }
        ledger::StatementChoice choice;
        choice.from = QDate(kYear, 12, 1);
        choice.to = QDate(kYear, 12, 31);
        choice.organisations = {kOrg};
        choice.kinds = {QStringLiteral("2")};
        auto analysis = [&]() -> std::int64_t {
            const auto a = ledger::accountAnalysis(*db, choice, QStringLiteral("201 11 510"),
                                                   balanceDate, kYear);
            return a ? (a->closingDebit - a->closingCredit).units() : -1;
        };
        auto bare = [&]() -> std::int64_t {
            std::int64_t sum =
                db->scalar(
                      u"SELECT coalesce(vsum(sumd) - vsum(sumk), 0) FROM ostatb WHERE "
                      u"c_org = ? AND data = ? AND sch = '201 11 510' AND vidb = '2'",
                      {kOrg, balanceDate})
                    ->money()
                    .units();
            for (const auto& [column, other, sign] :
                 {std::tuple{"schd", "schk", 1}, {"schk", "schd", -1}}) {
                const QString where = QStringLiteral(
                                          "o.%1 = '201 11 510' AND o.vidb = '2' AND "
                                          "o.doc_c_org = ? AND o.doc_datdok >= ? AND "
                                          "o.doc_datdok < ?")
                                          .arg(QLatin1String(column));
                sum += sign * db->scalar(QStringLiteral("SELECT coalesce(vsum(o.sumop), 0) FROM "
                                                        "operab o WHERE ") +
                                             where,
                                         {kOrg, balanceDate, choice.from})
                                  ->money()
                                  .units();
                const auto rows = db->query(
                    QStringLiteral("SELECT o.%1, vsum(o.sumop) FROM operab o WHERE ")
                            .arg(QLatin1String(other)) +
                        where + QStringLiteral(" GROUP BY o.%1").arg(QLatin1String(other)),
                    {kOrg, choice.from, choice.to.addDays(1)});
                if (!rows) {
                    return -1;
                }
                for (const db::Row& r : *rows) {
                    sum += sign * r[1].money().units();
                }
            }
            return sum;
        };
        const auto runs = bench::alternate<std::int64_t>(rounds, analysis, bare);
        std::printf("%lld postings; closing %lld kopecks\n", postings, (long long)runs.result);
        bench::print("the December analysis of 201 11 510", "analysis", "bare aggregates", runs);
        agree = agree && runs.agree;
    }
    return agree ? 0 : 1;
}
