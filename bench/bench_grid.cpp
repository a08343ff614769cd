// The journal grid over a host's cursor of 100,000 documents: the load (the copy into the
// grid's cursor and the first screen), a sort by a header (names, in the order of the code
// page), a filter by the value of a cell, and scrolling to the last and to a middle screen.
// Each is timed with the reading of the screen of rows the view would show after it.
//   scripts/bench   (or build/bin/bench_grid)

#include "bench_support.h"
#include "platform/db/database.h"

#include "ui/grids/cls_grid_form.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

using namespace vorn;
using namespace vorn::grids;

namespace {

constexpr int kRows = 100'000;
constexpr int kScreen = 40;  // the rows of a screen of the grid

const char* kNames[] = {
    "Иванов Иван Иванович",   "ООО \"Ромашка\"", "ИП Петров П.П.",   "МБДОУ Детский сад № 5",
    "Сидорова Анна Петровна", "УФК по области",  "АО \"Водоканал\"", "Ёлкин Семён",
    "O'Brien & Co",           "Администрация"};

void seed(db::Database& db) {
    db.exec(
        u"CREATE TEMP TABLE journal (c_tab INTEGER, numdok TEXT, datdok TEXT, im TEXT, "
        u"summa REAL, itog INTEGER, fl_sel INTEGER, dat_txt TEXT)");
    std::mt19937 rng(18);
    db::Transaction t(db);
    auto* insert = u"INSERT INTO journal VALUES (?, ?, ?, ?, ?, ?, 0, ?)";
    for (int i = 1; i <= kRows; ++i) {
        const QDate d = QDate(2024, 1, 1).addDays(int(rng() % 366));
        const QString name =
            QString::fromUtf8(kNames[rng() % std::size(kNames)]) + QString::number(rng() % 5000);
        db.exec(insert, {i, QString::number(i), d, name, double(rng() % 10'000'000) / 100.0,
                         i % 50 == 0 ? 1 : 0, d.toString("dd.MM.yyyy")});
    }
    t.commit();
}

GridDescription journal() {
    GridDescription d(4);
    d[0] = GridColumn::fromCells({"numdok", "Номер", "60", "numdok", "1"});
    d[1] = GridColumn::fromCells({"datdok", "Дата", "70", "datdok,numdok", "", "", "", "", "", "",
                                  "", "", "", "", "", "", "dat_txt"});
    d[2] = GridColumn::fromCells({"im", "Наименование", "", "im", "1"});
    d[3] = GridColumn::fromCells(
        {"summa", "Сумма", "90", "summa desc", "", "", "1", "Z", "9 999 999.99", "1"});
    return d;
}

// What the view reads for a screen of rows from `top`: every cell's text and colours.
void readScreen(const GridModel& m, int top) {
    for (int r = top; r < top + kScreen && r < m.rowCount(); ++r) {
        for (int c = 0; c < m.columnCount(); ++c) {
            const QModelIndex i = m.index(r, c);
            m.data(i, Qt::DisplayRole);
            m.data(i, GridModel::BackColourRole);
            m.data(i, GridModel::TextColourRole);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    auto db = db::Database::open(dir.path());
    if (!db) {
        std::fprintf(stderr, "cannot open a database\n");
        return 1;
    }
    QElapsedTimer t;
    t.start();
    seed(*db);
    std::printf("bench_grid: %d rows in the host's cursor (%lld ms to make)\n", kRows,
                static_cast<long long>(t.elapsed()));

    bench::DefaultParameters parameters;
    GridFormState grid(*db, parameters, db->nextCursorName(GridFormState::kCursorPrefix));
    grid.SaveTable = "journal";
    grid.SetAll_DynamicBackColor = ColourRule::choose(
        GridCondition::isTrue("itog"), PaletteColour::color_gr1, PaletteColour::back_color);
    grid.color_on_lock = GridCondition::always();
    grid.first_lock_column = 2;
    grid.save_array(journal());
    const GridModel& m = grid.model();

    const auto timed = [&t](const char* what, const auto& step) {
        t.restart();
        step();
        const long long ms = t.elapsed();
        std::printf("  %-34s %5lld ms%s\n", what, ms, ms < 200 ? "" : "   (over 200 ms)");
        return ms;
    };
    bool ok = true;
    timed("open (copy, first screen)", [&] {
        ok = grid.load_table() && ok;
        readScreen(m, 0);
    });
    timed("scroll to the last screen", [&] { readScreen(m, m.rowCount() - kScreen); });
    timed("scroll to the middle", [&] { readScreen(m, m.rowCount() / 2); });
    grid.setCurrentRow(m.rowCount() / 2);
    timed("sort by name (keeps the record)", [&] {
        ok = grid.set_order("Column4") && ok;
        readScreen(m, std::max(0, grid.currentRow() - kScreen / 2));
    });
    timed("sort by amount", [&] {
        ok = grid.set_order("Column5") && ok;
        readScreen(m, std::max(0, grid.currentRow() - kScreen / 2));
    });
    grid.setCurrentRow(123);
    timed("filter by the value of a date", [&] {
        ok = grid.func_filtr_on_value(3) && ok;
        readScreen(m, 0);
    });
    const int filtered = m.rowCount();
    timed("filter by typed text, joined", [&] {
        grid.func_filtr(false, 4, [](const QString&, const QString&) {
            return std::optional<FindAnswer>(FindAnswer{"ив", true});
        });
        readScreen(m, 0);
    });
    const int joined = m.rowCount();
    timed("filter off", [&] {
        grid.func_filtr(true, 4, {});
        readScreen(m, 0);
    });
    grid.func_find(4, {});
    timed("search while typing", [&] {
        grid.func_find_callback("сидорова анна петровна4", false, false);
        readScreen(m, std::max(0, grid.currentRow()));
    });
    timed("search, next", [&] {
        grid.func_find_callback("сидорова анна петровна4", false, true);
        readScreen(m, std::max(0, grid.currentRow()));
    });
    grid.OrderTable = "datdok,numdok";
    timed("open again in date, number order", [&] {
        ok = grid.load_table() && ok;
        readScreen(m, 0);
    });
    std::printf("  %d rows by the date's value, %d of them by the name\n", filtered, joined);
    if (!ok) {
        std::printf("  a step of the grid failed\n");
        return 1;
    }
    return 0;
}
