// The quantity-and-sum cards of 500 items (a sheet each, an opening and twelve movements of
// the month per item) beside the template engine filling the same 500 sheets from tables of
// the cards' lines made beforehand, in one run. The card's side reads the statement's rows,
// the movements, openings and names and builds each sheet's lines; the engine's side only
// copies rows already in tables. The goal is within 1.5 times.
//   build/bin/bench_inventory_cards [--items N] [--rounds R]

#include "bench_support.h"
#include "materials/inventories/inventory_cards.h"
#include "materials/inventories/inventory_forms.h"
#include "materials/inventories/inventory_forms_print.h"
#include "platform/db/sql_condition.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "platform/ui/scriptedui.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;
using namespace vorn::materials::inventories;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;
constexpr int kMoves = 12;
const QString kTemplate =
    QStringLiteral("Карточка количественно-суммового учета ТМЦ (Ф-0504041).xlsx");

QString code(int i) {
    return QStringLiteral("10534%1").arg(i, 7, 10, QLatin1Char('0'));
}
QString name(int i) {
    return QStringLiteral("Материал %1").arg(i, 4, 10, QLatin1Char('0'));
}

// The items with their openings and month's lines, and the statement's copy of their rows.
void seed(db::Database& db, int items) {
    db::Transaction t(db);
    db.exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (1, 'Организация')");
    db.exec(u"INSERT INTO mestxr (c_org, kod, im) VALUES (1, '01', 'Склад')");
    db.exec(u"INSERT INTO mol (c_xr, kodmol, im) VALUES (1, '001', 'Кладовщик')");
    db.exec(u"INSERT INTO viddokb (kod, imdok) VALUES ('43', 'Накладная')");
    db::TableWriter m(db, "materspr", {"kod", "sch", "immat", "edizm", "numinv"});
    db::TableWriter o(
        db, "ostatmat",
        {"c_org", "datoper", "kodmat", "kodxr", "kodmol", "vidb", "sch", "kolm", "summ"});
    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok", "numdok", "soder"});
    db::TableWriter ops(db, "operab", {"counter", "schd", "schk", "vidb", "sumop"});
    db::TableWriter dv(db, "dvimat",
                       {"counter", "id", "oper", "kodmat", "kolm", "summ", "kodxr", "kodmol"});
    int n = 0;
    for (int i = 1; i <= items; ++i) {
        m.insert({code(i), "105 34", name(i), "шт", QString::number(i)});
        o.insert({kOrg, QDate(kYear, 1, 1), code(i), "01", "001", "1", "105 34 000",
                  Quantity::fromWhole(100), Money::fromWhole(1000)});
        for (int k = 0; k < kMoves; ++k) {
            ++n;
            const bool receipt = k % 2 == 0;
            docs.insert({kOrg, QDate(kYear, 2, 1 + k), "43", QString::number(n), "операция"});
            ops.insert({n, receipt ? "105 34 000" : "401 20 272",
                        receipt ? "302 34 730" : "105 34 000", "1", Money::fromWhole(10)});
            dv.insert({n, n, receipt ? "20" : "30", code(i), Quantity::fromWhole(1),
                       Money::fromWhole(10), "01", "001"});
        }
    }
    db.exec(
        u"CREATE TEMP TABLE bench_copy (kodxr, imxr, kodmol, immol, vidb, kodmat, immat, sch, "
        u"kolm_ok, summ_ok, cena_ok, summ_o1, summ_d, summ_k, gr3, fl_sel)");
    db::TableWriter copy(
        db, "bench_copy",
        {"kodxr", "imxr", "kodmol", "immol", "vidb", "kodmat", "immat", "sch", "kolm_ok", "summ_ok",
         "cena_ok", "summ_o1", "summ_d", "summ_k", "gr3", "fl_sel"});
    for (int i = 1; i <= items; ++i) {
        copy.insert({"01", "Склад", "001", "Кладовщик", "1", code(i), name(i), "105 34 000", 100,
                     1000, 10, 1000, 60, 60, 1, 0});
    }
    t.commit();
}

