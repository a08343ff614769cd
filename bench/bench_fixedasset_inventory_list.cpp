// The inventory list 0504087 of the fixed-asset statement (print form "2") over a statement of
// 100,000 item rows, beside the template engine writing the same two tables, already prepared,
// into the same template cell by cell. The form's side reads the statement with the directory,
// merges and numbers its lines, builds both tables and writes them; the engine's side only
// writes rows already in tables. The goal is within 1.5 times.
//   build/bin/bench_fixedasset_inventory_list [--rows N] [--rounds R]

#include "bench_support.h"
#include "materials/fixedassets/printforms/statement_forms.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "platform/ui/scriptedui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;
using namespace vorn::materials::fixedassets;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;
const char* const kTemplate = "Инвентаризационная опись (Ф-0504087).xlt";

// A directory of as many items as rows, each with its two cards, and the statement of them by
// places: every item held by one of ten persons at one of three places.
bool seed(db::Database& db, int rows) {
    db::Transaction t(db);
    db.exec(u"INSERT INTO konfigb (c_tab, organfull, okpo) VALUES (?, 'МБОУ Школа № 1', '1234')",
            {kOrg});
    db::TableWriter items(db, "materspr", {"kod", "immat", "edizm", "sch", "cena", "c_org"});
    db::TableWriter cards(db, "materspr_dop", {"c_mat", "zav_num"});
    db::TableWriter cards2(db, "materspr_dop2", {"c_mat", "num_card"});
    std::vector<StatementRow> st;
    st.reserve(std::size_t(rows) + 1);
    Value5 total;
    for (int i = 0; i < rows; ++i) {
        const QString kod = QStringLiteral("1013%1").arg(i, 8, 10, QChar('0'));
        const QString name = QStringLiteral("Основное средство № %1").arg(i);
        items.insert({kod, name, "шт", "101 34", 1000 + i % 97, kOrg});
        const qlonglong key = db.lastInsertId();
        cards.insert({key, QStringLiteral("З-%1").arg(i)});
        cards2.insert({key, i + 1});
        StatementRow r;
        r.c_tab = i + 1;
        r.kodxr = QStringLiteral("0%1").arg(i % 3 + 1);
        r.imxr = QStringLiteral("Склад %1").arg(i % 3 + 1);
        r.kodmol = QStringLiteral("%1").arg(i % 10 + 1, 3, 10, QChar('0'));
        r.immol = QStringLiteral("Лицо %1").arg(i % 10 + 1);
        r.kodmat = kod;
        r.vidb = QStringLiteral("1");
        r.sch = QStringLiteral("101 34");
        r.numinv = QStringLiteral("ИН-%1").arg(i);
        r.immat = name;
        r.kolm_ok = Quantity::fromWhole(1 + i % 4);
        r.cena_ok = Value5::fromWhole(1000 + i % 97) * (1 + i % 4);
        r.summ_ok = Money::fromWhole(500);
        total += r.cena_ok;
        st.push_back(r);
    }
    StatementRow g;
    g.c_tab = rows + 1;
    g.gr = 3;
    g.gr3 = 2;
    g.cena_ok = total;
    st.push_back(g);
    t.commit();
    StatementShape shape;
    shape.view = 3;
    shape.monthlyDepreciation = true;
    return writeStatement(db, QStringLiteral("bench_statement"), shape, st);
}

// A form's table as a table of its own, as the engine is given it.
bool prepare(db::Database& db, const QString& name, const FormTable& table) {
    db::TableDef def;
    def.name = name;
    def.columns = table.columns;
    if (!db.createCursor(name, def)) {
        return false;
    }
    return insertCursorRows(db, name, int(table.columns.size()), table.rows.size(),
                            [&](std::size_t r, db::Args& a) {
                                a.insert(a.end(), table.rows[r].begin(), table.rows[r].end());
                            });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rows = int(bench::option(argc, argv, "--rows", 100'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    desktop::setShowingEnabled(false);
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("templates"));
    QDir(dir.path()).mkpath(QStringLiteral("Выходные формы"));
    const QString packed = QString::fromUtf8(kTemplate).chopped(4) + QStringLiteral(".xlsx");
    if (!QFile::copy(QStringLiteral(VORN_TEMPLATES_DIR "/") + packed,
                     dir.filePath(QStringLiteral("templates/") + packed))) {
        std::fprintf(stderr, "no template %s\n", qPrintable(packed));
        return 1;
    }
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    if (!seed(*db, rows)) {
        std::fprintf(stderr, "the statement was not written\n");
        return 1;
    }
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 20));
    db::Database& base = session.database();

    PrintFormsPreparation p;
    p.statement = QStringLiteral("bench_statement");
    p.from = QDate(kYear, 3, 1);
    p.to = QDate(kYear, 3, 31);
    auto engine = [&] {
        auto excel = std::make_unique<shell::CExportTableToExcel>(base, QString::fromUtf8(kTemplate),
                                                                  QDate(kYear, 3, 20));
        excel->SetEnableNull(true);
        excel->SetPath(dir.filePath(QStringLiteral("templates")),
                       dir.filePath(QStringLiteral("Выходные формы")));
        return excel;
    };
    // The form's tables once, prepared for the engine's side.
    FormPlan once;
    {
        auto excel = engine();
        once = inventoryList({session, p, QStringLiteral("2"), *excel});
    }
    if (once.sheets.size() != 1 || once.sheets[0].tables.size() != 2 ||
        int(once.sheets[0].tables[0].rows.size()) != rows ||
        !prepare(base, QStringLiteral("bench_list"), once.sheets[0].tables[0]) ||
        !prepare(base, QStringLiteral("bench_accounts"), once.sheets[0].tables[1])) {
        std::fprintf(stderr, "the form did not give %d lines\n", rows);
        return 1;
    }
    const auto runs = bench::alternate<long long>(
        rounds,
        [&]() -> long long {
            auto excel = engine();
            const FormPlan plan = inventoryList({session, p, QStringLiteral("2"), *excel});
            return writePlan(session, *excel, plan) ? (long long)plan.sheets[0].tables[0].rows.size()
                                                    : -1;
        },
        [&]() -> long long {
            auto excel = engine();
            for (const auto& [n, text] : once.sheets[0].texts) {
                excel->SetText(n, text);
            }
            return excel->ExportTablesToExel(QStringLiteral("bench_list,bench_accounts"), true)
                       ? base.scalar(u"SELECT count(*) FROM bench_list")->integer()
                       : -1;
        });
    const QString title =
        QStringLiteral("the inventory list 0504087 (form 2), %1 item rows, two tables").arg(runs.result);
    bench::print(title.toUtf8().constData(), "the print form", "engine, prepared tables", runs);
    std::printf("  goal: within 1.5x, %s\n", runs.ratio() <= 1.5 ? "met" : "NOT met");
    return runs.agree && runs.result == rows ? 0 : 1;
}
