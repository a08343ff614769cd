// The statement of cash issued to accountable persons for a document of 5,000 operations
// crediting the cash account, beside the template engine writing a prepared table of the same
// 34 columns cell by cell into the same template: what the statement costs over the engine.
//   build/bin/bench_cash_statement [--operations N] [--rounds R] [--parts]
// --parts first prints what one computation and one export of the statement take.

#include "bench_support.h"
#include "cashdocs/cash/cash_print.h"
#include "platform/db/sql_condition.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 5;
constexpr int kYear = 2024;
constexpr std::int64_t kDocument = 1;
// One name serves three places: the source folder, the copy in the temporary program folder and
// the name handed to the engine, so the two sides fill the same template.
const QString kTemplate = QStringLiteral("Ведомость на выдачу денег из кассы (Ф-0504501).xlsx");

// The statements are chained with &&, so the first refused one ends the seeding and gives false.
// The recursive query writes its first row before testing the limit, so even 0 operations leave
// one posting.
bool seed(db::Database& db, long long operations) {
    // The rows lean on each other: kodad and kodan are both printed with '%04d', so posting i
    // belongs to person i % 500, and 5,000 operations give ten to each person. Posting 100 gets
    // 3700 / 100.0 + 1 = 38.00, and the sums stay between 1.00 and 1000.99.
    return db.exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (?, 'Учреждение')", {kOrg}) &&
           db.exec(u"INSERT INTO spanalb (c_tab, kod, c_org) VALUES (1, '03', ?)", {kOrg}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 500) "
               u"INSERT INTO analb (c_an, kodan, im) SELECT 1, printf('%04d', i), "
               u"'Подотчетное лицо ' || i FROM n") &&
           db.exec(
               u"INSERT INTO sprpodrb (c_org, fl_year, kod, org) VALUES (?, ?, '01', "
               u"'Бухгалтерия')",
               {kOrg, kYear}) &&
           db.exec(
               u"INSERT INTO documents (counter, c_org, datdok, koddok, numdok) VALUES "
               u"(?, ?, ?, '02', '15')",
               {qlonglong(kDocument), kOrg, QDate(kYear, 3, 5)}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO operab (counter, schd, schk, sumop, vidb, razdel, cstat, vrash, stat, "
               u"kspad, kodad, podrazd) SELECT ?, '208 12 560', '201 34 610', "
               u"(i * 37 % 100000) / 100.0 + 1, '5', '0702', '0210011590', '244', '212', '03', "
               u"printf('%04d', i % 500), '01' FROM n",
               {operations, qlonglong(kDocument)});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // With line buffering the figures appear as they are printed, even when the output goes to a
    // pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const long long operations = bench::option(argc, argv, "--operations", 5'000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    desktop::setShowingEnabled(false);
    // Declared before the database and the session, so it is destroyed after them and the folder
    // is removed once they have gone.
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    // QFile::copy makes no folders, so this one must exist before the template is copied; the
    // engine side is given both folders below.
    QDir(dir.path()).mkpath(QStringLiteral("templates"));
    QDir(dir.path()).mkpath(QStringLiteral("Выходные Формы"));
    if (!QFile::copy(QStringLiteral(VORN_TEMPLATES_DIR "/") + kTemplate,
                     dir.filePath(QStringLiteral("templates/") + kTemplate))) {
        std::fprintf(stderr, "no template\n");
        return 1;
    }
    // The order inside the condition matters: the null test guards the dereferences, the comma
    // operator sets the catalogue before createMissing uses it, and the seeding runs only once the
    // tables are there.
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db)) ||
        !seed(*db, operations)) {
        std::fprintf(stderr, "the operations were not written\n");
        return 1;
    }
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    // The session takes the database over and leaves db null, so from here on it is reached
    // through session.database().
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 15));
    cashdocs::form_viddok_cash form(session, cashdocs::CashKind::Disbursement);
    documents::PlatPor values;
    // The number and the date repeat those of the document written by seed.
    values.m_PlatPor_ndp = QStringLiteral("15");
    values.m_PlatPor_ddp = QDate(kYear, 3, 5);
    form.Init(kDocument, values);
    db::Database& base = session.database();

    // The engine's own share: the same 34 columns already in a table, written cell by cell.
    const QString prepared = QStringLiteral("bench_prepared");
    {
        db::TableDef layout;
        layout.name = prepared;
        for (int i = 0; i < 34; ++i) {
            layout.columns.push_back(db::col::C(QStringLiteral("c%1").arg(i + 1), 254));
        }
        base.createCursor(prepared, layout);
        // The statement is computed here once, outside the rounds, so that the engine side only
        // writes ready cells. The cells of a row are bound in order and must number 34, like the
        // columns and the placeholders.
        const auto rows = cashdocs::cash_print(session, form).statement().rows;
        const QString insert =
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(prepared, db::placeholders(34));
        for (const auto& row : rows) {
            db::Args args;
            for (const QString& cell : row) {
                args.push_back(cell);
            }
            base.exec(insert, args);
        }
    }
    // Both the computation and the export are repeated on each call. The number of rows is what
    // the two sides are compared by, and -1 marks a failed export.
    auto statement = [&]() -> long long {
        const cashdocs::CashWorkbook book = cashdocs::cash_print(session, form).statement();
        const auto r = cashdocs::exportCashWorkbook(session, book);
        return r.ok ? (long long)book.rows.size() : -1;
    };
    auto engine = [&]() -> long long {
        // A new engine object is set up on each call, so no settings are carried from one round to
        // the next.
        shell::CExportTableToExcel excel(base, QStringLiteral("none"));
        excel.SetName(kTemplate, QStringLiteral("prepared.xls"));
        excel.SetEnebleNull(false);
        excel.SetPath(dir.filePath(QStringLiteral("templates")),
                      dir.filePath(QStringLiteral("Выходные Формы")));
        excel.SelectCursor(prepared);
        const auto r = excel.ExportToExel(true, false);
        // The prepared table was filled from the same statement, so its row count should equal the
        // count the other side returns.
        return r.ok ? (long long)base
                          .scalar(QStringLiteral("SELECT count(*) FROM %1").arg(prepared))
                          ->integer()
                    : -1;
    };
    if (bench::flag(argc, argv, "--parts")) {
        QElapsedTimer t;
        t.start();
        const cashdocs::CashWorkbook book = cashdocs::cash_print(session, form).statement();
        std::printf("compute %.3f s\n", double(t.nsecsElapsed()) / 1e9);
        // The timer starts again here, so the export figure includes neither the computation nor
        // the printing of its time.
        t.restart();
        cashdocs::exportCashWorkbook(session, book);
        std::printf("export %.3f s\n", double(t.nsecsElapsed()) / 1e9);
    }
    const auto runs = bench::alternate<long long>(rounds, statement, engine);
    std::printf("%lld operations, %lld rows\n", operations, runs.result);
    bench::print("the statement 0504501 of one document", "statement", "engine alone", runs);
    // The exit code tells a calling script whether the two sides agreed on the number of rows.
    return runs.agree ? 0 : 1;
}
