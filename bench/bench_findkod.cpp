// The code search over a year of a million postings: the search of one debit account into its
// result (one bound statement through the documents' index, every column of the result, its
// order and stamps) beside the bare statement that counts the same postings by the same
// indexes (the documents of the period, their postings by document); and the
// save of a hundred thousand found postings given a new section (the change test, the bulk
// rewrite with its journal rows and months, the extra rows) beside one UPDATE of the same rows.
//   build/bin/bench_findkod [--postings N] [--rounds R]

#include "admin/codesearch/form_findkod.h"
#include "bench_support.h"
#include "ledger_bench_data.h"
#include "platform/password/password.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <tuple>

using namespace vorn;

namespace {

// Says yes to every question and notes every message.
class YesUi : public ui::Ui {
public:
    int messageBox(const QString& text, int, const QString&) override {
        std::fprintf(stderr, "  [box] %s\n", qPrintable(text.left(120)));
        return ui::kAnswerYes;
    }
    void waitWindow(const QString&) override {}
    QString getFile(const QString&, const QString&, const QString&) override { return {}; }
    QString putFile(const QString&, const QString&, const QString&) override { return {}; }
    QString getDir(const QString&, const QString&) override { return {}; }
    void printOnMainWindow(const QStringList&) override {}
    std::optional<ui::Rgb> getColor(const ui::Rgb&, const QString&) override {
        return std::nullopt;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long long postings = bench::option(argc, argv, "--postings", 1000000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    QTemporaryDir dir;
    auto db = bench::ledgerDatabase(dir.path());
    if (!db || !bench::ledgerAccountPostings(*db, postings)) {
        std::fprintf(stderr, "the postings could not be made\n");
        return 1;
    }
    YesUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = bench::kLedgerOrg;
    vars.m_year = bench::kLedgerYear;
    vars.m_kodlogin = 1;
    shell::Session session(std::move(db), vars, answers, QDate(bench::kLedgerYear, 3, 15));
    db::Database& d = session.database();
    admin::form_findkod form(session);
    if (!form.Init()) {
        return 1;
    }

    admin::FindCriteria year;
    year.kinds = {"2"};
    year.from = QDate(bench::kLedgerYear, 1, 1);
    year.to = QDate(bench::kLedgerYear, 12, 31);
    year.schD = "401 20 211";
    const char* bare =
        "SELECT count(*) FROM documents d JOIN operab o ON o.counter = d.counter WHERE d.c_org = "
        "? AND d.datdok >= ? AND d.datdok <= ? AND +o.vidb = '2' AND +o.schd = '401 20 211'";
    const db::Args bareArgs{bench::kLedgerOrg, year.from.toString(Qt::ISODate),
                            year.to.toString(Qt::ISODate)};
    if (bench::text(argc, argv, "--plan")) {
        for (const auto& [name, sql, args] :
             {std::tuple{"search", form.searchStatement(year).sql, form.searchStatement(year).args},
              std::tuple{"bare", QString::fromLatin1(bare), bareArgs}}) {
            auto plan = d.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, args);
            std::printf("%s:\n", name);
            for (const auto& r : plan->data) {
                std::printf("  %s\n", qPrintable(r.back().text()));
            }
        }
    }
    const auto search = bench::alternate<long long>(
        rounds,
        [&] {
            form.cmdFind(year);
            return (long long)form.rowCount();
        },
        [&] {
            auto v = d.scalar(QString::fromLatin1(bare), bareArgs);
            return v ? v->integer() : -1;
        });
    bench::print("Search of one debit account over a year", "form_findkod::cmdFind",
                 "bare indexed count", search);
    std::printf("  rows found: %lld\n", search.result);

    // About a hundred thousand rows of the million: the account over the first months.
    admin::FindCriteria months = year;
    months.to = QDate(bench::kLedgerYear, 1, 1).addDays(int(365 * 100000 / (postings / 4 + 1)));
    form.cmdFind(months);
    d.exec(u"INSERT INTO admin (kod, parameter) VALUES (?, ?)",
           {QString::fromLatin1(admin::form_findkod::kPasswordKey), password::hash("bench")});
    form.openPassword();
    form.enterPassword("bench");
    const QString cursor = form.cursor();
    // Each round gives every found posting a section it does not hold yet.
    int section = 800;
    auto sectionText = [&] { return QString::number(section).rightJustified(4, QLatin1Char('0')); };
    form.selectAll();
    form.enterCode = [&](const QString&) -> std::optional<QString> { return sectionText(); };
    const auto save = bench::alternate<long long>(
        rounds,
        [&](bench::Stopwatch& watch) {
            ++section;
            form.replaceColumn(QStringLiteral("razdel"));
            watch.start();  // the save alone
            return form.cmdSaveChanges() ? (long long)form.rowCount() : -1LL;
        },
        [&] {
            // Every found posting written once, as it stands, so that the result stays true.
            db::Transaction t(d);
            d.exec(QStringLiteral("UPDATE operab SET razdel = razdel WHERE id IN (SELECT id FROM "
                                  "%1)")
                       .arg(db::Database::quoteName(cursor)));
            const long long n = d.changes();
            t.commit();
            return n;
        });
    bench::print("Save of the found postings", "form_findkod::cmdSaveChanges", "one UPDATE", save);
    std::printf("  rows saved: %lld\n", save.result);
    return search.agree && save.agree ? 0 : 1;
}
