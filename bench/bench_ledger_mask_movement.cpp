// The December movement on 201 11 000 on both sides, by sections, over a year of postings (a
// million by default), beside the bare indexed aggregate of its closing figure: the stored
// balance and the postings of the year on the group's two sides. The two run in turn over
// several rounds and must give the same closing difference.
//   build/bin/bench_ledger_mask_movement [--postings N] [--rounds R]

#include "bench_support.h"
#include "ledger/mask_movement.h"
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
    ledger::MovementChoice choice;
    choice.debitMask = choice.creditMask = QStringLiteral("201 11 000");
    choice.from = QDate(kYear, 12, 1);
    choice.to = QDate(kYear, 12, 31);
    choice.balanceDate = QDate(kYear, 1, 1);
    choice.organisation = [](const QString& column) {
        return db::SqlCondition{column + QStringLiteral(" = ?"), {kOrg}};
    };
    choice.kinds = {QStringLiteral("2")};
    choice.scheme = ledger::MovementScheme::BySections;
    std::size_t rows = 0;
    auto statement = [&]() -> std::int64_t {
        const auto s = ledger::maskMovement(*db, choice);
        if (!s || s->rows.empty()) {
            return -1;
        }
        rows = s->rows.size();
        return s->rows.back().razn.units();
    };
    auto bare = [&]() -> std::int64_t {
        auto side = [&](const char* column) {
            return bench::ledgerIndexedSum(*db, column, QStringLiteral("201 11"),
                                           QStringLiteral("201 12"), choice.balanceDate,
                                           choice.to.addDays(1));
        };
        const std::int64_t stored =
            db->scalar(
                  u"SELECT coalesce(vsum(sumd) - vsum(sumk), 0) FROM ostatb WHERE c_org = ? "
                  u"AND data = ? AND sch >= '201 11' AND sch < '201 12' AND vidb = '2'",
                  {kOrg, choice.balanceDate})
                ->money()
                .units();
        return stored + side("schd") - side("schk");
    };
    const auto runs = bench::alternate<std::int64_t>(rounds, statement, bare);
    std::printf("%lld postings; closing difference %lld kopecks; %zu rows in the statement\n",
                postings, (long long)runs.result, rows);
    bench::print("the December movement on 201 11 000", "statement", "bare aggregate", runs);
    return runs.agree ? 0 : 1;
}