// The cards' lines of every item as tables, as the engine is given them.
QStringList prepare(db::Database& db, int items) {
    QStringList tables;
    db::Transaction t(db);
    for (int i = 1; i <= items; ++i) {
        std::vector<CardRow> rows;
        CardRow open;
        open.rowClass = CardRowClass::Opening;
        open.kodmat = code(i);
        open.vidb = QStringLiteral("1");
        open.kodxr = QStringLiteral("01");
        open.imxr = QStringLiteral("Склад");
        open.kodmol = QStringLiteral("001");
        open.immol = QStringLiteral("Кладовщик");
        open.kolBalance = Quantity::fromWhole(100);
        open.sumBalance = Money::fromWhole(1000);
        rows.push_back(open);
        for (int k = 0; k < kMoves; ++k) {
            CardRow r = open;
            r.rowClass = CardRowClass::Period;
            r.kolBalance = {};
            r.sumBalance = {};
            r.docKey = (i - 1) * kMoves + k + 1;
            r.date = QDate(kYear, 2, 1 + k);
            r.kindName = QStringLiteral("Накладная");
            r.number = QString::number(r.docKey);
            r.content = QStringLiteral("операция");
            (k % 2 == 0 ? r.kolD : r.kolK) = Quantity::fromWhole(1);
            (k % 2 == 0 ? r.sumD : r.sumK) = Money::fromWhole(10);
            rows.push_back(r);
        }
        const CardSheet sheet = cardSheet(aggregateCardRows(rows));
        const QString table = QStringLiteral("bench_card_%1").arg(i);
        db.exec(QStringLiteral("CREATE TEMP TABLE %1 (datdok, numdok, soder, empty1, empty2, cena, "
                               "empty3, kolm_d, summ_d, kolm_k, summ_k, kolm_ok, summ_ok, "
                               "formatline)")
                    .arg(table));
        const QString insert =
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, db::placeholders(14));
        auto opt = [](const auto& v) { return v ? db::Value(*v) : db::Value(); };
        for (const CardLine& l : sheet.lines) {
            db.exec(insert, {l.date, l.number, l.content, QString(), QString(), opt(l.price),
                             QString(), opt(l.kolD), opt(l.sumD), opt(l.kolK), opt(l.sumK),
                             opt(l.kolOst), opt(l.sumOst), l.formatline});
        }
        tables << table;
    }
    t.commit();
    return tables;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int items = int(bench::option(argc, argv, "--items", 500));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    desktop::setShowingEnabled(false);
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("templates"));
    QDir(dir.path()).mkpath(QStringLiteral("Выходные формы"));
    if (!QFile::copy(QStringLiteral(VORN_TEMPLATES_DIR "/") + kTemplate,
                     dir.filePath(QStringLiteral("templates/") + kTemplate))) {
        std::fprintf(stderr, "no template %s\n", qPrintable(kTemplate));
        return 1;
    }
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    seed(*db, items);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 15));
    db::Database& base = session.database();
    const QStringList tables = prepare(base, items);

    FormsChoice choice;
    choice.from = QDate(kYear, 2, 1);
    choice.to = QDate(kYear, 2, 29);
    choice.kind = QStringLiteral("1");
    choice.kinds = {QStringLiteral("1")};
    choice.account = QStringLiteral("105 34 000");
    choice.accountName = QStringLiteral("Мягкий инвентарь");
    int notes = 0;
    choice.note = [&notes](const QString&, int, int) { ++notes; };

    auto engine = [&]() -> long long {
        shell::CExportTableToExcel excel(base, kTemplate, QDate(kYear, 3, 15));
        excel.SetEnableNull(true);
        excel.SetPath(dir.filePath(QStringLiteral("templates")),
                      dir.filePath(QStringLiteral("Выходные формы")));
        shell::ExcelResult r;
        for (int i = 0; i < tables.size(); ++i) {
            excel.SetText(27, name(i + 1));
            r = excel.lAddList(tables[i], false, true);
            if (!r || !r.workbook) {
                return -1;
            }
            r.workbook->sheet(i + 1).setName(name(i + 1));
        }
        while (r.workbook->sheetCount() > int(tables.size())) {
            r.workbook->deleteSheet(r.workbook->sheetCount());
        }
        return excel.SaveAndShow() ? (long long)tables.size() : -1;
    };
    const auto runs = bench::alternate<long long>(
        rounds,
        [&]() -> long long {
            const FormsOutcome out = printInventoryForm(session, QStringLiteral("bench_copy"), {},
                                                        QStringLiteral("4"), choice);
            if (!out.ok) {
                std::fprintf(stderr, "the cards failed: %s %s\n", qPrintable(out.message),
                             qPrintable(base.lastError().message));
            }
            return out.ok ? out.sheets : -1;
        },
        engine);
    const QString title =
        QStringLiteral("cards of %1 items, %2 movements each").arg(items).arg(kMoves);
    bench::print(title.toUtf8().constData(), "the cards", "engine, prepared tables", runs);
    std::printf("  progress notes: %d\n", notes);
    std::printf("  goal: within 1.5x, %s\n", runs.ratio() <= 1.5 ? "met" : "NOT met");
    return runs.agree && runs.result == items ? 0 : 1;
}
