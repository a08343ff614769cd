// The global code replacement over a year of a million postings (one target article replaced
// by another, the bulk rewrite with its journal rows and months, in the guard of whole-database
// changes) beside one bare UPDATE of the same postings; and the merge of ten thousand inventory
// items (five thousand pairs of equal names) over a million material lines beside one UPDATE of
// dvimat that gives every line of a merged item its survivor's code.
//   build/bin/bench_corrections [--postings N] [--lines N] [--rounds R]

#include "admin/bulk_change.h"
#include "admin/corrections/form_changekods.h"
#include "admin/corrections/material_corrections.h"
#include "bench_support.h"
#include "ledger_bench_data.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

class YesUi : public ui::Ui {
public:
    int messageBox(const QString& text, int, const QString&) override {
        if (text.startsWith(QLatin1String("error"))) {
            std::fprintf(stderr, "  [box] %s\n", qPrintable(text.left(160)));
        }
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
    const long long lines = bench::option(argc, argv, "--lines", 1000000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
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

    // Each run replaces whichever of the two articles the postings hold now.
    QString ours = QStringLiteral("0210070590");
    QString theirs = ours;
    const auto other = [](const QString& code) {
        return code.endsWith(u'0') ? QStringLiteral("0210070591") : QStringLiteral("0210070590");
    };
    const auto holding = [&d](const QString& code) {
        auto v = d.scalar(u"SELECT count(*) FROM operab WHERE cstat = ?", {code});
        return v ? v->integer() : -1;
    };
    admin::corrections::form_changekods form(session);
    form.Init();
    form.date1 = QDate(bench::kLedgerYear, 1, 1);
    form.date2 = QDate(bench::kLedgerYear, 12, 31);
    form.budgetKinds = {"2"};
    const auto replace = bench::alternate<long long>(
        rounds,
        [&](bench::Stopwatch& watch) {
            form.clickCodeKind(admin::corrections::form_changekods::Cstat);
            form.txtKod1 = ours;
            form.txtKod2 = other(ours);
            if (!form.Command2()) {
                return -1LL;
            }
            watch.stop();
            ours = other(ours);
            theirs = ours;
            return (long long)holding(ours);
        },
        [&](bench::Stopwatch& watch) {
            db::Transaction t(d);
            d.exec(u"UPDATE operab SET cstat = ? WHERE counter IN (SELECT counter FROM documents "
                   u"WHERE c_org = ? AND datdok BETWEEN ? AND ?) AND vidb = '2' AND cstat = ?",
                   {other(theirs), bench::kLedgerOrg, form.date1, form.date2, theirs});
            t.commit();
            watch.stop();
            theirs = other(theirs);
            ours = theirs;
            return (long long)holding(theirs);
        });
    bench::print("Replacement of a target article over a year", "form_changekods::Command2",
                 "one UPDATE", replace);
    std::printf("  postings replaced: %lld\n", replace.result);

    // Ten thousand items, each odd one the first of a pair of equal names; the lines name them
    // in turn.
    constexpr int kItems = 10000;
    const bool made =
        d.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               u"INSERT INTO materspr (c_tab, kod, sch, imma, immat) SELECT i, '10501' || "
               u"printf('%07d', i), '105 01', 'Товар ' || ((i + 1) / 2), 'Полное ' || ((i + 1) / "
               u"2) FROM n",
               {kItems}) &&
        d.exec(u"CREATE TEMP TABLE items_copy AS SELECT * FROM materspr") &&
        d.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               u"INSERT INTO dvimat (c_tab, counter, id, kodmat) SELECT i, i / 3 + 1, 0, '10501' "
               u"|| printf('%07d', i % ? + 1) FROM n",
               {lines, kItems});
    if (!made) {
        std::fprintf(stderr, "the items could not be made\n");
        return 1;
    }
    // Back to the items and lines as made, outside the time measured.
    const auto restore = [&d] {
        db::Transaction t(d);
        d.exec(u"DELETE FROM materspr");
        d.exec(u"INSERT INTO materspr SELECT * FROM temp.items_copy");
        d.exec(u"UPDATE dvimat SET kodmat = '10501' || printf('%07d', c_tab % 10000 + 1)");
        t.commit();
    };
    const auto namedCodes = [&d] {
        auto v = d.scalar(u"SELECT count(DISTINCT kodmat) FROM dvimat");
        return v ? v->integer() : -1;
    };
    const auto merge = bench::alternate<long long>(
        rounds,
        [&](bench::Stopwatch& watch) {
            restore();
            watch.start();
            if (!admin::corrections::runMerge(session)) {
                return -1LL;
            }
            watch.stop();
            return (long long)namedCodes();
        },
        [&](bench::Stopwatch& watch) {
            restore();
            watch.start();
            db::Transaction t(d);
            d.exec(u"UPDATE dvimat SET kodmat = '10501' || printf('%07d', c_tab % 10000) WHERE "
                   u"c_tab % 10000 % 2 = 1");
            t.commit();
            watch.stop();
            return (long long)namedCodes();
        });
    bench::print("Merge of equal materials", "runMerge", "one UPDATE of dvimat", merge);
    std::printf("  codes named by the lines after it: %lld\n", merge.result);
    return replace.agree && merge.agree ? 0 : 1;
}
