// A journal of operations with its balances over a year of postings (a million by default),
// beside the bare indexed aggregate of the same figures: the balance of the journal's account
// at the period's start and at its end. The two sides run in turn over several rounds and must
// give the same figures.
//   build/bin/bench_ledger_journal [--postings N] [--rounds R]

#include "bench_support.h"
#include "ledger/journal.h"
#include "ledger_bench_data.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/schema/schema.h"
#include "shell/services/parameter_stores.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>

using namespace vorn;

namespace {

constexpr int kOrg = bench::kLedgerOrg;
constexpr int kYear = bench::kLedgerYear;

// Opening and closing of 201 11 510 in kopecks.
using Figures = std::pair<std::int64_t, std::int64_t>;

bool fill(db::Database& db, long long postings) {
    // Three postings a document, a date spread over the year, four pairs of which two belong
    // to the journal.
    const bool ok =
        db.exec(u"INSERT INTO schetab (fl_year, sch, zur) VALUES (?, '201 11 510', '2/1')",
                {kYear}) &&
        db.exec(
            u"INSERT INTO korschb (fl_year, schd, schk, zur, listzur) VALUES "
            u"(?, '201 11 510', '401 10 172', '2/1', '2/1'), "
            u"(?, '302 11 830', '201 11 510', '2/1', '2/1, 6'), "
            u"(?, '401 20 211', '302 11 730', '6', '6'), "
            u"(?, '105 36 340', '302 34 730', '7', '7')",
            {kYear, kYear, kYear, kYear}) &&
        bench::ledgerAccountPostings(db, postings);
    return ok;
}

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
    if (!fill(*db, postings)) {
        std::fprintf(stderr, "the postings were not written\n");
        return 1;
    }
    const QDate from(kYear, 12, 1);
    const QDate to(kYear, 12, 31);
    bench::DefaultParameters parameters;
    auto journal = [&]() -> Figures {
        ledger::JournalComputation computation(*db, ui::installedOne(), parameters, kOrg, kYear);
        ledger::JournalChoice c;
        c.zur = QStringLiteral("2/1");
        c.from = from;
        c.to = to;
        c.organisations = {kOrg};
        c.kinds = {QStringLiteral("2")};
        const auto rows = computation.run(c);
        Figures f{};
        for (const ledger::JournalRow& r : rows.value_or(std::vector<ledger::JournalRow>{})) {
            if (r.gr == 2 && r.schd == QStringLiteral("201 11 510")) {
                f.first += (r.ostnd - r.ostnk).units();
                f.second += (r.ostkd - r.ostkk).units();
            }
        }
        return f;
    };
    auto bare = [&]() -> Figures {
        auto side = [&](const char* column, const QDate& a, const QDate& b) {
            const QString sql = QStringLiteral(
                                    "SELECT coalesce(vsum(o.sumop), 0) FROM operab o WHERE "
                                    "o.%1 = '201 11 510' AND o.vidb = '2' AND o.doc_c_org = ? AND "
                                    "o.doc_datdok >= ? AND o.doc_datdok < ?")
                                    .arg(QLatin1String(column));
            return db->scalar(sql, {kOrg, a, b})->money().units();
        };
        const std::int64_t stored =
            db->scalar(
                  u"SELECT coalesce(vsum(sumd) - vsum(sumk), 0) FROM ostatb WHERE c_org = ? "
                  u"AND data = ? AND sch = '201 11 510'",
                  {kOrg, QDate(kYear, 1, 1)})
                ->money()
                .units();
        const QDate start(kYear, 1, 1);
        const QDate end = to.addDays(1);
        const std::int64_t opening = stored + side("schd", start, from) - side("schk", start, from);
        return {opening, opening + side("schd", from, end) - side("schk", from, end)};
    };
    const auto runs = bench::alternate<Figures>(rounds, journal, bare);
    std::printf("%lld postings; opening %lld, closing %lld kopecks\n", postings,
                (long long)runs.result.first, (long long)runs.result.second);
    bench::print("the journal 2/1 of December with its balances", "journal", "bare aggregate",
                 runs);
    return runs.agree ? 0 : 1;
}
