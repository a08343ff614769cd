// The December statement of operations of an account over a year of postings (a million by
// default), beside the bare indexed aggregate of its opening: the stored balance and the
// postings of January to November on the account's two sides. The two sides run in turn over
// several rounds and must give the same opening.
//   build/bin/bench_ledger_statement [--postings N] [--rounds R]

#include "bench_support.h"
#include "ledger/statement_account.h"
#include "ledger_bench_data.h"
#include "platform/db/database.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = bench::kLedgerOrg;
constexpr int kYear = bench::kLedgerYear;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long long postings = bench::option(argc, argv, "--postings", 1'000'000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    auto db = bench::ledgerDatabase(dir.path());
    if (!db) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    if (!bench::ledgerAccountPostings(*db, postings)) {
        std::fprintf(stderr, "the postings were not written\n");
        return 1;
    }
    ledger::StatementChoice choice;
    choice.from = QDate(kYear, 12, 1);
    choice.to = QDate(kYear, 12, 31);
    choice.organisations = {kOrg};
    choice.kinds = {QStringLiteral("2")};
    const QDate balanceDate(kYear, 1, 1);
    std::size_t rows = 0;
    auto statement = [&]() -> std::int64_t {
        const auto s =
            ledger::accountStatement(*db, choice, QStringLiteral("201 11 510"), balanceDate);
        if (!s) {
            return -1;
        }
        rows = s->rows.size();
        return (s->ostnd - s->ostnk).units();
    };
    auto bare = [&]() -> std::int64_t {
        auto side = [&](const char* column) {
            const QString sql = QStringLiteral(
                                    "SELECT coalesce(vsum(o.sumop), 0) FROM operab o WHERE "
                                    "o.%1 = '201 11 510' AND o.vidb = '2' AND o.doc_c_org = ? AND "
                                    "o.doc_datdok >= ? AND o.doc_datdok < ?")
                                    .arg(QLatin1String(column));
            return db->scalar(sql, {kOrg, balanceDate, choice.from})->money().units();
        };
        const std::int64_t stored =
            db->scalar(
                  u"SELECT coalesce(vsum(sumd) - vsum(sumk), 0) FROM ostatb WHERE c_org = ? "
                  u"AND data = ? AND sch = '201 11 510' AND vidb = '2'",
                  {kOrg, balanceDate})
                ->money()
                .units();
        return stored + side("schd") - side("schk");
    };
    const auto runs = bench::alternate<std::int64_t>(rounds, statement, bare);
    std::printf("%lld postings; opening %lld kopecks; %zu rows in the statement\n", postings,
                (long long)runs.result, rows);
    bench::print("the December statement of 201 11 510", "statement", "bare opening", runs);
    return runs.agree ? 0 : 1;
}
