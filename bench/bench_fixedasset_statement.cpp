// The fixed-asset statement by places and persons (view 3, with the month's depreciation of
// every item) and the quarterly statement on balance value (view 4) over 100,000 items with
// their opening balances and a year of a million material lines, each beside the bare indexed
// aggregate of the same lines and balances read once. Both give the closing residual value in
// kopecks. Then the print of view 3 (its 100,000 items with their totals, taken from the
// statement as the grid holds it) beside the template engine writing the same print table bare.
//   build/bin/bench_fixedasset_statement [--items N] [--lines N] [--rounds N]

#include "bench_support.h"
#include "materials/fixedassets/statement/fixedasset_statement.h"
#include "materials/fixedassets/statement/statement_print.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;

QString code(int i) {
    return QStringLiteral("10134%1").arg(i, 7, 10, QLatin1Char('0'));
}

void seed(db::Database& db, int items, int lines) {
    std::mt19937 rng(7);
    db::Transaction t(db);
    db.exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (1, 'Организация')");
    db::TableWriter places(db, "mestxr", {"c_org", "kod", "im"});
    db::TableWriter persons(db, "mol", {"c_xr", "kodmol", "im"});
    for (int p = 1; p <= 20; ++p) {
        places.insert({kOrg, QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')),
                       QStringLiteral("Склад %1").arg(p)});
        for (int m = 1; m <= 5; ++m) {
            persons.insert({p, QStringLiteral("%1").arg(m, 3, 10, QLatin1Char('0')),
                            QStringLiteral("МОЛ %1-%2").arg(p).arg(m)});
        }
    }
    db::TableWriter m(db, "materspr", {"kod", "sch", "numinv", "immat", "cena"});
    db::TableWriter dop(db, "materspr_dop", {"c_mat", "datvvod", "sum_uchet"});
    db::TableWriter dop2(db, "materspr_dop2", {"c_mat", "date_out", "metod_amort", "nizn"});
    db::TableWriter o(
        db, "ostatmat",
        {"c_org", "datoper", "kodmat", "kodxr", "kodmol", "vidb", "sch", "kolm", "summ"});
    auto placeOf = [](int i) {
        return QStringLiteral("%1").arg(1 + i % 20, 2, 10, QLatin1Char('0'));
    };
    auto personOf = [](int i) {
        return QStringLiteral("%1").arg(1 + (i / 20) % 5, 3, 10, QLatin1Char('0'));
    };
    for (int i = 1; i <= items; ++i) {
        m.insert({code(i), "101 04", QStringLiteral("ОС-%1").arg(i),
                  QStringLiteral("Основное средство %1").arg(i),
                  Money::fromWhole(i % 3 == 0 ? 1000 + i % 500 : 150000 + i % 500)});
        dop.insert({i, QDate(2020, 1, 1), i % 50 == 0});
        dop2.insert({i, QDate(), 1, Fixed<6>::fromUnits(8'333'333)});
        o.insert({kOrg, QDate(kYear, 1, 1), code(i), placeOf(i), personOf(i), "1", "101 34 000",
                  Quantity::fromWhole(1), Money::fromWhole(600)});
    }
    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok", "numdok"});
    db::TableWriter ops(db, "operab", {"counter", "schd", "schk", "vidb", "sumop"});
    db::TableWriter dv(db, "dvimat",
                       {"counter", "id", "oper", "kodmat", "kolm", "summ", "kodxr", "kodmol"});
    for (int n = 1; n <= lines; ++n) {
        const int i = 1 + int(rng() % unsigned(items));
        const int kind = int(rng() % 3);
        docs.insert({kOrg, QDate(kYear, 1, 1).addDays(int(rng() % 365)), "43", QString::number(n)});
        const Money a = Money::fromWhole(1 + int(rng() % 50));
        if (kind == 0) {
            ops.insert({n, "101 34 310", "302 34 730", "1", a});
        } else if (kind == 1) {
            ops.insert({n, "401 20 241", "101 34 410", "1", a});
        } else {
            ops.insert({n, "401 20 271", "104 34 411", "1", a});
        }
        dv.insert({n, n, kind == 0 ? "20" : "30", code(i), Quantity::fromWhole(kind == 2 ? 0 : 1),
                   a, placeOf(i), personOf(i)});
    }
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int items = int(bench::option(argc, argv, "--items", 100'000));
    const int lines = int(bench::option(argc, argv, "--lines", 1'000'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    seed(*db, items, lines);
    std::printf("%d items, %d material lines written\n", items, lines);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 9, 30));
    session.oorg.SetConsolidate(1);
    materials::fixedassets::FixedAssetStatement statement(session);
    materials::fixedassets::StatementFilters f;
    f.view = 3;
    f.from = QDate(kYear, 7, 1);
    f.to = QDate(kYear, 9, 30);
    f.kinds = {QStringLiteral("1"), QStringLiteral("2")};
    db::Database& d = session.database();

    const auto runs = bench::alternate<long long>(
        rounds,
        [&] {
            if (!statement.lblSelect(f)) {
                return -1LL;
            }
            const auto& rows = statement.rows();
            return rows.empty() ? -1LL : (long long)rows.back().summ_ok.units();
        },
        [&] {
            // The closing residual value per item, place, person and kind, as the view groups
            // it: the balances and every line up to the period's end.
            long long total = 0;
            d.forEachRow(
                u"SELECT dv.kodxr, dv.kodmol, dv.kodmat, o.vidb, vsum(CASE WHEN dv.oper = '20' "
                u"THEN dv.summ ELSE -dv.summ END) FROM documents d JOIN operab o ON o.counter = "
                u"d.counter JOIN dvimat dv ON dv.id = o.id WHERE d.c_org IN (?) AND d.datdok >= "
                u"? AND d.datdok <= ? AND o.vidb IN (?, ?) GROUP BY 1, 2, 3, 4",
                {kOrg, QDate(kYear, 1, 1), f.to, "1", "2"},
                [&](const db::StreamedRow& r) { total += r.money(4).units(); });
            d.forEachRow(
                u"SELECT kodxr, kodmol, kodmat, vidb, vsum(summ) FROM ostatmat WHERE "
                u"c_org IN (?) AND datoper = ? AND vidb IN (?, ?) GROUP BY 1, 2, 3, 4",
                {kOrg, QDate(kYear, 1, 1), "1", "2"},
                [&](const db::StreamedRow& r) { total += r.money(4).units(); });
            return total;
        });
    bench::print("view 3 for July to September", "statement", "bare aggregate", runs);

    // The print of that statement, kept from showing: the unsaved copy it would show is
    // written all the same.
    desktop::setShowingEnabled(false);
    namespace fa = materials::fixedassets;
    const fa::StatementPrintSource grid{3, statement.cNameCursor(), {}, {}};
    fa::StatementPrintSwitches switches;
    fa::StatementPrintHeading heading;
    heading.from = f.from;
    heading.to = f.to;
    heading.workingDate = QDate(kYear, 9, 30);
    fa::StatementPrintFolders folders{QStringLiteral(VORN_TEMPLATES_DIR), dir.filePath("out")};
    const QString bare = QStringLiteral("bench_print_bare");
    const QString name = fa::statementTemplate(3, switches);
    if (!fa::buildStatementPrintCursors(d, grid, switches, {bare})) {
        return 1;
    }
    const auto prints = bench::alternate<long long>(
        rounds,
        [&] {
            const shell::ExcelResult out = fa::printStatement(d, grid, switches, heading, folders);
            const long long written = out.shown ? QFileInfo(out.path).size() > 0 : -1;
            QFile::remove(out.path);
            return written;
        },
        [&] {
            shell::CExportTableToExcel excel(d, name, heading.workingDate);
            excel.SetEnableNull(true);
            excel.SetPath(folders.templates, folders.output);
            excel.SelectCursor(bare);
            const shell::ExcelResult out = excel.ExportToExel(false, true);
            const QString path = dir.filePath("bare.xlsx");
            QString error;
            const long long written =
                out.workbook && out.workbook->save(path, &error) ? QFileInfo(path).size() > 0 : -1;
            QFile::remove(path);
            return written;
        });
    bench::print("view 3 printed", "print", "bare engine", prints);

    f.view = 4;
    const auto quarters = bench::alternate<long long>(
        rounds,
        [&] {
            if (!statement.lblSelect(f)) {
                return -1LL;
            }
            const auto& rows = statement.quarterlyRows();
            return rows.empty() ? -1LL : (long long)rows.back().o[3].summ.units();
        },
        [&] {
            // The year's closing residual value of the current organisation, without the
            // postings of depreciation.
            long long total = 0;
            d.forEachRow(
                u"SELECT dv.kodmat, vsum(CASE WHEN dv.oper = '20' THEN dv.summ ELSE -dv.summ "
                u"END) FROM documents d JOIN operab o ON o.counter = d.counter JOIN dvimat dv ON "
                u"dv.id = o.id WHERE d.c_org = ? AND d.datdok >= ? AND d.datdok <= ? AND "
                u"o.vidb IN (?, ?) AND o.schd NOT LIKE '104%' AND o.schk NOT LIKE '104%' "
                u"GROUP BY 1",
                {kOrg, QDate(kYear, 1, 1), QDate(kYear, 12, 31), "1", "2"},
                [&](const db::StreamedRow& r) { total += r.money(1).units(); });
            d.forEachRow(
                u"SELECT kodmat, vsum(summ) FROM ostatmat WHERE c_org = ? AND "
                u"datoper = ? AND vidb IN (?, ?) GROUP BY 1",
                {kOrg, QDate(kYear, 1, 1), "1", "2"},
                [&](const db::StreamedRow& r) { total += r.money(1).units(); });
            return total;
        });
    bench::print("view 4, the year in quarters", "statement", "bare aggregate", quarters);
    return runs.agree && quarters.agree && prints.agree ? 0 : 2;
}
