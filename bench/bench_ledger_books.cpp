// The cash-expense book ("6", view 1) of December over a year of postings (a million by
// default), beside the bare indexed aggregate of its sums: the cash paid out and come back on
// 201 11 in December and from the balance date to December, each side from its own index. The
// two run in turn over several rounds and must give the same figures.
//   build/bin/bench_ledger_books [--postings N] [--rounds R]

#include "bench_support.h"
#include "ledger/budget_book.h"
#include "ledger_bench_data.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>

using namespace vorn;

namespace {

constexpr int kOrg = bench::kLedgerOrg;
constexpr int kYear = bench::kLedgerYear;

// The period's and the opening's figure in kopecks.
using Figures = std::pair<std::int64_t, std::int64_t>;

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
    if (!bench::ledgerCashPostings(*db, postings)) {
        std::fprintf(stderr, "the postings were not written\n");
        return 1;
    }
    const QDate from(kYear, 12, 1);
    const QDate to(kYear, 12, 31);
    bench::DefaultParameters parameters;
    std::size_t rows = 0;
    auto book = [&]() -> Figures {
        ledger::BudgetBookComputation computation(*db, ui::installedOne(), parameters, kYear);
        ledger::BookChoice c;
        c.book = QStringLiteral("6");
        c.view = 1;
        c.from = from;
        c.to = to;
        c.organisations = {kOrg};
        c.kinds = {QStringLiteral("2")};
        const auto r = computation.run(c);
        Figures f{-1, -1};
        if (!r) {
            return f;
        }
        f = {0, 0};
        rows = r->rows.size();
        for (const ledger::BookRow& b : r->rows) {
            f.first += b.sumop.units();
            f.second += b.sumdo.units();
        }
        return f;
    };
    auto bare = [&]() -> Figures {
        const QString head = QStringLiteral("201 11");
        const QString past = QStringLiteral("201 12");
        const QDate start(kYear, 1, 1);
        const QDate end = to.addDays(1);
        auto moved = [&](const QDate& since, const QDate& before) {
            return bench::ledgerIndexedSum(*db, "schk", head, past, since, before) -
                   bench::ledgerIndexedSum(*db, "schd", head, past, since, before);
        };
        return {moved(from, end), moved(start, from)};
    };
    const auto runs = bench::alternate<Figures>(rounds, book, bare);
    std::printf("%lld postings; period %lld, opening %lld kopecks; %zu source rows\n", postings,
                (long long)runs.result.first, (long long)runs.result.second, rows);
    bench::print("the cash-expense book of December", "book", "bare aggregate", runs);
    return runs.agree ? 0 : 1;
}
