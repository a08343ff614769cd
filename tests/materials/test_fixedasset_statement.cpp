/*
 * Tests the fixed-asset statement from its filters to its finished rows. Fixture helpers fill a
 * database with items, balances and postings; select() turns a set of filters into conditions, by
 * which MovementQuery reads rows, and lblSelect() goes the whole way and leaves rows, a column set
 * and a cursor table behind. Other tests feed the quarterly view, the depreciation functions and
 * the column builder directly. The steps of a test share one session and its stored settings, so a
 * parameter changed in one step holds for the next, and a message has to be expected before the
 * call that raises it.
 */
#include "material_fixture.h"
#include "materials/balances/material_opening.h"
#include "materials/fixedassets/operations/balance_operations.h"
#include "materials/fixedassets/statement/fixedasset_statement.h"
#include "materials/fixedassets/statement/statement_movement.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_counter.h"
#include "support/testsupport.h"

#include <QSet>
#include <QTextStream>

namespace vorn::materials::fixedassets {
namespace {

// Base of the statement tests. The shorter calls below lean on the helpers' defaults: a line or
// balance that names no place and person belongs to 01/001, and a balance without a date or kind
// lies on 1 January 2024 under budget kind 1.
class StatementTest : public test::MaterialDatabase {
protected:
    void SetUp() override {
        // The base's set-up goes first, since the statement is built on its session.
        MaterialDatabase::SetUp();
        statement = std::make_unique<FixedAssetStatement>(*session);
    }
    StatementFilters filters(int view = 3) const {
        StatementFilters f;
        f.view = view;
        // The period starts a month after the balance date, so the three dates a row carries are
        // distinct: 1 January (the o1 figures), 1 February (on) and 30 June (ok). A January
        // posting then counts in the opening without being turnover of the period.
        f.from = QDate(2024, 2, 1);
        f.to = QDate(2024, 6, 30);
        // The list must not be empty: a statement without budget kinds is refused with a message.
        f.kinds = {QStringLiteral("1"), QStringLiteral("2")};
        return f;
    }
    // The rows of the movement query, in the order it hands them.
    std::vector<MovementRow> movement(const StatementFilters& f) {
        // select() prepares the conditions and runs nothing. Running them here, without
        // lblSelect(), shows the rows as they are before a view groups, values and totals them.
        const auto s = statement->select(f);
        EXPECT_TRUE(s);
        std::vector<MovementRow> rows;
        // EXPECT_TRUE records a failure and goes on, so an empty result has to be left here,
        // before it is dereferenced below.
        if (!s) {
            return rows;
        }
        // The query gets a counter at 0 and has to bring it back to 0 by the time it returns,
        // which the check after the run confirms.
        shell::cls_Counter counter(0);
        MovementQuery q(*db, session->oerror, session->oorg, session->pub.m_year);
        EXPECT_TRUE(q.run(*s, counter, [&](const MovementRow& r) { rows.push_back(r); }));
        EXPECT_EQ(counter.counter(), 0);
        return rows;
    }
    // The statement cursor, one line per row, the columns joined by "|", numbers at their
    // column's decimals.
    QString listing(const StatementFilters& f) {
        // The text comes from the cursor table and not from rows(), so the golden files also cover
        // what is written to the database.
        EXPECT_TRUE(statement->lblSelect(f));
        const QString name = statement->cNameCursor();
        StatementShape shape;
        shape.view = f.view;
        shape.koran = f.filterOnKoran;
        // The month's two columns are expected in view 3 under the inventory layout. The shape has
        // to agree with the stored setting, or the SELECT below names columns that the table does
        // not have.
        shape.monthlyDepreciation = f.view == 3 && monthlyColumns;
        const db::TableDef layout =
            f.view == 4 ? quarterlyLayout(name) : statementLayout(name, shape);
        QStringList columns;
        for (const db::Column& c : layout.columns) {
            columns << c.name;
        }
        // The columns named: the cursor keeps its name with other columns from view to view.
        const auto rows = db->query(QStringLiteral("SELECT %1 FROM %2 ORDER BY c_tab")
                                        .arg(columns.join(QStringLiteral(", ")), name));
        EXPECT_TRUE(rows);
        if (!rows) {
            return {};
        }
        // The heading line puts the column names and their order into the golden text, so a moved
        // or renamed column shows as a difference even where its figures are zero.
        QString out = rows->columns.join(QLatin1Char('|')) + QLatin1Char('\n');
        for (const db::Row& r : *rows) {
            QStringList cells;
            for (int i = 0; i < int(rows->columns.size()); ++i) {
                // One index serves the result and the layout, because the SELECT was put together
                // from the layout's columns in their order. The layout gives the decimals, so a
                // sum of 60000 prints the same way however the database returns it.
                const db::Column& c = layout.columns[std::size_t(i)];
                cells << (c.type == db::ColumnType::Num
                              ? QString::number(r[i].real(), 'f', c.decimals)
                              : r[i].text());
            }
            out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        return out;
    }

    // Two places, three persons, eight items of 2024; the balance date 1 January, the period
    // 1 February to 30 June.
    void assets() {
        // Иванов and Петров answer for place 01, Сидоров for 02. What names nobody below falls to
        // Иванов.
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        person(a, "002", "Петров");
        const auto b = place(1, "02", "Склад Б");
        person(b, "003", "Сидоров");
        // A machine on 101 34 with a depreciation of 5000 charged in March.
        item({.kod = "101340000001",
              .sch = "101 04",
              .immat = "Станок",
              .cena = 100000,
              .numinv = "ОС-1",
              .datvvod = QDate(2020, 3, 1)});
        // The directory has the item under 101 04, the balance and the postings have 101 34. The
        // residual 60000 against a price of 100000 means 40000 of wear at the opening. The March
        // line has a sum and no count, so the machine closes the period as one unit at 55000.
        balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 60000});
        line(operation(QDate(2024, 3, 31), "401 20 271", "104 34 411", 5000),
             {.oper = "30", .kodmat = "101340000001", .summ = 5000});
        // A computer received in April.
        item({.kod = "101360000002",
              .sch = "101 06",
              .immat = "Компьютер",
              .cena = 50000,
              .numinv = "ОС-2"});
        // No balance is stored for the computer. It exists through this receipt alone, so it opens
        // at nothing and closes at one unit and 50000 with Петров.
        line(operation(QDate(2024, 4, 10), "101 36 310", "302 34 730", 50000),
             {.oper = "20", .kodmat = "101360000002", .kolm = 1, .summ = 50000, .kodmol = "002"});
        // A boiler modernised by 20000 in March: 60000 before, 80000 after.
        const auto boiler = item({.kod = "101340000003",
                                  .sch = "101 04",
                                  .immat = "Котёл",
                                  .cena = 80000,
                                  .numinv = "ОС-3"});
        // The price in the directory is the one after the work. The modernisation record is what
        // lets a date before 15 March be valued at 80000 - 20000 = 60000.
        modernise(boiler, QDate(2024, 3, 15), 20000);
        balance({.kodmat = "101340000003",
                 .sch = "101 34 000",
                 .kolm = 1,
                 .summ = 30000,
                 .kodxr = "02",
                 .kodmol = "003"});
        // The line adds to the residual value and not to the count: one boiler, 30000 + 20000 =
        // 50000.
        line(operation(QDate(2024, 3, 15), "101 34 310", "302 25 730", 20000),
             {.oper = "20",
              .kodmat = "101340000003",
              .summ = 20000,
              .kodxr = "02",
              .kodmol = "003"});
        // Five books kept by value on 101 38 of the second budget kind; one leaves in May.
        item({.kod = "101380000004",
              .sch = "101 08",
              .immat = "Библиотечный фонд",
              .cena = 12000,
              .sumOnly = true,
              .numinv = "БФ-4"});
        // The second kind stands on this balance and on the operation of the disposal after it.
        // Rows are kept apart by kind, so the two must match for the books to come down to 5 - 1 =
        // 4 and 12000 - 2400 = 9600.
        balance(
            {.kodmat = "101380000004", .sch = "101 38 000", .kolm = 5, .summ = 12000, .vidb = "2"});
        line(operation(QDate(2024, 5, 20), "401 20 241", "101 38 410", 2400, "43", 1, "2"),
             {.oper = "30", .kodmat = "101380000004", .kolm = 1, .summ = 2400});
        // Land with its cadastral number.
        item({.kod = "103110000005",
              .sch = "103 11",
              .immat = "Земельный участок",
              .cena = 500000,
              .numinv = "ЗУ-5",
              .zavNum = "77:01:0001001:1"});
        // For land the directory's account and the balance's are the same 103 11, unlike the 101
        // items above.
        balance({.kodmat = "103110000005",
                 .sch = "103 11 000",
                 .kolm = 1,
                 .summ = 500000,
                 .kodxr = "02",
                 .kodmol = "003"});
        // A table written off in January, before the period.
        item({.kod = "101340000006",
              .sch = "101 04",
              .immat = "Стол",
              .cena = 10000,
              .numinv = "ОС-6",
              .dateOut = QDate(2024, 1, 20)});
        // The balance counts on 1 January and the disposal of 20 January removes it before 1
        // February, so the item has figures at the balance date and none in the period.
        balance({.kodmat = "101340000006",
                 .sch = "101 34 000",
                 .kolm = 1,
                 .summ = 4000,
                 .kodmol = "002"});
        line(operation(QDate(2024, 1, 20), "401 20 241", "101 34 410", 4000),
             {.oper = "30", .kodmat = "101340000006", .kolm = 1, .summ = 4000, .kodmol = "002"});
        // A printer moved in April from Иванов at А to Сидоров at Б.
        item({.kod = "101360000007",
              .sch = "101 06",
              .immat = "Принтер",
              .cena = 15000,
              .numinv = "ОС-7"});
        balance({.kodmat = "101360000007", .sch = "101 36 000", .kolm = 1, .summ = 9000});
        // Both lines hang on this one operation: the first takes the printer from 01/001, the
        // second gives it to 02/003. Two rows move while the whole stays as it was.
        const auto move = operation(QDate(2024, 4, 1), "101 36 310", "101 36 410", 9000, "90");
        line(move, {.oper = "30", .kodmat = "101360000007", .kolm = 1, .summ = 9000});
        line(move, {.oper = "20",
                    .kodmat = "101360000007",
                    .kolm = 1,
                    .summ = 9000,
                    .kodxr = "02",
                    .kodmol = "003"});
        // A line of an item that the directory lacks: it never meets the condition on the
        // items' account, which every choice of account but a few puts.
        line(operation(QDate(2024, 5, 5), "101 34 310", "302 31 730", 3000),
             {.oper = "20",
              .kodmat = "101349999999",
              .kolm = 2,
              .summ = 3000,
              .kodxr = "02",
              .kodmol = "003"});
    }

    test::ScriptedAnswers answers;
    // Holds the last statement that was built: a refused computation leaves the remembered view
    // and its cursor table in place.
    std::unique_ptr<FixedAssetStatement> statement;
    bool monthlyColumns = true;  // ob_var3_ved as stored
};

// The turn of the year: the assets computed to 31 December in view 3 and carried to 1 January
// open the new year on the quantity, residual value and balance value each place, person,
// item, kind and account closed the old one with; December asked for from January gives the
// old year's closing again.
TEST_F(StatementTest, TheNewYearOpensOnWhatTheOldOneClosedWith) {
    assets();
    // The two postings lie on either side of the year's end. The machine has to close 2024 at
    // 60000 - 5000 - 1000 = 54000, and the 700 of 1 January 2025 must not reach the opening of
    // January.
    line(operation(QDate(2024, 12, 31), "401 20 271", "104 34 411", 1000),
         {.oper = "30", .kodmat = "101340000001", .summ = 1000});
    line(operation(QDate(2025, 1, 1), "401 20 271", "104 34 411", 700),
         {.oper = "30", .kodmat = "101340000001", .summ = 700});
    using Key = std::tuple<QString, QString, QString, QString, QString>;
    using Figure = std::tuple<Quantity, Money, Money>;
    // The item rows of the cursor: at the period's start (kolm_on) or end (kolm_ok).
    const auto figures = [&](FixedAssetStatement& st, const char* end) {
        // Keyed by place, person, item, kind and account, the figures compare without regard to
        // the order of the rows. The WHERE clause leaves the totals out, as they carry no item
        // code.
        std::map<Key, Figure> out;
        const auto rows = db->query(
            QStringLiteral("SELECT kodxr, kodmol, kodmat, vidb, sch, kolm_%1, summ_%1, cena_%1 "
                           "FROM %2 WHERE gr3 = 1 AND trim(kodmat) <> ''")
                .arg(QString::fromLatin1(end), st.cNameCursor()));
        EXPECT_TRUE(rows);
        for (const db::Row& r : *rows) {
            // A row with three zero figures is skipped: an asset that left during the year closes
            // at nothing and has no counterpart in a year that opens without it.
            const Figure f{r[5].quantity(), r[6].money(), r[7].money()};
            if (f != Figure{}) {
                // The account is cut to its first six characters, so "101 34 000" and "101 34"
                // make the same key.
                out[Key{r[0].text().trimmed(), r[1].text().trimmed(), r[2].text().trimmed(),
                        r[3].text().trimmed(), r[4].text().trimmed().left(6)}] = f;
            }
        }
        return out;
    };
    StatementFilters year = filters();
    year.from = QDate(2024, 1, 1);
    year.to = QDate(2024, 12, 31);
    StatementFilters december = year;
    december.from = QDate(2024, 12, 1);
    session->odate.SetCurDate(QDate(2024, 12, 31));
    session->odate.SetDate();
    // December has to be computed before the whole year. Each computation replaces the cursor, and
    // the carry further down reads the cursor, which by then must hold the year's statement.
    ASSERT_TRUE(statement->lblSelect(december));
    const auto decemberOpens = figures(*statement, "on");
    ASSERT_TRUE(statement->lblSelect(year));
    const auto closed = figures(*statement, "ok");
    ASSERT_FALSE(closed.empty());

    // The carry gets the same budget kinds as the statement and the last day of the old year as
    // its upper date.
    BalanceScope carry;
    carry.kinds = year.kinds;
    carry.upper = year.to;
    const auto grid = db->query(
        QStringLiteral("SELECT gr3, kodxr, kodmol, kodmat, vidb, sch, kolm_ok, summ_ok, cena_ok "
                       "FROM %1 ORDER BY c_tab")
            .arg(statement->cNameCursor()));
    ASSERT_TRUE(grid);
    // The totals are handed over along with the items, each row with its gr3. The carry has to
    // tell them apart, or the new year would open on sums counted several times.
    for (const db::Row& v : *grid) {
        // The indexes follow the SELECT above; a column put into the middle of that list shifts
        // those after it.
        BalanceRow row;
        row.gr3 = int(v[0].integer());
        row.kodxr = v[1].text().trimmed();
        row.kodmol = v[2].text().trimmed();
        row.kodmat = v[3].text().trimmed();
        row.vidb = v[4].text().trimmed();
        row.sch = v[5].text().trimmed();
        row.kolm_ok = v[6].quantity();
        row.summ_ok = v[7].money();
        row.cena_ok = v[8].money();
        carry.rows.push_back(row);
    }
    answers.expect(QStringLiteral("Остатки по выбранным параметрам перенесены"));
    ASSERT_TRUE(BalanceOperations(*session).run(QStringLiteral("12"), carry));
    // The first run wrote the balances. The second finds them, says so and returns false, so
    // repeating the command does not add to the opening.
    answers.expect(QStringLiteral("уже присутствуют остатки по данной организации"));
    EXPECT_FALSE(BalanceOperations(*session).run(QStringLiteral("12"), carry));
    // The carried balances lie on 1 January 2025. Computing 2024 once more shows that they do not
    // find their way into the old year's closing.
    ASSERT_TRUE(statement->lblSelect(year));
    EXPECT_EQ(figures(*statement, "ok"), closed);

    // From here the session works in 2025, as the check on m_year confirms, and the January
    // statement is made afresh under that year.
    session->odate.SetCurDate(QDate(2025, 1, 1));
    session->odate.SetDate();
    ASSERT_EQ(session->pub.m_year, 2025);
    FixedAssetStatement next(*session);
    StatementFilters january = filters();
    january.from = QDate(2025, 1, 1);
    january.to = QDate(2025, 1, 31);
    ASSERT_TRUE(next.lblSelect(january));
    EXPECT_EQ(figures(next, "on"), closed);
    // December 2024 is asked for while the working year is 2025, and has to give both the opening
    // and the closing it gave in its own year.
    ASSERT_TRUE(next.lblSelect(december));
    EXPECT_EQ(figures(next, "ok"), closed);
    EXPECT_EQ(figures(next, "on"), decemberOpens);
}

// The views run in turn on one statement object, and their listings are joined under titles into
// one golden text. View 3 comes twice, so the file shows which rows fall out when allMat is off.
// An empty goldenDiff means that the texts agree.
TEST_F(StatementTest, GoldenViews) {
    assets();
    QString all;
    for (const auto& [title, view, allMat] :
         {std::tuple{"view 1", 1, true}, std::tuple{"view 3", 3, true},
          std::tuple{"view 3 without the rows that show nothing", 3, false},
          std::tuple{"view 6", 6, true}}) {
        StatementFilters f = filters(view);
        f.allMat = allMat;
        all += QStringLiteral("== %1\n").arg(QString::fromUtf8(title)) + listing(f);
    }
    EXPECT_EQ(test::goldenDiff(QStringLiteral("materials/fixedasset_statement.txt"), all.toUtf8()),
              "");
}

// The working year in quarters: an item received in the second quarter and disposed of in the
// third, one modernised on 15 May, a value-only receipt, an opening balance alone, and a stored
// balance of nothing that the rows with figures leave out.
TEST_F(StatementTest, GoldenQuarterlyView) {
    const auto a = place(1, "01", "Склад А");
    person(a, "001", "Иванов");
    item({.kod = "101340000011", .immat = "Насос", .cena = 20000, .numinv = "ОС-11"});
    // Two pumps at 20000 come in the second quarter and one leaves in the third, so the four
    // quarter ends hold 0, 2, 1 and 1.
    line(operation(QDate(2024, 5, 10), "101 34 310", "302 34 730", 40000),
         {.oper = "20", .kodmat = "101340000011", .kolm = 2, .summ = 40000});
    line(operation(QDate(2024, 8, 20), "401 20 241", "101 34 410", 20000),
         {.oper = "30", .kodmat = "101340000011", .kolm = 1, .summ = 20000});
    // 60000 before 15 May, 80000 after.
    const auto boiler =
        item({.kod = "101340000012", .immat = "Котёл", .cena = 80000, .numinv = "ОС-12"});
    modernise(boiler, QDate(2024, 5, 15), 20000);
    balance({.kodmat = "101340000012", .sch = "101 34 000", .kolm = 1, .summ = 50000});
    // The balance value moves by the modernisation record, the residual value by this posting:
    // 50000 + 20000 = 70000.
    line(operation(QDate(2024, 5, 15), "101 34 310", "302 25 730", 20000),
         {.oper = "20", .kodmat = "101340000012", .summ = 20000});
    // A value received without a count and without a modernisation behind it.
    item({.kod = "101360000013",
          .sch = "101 06",
          .immat = "Сервер",
          .cena = 10000,
          .numinv = "ОС-13"});
    balance({.kodmat = "101360000013", .sch = "101 36 000", .kolm = 1, .summ = 10000});
    // The residual value grows to 13000 while the price stays 10000, since no modernisation record
    // accounts for the difference.
    line(operation(QDate(2024, 2, 5), "101 36 310", "302 25 730", 3000),
         {.oper = "20", .kodmat = "101360000013", .summ = 3000});
    item(
        {.kod = "101360000014", .sch = "101 06", .immat = "Шкаф", .cena = 7000, .numinv = "ОС-14"});
    balance({.kodmat = "101360000014", .sch = "101 36 000", .kolm = 2, .summ = 10000});
    item({.kod = "101360000015",
          .sch = "101 06",
          .immat = "Списанный",
          .cena = 500,
          .numinv = "ОС-15"});
    balance({.kodmat = "101360000015", .sch = "101 36 000"});

    QString all;
    for (const auto& [title, allMat] :
         {std::pair{"view 4", true},
          std::pair{"view 4 without the rows that show nothing", false}}) {
        StatementFilters f = filters(4);
        f.from = QDate(2024, 3, 1);  // a range inside one month: the whole year all the same
        f.to = QDate(2024, 3, 31);
        f.allMat = allMat;
        all += QStringLiteral("== %1\n").arg(QString::fromUtf8(title)) + listing(f);
    }
    EXPECT_EQ(test::goldenDiff(QStringLiteral("materials/fixedasset_statement_quarterly.txt"),
                               all.toUtf8()),
              "");
    // The number of columns is pinned apart from the golden text, on the table itself, so a column
    // that the layout and the listing both lack would still be noticed.
    ASSERT_EQ(db->columnsOf(statement->cNameCursor()).size(), 47);
    // The opening balance alone keeps its quantity in all five balance columns; the disposal
    // of the third quarter shows between the second and the third quarter's ends.
    const auto& rows = statement->quarterlyRows();
    // These are the rows of the last run, the one without allMat: four items and the grand total.
    // The item whose balance is empty is gone, and index 3 is the cupboard.
    ASSERT_EQ(rows.size(), 5u);
    const QuarterlyRow& pump = rows[0];
    // The arrays count the quarters from 0, and o holds the balance at a quarter's end, so o[1] is
    // 30 June. The opening of the year stands apart in o1.
    EXPECT_TRUE(pump.o[0].kolm.isZero());
    EXPECT_EQ(pump.o[1].kolm, Quantity::fromWhole(2));
    EXPECT_EQ(pump.o[2].kolm, Quantity::fromWhole(1));
    // The posting has no count, yet the modernisation shows as a receipt of 20000 in balance
    // value: 60000 + 20000 = 80000 at the end of the second quarter.
    const QuarterlyRow& boilerRow = rows[1];
    EXPECT_EQ(boilerRow.o1.bal, Value5::fromWhole(60000));
    EXPECT_EQ(boilerRow.o[0].bal, Value5::fromWhole(60000));
    EXPECT_EQ(boilerRow.o[1].bal, Value5::fromWhole(80000));
    EXPECT_EQ(boilerRow.d[1].bal, Value5::fromWhole(20000));
    const QuarterlyRow& cupboard = rows[3];
    for (const QuarterFigure& f : cupboard.o) {
        EXPECT_EQ(f.kolm, cupboard.o1.kolm);
    }
}

// Depreciation enters the sums only; a balance is valued at its quarter's unit value whatever
// came before; the grand total has sums and values but no quantities; nothing is rounded.
TEST_F(StatementTest, QuarterlyViewSumsAndValues) {
    // The inventory numbers run against the codes, 2 for A and 1 for B, so the order of the
    // finished rows tells which of the two they were sorted by.
    item({.kod = "A", .immat = "Первый", .numinv = "2"});
    item({.kod = "B", .immat = "Второй", .numinv = "1"});
    // The rows go into the view by hand, with no query behind them. The directory is still needed:
    // no name is set on a row, and A comes out as Первый.
    QuarterlyView view(*db, false, false);
    QuarterRow opening;
    // A gr of 5 marks the opening balance; 1 to 4 are the quarter a posting falls in.
    opening.gr = 5;
    opening.kodmat = QStringLiteral("A");
    opening.kolm_o1 = Quantity::fromUnits(333);  // 0.333 at 10.01: 3.33333
    opening.summ_o1 = Money::fromWhole(3);
    opening.cena_o1 = Money::fromUnits(1001);
    // The unit value is 10.01 at the first two quarter ends and 20 at the last two, so the third
    // quarter revalues what was there before.
    opening.cena_kv = {Money::fromUnits(1001), Money::fromUnits(1001), Money::fromWhole(20),
                       Money::fromWhole(20)};
    view.add(opening);
    // The copy keeps the item and its unit values. Its opening is cleared, as the view adds the
    // rows of an item together and would count the 0.333 twice.
    QuarterRow q3 = opening;
    q3.gr = 3;
    q3.kolm_o1 = {};
    q3.summ_o1 = {};
    // Index 2 is the third quarter: one unit at 15, with 2 of depreciation on the debit side. The
    // 1 on the credit side belongs to the fourth.
    q3.kolm_kv_d[2] = Quantity::fromWhole(1);
    q3.summ_kv_d[2] = Money::fromWhole(15);
    q3.am_kv_d[2] = Money::fromWhole(2);
    q3.am_kv_k[3] = Money::fromWhole(1);
    view.add(q3);
    QuarterRow other;
    other.gr = 1;
    other.kodmat = QStringLiteral("B");
    other.am_kv_k[0] = Money::fromWhole(4);  // depreciation alone keeps a row
    view.add(other);
    QuarterRow nothing;
    nothing.gr = 5;
    nothing.kodmat = QStringLiteral("C");
    view.add(nothing);
    const auto rows = view.finish();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);  // C dropped, the grand total kept
    const QuarterlyRow& a = (*rows)[0];
    EXPECT_EQ(a.kodmat, QStringLiteral("A"));
    EXPECT_EQ(a.immat, QStringLiteral("Первый"));
    EXPECT_EQ(a.o1.bal, Value5::fromUnits(333333));
    EXPECT_EQ(a.o[1].bal, Value5::fromUnits(333333));
    // The sum takes the depreciation in, 15 + 2 = 17. The balance value is the count at the
    // quarter's unit value, 1 x 20, and leaves it out.
    EXPECT_EQ(a.d[2].summ, Money::fromWhole(17));
    EXPECT_EQ(a.d[2].bal, Value5::fromWhole(20));
    // 1.333 at 20: the opening revalued at the third quarter's unit value.
    EXPECT_EQ(a.o[2].bal, Value5::fromUnits(2666000));
    // The opening 3 and the 17 received make 20 at the end of the third quarter; the 1 of
    // depreciation in the fourth leaves 19.
    EXPECT_EQ(a.o[2].summ, Money::fromWhole(20));
    EXPECT_EQ(a.o[3].summ, Money::fromWhole(19));
    EXPECT_EQ(a.k[3].summ, Money::fromWhole(1));
    EXPECT_TRUE(a.k[3].bal.isZero());
    EXPECT_EQ((*rows)[1].kodmat, QStringLiteral("B"));
    // B has nothing but 4 of depreciation on the credit side and ends the year at -4, so the
    // residual value of the whole is 19 - 4 = 15.
    const QuarterlyRow& grand = (*rows)[2];
    EXPECT_EQ(grand.gr, 3);
    EXPECT_TRUE(grand.kodmat.isEmpty());
    // Counts of different items have no meaningful sum, so they stay zero on this row while the
    // item rows have them.
    EXPECT_TRUE(grand.o1.kolm.isZero());
    EXPECT_TRUE(grand.o[2].kolm.isZero());
    EXPECT_EQ(grand.o1.bal, Value5::fromUnits(333333));
    EXPECT_EQ(grand.o[3].summ, Money::fromWhole(15));
    EXPECT_EQ(grand.k[0].summ, Money::fromWhole(4));
    // c_tab numbers the finished rows from 1, after the empty ones are dropped.
    EXPECT_EQ(grand.c_tab, 3);

    // Ordered by the inventory number when the first column is the inventory number.
    QuarterlyView byNumber(*db, true, true);
    byNumber.add(opening);
    byNumber.add(other);
    const auto numbered = byNumber.finish();
    ASSERT_TRUE(numbered);
    EXPECT_EQ((*numbered)[0].kodmat, QStringLiteral("B"));
}

// One row of the month's depreciation: the working year, the row, the item, what it gives.
struct DepreciationCase {
    const char* name;
    // Picks the rules and the month as well: each case is computed for June of this year.
    int year;
    bool atOnceEveryYear;
    // The account of the statement's row; ownSch is the item's own account in the directory, so
    // 101 34 goes with 101 04.
    const char* sch;
    const char* ownSch;
    double kolm;
    // The balance value of the whole row, not of one unit: the case with three units gives
    // 30000.01 for the three.
    const char* cena;  // exact text: five decimals at most
    const char* summ;
    QDate datvvod;
    int metod;
    // A yearly rate in per cent, of which a month takes a twelfth: 12 means 1 per cent of the
    // balance value a month.
    const char* nizn;
    bool bib_fond;
    // What is expected: the month's amount, and after it the residual value that is left.
    const char* am_mes;
    const char* summ_oo;
};

// Each case goes through both steps, the raw amount and its finishing. The results are compared as
// text, so a difference of one kopeck shows.
TEST(MonthlyDepreciation, Cases) {
    const QDate none;
    // A monthly charge is value x rate / 1200: 150000 at 12 gives 1500.00. The residual caps it,
    // so with 1000 left the charge is 1000.00. The lower limit is held against one unit: 30000.01
    // for three is 10000.0033 each, just above 10000. The year of commissioning decides between
    // whole and monthly: in 2020 an asset of 100000 goes at once if commissioned in 2019 and by
    // the month if in 2017; in 2016 one of 30000 does so for 2011 against 2009.
    const DepreciationCase cases[] = {
        {"10000 exactly is not above the lower limit", 2018, false, "101 34", "101 04", 1, "10000",
         "8000", QDate(2015, 1, 1), 1, "12", false, "0.00", "8000.00"},
        {"10000.01 is", 2018, false, "101 34", "101 04", 1, "10000.01", "8000", QDate(2015, 1, 1),
         1, "12", false, "100.00", "7900.00"},
        {"100000 commissioned 2019: whole at once", 2020, false, "101 34", "101 04", 1, "100000",
         "90000", QDate(2019, 3, 1), 1, "12", false, "90000.00", "0.00"},
        {"100000 commissioned 2017: monthly", 2020, false, "101 34", "101 04", 1, "100000", "90000",
         QDate(2017, 3, 1), 1, "12", false, "1000.00", "89000.00"},
        {"2016 commissioned 2009 without the parameter", 2016, false, "101 34", "101 04", 1,
         "30000", "20000", QDate(2009, 5, 1), 1, "12", false, "300.00", "19700.00"},
        {"2016 commissioned 2009 with the parameter", 2016, true, "101 34", "101 04", 1, "30000",
         "20000", QDate(2009, 5, 1), 1, "12", false, "20000.00", "0.00"},
        {"2016 commissioned 2011", 2016, false, "101 34", "101 04", 1, "30000", "20000",
         QDate(2011, 1, 1), 1, "12", false, "20000.00", "0.00"},
        {"commissioned in the month above the upper limit", 2020, false, "101 34", "101 04", 1,
         "150000", "150000", QDate(2020, 6, 10), 1, "12", false, "0.00", "150000.00"},
        {"commissioned in the month at the upper limit", 2020, false, "101 34", "101 04", 1,
         "50000", "50000", QDate(2020, 6, 10), 1, "12", false, "50000.00", "0.00"},
        {"commissioned after the month", 2020, false, "101 34", "101 04", 1, "50000", "50000",
         QDate(2020, 7, 1), 1, "12", false, "0.00", "50000.00"},
        {"method 3", 2020, false, "101 34", "101 04", 1, "150000", "90000", QDate(2015, 1, 1), 3,
         "12", false, "0.00", "90000.00"},
        {"method 2 as method 1", 2020, false, "101 34", "101 04", 1, "150000", "90000",
         QDate(2015, 1, 1), 2, "12", false, "1500.00", "88500.00"},
        {"rate 0", 2020, false, "101 34", "101 04", 1, "150000", "90000", QDate(2015, 1, 1), 1, "0",
         false, "0.00", "90000.00"},
        {"no commissioning date from 2018", 2020, false, "101 34", "101 04", 1, "50000", "40000",
         none, 1, "12", false, "500.00", "39500.00"},
        {"no commissioning date before 2018", 2016, false, "101 34", "101 04", 1, "30000", "20000",
         none, 1, "12", false, "300.00", "19700.00"},
        {"no commissioning date before 2018 with the parameter", 2016, true, "101 34", "101 04", 1,
         "30000", "20000", none, 1, "12", false, "20000.00", "0.00"},
        {"a residual below one month", 2020, false, "101 34", "101 04", 1, "150000", "1000",
         QDate(2015, 1, 1), 1, "12", false, "1000.00", "0.00"},
        {"library fund with the mark", 2020, false, "101 38", "101 08", 1, "500", "500",
         QDate(2020, 2, 1), 1, "0", true, "500.00", "0.00"},
        {"library fund without the mark", 2020, false, "101 38", "101 08", 1, "500", "500",
         QDate(2020, 2, 1), 1, "0", false, "0.00", "500.00"},
        {"library fund before 2018 by its account", 2016, false, "101 37", "101 07", 1, "500",
         "500", QDate(2012, 2, 1), 1, "0", false, "500.00", "0.00"},
        {"group 111 in 2017", 2017, false, "111 40", "111 40", 1, "50000", "40000",
         QDate(2010, 1, 1), 1, "12", false, "0.00", "40000.00"},
        {"group 111 in 2018", 2018, false, "111 40", "111 40", 1, "150000", "40000",
         QDate(2010, 1, 1), 1, "12", false, "1500.00", "38500.00"},
        {"land", 2020, false, "103 11", "103 11", 1, "500000", "500000", QDate(2010, 1, 1), 1, "12",
         false, "0.00", "500000.00"},
        {"three units of 30000.01: a third of a kopeck above the limit", 2018, false, "101 34",
         "101 04", 3, "30000.01", "30000", QDate(2015, 1, 1), 1, "12", false, "300.00", "29700.00"},
        {"rounding: 100000.05 at 3.333333", 2020, false, "101 34", "101 04", 1, "100000.05",
         "200000", QDate(2015, 1, 1), 1, "3.333333", false, "277.78", "199722.22"},
        // 1500.0049999 and 198499.9950001: rounded once, not first to six decimals.
        {"a value with five decimals rounds once", 2020, false, "101 34", "101 04", 1,
         "150000.49999", "200000", QDate(2015, 1, 1), 1, "12", false, "1500.00", "198500.00"},
        // 123456.90 x 20 / 1200 = 2057.615, half a kopeck: what is left after the month is
        // the residual less the month's amount as it is posted, not a kopeck more.
        {"a month of half a kopeck", 2020, false, "101 34", "101 04", 1, "123456.90", "200000",
         QDate(2015, 1, 1), 1, "20", false, "2057.62", "197942.38"},
        {"no residual value", 2020, false, "101 34", "101 04", 1, "150000", "0", QDate(2015, 1, 1),
         1, "12", false, "0.00", "0.00"},
    };
    for (const DepreciationCase& c : cases) {
        // Puts the case's name into a failure message, as the checks below stand on the same lines
        // for the whole table.
        SCOPED_TRACE(c.name);
        // A fresh input for each case leaves chain and itemRow at their defaults, which let an
        // amount through; the last part of the test turns them off.
        DepreciationInput in;
        in.sch = QString::fromUtf8(c.sch);
        in.ownSch = QString::fromUtf8(c.ownSch);
        in.kolm_ok = Quantity::fromDouble(c.kolm);
        // The texts become fixed-point numbers without passing through a double, so 150000.49999
        // stays exact. Each text has to parse, since the result is dereferenced at once.
        in.summ_ok = *Money::parse(QString::fromUtf8(c.summ));
        in.cena_ok = *Fixed<5>::parse(QString::fromUtf8(c.cena));
        in.datvvod = c.datvvod;
        in.metod_amort = c.metod;
        in.nizn = *Fixed<6>::parse(QString::fromUtf8(c.nizn));
        in.bib_fond = c.bib_fond;
        const auto rules = DepreciationRules::forYear(c.year, c.atOnceEveryYear);
        // The raw amount is not rounded yet. Finishing rounds it once and takes the rounded figure
        // off the residual: 2057.615 becomes 2057.62, and 200000 - 2057.62 = 197942.38. The month
        // ends on 30 June, so a commissioning on 10 June is within it and one on 1 July after it.
        const auto m = finishMonthlyDepreciation(
            rawMonthlyDepreciation(in, rules, QDate(c.year, 6, 30)), in.summ_ok, true);
        EXPECT_EQ(m.am_mes.toString(), QString::fromUtf8(c.am_mes));
        EXPECT_EQ(m.summ_oo.toString(), QString::fromUtf8(c.summ_oo));
    }
    // Totals and items without their chain get nothing.
    DepreciationInput in;
    in.sch = QStringLiteral("101 34");
    in.kolm_ok = Quantity::fromWhole(1);
    in.summ_ok = Money::fromWhole(1000);
    in.cena_ok = Fixed<5>::fromWhole(150000);
    in.nizn = Fixed<6>::fromWhole(12);
    const auto rules = DepreciationRules::forYear(2020, false);
    // An amount above zero here shows that the zeros after it come from the flags and not from the
    // figures.
    const auto raw = rawMonthlyDepreciation(in, rules, QDate(2020, 6, 30));
    EXPECT_FALSE(raw.isZero());
    // With the last argument false the residual after the month stays zero although there is an
    // amount to take off.
    EXPECT_TRUE(finishMonthlyDepreciation(raw, in.summ_ok, false).summ_oo.isZero());
    in.chain = false;
    EXPECT_TRUE(rawMonthlyDepreciation(in, rules, QDate(2020, 6, 30)).isZero());
    // chain is put back, so that the next zero is due to itemRow alone.
    in.chain = true;
    in.itemRow = false;
    EXPECT_TRUE(rawMonthlyDepreciation(in, rules, QDate(2020, 6, 30)).isZero());
}

// The statement by places reads the item's rate, method and mark, and carries the two columns
// only in the inventory layout.
TEST_F(StatementTest, MonthlyDepreciationInTheStatement) {
    const auto a = place(1, "01", "Склад А");
    person(a, "001", "Иванов");
    const auto key = item({.kod = "101340000001", .cena = 120000, .datvvod = QDate(2015, 1, 1)});
    // item() returned the key under which the rate and the method are stored. 120000 at 12 per
    // cent a year makes 1200 a month, which leaves 50000 - 1200 = 48800.
    ASSERT_TRUE(
        db->update(u"materspr_dop2", {{"nizn", 12}, {"metod_amort", 1}}, u"c_mat = ?", {key}));
    balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 50000});
    ASSERT_TRUE(statement->lblSelect(filters(3)));
    ASSERT_FALSE(statement->rows().empty());
    EXPECT_EQ(statement->rows()[0].am_mes, Money::fromWhole(1200));
    EXPECT_EQ(statement->rows()[0].summ_oo, Money::fromWhole(48800));
    // The last row is the grand total. The month's depreciation is an item's figure and is not
    // added up into it.
    EXPECT_TRUE(statement->rows().back().am_mes.isZero());
    EXPECT_TRUE(db->columnsOf(statement->cNameCursor()).contains(QLatin1String("am_mes")));
    // The whole residual once the parameter counts every year of commissioning: not in 2024.
    ASSERT_TRUE(
        session->oadm.UpdateParameter(QStringLiteral("go_amort_on_40000"), QStringLiteral("1")));
    ASSERT_TRUE(statement->lblSelect(filters(3)));
    EXPECT_EQ(statement->rows()[0].am_mes, Money::fromWhole(1200));
    // "2" is the inventory layout too; "0" the turnover layout, without the columns.
    ASSERT_TRUE(
        session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var3_ved"), QStringLiteral("2")));
    ASSERT_TRUE(statement->lblSelect(filters(3)));
    EXPECT_TRUE(db->columnsOf(statement->cNameCursor()).contains(QLatin1String("summ_oo")));
    ASSERT_TRUE(
        session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var3_ved"), QStringLiteral("0")));
    ASSERT_TRUE(statement->lblSelect(filters(3)));
    EXPECT_FALSE(db->columnsOf(statement->cNameCursor()).contains(QLatin1String("am_mes")));
    // Without the columns the amount is not kept in memory either, so a reader of rows() sees zero
    // as well.
    EXPECT_TRUE(statement->rows()[0].am_mes.isZero());
    // Method 3 is stored while the turnover layout is still on. The inventory layout has to come
    // back first, or the zero below would say nothing about the method.
    ASSERT_TRUE(db->update(u"materspr_dop2", {{"metod_amort", 3}}, u"c_mat = ?", {key}));
    ASSERT_TRUE(
        session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var3_ved"), QStringLiteral("1")));
    ASSERT_TRUE(statement->lblSelect(filters(3)));
    EXPECT_TRUE(statement->rows()[0].am_mes.isZero());
}

// A column set as the golden listing shows it: one line per description row, its grid column
// first.
QString describedColumns(const ColumnSet& set) {
    // A property is written where it is set, in a fixed order, so a plain column keeps a short
    // line and a changed one differs in one place.
    QString out;
    QTextStream t(&out);
    t << "lock " << set.first_lock_column << '\n';
    // Raised before it is printed, so the first description row is grid column 2. The "- 2" in the
    // indexes further down is the same offset.
    int column = 1;
    // Puts the values into the condition's text, the first value at the first mark, to make it
    // readable in the golden file. The result is compared and not run as SQL.
    auto condition = [](const grids::GridCondition& c) {
        db::Args args;
        QString sql = c.sql(args);
        for (const db::Value& v : args) {
            sql.replace(sql.indexOf(QLatin1Char('?')), 1, v.text());
        }
        return sql;
    };
    for (const grids::GridColumn& c : set.columns) {
        t << ++column << ' ' << c.field;
        // A hidden column without a caption has nothing more to tell. One with a caption is
        // described in full, since a caller may show it later, as happens with the month's
        // depreciation.
        if (c.hidden) {
            t << " hidden";
            if (c.caption.isEmpty()) {
                t << '\n';
                continue;
            }
        }
        t << " \"" << c.caption << "\" " << c.width.value_or(0);
        if (!c.order.isEmpty()) {
            t << " sort:" << c.order;
        }
        if (c.searchable) {
            t << " search";
        }
        if (c.alignment == grids::CellAlignment::Centre) {
            t << " centre";
        }
        if (!c.format.isEmpty()) {
            t << " format:" << c.format;
        }
        if (c.negativeInRed) {
            t << " numeric " << c.displayMask;
        }
        if (c.backColour) {
            // Conditions inside the colour are answered with false and the palette is the default
            // one, so the text does not depend on the data of a row.
            const auto colour = c.backColour->colour(
                grids::GridPalette::defaults(), [](const grids::GridCondition&) { return false; });
            t << " back:" << colour.red() << ',' << colour.green() << ',' << colour.blue();
            if (c.backWhen) {
                t << " where " << condition(*c.backWhen);
            }
        }
        if (c.boldWhen) {
            t << " bold:" << condition(*c.boldWhen);
        }
        // Switching the value filter off goes before a field named for it; a column with neither
        // adds nothing to its line.
        if (c.noValueFilter) {
            t << " no-value-filter";
        } else if (!c.valueFilterField.isEmpty()) {
            t << " value-filter:" << c.valueFilterField;
        }
        if (!c.hostMenu.isEmpty()) {
            t << " menu:" << c.hostMenu;
        }
        t << '\n';
    }
    return out;
}

// Builds column sets from stored settings without computing a statement. The settings change step
// by step, each set goes into the golden text, and the column positions that other code relies on
// are checked at the end.
TEST_F(StatementTest, GoldenColumnSets) {
    // The two ends of the period and the balance date go into the captions; the last member is the
    // name of month 6, the month the period ends in.
    const ColumnPeriod period{QDate(2024, 2, 1), QDate(2024, 6, 30), QDate(2024, 1, 1),
                              session->odate.GetMonthStringWithParam(6)};
    auto& w = session->oadm;
    const ColumnSettings defaults = ColumnSettings::read(w);
    // A missing setting is stored with its default at the first read.
    EXPECT_EQ(w.SelectParameterLocSet(QStringLiteral("ob_var3_ved"), 0, 0, QStringLiteral("x")),
              QStringLiteral("1"));
    EXPECT_EQ(w.SelectParameterLocSet(QStringLiteral("ob_var4_sum"), 0, 0, QStringLiteral("x")),
              QStringLiteral("0"));
    QString all;
    // Writes the set into the golden text and also returns it, so single columns can be checked
    // afterwards. The number of description rows has to be the same for each view passed here.
    auto add = [&](const char* title, int view, const ColumnSettings& cs) {
        const ColumnSet set = set_grid_columns(view, period, cs);
        EXPECT_EQ(int(set.columns.size()), statement_column::kDescriptionRows) << title;
        all += QStringLiteral("== %1\n").arg(QString::fromUtf8(title)) + describedColumns(set);
        return set;
    };
    add("view 1", 1, defaults);
    const ColumnSet inventory = add("view 3", 3, defaults);
    add("view 6", 6, defaults);
    add("view 4", 4, defaults);
    // The settings are stored and stay. Each call adds to those before it, so a set built further
    // down still has the earlier changes unless they were put back.
    auto with = [&](const char* key, const char* value) {
        EXPECT_TRUE(w.UpdateParameterLocSet(QString::fromLatin1(key), QString::fromLatin1(value)));
    };
    with("ob_var3_ved", "0");
    with("ob_var3_kol", "0");
    with("ob_var3_ost", "1");
    const ColumnSet turnover =
        add("view 3 turnover, quantities off, 1 January on", 3, ColumnSettings::read(w));
    // Entry 0 of the vector is grid column 2, so 16 - 2 addresses grid column 16. With ob_var3_ost
    // on it shows the value at 1 January, and column 15 beside it is hidden while the quantities
    // are off.
    EXPECT_EQ(turnover.columns[16 - 2].caption, QStringLiteral("Сумма на 01.01.24"));
    EXPECT_EQ(turnover.columns[16 - 2].field, QStringLiteral("cena_o1"));
    EXPECT_TRUE(turnover.columns[15 - 2].hidden);
    with("ob_var3_ved", "1");
    with("ob_var3_ost", "0");
    with("ob_var3_vidb", "0");
    const ColumnSet noVidb = add("view 3 without the budget kind", 3, ColumnSettings::read(w));
    // Grid column 6 is the budget kind, the one that may change; the others must keep their
    // fields. Fields alone are compared, as ob_var3_kol is still off from the step before.
    for (std::size_t i = 0; i < noVidb.columns.size(); ++i) {
        if (i != 6 - 2) {
            EXPECT_EQ(noVidb.columns[i].field, inventory.columns[i].field) << i + 2;
        }
    }
    with("ob_var3_vidb", "1");
    ColumnSettings koran = ColumnSettings::read(w);
    // The analytics are set on the struct and not stored: they belong to the filters of a request
    // and not to the saved settings.
    koran.filterOnKoran = true;
    koran.noKoran[0] = true;
    const ColumnSet analytics = add("view 3 with the analytics, the first hidden", 3, koran);
    // Hiding the first analytic does not renumber the others: columns 12 and 13 keep the captions
    // with 2 and 3.
    EXPECT_TRUE(analytics.columns[11 - 2].hidden);
    EXPECT_EQ(analytics.columns[12 - 2].caption, QStringLiteral("Кор.Ан.2"));
    EXPECT_EQ(analytics.columns[13 - 2].caption, QStringLiteral("Кор.Ан.3"));
    with("ob_var3_allstr", "1");
    add("view 3 with the names on every row", 3, ColumnSettings::read(w));
    with("ob_var3_allstr", "0");
    with("ob_var4_sum", "1");
    add("view 4 on residual values", 4, ColumnSettings::read(w));
    with("ob_var4_kol", "1");
    with("ob_var4_kod", "1");
    add("view 4 with quantities by inventory number", 4, ColumnSettings::read(w));
    EXPECT_EQ(test::goldenDiff(QStringLiteral("materials/fixedasset_statement_columns.txt"),
                               all.toUtf8()),
              "");

    // "2" is the inventory layout, as the default is.
    with("ob_var3_ved", "2");
    // The two sets agree although ob_var3_kol was left at "0" and the settings of view 4 were
    // changed in between, so none of these reaches the inventory layout.
    EXPECT_EQ(describedColumns(set_grid_columns(3, period, ColumnSettings::read(w))),
              describedColumns(inventory));
    // The positions other code addresses.
    auto at = [](const ColumnSet& set, int column) {
        // Takes a grid column number as the statement_column constants give it, hence the shift by
        // 2.
        return set.columns[std::size_t(column - 2)].field;
    };
    EXPECT_EQ(at(inventory, statement_column::kInventoryBalanceValue), QStringLiteral("cena_ok"));
    EXPECT_EQ(at(inventory, statement_column::kInventoryDepreciation), QStringLiteral("am_nach"));
    EXPECT_EQ(at(inventory, statement_column::kInventoryResidualValue), QStringLiteral("summ_ok"));
    // The turnover layout has positions of its own: the balance values at the first and the last
    // date of the period.
    EXPECT_EQ(at(turnover, statement_column::kFirstDateValue), QStringLiteral("cena_on"));
    EXPECT_EQ(at(turnover, statement_column::kLastDateValue), QStringLiteral("cena_ok"));
    const ColumnSet simple = set_grid_columns(1, period, defaults);
    EXPECT_EQ(at(simple, statement_column::kReceiptQuantity), QStringLiteral("kolm_d"));
    EXPECT_EQ(at(simple, statement_column::kDisposalValue), QStringLiteral("summ_k"));
    const ColumnSet quarters = set_grid_columns(4, period, defaults);
    EXPECT_EQ(at(quarters, statement_column::kFirstQuarterColumn), QStringLiteral("kolm_1kv_d"));
    EXPECT_EQ(at(quarters, statement_column::kLastQuarterColumn), QStringLiteral("bal_4kv_o"));
    // The month's depreciation: hidden by the build, shown by one call.
    ColumnSet shown = inventory;
    EXPECT_EQ(at(shown, statement_column::kMonthlyDepreciation), QStringLiteral("am_mes"));
    EXPECT_EQ(at(shown, statement_column::kResidualAfterMonth), QStringLiteral("summ_oo"));
    // The call works on a copy, so `inventory` keeps its two columns hidden.
    showMonthlyDepreciation(shown.columns);
    EXPECT_FALSE(shown.columns[statement_column::kMonthlyDepreciation - 2].hidden);
    EXPECT_FALSE(shown.columns[statement_column::kResidualAfterMonth - 2].hidden);
    // View 2 gets an empty set, in line with the computation, which refuses to build that view.
    EXPECT_TRUE(set_grid_columns(2, period, defaults).columns.empty());
}

// The computation builds the columns of its view; a period without its last date is refused
// before any caption is made of it.
TEST_F(StatementTest, TheComputationBuildsItsColumns) {
    ASSERT_TRUE(statement->lblSelect(filters(4)));
    EXPECT_EQ(statement->columns().first_lock_column, 4);
    EXPECT_EQ(statement->columns().columns[16 - 2].field, QStringLiteral("bal_o1"));
    // Every field the set binds is a column of the cursor it describes.
    for (int view : {1, 3, 4, 6}) {
        // The grid binds by field name, and a name that the table lacks would have no data behind
        // it. Each view that can be built is therefore compared with the cursor it has just made.
        ASSERT_TRUE(statement->lblSelect(filters(view)));
        const QStringList columns = db->columnsOf(statement->cNameCursor());
        for (const grids::GridColumn& c : statement->columns().columns) {
            EXPECT_TRUE(columns.contains(c.field)) << view << ' ' << c.field.toStdString();
        }
    }
    ASSERT_TRUE(statement->lblSelect(filters(3)));
    // The caption takes its month from the end of the period, 30 June.
    EXPECT_EQ(statement->columns().columns[statement_column::kMonthlyDepreciation - 2].caption,
              QStringLiteral("Аморт. за Июнь"));
    StatementFilters f = filters(1);
    // A default QDate is null. The request is turned down with the message queued below, and
    // afterwards the object still has a column set to show.
    f.to = QDate();
    answers.expect("Не указана дата начала или конца периода. Ведомость не построена.");
    EXPECT_FALSE(statement->lblSelect(f));
    EXPECT_EQ(statement->columns().first_lock_column, 5);
}

// A row of the movement as the edge cases name it: the selection, the row's asset account, the
// place and person, and every figure that is not zero.
QString described(const MovementRow& r) {
    // Zero figures are left out, so an expected row names what it claims and nothing else, and a
    // figure that turns up uninvited breaks the match.
    QStringList out{QString::number(r.gr), r.sch, r.kodxr + QLatin1Char('/') + r.kodmol};
    auto figure = [&](const char* name, auto value) {
        if (!value.isZero()) {
            out << QStringLiteral("%1=%2").arg(QLatin1String(name), value.toString());
        }
    };
    // The order of these calls is the order of the names in the expected texts; changing it means
    // changing each of them.
    figure("kolm_o1", r.kolm_o1);
    figure("summ_o1", r.summ_o1);
    figure("kolm_on_d", r.kolm_on_d);
    figure("summ_on_d", r.summ_on_d);
    figure("kolm_on_k", r.kolm_on_k);
    figure("summ_on_k", r.summ_on_k);
    figure("kolm_d", r.kolm_d);
    figure("summ_d", r.summ_d);
    figure("kolm_k", r.kolm_k);
    figure("summ_k", r.summ_k);
    figure("kolm_ok_d", r.kolm_ok_d);
    figure("summ_ok_d", r.summ_ok_d);
    figure("kolm_ok_k", r.kolm_ok_k);
    figure("summ_ok_k", r.summ_ok_k);
    figure("am_on", r.am_on);
    figure("am_d", r.am_d);
    figure("am_k", r.am_k);
    figure("am_ok", r.am_ok);
    return out.join(QLatin1Char(' '));
}

// In the order of the selections; within one, as the query handed them.
std::string described(std::vector<MovementRow> rows) {
    // The sort has to be stable: a plain one could swap two rows with the same gr and upset a
    // comparison of whole texts.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const MovementRow& a, const MovementRow& b) { return a.gr < b.gr; });
    QStringList out;
    for (const MovementRow& r : rows) {
        out << described(r);
    }
    return out.join(QLatin1Char('\n')).toStdString();
}
// Joins the expected rows the way described() joins the found ones; an empty list gives an empty
// text, the same as no rows.
std::string lines(const QStringList& rows) {
    return rows.join(QLatin1Char('\n')).toStdString();
}

// The leading number of an expected row is its selection: 1 reads the postings between the balance
// date and the period, 2 those of the period, 3 those from the balance date to the period's end. A
// January posting therefore shows under 1 and 3, one in March under 2 and 3. Stored balances come
// under 4.
TEST_F(StatementTest, MovementEdgeCases) {
    const auto a = place(1, "01", "Склад А");
    person(a, "001", "Иванов");
    person(a, "002", "Петров");
    struct Case {
        const char* name;
        // Held as a function, because the data of a case may go in only after the tables have been
        // emptied of the case before.
        std::function<void()> data;
        QStringList rows;
    } cases[] = {
        {"a depreciation charged in the period",
         [&] {
             item({.kod = "101340000001", .cena = 100});
             // A credit of 104 34 is wear and not a disposal of the asset, so it lands in the am_
             // figures and leaves kolm_k and summ_k at zero.
             line(operation(QDate(2024, 3, 31), "401 20 271", "104 34 411", 5),
                  {.oper = "30", .kodmat = "101340000001", .summ = 5});
         },
         {"2 101 34 01/001 am_k=5.00", "3 101 34 01/001 am_ok=5.00"}},
        {"depreciation written off with a disposal before the period",
         [&] {
             item({.kod = "101340000001", .cena = 100});
             // One operation with two sides: the line on the debit of 104 34 lowers the
             // depreciation, hence am_on=-7.00, and the line on the credit of 101 34 takes the
             // unit away.
             const auto op = operation(QDate(2024, 1, 10), "104 34 411", "101 34 410", 7);
             line(op, {.oper = "20", .kodmat = "101340000001", .summ = 7});
             line(op, {.oper = "30", .kodmat = "101340000001", .kolm = 1, .summ = 7});
         },
         {"1 101 34 01/001 am_on=-7.00", "1 101 34 01/001 kolm_on_k=1.000 summ_on_k=7.00",
          "3 101 34 01/001 am_ok=-7.00", "3 101 34 01/001 kolm_ok_k=1.000 summ_ok_k=7.00"}},
        {"the same inside the period: neither a disposal's amount nor a write-off",
         [&] {
             item({.kod = "101340000001", .cena = 100});
             // Apart from the date this is the case above. Within the period the disposal gives
             // its count without a sum, and the line on 104 34 gives a row without any figure; the
             // selection up to the period's end still has both amounts.
             const auto op = operation(QDate(2024, 3, 10), "104 34 411", "101 34 410", 7);
             line(op, {.oper = "20", .kodmat = "101340000001", .summ = 7});
             line(op, {.oper = "30", .kodmat = "101340000001", .kolm = 1, .summ = 7});
         },
         {"2 101 34 01/001", "2 101 34 01/001 kolm_k=1.000", "3 101 34 01/001 am_ok=-7.00",
          "3 101 34 01/001 kolm_ok_k=1.000 summ_ok_k=7.00"}},
        {"a receipt of the period counts twice",
         [&] {
             item({.kod = "101360000001", .cena = 100});
             // The posting is read once as turnover of the period and once towards the closing
             // balance, which is why one line yields two rows.
             line(operation(QDate(2024, 4, 1), "101 36 310", "302 34 730", 100),
                  {.oper = "20", .kodmat = "101360000001", .kolm = 1, .summ = 100});
         },
         {"2 101 36 01/001 kolm_d=1.000 summ_d=100.00",
          "3 101 36 01/001 kolm_ok_d=1.000 summ_ok_d=100.00"}},
        {"an internal move: a receipt at the new person, a disposal at the old",
         [&] {
             item({.kod = "101360000001", .cena = 100});
             // Both lines share the operation, and each lands at the person it names. Seen by
             // person, the move is a disposal without a receipt and a receipt without a disposal.
             const auto op = operation(QDate(2024, 4, 1), "101 36 310", "101 36 410", 60, "90");
             line(op, {.oper = "30", .kodmat = "101360000001", .kolm = 1, .summ = 60});
             line(op,
                  {.oper = "20", .kodmat = "101360000001", .kolm = 1, .summ = 60, .kodmol = "002"});
         },
         {"2 101 36 01/001 kolm_k=1.000 summ_k=60.00", "2 101 36 01/002 kolm_d=1.000 summ_d=60.00",
          "3 101 36 01/001 kolm_ok_k=1.000 summ_ok_k=60.00",
          "3 101 36 01/002 kolm_ok_d=1.000 summ_ok_d=60.00"}},
        {"an item missing from the directory fails the condition on the items' account",
         [&] {
             line(operation(QDate(2024, 4, 1), "106 11 310", "302 31 730", 30),
                  {.oper = "20", .kodmat = "999", .kolm = 2, .summ = 30});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The places and persons made before the loop stay. The stored balances are not cleared,
        // as no case makes one; a case that did would need its table in this list.
        ASSERT_TRUE(
            db->execScript(u"DELETE FROM materspr; DELETE FROM materspr_dop; "
                           u"DELETE FROM materspr_dop2; DELETE FROM dvimat; DELETE FROM "
                           u"operab; DELETE FROM documents;"));
        c.data();
        EXPECT_EQ(described(movement(filters(3))), lines(c.rows));
    }
}

TEST_F(StatementTest, AMissingItemKeepsItsFiguresAtNoValue) {
    // 106 chooses no item account: the line of an item the directory lacks stays.
    line(operation(QDate(2024, 4, 1), "106 11 310", "302 31 730", 30),
         {.oper = "20", .kodmat = "999", .kolm = 2, .summ = 30});
    StatementFilters f = filters(3);
    // Zeros in the chosen account stand for the whole class, so the posting on 106 11 is found
    // under 106.
    f.account = QStringLiteral("106 00 000");
    const auto rows = movement(f);
    // The one posting gives a row for the period and a row for the closing balance.
    ASSERT_EQ(rows.size(), 2u);
    for (const MovementRow& r : rows) {
        // With no directory entry there is no price to read. The flag tells such a row from an
        // item that is in the directory at a price of zero.
        EXPECT_TRUE(r.missingItem);
        EXPECT_FALSE(r.sum_uchet);
        EXPECT_TRUE(r.cena_o1.isZero() && r.cena_on.isZero() && r.cena_ok.isZero());
    }
    EXPECT_EQ(described(rows[0]), "2 106 11 01/001 kolm_d=2.000 summ_d=30.00");
    // Its row is valued at nothing while its residual value counts.
    ASSERT_TRUE(statement->lblSelect(f));
    const StatementRow& r = statement->rows().front();
    EXPECT_EQ(r.summ_ok, Money::fromWhole(30));
    EXPECT_TRUE(r.cena_ok.isZero());
    EXPECT_TRUE(r.immat.isEmpty());
}

TEST_F(StatementTest, AModernisedItemIsValuedByTheDate) {
    const auto boiler = item({.kod = "101340000001", .cena = 800});
    // The 800 already includes these 200, so the item is worth 600 on 1 January and 1 February and
    // 800 on 31 December.
    modernise(boiler, QDate(2024, 3, 15), 200);
    // A modernisation of an earlier year changes nothing: the price serves every date.
    const auto old = item({.kod = "101340000002", .cena = 500});
    modernise(old, QDate(2023, 6, 1), 100);
    balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 300});
    balance({.kodmat = "101340000002", .sch = "101 34 000", .kolm = 1, .summ = 300});
    StatementFilters f = filters(3);
    // The end is moved to 31 December so that the closing date is well past the modernisation,
    // while the two opening dates stay before it.
    f.to = QDate(2024, 12, 31);
    // Nothing is posted, so the two rows are the stored balances, each with its unit value at the
    // three dates.
    const auto rows = movement(f);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cena_o1, Money::fromWhole(600));  // 1 January
    EXPECT_EQ(rows[0].cena_on, Money::fromWhole(600));  // 1 February
    EXPECT_EQ(rows[0].cena_ok, Money::fromWhole(800));  // 31 December
    EXPECT_EQ(rows[1].cena_o1, Money::fromWhole(500));
    EXPECT_EQ(rows[1].cena_ok, Money::fromWhole(500));
}

TEST_F(StatementTest, TreasuryConcessionKeepsItsOwnRows) {
    // An immovable asset by its code, whose depreciation on 104 59 is of 108 91.
    item({.kod = "101010000001", .sch = "101 01", .cena = 100});
    // The debit is the concession account, so this receipt line belongs to 108 91: one unit for
    // 100.
    line(operation(QDate(2024, 4, 1), "108 91 310", "108 51 410", 100),
         {.oper = "20", .kodmat = "101010000001", .kolm = 1, .summ = 100});
    // The same line's disposal from 108 51 is of 108 51, and the depreciation of 104 59
    // belongs to 108 91 by the item's code.
    line(operation(QDate(2024, 4, 1), "108 91 310", "108 51 410", 100),
         {.oper = "30", .kodmat = "101010000001", .kolm = 1, .summ = 100});
    line(operation(QDate(2024, 4, 30), "401 20 271", "104 59 411", 4),
         {.oper = "30", .kodmat = "101010000001", .summ = 4});
    StatementFilters f = filters(3);
    f.account = QStringLiteral("108 91 000");
    // The disposal line is absent: it comes off 108 51, which the chosen account does not cover.
    // The other two appear once for the period and once for the closing.
    EXPECT_EQ(
        described(movement(f)),
        lines({"2 108 91 01/001 kolm_d=1.000 summ_d=100.00", "2 108 91 01/001 am_k=4.00",
               "3 108 91 01/001 kolm_ok_d=1.000 summ_ok_d=100.00", "3 108 91 01/001 am_ok=4.00"}));
}

// Nine items, each on a single account with a stored balance and, apart from the last, postings.
// The codes in a result thus show which accounts a choice lets in.
class AccountCases : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        const QDate on(2024, 3, 10);
        // The first account goes to the directory, the second to a stored balance; with an empty
        // second one no balance is made.
        auto asset = [&](const QString& kod, const QString& itemSch, const QString& stored) {
            item({.kod = kod, .sch = itemSch, .cena = 10});
            if (!stored.isEmpty()) {
                balance({.kodmat = kod, .sch = stored, .kolm = 1, .summ = 10});
            }
        };
        // These lines have a sum and no count, which is enough for the conditions to select them.
        auto moved = [&](const QString& kod, const QString& schd, const QString& schk,
                         const QString& oper) {
            line(operation(on, schd, schk, 10), {.oper = oper, .kodmat = kod, .summ = 10});
        };
        // Items 1, 3 and 6 each have a depreciation posting, on 104 34, 104 51 and 104 59. They
        // show which depreciation account is taken along with which asset account.
        asset("1", "101 04", "101 34 000");
        moved("1", "101 34 310", "302 34 730", "20");
        moved("1", "401 20 271", "104 34 411", "30");
        asset("2", "101 01", "101 21 000");
        moved("2", "101 21 310", "302 31 730", "20");
        asset("3", "101 01", "108 51 000");
        moved("3", "108 51 310", "401 10 199", "20");
        moved("3", "401 20 271", "104 51 411", "30");
        asset("4", "101 01", "106 11 000");
        moved("4", "106 11 310", "302 31 730", "20");
        asset("5", "103 11", "108 55 000");
        moved("5", "108 55 330", "401 10 199", "20");
        asset("6", "101 01", "108 91 000");
        moved("6", "108 91 310", "108 51 410", "20");
        moved("6", "401 20 271", "104 59 411", "30");
        asset("7", "103 11", "108 95 000");
        moved("7", "108 95 330", "108 55 430", "20");
        // Items 8 and 9 are there to be left out: their accounts 105 36 and 108 56 appear in none
        // of the expected lists.
        asset("8", "105 36", "105 36 000");
        moved("8", "105 36 340", "302 34 730", "20");
        asset("9", "101 04", "108 56 000");
    }
    // The period's lines and the stored rows the statement takes: "item debit/credit" and
    // "item: stored account".
    std::string taken(int view, const QString& account) {
        StatementFilters f = filters(view);
        f.account = account;
        QStringList out;
        // Selections 2 and 4 are listed. The postings are all of 10 March, so selection 3 would
        // repeat those of 2 and selection 1 has none. A stored row has its account in schd.
        for (const MovementRow& r : movement(f)) {
            if (r.gr == 2) {
                out << r.kodmat + QLatin1Char(' ') + r.schd + QLatin1Char('/') + r.schk;
            } else if (r.gr == 4) {
                out << r.kodmat + QStringLiteral(": ") + r.schd;
            }
        }
        return out.join(QStringLiteral(", ")).toStdString();
    }
};

TEST_F(AccountCases, LinesAndStoredRowsByTheAccountChosen) {
    // With no account chosen the line on 106 11 is taken but not its stored balance; choosing 106
    // 11 takes both. 101 30 covers 101 34 and leaves out item 2 on 101 21. A posting between two
    // accounts is found from either side: 108 95 330/108 55 430 is listed under both of them.
    const struct {
        const char* account;
        const char* taken;
    } cases[] = {
        {"",
         "1 101 34 310/302 34 730, 1 401 20 271/104 34 411, 2 101 21 310/302 31 730, "
         "3 108 51 310/401 10 199, 3 401 20 271/104 51 411, 4 106 11 310/302 31 730, "
         "5 108 55 330/401 10 199, 6 108 91 310/108 51 410, 6 401 20 271/104 59 411, "
         "7 108 95 330/108 55 430, 1: 101 34 000, 2: 101 21 000, 3: 108 51 000, "
         "5: 108 55 000, 6: 108 91 000, 7: 108 95 000"},
        // Synthetic: the class and its depreciation, not that of the treasury (104 5).
        {"101 00 000",
         "1 101 34 310/302 34 730, 1 401 20 271/104 34 411, 2 101 21 310/302 31 730, "
         "1: 101 34 000, 2: 101 21 000"},
        {"101 30 000", "1 101 34 310/302 34 730, 1 401 20 271/104 34 411, 1: 101 34 000"},
        {"101 34 000", "1 101 34 310/302 34 730, 1 401 20 271/104 34 411, 1: 101 34 000"},
        {"106 11 000", "4 106 11 310/302 31 730, 4: 106 11 000"},
        // No depreciation rule: "000" matches no posting.
        {"108 55 000", "5 108 55 330/401 10 199, 7 108 95 330/108 55 430, 5: 108 55 000"},
        // Immovable items only, with the depreciation of 104 59.
        {"108 91 000", "6 108 91 310/108 51 410, 6 401 20 271/104 59 411, 6: 108 91 000"},
        {"108 95 000", "7 108 95 330/108 55 430, 7: 108 95 000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(taken(3, QString::fromUtf8(c.account)), c.taken);
    }
}

// The lines a condition takes, by item code.
class Conditions : public StatementTest {
protected:
    // Runs one condition by itself over the joined tables, which supply the aliases dv, m and
    // mdop. The left join keeps a line whose item is not in the directory, and the codes come in
    // the order of the lines' c_tab.
    std::string under(const db::SqlCondition& w) {
        const auto rows = db->query(QStringLiteral("SELECT dv.kodmat FROM ") +
                                        QString::fromLatin1(kMaterialLines) +
                                        QStringLiteral(" LEFT JOIN (materspr m JOIN materspr_dop "
                                                       "mdop ON mdop.c_mat = m.c_tab) ON m.kod = "
                                                       "dv.kodmat WHERE ") +
                                        w.sql + QStringLiteral(" ORDER BY dv.c_tab"),
                                    w.args);
        EXPECT_TRUE(rows);
        QStringList out;
        if (rows) {
            for (const db::Row& r : *rows) {
                out << r[0].text();
            }
        }
        return out.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(Conditions, TheQuarterlyViewLeavesOutDepreciation) {
    // One item and one posting for each quarter, the code being the quarter's number, so a list of
    // codes shows which quarters kept their line.
    item({.kod = "1", .sch = "101 04"});
    line(operation(QDate(2024, 2, 1), "101 34 310", "302 34 730", 1),
         {.oper = "20", .kodmat = "1"});
    item({.kod = "2", .sch = "101 04"});
    // This posting has 104 34 on its credit and the next one on its debit; the quarterly
    // conditions leave out both.
    line(operation(QDate(2024, 5, 1), "401 20 271", "104 34 411", 1),
         {.oper = "30", .kodmat = "2"});
    item({.kod = "3", .sch = "101 04"});
    line(operation(QDate(2024, 8, 1), "104 34 411", "101 34 410", 1),
         {.oper = "20", .kodmat = "3"});
    item({.kod = "4", .sch = "101 04"});
    line(operation(QDate(2024, 11, 1), "101 34 310", "401 10 172", 1),
         {.oper = "20", .kodmat = "4"});
    const auto quarterly = statement->select(filters(4));
    ASSERT_TRUE(quarterly);
    // In view 4 the four conditions are the four quarters. In the other views the second one is
    // the period, which is why the last check reads save_where2.
    EXPECT_EQ(under(quarterly->save_where1), "1");
    EXPECT_EQ(under(quarterly->save_where2), "");
    EXPECT_EQ(under(quarterly->save_where3), "");
    EXPECT_EQ(under(quarterly->save_where4), "4");
    // Views 1, 3 and 6 keep them.
    StatementFilters f = filters(3);
    // The range is widened to the year, as the four postings lie between February and November.
    f.from = QDate(2024, 1, 1);
    f.to = QDate(2024, 12, 31);
    const auto simple = statement->select(f);
    ASSERT_TRUE(simple);
    EXPECT_EQ(under(simple->save_where2), "1 2 3 4");
}

TEST_F(Conditions, InternalMovesByViewPlaceAndPerson) {
    item({.kod = "1", .sch = "101 04"});
    // Both lines are of item 1, so the result is read by its length: "1 1" means that this
    // internal move was kept beside the ordinary receipt, "1" that it was left out.
    line(operation(QDate(2024, 3, 1), "101 34 310", "101 34 410", 1, "90"),
         {.oper = "20", .kodmat = "1"});
    line(operation(QDate(2024, 3, 2), "101 34 310", "302 34 730", 1),
         {.oper = "20", .kodmat = "1"});
    // View 1 drops the move when no place is chosen; with a place it stays unless the box is
    // ticked, and with a person it stays even then. Views 3 and 6 keep it in the cases listed,
    // ticked box or not. View 4 drops it without a place and keeps it with one.
    const struct {
        int view;
        bool place;
        bool person;
        bool noMoves;
        const char* lines;
    } cases[] = {
        {1, false, false, false, "1"},  {1, false, false, true, "1"},
        {1, true, false, false, "1 1"}, {1, true, false, true, "1"},
        {1, true, true, true, "1 1"},   {3, false, false, true, "1 1"},
        {3, true, false, true, "1 1"},  {6, false, false, true, "1 1"},
        {6, true, true, true, "1 1"},   {4, false, false, false, "1"},
        {4, true, false, true, "1 1"},  {4, true, true, false, "1 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " place " << c.place << " person "
                                        << c.person << " box " << c.noMoves);
        StatementFilters f = filters(c.view);
        f.place = c.place ? QStringLiteral("01") : QString();
        f.person = c.person ? QStringLiteral("001") : QString();
        f.noInternalMoves = c.noMoves;
        const auto s = statement->select(f);
        ASSERT_TRUE(s);
        // The postings are of March, so view 4 is read through its first quarter and the others
        // through the period.
        EXPECT_EQ(under(c.view == 4 ? s->save_where1 : s->save_where2), c.lines);
    }
}

TEST_F(Conditions, TheBalanceDate) {
    StatementFilters f = filters(3);
    // With no parameter stored the balance date is 1 January of the working year; date_ostat_mat
    // then takes its place.
    EXPECT_EQ(statement->select(f)->balanceDate, QDate(2024, 1, 1));
    ASSERT_TRUE(session->oadm.UpdateParameter(QStringLiteral("date_ostat_mat"),
                                              QStringLiteral("01.02.2024"), true, true));
    EXPECT_EQ(statement->select(f)->balanceDate, QDate(2024, 2, 1));
    // An account of its own whose opening balances are of 1 March, of another organisation
    // and budget kind at that.
    balance({.kodmat = "1", .sch = "101 34 000", .vidb = "3", .on = QDate(2024, 3, 1), .org = 2});
    // A balance of an earlier year must not be taken for the account's date.
    balance({.kodmat = "1", .sch = "101 34 000", .on = QDate(2023, 1, 1)});
    f.account = QStringLiteral("101 34 000");
    EXPECT_EQ(statement->select(f)->balanceDate, QDate(2024, 3, 1));
    // The date of its own goes with an account chosen in full. A group such as 101 30 falls back
    // on the parameter.
    f.account = QStringLiteral("101 30 000");
    EXPECT_EQ(statement->select(f)->balanceDate, QDate(2024, 2, 1));
    // View 4 opens on 1 January although the parameter and the account's own date are both still
    // there.
    f.view = 4;
    f.account = QStringLiteral("101 34 000");
    EXPECT_EQ(statement->select(f)->balanceDate, QDate(2024, 1, 1));
}

TEST_F(Conditions, APeriodAfterOnAndBeforeTheBalanceDateAddsUp) {
    // The stored balance lies inside the year, on 1 March. An earlier opening is found by counting
    // back from it: 3 on 1 March less the 1 received on 10 February makes 2 on 1 February.
    session->oadm.InsertParameter(QStringLiteral("date_ostat_mat"), QStringLiteral("01.03.2024"),
                                  true, true);
    item({.kod = "1", .sch = "101 04", .cena = 100});
    balance({.kodmat = "1", .sch = "101 34 000", .kolm = 3, .summ = 300, .on = QDate(2024, 3, 1)});
    line(operation(QDate(2024, 2, 10), "101 34 310", "302 34 730", 100),
         {.oper = "20", .kodmat = "1", .kolm = 1, .summ = 100});
    line(operation(QDate(2024, 4, 10), "401 20 241", "101 34 410", 100),
         {.oper = "30", .kodmat = "1", .kolm = 1, .summ = 100});
    // From 1 February to 30 April: 2 + 1 - 1 = 2. From 1 to 20 February: 2 + 1 = 3, the stored
    // balance again. In January nothing has happened yet, so the quantity is 2 at both ends.
    const struct {
        QDate from;
        QDate to;
        int on;  // the quantity at the period's start; its end is on + d - k
        int d;
        int k;
    } cases[] = {
        {QDate(2024, 4, 1), QDate(2024, 4, 30), 3, 0, 1},
        {QDate(2024, 3, 1), QDate(2024, 4, 30), 3, 0, 1},
        {QDate(2024, 2, 1), QDate(2024, 4, 30), 2, 1, 1},
        {QDate(2024, 2, 1), QDate(2024, 2, 20), 2, 1, 0},
        {QDate(2024, 1, 1), QDate(2024, 1, 31), 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " " +
                     c.to.toString(Qt::ISODate).toStdString());
        StatementFilters f = filters(1);
        f.from = c.from;
        f.to = c.to;
        ASSERT_TRUE(statement->lblSelect(f));
        const StatementRow& r = statement->rows().front();
        // The o1 figure is the stored balance as it is, whether the period lies before or after
        // its date.
        EXPECT_EQ(r.kolm_o1, Quantity::fromWhole(3));
        EXPECT_EQ(r.kolm_on, Quantity::fromWhole(c.on));
        // Each unit is worth 100 in the balance and in both postings, so the sums follow the
        // counts.
        EXPECT_EQ(r.summ_on, Money::fromWhole(100 * c.on));
        EXPECT_EQ(r.kolm_d, Quantity::fromWhole(c.d));
        EXPECT_EQ(r.kolm_k, Quantity::fromWhole(c.k));
        EXPECT_EQ(r.kolm_ok, Quantity::fromWhole(c.on + c.d - c.k));
        EXPECT_EQ(r.summ_ok, Money::fromWhole(100 * (c.on + c.d - c.k)));
    }
}

TEST_F(Conditions, OrganisationsKindsAndCodes) {
    // The quote belongs to the code. It has to travel as a bound value, since text pasted into the
    // SQL would end at it.
    item({.kod = "1'0", .sch = "101 04"});
    line(operation(QDate(2024, 3, 1), "101 34 310", "302 34 730", 1),
         {.oper = "20", .kodmat = "1'0"});
    // The same posting for organisation 2: the consolidation has to add it, and the quarterly view
    // has to leave it out.
    line(operation(QDate(2024, 3, 1), "101 34 310", "302 34 730", 1, "43", 2),
         {.oper = "20", .kodmat = "1'0"});
    session->oorg.SetConsolidate(2);
    StatementFilters f = filters(3);
    f.item = QStringLiteral("1'0");
    EXPECT_EQ(under(statement->select(f)->save_where2), "1'0 1'0");
    f.view = 4;
    f.from = QDate(2024, 1, 1);
    EXPECT_EQ(under(statement->select(f)->save_where1), "1'0");
    // A code with a quote is that code, not a part of the statement.
    f.view = 3;
    f.item = QStringLiteral("1' OR '1'='1");
    EXPECT_EQ(under(statement->select(f)->save_where2), "");

    // The item is cleared, and each list is put back after its turn, so that every refusal below
    // has one cause of its own.
    f.item.clear();
    f.kinds.clear();
    answers.expect(QStringLiteral("Список видов бюджета пуст"));
    EXPECT_FALSE(statement->lblSelect(f));
    f.kinds = {QStringLiteral("1")};
    session->oorg.SetConsolidate(3);  // none marked
    answers.expect(QStringLiteral("Список организаций пуст"));
    EXPECT_FALSE(statement->lblSelect(f));
    // The quarterly view is the current organisation's whatever the consolidation.
    f.view = 4;
    EXPECT_TRUE(statement->select(f));
    f.view = 3;
    // Consolidation 3 with no organisation marked is still in force, yet the message is about the
    // date, so the dates are checked before the organisations.
    f.to = QDate();
    answers.expect(QStringLiteral("Не указана дата"));
    EXPECT_FALSE(statement->lblSelect(f));
    // A database without organisations: the consolidation still names the current one.
    session->oorg.SetConsolidate(1);
    // This comes last, since it empties the table of organisations for whatever follows in the
    // test.
    ASSERT_TRUE(db->exec(u"DELETE FROM konfigb"));
    f.to = QDate(2024, 6, 30);
    answers.expect(QStringLiteral("Список организаций пуст"));
    EXPECT_FALSE(statement->lblSelect(f));
    // Confirms that each message queued above was in fact put up; a refusal without its message
    // would leave one waiting.
    EXPECT_TRUE(answers.finished());
}

TEST_F(Conditions, ViewsNotBuiltKeepTheLastStatement) {
    ASSERT_TRUE(statement->lblSelect(filters(3)));
    // Each of these views ends in one message and false. The statement of view 3 survives the
    // three refusals, both as the remembered view and as a table in the database.
    for (int view : {2, 5, 0}) {
        answers.expect(QString::fromUtf8(FixedAssetStatement::kNotBuilt));
        EXPECT_FALSE(statement->lblSelect(filters(view)));
    }
    EXPECT_EQ(statement->save_kodvar(), 3);
    EXPECT_TRUE(db->cursorExists(statement->cNameCursor()));
    ASSERT_EQ(answers.shown().size(), 3u);
    EXPECT_EQ(answers.shown()[0].caption, " Информация.");
    EXPECT_EQ(answers.shown()[0].flags, ui::kIconInformation);
}

// Looks at the query plans and not at the rows: a condition reworded so that no index serves it
// would still give the right rows, and other tests would not notice.
TEST_F(Conditions, SelectionsReadTheDocumentsAndTheLinesByTheirIndexes) {
    const auto s = statement->select(filters(3));
    ASSERT_TRUE(s);
    // The three conditions on postings are tried one at a time under the FROM clause that the
    // movement query itself uses, so the plans are those of the real statement.
    for (const db::SqlCondition* w : {&s->save_where1, &s->save_where2, &s->save_where3}) {
        const QStringList plan = test::queryPlan(
            *db, MovementQuery::linesStatement(false, false) + QStringLiteral(" WHERE ") + w->sql,
            w->args);
        const QString all = plan.join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QLatin1String("documents_org_date"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QLatin1String("dvimat_id"))) << all.toStdString();
    }
    // The stored balances by organisation and item.
    const QString balances = test::queryPlan(*db,
                                             MovementQuery::balancesStatement(false) +
                                                 QStringLiteral(" WHERE ") + s->save_where4.sql,
                                             s->save_where4.args)
                                 .join(QLatin1Char('\n'));
    EXPECT_TRUE(balances.contains(QLatin1String("ostatmat_org_item"))) << balances.toStdString();
}

TEST_F(StatementTest, QuarterlyMovement) {
    const auto a = place(1, "01", "Склад А");
    person(a, "001", "Иванов");
    const auto boiler = item({.kod = "101340000001", .cena = 800});
    // The price of 800 includes these 200, so the first quarter's end is valued at 600 and the
    // second's at 800.
    modernise(boiler, QDate(2024, 5, 1), 200);
    balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 500});
    // Another day's balance is not the year's opening.
    balance({.kodmat = "101340000001",
             .sch = "101 34 000",
             .kolm = 9,
             .summ = 9,
             .on = QDate(2024, 2, 1)});
    line(operation(QDate(2024, 5, 15), "101 34 310", "302 34 730", 300),
         {.oper = "20", .kodmat = "101340000001", .kolm = 2, .summ = 300});
    // Under an account of its own the quarterly view takes no posting of its depreciation; a
    // write-off of depreciation with a disposal counts no amount.
    line(operation(QDate(2024, 8, 31), "401 20 271", "104 34 411", 20),
         {.oper = "30", .kodmat = "101340000001", .summ = 20});
    const auto op = operation(QDate(2024, 12, 1), "104 34 411", "101 34 410", 7);
    line(op, {.oper = "20", .kodmat = "101340000001", .summ = 7});
    line(op, {.oper = "30", .kodmat = "101340000001", .kolm = 1, .summ = 7});
    StatementFilters f = filters(4);
    f.place = QStringLiteral("01");  // 104 postings are left out without an account anyway
    f.account = QStringLiteral("101 34 000");
    const auto s = statement->select(f);
    ASSERT_TRUE(s);
    shell::cls_Counter counter(0);
    MovementQuery q(*db, session->oerror, session->oorg, session->pub.m_year);
    std::vector<QuarterRow> rows;
    ASSERT_TRUE(q.runQuarterly(*s, counter, [&](const QuarterRow& r) { rows.push_back(r); }));
    // Four rows: the May receipt, the two December lines and the balance of 1 January. The August
    // depreciation and the balance of 1 February yield none, so gr goes from 2 to 4.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].gr, 2);
    EXPECT_EQ(rows[0].kolm_kv_d[1], Quantity::fromWhole(2));
    EXPECT_EQ(rows[0].summ_kv_d[1], Money::fromWhole(300));
    EXPECT_EQ(rows[0].cena_o1, Money::fromWhole(600));
    EXPECT_EQ(rows[0].cena_kv[0], Money::fromWhole(600));  // 31 March
    EXPECT_EQ(rows[0].cena_kv[1], Money::fromWhole(800));  // 30 June
    // The December operation gives one row for each of its lines. The first has no depreciation
    // amount, and the second has the count of 1 but no sum.
    EXPECT_EQ(rows[1].gr, 4);
    EXPECT_TRUE(rows[1].am_kv_d[3].isZero());
    EXPECT_EQ(rows[2].gr, 4);
    EXPECT_EQ(rows[2].kolm_kv_k[3], Quantity::fromWhole(1));
    EXPECT_TRUE(rows[2].summ_kv_k[3].isZero());
    EXPECT_EQ(rows[3].gr, 5);
    // A count of 1 and a sum of 500 show that the balance of 9 stored for 1 February was not added
    // in.
    EXPECT_EQ(rows[3].kolm_o1, Quantity::fromWhole(1));
    EXPECT_EQ(rows[3].summ_o1, Money::fromWhole(500));
    EXPECT_EQ(rows[3].immol, QStringLiteral("Иванов"));
    EXPECT_EQ(counter.counter(), 0);
    // tmp_id has to differ from row to row, across the quarters and the opening balance alike; a
    // set drops duplicates, so its size tells.
    QSet<std::int64_t> ids;
    for (const QuarterRow& r : rows) {
        ids.insert(r.tmp_id);
    }
    EXPECT_EQ(ids.size(), 4);
}

// The rows of the last statement as "gr/gr2/gr3 kodmat immol_str summ_o1 cena_o1".
std::string shown(const std::vector<StatementRow>& rows) {
    // Empty parts keep their separating spaces, so a total without code and name reads "3/1/2
    // 0.00 0.00". The name is trimmed and the balance value is brought to two decimals.
    QStringList out;
    for (const StatementRow& r : rows) {
        out << QStringLiteral("%1/%2/%3 %4 %5 %6 %7")
                   .arg(r.gr)
                   .arg(r.gr2)
                   .arg(r.gr3)
                   .arg(r.kodmat, r.immol_str.trimmed(), r.summ_o1.toString(),
                        r.cena_o1.to<2>().toString());
    }
    return out.join(QStringLiteral("; ")).toStdString();
}

TEST_F(StatementTest, ViewEdgeCases) {
    const auto a = place(1, "01", "Склад А");
    person(a, "001", "Иванов");
    const auto b = place(1, "02", "Склад Б");
    person(b, "001", "Иванов");
    // Nothing at all: the grand total alone, which view 1 drops with the rest when only the
    // rows with figures are shown.
    StatementFilters f = filters(3);
    // No items are stored yet, so the request finds nothing to show and the totals are all that
    // can be left.
    f.allMat = false;
    ASSERT_TRUE(statement->lblSelect(f));
    EXPECT_EQ(shown(statement->rows()), "3/1/2   0.00 0.00");
    f.view = 1;
    ASSERT_TRUE(statement->lblSelect(f));
    EXPECT_EQ(shown(statement->rows()), "");

    // A sum-only item without a unit value shows its opening's residual sum as its value.
    item({.kod = "1", .sch = "101 04", .cena = 0, .sumOnly = true});
    balance({.kodmat = "1", .sch = "101 34 000", .kolm = 3, .summ = 90});
    // One person's name at two places; an item of two budget kinds.
    item({.kod = "2", .sch = "101 04", .cena = 10});
    balance({.kodmat = "2", .sch = "101 34 000", .kolm = 1, .summ = 5});
    balance({.kodmat = "2", .sch = "101 34 000", .kolm = 1, .summ = 5, .vidb = "2"});
    balance({.kodmat = "2", .sch = "101 34 000", .kolm = 1, .summ = 5, .kodxr = "02"});
    f = filters(3);
    ASSERT_TRUE(statement->lblSelect(f));
    // 1/1/3 closes a person, 1/3/3 a place and 3/1/2 the whole. The name stands on the first row
    // of its group and is blank on the next ones. Place 01 adds up to 90 + 5 + 5 = 100 and 90 + 10
    // + 10 = 110, place 02 to 5 and 10, together 105 and 120.
    EXPECT_EQ(shown(statement->rows()),
              "1/1/1 1 Иванов 90.00 90.00; 1/1/1 2  5.00 10.00; 1/1/1 2  5.00 10.00; "
              "1/1/3  Итого по Иванов 100.00 110.00; 1/3/3   100.00 110.00; "
              "1/1/1 2 Иванов 5.00 10.00; 1/1/3  Итого по Иванов 5.00 10.00; "
              "1/3/3   5.00 10.00; 3/1/2   105.00 120.00");
    // View 6 values every item by its count, the sum-only one too, and has one person.
    f.view = 6;
    ASSERT_TRUE(statement->lblSelect(f));
    // View 6 does not split by place: the first kind of item 2 joins its balances of 01 and 02, 5
    // + 5 = 10 and 2 x 10 = 20. The sum-only item counts 3 x 0 = 0, so the whole is worth 30 and
    // not 120.
    EXPECT_EQ(shown(statement->rows()),
              "1/1/1 1 Иванов 90.00 0.00; 1/1/1 2  10.00 20.00; 1/1/1 2  5.00 10.00; "
              "1/1/3  Итого по Иванов 105.00 30.00; 3/1/2   105.00 30.00");
    // Without the budget kind column the two kinds of the item are one row.
    ASSERT_TRUE(
        session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var3_vidb"), QStringLiteral("0")));
    f.view = 3;
    ASSERT_TRUE(statement->lblSelect(f));
    // At place 01 the two kinds of item 2 merge into 10 and 20. The totals stay as they were, and
    // so does place 02, which has one kind.
    EXPECT_EQ(shown(statement->rows()),
              "1/1/1 1 Иванов 90.00 90.00; 1/1/1 2  10.00 20.00; "
              "1/1/3  Итого по Иванов 100.00 110.00; 1/3/3   100.00 110.00; "
              "1/1/1 2 Иванов 5.00 10.00; 1/1/3  Итого по Иванов 5.00 10.00; "
              "1/3/3   5.00 10.00; 3/1/2   105.00 120.00");
    // Every asset gone before the period: view 1 drops all, views 3 and 6 keep their totals.
    line(operation(QDate(2024, 1, 10), "401 20 241", "101 34 410", 195),
         {.oper = "30", .kodmat = "1", .kolm = 3, .summ = 90});
    // The disposals repeat the balances place by place, so that each balance reaches zero before 1
    // February.
    for (const char* place : {"01", "02"}) {
        line(operation(QDate(2024, 1, 10), "401 20 241", "101 34 410", 5),
             {.oper = "30", .kodmat = "2", .kolm = 1, .summ = 5, .kodxr = place});
    }
    // The kind is given to the operation and not to the line, so the unit of the second kind needs
    // an operation of its own.
    line(operation(QDate(2024, 1, 10), "401 20 241", "101 34 410", 5, "43", 1, "2"),
         {.oper = "30", .kodmat = "2", .kolm = 1, .summ = 5});
    f.allMat = false;
    f.view = 1;
    ASSERT_TRUE(statement->lblSelect(f));
    EXPECT_EQ(shown(statement->rows()), "");
    f.view = 6;
    ASSERT_TRUE(statement->lblSelect(f));
    // The item rows are gone, having no figure from 1 February on, while the totals keep what was
    // there on 1 January: 105 and 30.
    EXPECT_EQ(shown(statement->rows()),
              "1/1/3  Итого по Иванов 105.00 30.00; 3/1/2   105.00 30.00");
}

// Lines on the days around the period's edges, an asset received and gone in one month and a
// depreciation charged: each row's figures and the totals, worked out by hand, with opening plus
// receipts less disposals giving the closing balance in residual and in balance value.
TEST_F(StatementTest, ThePeriodsEdgesAndTheTotalsAddUp) {
    const auto a = place(1, "01", "Склад А");
    person(a, "001", "Иванов");
    item({.kod = "1", .immat = "A", .cena = 100});  // received the day before the period
    line(operation(QDate(2024, 1, 31), "101 34 310", "302 34 730", 100),
         {.oper = "20", .kodmat = "1", .kolm = 1, .summ = 100});
    item({.kod = "2", .immat = "B", .cena = 200});  // received on its first day
    line(operation(QDate(2024, 2, 1), "101 34 310", "302 34 730", 200),
         {.oper = "20", .kodmat = "2", .kolm = 1, .summ = 200});
    item({.kod = "3", .immat = "C", .cena = 500});  // written off on its last day
    balance({.kodmat = "3", .sch = "101 34 000", .kolm = 1, .summ = 300});
    line(operation(QDate(2024, 6, 30), "401 20 241", "101 34 410", 300),
         {.oper = "30", .kodmat = "3", .kolm = 1, .summ = 300});
    item({.kod = "4", .immat = "D", .cena = 700});  // received the day after
    line(operation(QDate(2024, 7, 1), "101 34 310", "302 34 730", 700),
         {.oper = "20", .kodmat = "4", .kolm = 1, .summ = 700});
    item({.kod = "5", .immat = "E", .cena = 400});  // received and written off in April
    line(operation(QDate(2024, 4, 5), "101 34 310", "302 34 730", 400),
         {.oper = "20", .kodmat = "5", .kolm = 1, .summ = 400});
    line(operation(QDate(2024, 4, 25), "401 20 241", "101 34 410", 400),
         {.oper = "30", .kodmat = "5", .kolm = 1, .summ = 400});
    item({.kod = "6", .immat = "F", .cena = 2000});  // depreciated by 100 in March
    balance({.kodmat = "6", .sch = "101 34 000", .kolm = 1, .summ = 1000});
    line(operation(QDate(2024, 3, 31), "401 20 271", "104 34 411", 100),
         {.oper = "30", .kodmat = "6", .summ = 100});

    // An item is labelled by its letter. A total has no name and is labelled by its three group
    // numbers run together: 113 is a person's total, 133 a place's, 312 the whole.
    auto figures = [](const StatementRow& r, bool values) {
        QStringList out{r.immat.isEmpty() ? QString::number(r.gr * 100 + r.gr2 * 10 + r.gr3)
                                          : r.immat};
        out << r.kolm_on.toString() << r.summ_on.toString() << r.kolm_d.toString()
            << r.summ_d.toString() << r.kolm_k.toString() << r.summ_k.toString()
            << r.kolm_ok.toString() << r.summ_ok.toString();
        if (values) {
            out << r.cena_on.to<2>().toString() << r.cena_d.to<2>().toString()
                << r.cena_k.to<2>().toString() << r.cena_ok.to<2>().toString()
                << r.am_nach.toString() << r.pr_izn.toString();
        }
        return out.join(QLatin1Char(' '));
    };
    StatementFilters f = filters(3);
    ASSERT_TRUE(statement->lblSelect(f));
    QStringList rows;
    for (const StatementRow& r : statement->rows()) {
        rows << figures(r, true);
    }
    // D is absent, its receipt being a day too late. The whole adds up as 1400 + 600 - 800 = 1200
    // in residual value and 2600 + 600 - 900 = 2300 in balance value. F has wear of 2000 - 900 =
    // 1100, which is 55.00 per cent of 2000; on the totals the percentage stays 0.00.
    EXPECT_EQ(rows, (QStringList{"A 1.000 100.00 0.000 0.00 0.000 0.00 1.000 100.00 "
                                 "100.00 0.00 0.00 100.00 0.00 0.00",
                                 "B 0.000 0.00 1.000 200.00 0.000 0.00 1.000 200.00 "
                                 "0.00 200.00 0.00 200.00 0.00 0.00",
                                 "C 1.000 300.00 0.000 0.00 1.000 300.00 0.000 0.00 "
                                 "500.00 0.00 500.00 0.00 0.00 0.00",
                                 "E 0.000 0.00 1.000 400.00 1.000 400.00 0.000 0.00 "
                                 "0.00 400.00 400.00 0.00 0.00 0.00",
                                 "F 1.000 1000.00 0.000 0.00 0.000 100.00 1.000 900.00 "
                                 "2000.00 0.00 0.00 2000.00 1100.00 55.00",
                                 "113 0.000 1400.00 0.000 600.00 0.000 800.00 0.000 1200.00 "
                                 "2600.00 600.00 900.00 2300.00 1100.00 0.00",
                                 "133 0.000 1400.00 0.000 600.00 0.000 800.00 0.000 1200.00 "
                                 "2600.00 600.00 900.00 2300.00 1100.00 0.00",
                                 "312 0.000 1400.00 0.000 600.00 0.000 800.00 0.000 1200.00 "
                                 "2600.00 600.00 900.00 2300.00 1100.00 0.00"}))
        << rows.join(QLatin1Char('\n')).toStdString();
    // The simple statement: the same residual values, one row an item, and its total.
    f.view = 1;
    ASSERT_TRUE(statement->lblSelect(f));
    rows.clear();
    for (const StatementRow& r : statement->rows()) {
        rows << figures(r, false);
    }
    // View 1 has no totals by person or place, and its grand total is numbered 3/1/1, so the label
    // is 311 where view 3 has 312.
    EXPECT_EQ(rows, (QStringList{"A 1.000 100.00 0.000 0.00 0.000 0.00 1.000 100.00",
                                 "B 0.000 0.00 1.000 200.00 0.000 0.00 1.000 200.00",
                                 "C 1.000 300.00 0.000 0.00 1.000 300.00 0.000 0.00",
                                 "E 0.000 0.00 1.000 400.00 1.000 400.00 0.000 0.00",
                                 "F 1.000 1000.00 0.000 0.00 0.000 100.00 1.000 900.00",
                                 "311 0.000 1400.00 0.000 600.00 0.000 800.00 0.000 1200.00"}))
        << rows.join(QLatin1Char('\n')).toStdString();
    // The year by quarters: the day after the period falls in the third, each balance at the
    // quarter's end is the one before plus its receipts less its disposals. With no account
    // chosen the view reads no posting on a depreciation account, so F keeps its opening.
    f.view = 4;
    ASSERT_TRUE(statement->lblSelect(f));
    rows.clear();
    for (const QuarterlyRow& r : statement->quarterlyRows()) {
        auto fig = [](const QuarterFigure& x) {
            return x.kolm.toString() + u'/' + x.summ.toString() + u'/' + x.bal.to<2>().toString();
        };
        QStringList out{r.immat.isEmpty() ? QStringLiteral("*") : r.immat, fig(r.o1)};
        for (std::size_t q = 0; q < 4; ++q) {
            // For each quarter the receipts, the disposals and then the balance at its end, the
            // order in which q() below takes its arguments.
            out << fig(r.d[q]) + u' ' + fig(r.k[q]) + u' ' + fig(r.o[q]);
        }
        rows << out.join(QStringLiteral(" | "));
    }
    // Has to be the very text that fig() gives for a zero figure, as the rows are compared as
    // strings.
    const char* none = "0.000/0.00/0.00";
    auto q = [](const char* d, const char* k, const char* o) {
        return QString::fromUtf8(d) + u' ' + QString::fromUtf8(k) + u' ' + QString::fromUtf8(o);
    };
    auto row = [](const char* name, const char* o1, std::initializer_list<QString> quarters) {
        QStringList out{QString::fromUtf8(name), QString::fromUtf8(o1)};
        out << QStringList(quarters);
        return out.join(QStringLiteral(" | "));
    };
    // The whole, quarter by quarter: 1300 + 300 = 1600, then 1600 + 400 - 700 = 1300, then 1300 +
    // 700 = 2000; in balance value 2500, 2800, 2300 and 3000. E comes and goes within the second
    // quarter, so it has turnover there and no balance at any quarter's end.
    EXPECT_EQ(
        rows,
        (QStringList{
            row("A", none,
                {q("1.000/100.00/100.00", none, "1.000/100.00/100.00"),
                 q(none, none, "1.000/100.00/100.00"), q(none, none, "1.000/100.00/100.00"),
                 q(none, none, "1.000/100.00/100.00")}),
            row("B", none,
                {q("1.000/200.00/200.00", none, "1.000/200.00/200.00"),
                 q(none, none, "1.000/200.00/200.00"), q(none, none, "1.000/200.00/200.00"),
                 q(none, none, "1.000/200.00/200.00")}),
            row("C", "1.000/300.00/500.00",
                {q(none, none, "1.000/300.00/500.00"), q(none, "1.000/300.00/500.00", none),
                 q(none, none, none), q(none, none, none)}),
            row("D", none,
                {q(none, none, none), q(none, none, none),
                 q("1.000/700.00/700.00", none, "1.000/700.00/700.00"),
                 q(none, none, "1.000/700.00/700.00")}),
            row("E", none,
                {q(none, none, none), q("1.000/400.00/400.00", "1.000/400.00/400.00", none),
                 q(none, none, none), q(none, none, none)}),
            row("F", "1.000/1000.00/2000.00",
                {q(none, none, "1.000/1000.00/2000.00"), q(none, none, "1.000/1000.00/2000.00"),
                 q(none, none, "1.000/1000.00/2000.00"), q(none, none, "1.000/1000.00/2000.00")}),
            row("*", "0.000/1300.00/2500.00",
                {q("0.000/300.00/300.00", none, "0.000/1600.00/2800.00"),
                 q("0.000/400.00/400.00", "0.000/700.00/900.00", "0.000/1300.00/2300.00"),
                 q("0.000/700.00/700.00", none, "0.000/2000.00/3000.00"),
                 q(none, none, "0.000/2000.00/3000.00")})}))
        << rows.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StatementTest, InventoryOrCadastralNumbers) {
    // Land with both numbers, of which one is to be shown. Item 2 has a zavNum as well but is not
    // land, so it has to keep its inventory number in each view.
    item({.kod = "1", .sch = "103 11", .cena = 10, .numinv = "ЗУ-1", .zavNum = "77:1"});
    balance({.kodmat = "1", .sch = "103 11 000", .kolm = 1, .summ = 10});
    item({.kod = "2", .sch = "101 04", .cena = 10, .numinv = "Б", .zavNum = "зав"});
    balance({.kodmat = "2", .sch = "101 34 000", .kolm = 1, .summ = 10});
    item({.kod = "3", .sch = "101 04", .cena = 10, .numinv = "А"});
    balance({.kodmat = "3", .sch = "101 34 000", .kolm = 1, .summ = 10});
    // Each row as its code and number. A total has neither and leaves a lone colon: three of them
    // in view 3, two in view 6 and one in view 1.
    auto numbers = [&](int view) {
        EXPECT_TRUE(statement->lblSelect(filters(view)));
        QStringList out;
        for (const StatementRow& r : statement->rows()) {
            out << r.kodmat + QLatin1Char(':') + r.numinv;
        }
        return out.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(numbers(3), "2:Б 3:А 1:77:1 : : :");  // by account: 101 34 before 103 11
    // Views 6 and 1 show the inventory number for land too, and their rows go by item code, not by
    // account.
    EXPECT_EQ(numbers(6), "1:ЗУ-1 2:Б 3:А : :");
    EXPECT_EQ(numbers(1), "1:ЗУ-1 2:Б 3:А :");
    ASSERT_TRUE(
        session->oadm.UpdateParameter(QStringLiteral("obor_zem_kadastr"), QStringLiteral("0")));
    // With the parameter at "0" view 3 shows the land's inventory number as well; the order by
    // account stays.
    EXPECT_EQ(numbers(3), "2:Б 3:А 1:ЗУ-1 : : :");
    // View 1 by inventory number.
    ASSERT_TRUE(
        session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var1_kod"), QStringLiteral("1")));
    // Sorted by number the rows are А, Б, ЗУ-1, the reverse of the codes.
    EXPECT_EQ(numbers(1), "3:А 2:Б 1:ЗУ-1 :");
}

TEST_F(StatementTest, AdditionalAnalyticsOnlyWithTheirBand) {
    item({.kod = "1", .sch = "101 04", .cena = 10});
    const auto op1 = operation(QDate(2024, 3, 1), "101 34 310", "302 34 730", 10);
    // The analytics belong to the operation and not to the line, so they are written to operab
    // once the helper has made the record.
    ASSERT_TRUE(db->update(u"operab", {{"koran", "A"}, {"koran2", "X"}}, u"id = ?", {op1}));
    line(op1, {.oper = "20", .kodmat = "1", .kolm = 1, .summ = 10});
    const auto op2 = operation(QDate(2024, 3, 2), "101 34 310", "302 34 730", 20);
    ASSERT_TRUE(db->update(u"operab", {{"koran", "B"}, {"koran2", "Y"}}, u"id = ?", {op2}));
    line(op2, {.oper = "20", .kodmat = "1", .kolm = 1, .summ = 20});
    StatementFilters f = filters(3);
    // The filter is a function of the column name: the code that builds the conditions supplies
    // the column and gets back the text with its bound value.
    f.koran[0] = [](const QString& column) {
        return db::SqlCondition{column + QStringLiteral(" = ?"), {QStringLiteral("A")}};
    };
    auto receipts = [&] {
        EXPECT_TRUE(statement->lblSelect(f));
        QStringList out;
        for (const StatementRow& r : statement->rows()) {
            // The totals are skipped, so what is left shows how far the analytics split one item
            // into rows.
            if (r.gr3 == 1) {
                out << QStringLiteral("%1/%2/%3 %4")
                           .arg(r.koran, r.koran2, r.koran3, r.summ_d.toString());
            }
        }
        return out.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(receipts(), "// 30.00");  // the band not in use: no condition, no columns
    f.filterOnKoran = true;
    // With the band in use the condition leaves the receipt of operation A alone, and its
    // analytics fill the columns.
    EXPECT_EQ(receipts(), "A/X/ 10.00");
    f.koran[0] = {};
    EXPECT_EQ(receipts(), "A/X/ 10.00 B/Y/ 20.00");
    f.noKoran[1] = true;  // the second analytic's column left blank: its rows merge
    EXPECT_EQ(receipts(), "A// 10.00 B// 20.00");
    // With the first two analytics blank and the third not filled in, nothing tells the two
    // receipts apart, and they merge into 10 + 20 = 30.
    f.noKoran[0] = true;
    EXPECT_EQ(receipts(), "// 30.00");
}

TEST_F(StatementTest, OnlyTheClosingValuesAreRoundedAndLast) {
    const auto a = place(1, "01", "Склад А");
    person(a, "001", "Иванов");
    person(a, "002", "Петров");
    // 0.333 units at 10.01: 3.33333 exactly; 0.335 at 10.01: 3.35335.
    item({.kod = "1", .sch = "101 04", .cena = 10.01});
    balance({.kodmat = "1", .sch = "101 34 000", .kolm = 0.333, .summ = 1.11});
    balance({.kodmat = "1", .sch = "101 34 000", .kolm = 0.335, .summ = 1.11, .kodmol = "002"});
    ASSERT_TRUE(statement->lblSelect(filters(3)));
    const auto& rows = statement->rows();
    ASSERT_EQ(rows.size(), 6u);  // each item with its person's total, the place, the whole
    const StatementRow& r = rows[0];
    // The opening value keeps its five decimals. Were each item rounded first, the total would be
    // 3.33 + 3.35 = 6.68 and not the 6.69 expected at the end.
    EXPECT_EQ(r.cena_o1, Value5::fromUnits(333333));
    EXPECT_EQ(r.cena_on, Value5::fromUnits(333333));
    EXPECT_EQ(r.cena_ok, Value5::fromUnits(333000));        // 3.33
    EXPECT_EQ(r.am_nach, Money::fromUnits(222));            // 3.33333 - 1.11, rounded
    EXPECT_EQ(r.pr_izn, Money::fromUnits(6670));            // 2.22333 * 100 / 3.33333
    EXPECT_EQ(rows[2].cena_ok, Value5::fromUnits(335000));  // 3.35335 rounds to 3.35
    // The total sums the exact values and rounds its own: 6.68668 gives 6.69, not 6.68.
    EXPECT_EQ(rows.back().cena_ok, Value5::fromUnits(669000));
    EXPECT_EQ(rows.back().cena_o1, Value5::fromUnits(668668));
}

TEST_F(StatementTest, TheCursorIsReplacedWhole) {
    // The name stays with the statement object from view to view, and another object gets another
    // name, so two statements in one session do not write over each other.
    const QString name = statement->cNameCursor();
    EXPECT_TRUE(name.startsWith(QLatin1String("tmpTable_book_")));
    ASSERT_TRUE(statement->lblSelect(filters(3)));
    EXPECT_TRUE(db->columnsOf(name).contains(QLatin1String("imxr_str")));
    ASSERT_TRUE(statement->lblSelect(filters(1)));
    // The table of view 3 had the place's name column, and this one does not: the table was made
    // anew for view 1 and not just refilled.
    EXPECT_EQ(db->columnsOf(name).size(), 19);
    EXPECT_FALSE(db->columnsOf(name).contains(QLatin1String("imxr_str")));
    // One row, since with no data there is the grand total and nothing else; the rows of the view
    // before are gone.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(name))->integer(), 1);
    EXPECT_EQ(FixedAssetStatement(*session).cNameCursor() == name, false);
}

TEST_F(StatementTest, MaterialGroupAndTypeOfMeans) {
    item({.kod = "1", .sch = "101 04", .cena = 10, .groupmat = "07"});
    item({.kod = "2", .sch = "101 04", .cena = 10, .groupmat = "08"});
    // Each item has a stored balance and a receipt under a type of means of its own, 5 for item 1
    // and 6 for item 2.
    for (const char* kod : {"1", "2"}) {
        balance({.kodmat = kod, .sch = "101 34 000", .kolm = 1, .summ = 10});
        const auto op = operation(QDate(2024, 3, 1), "101 34 310", "302 34 730", 10);
        ASSERT_TRUE(db->update(u"operab", {{"id_means", QString::fromLatin1(kod) == "1" ? 5 : 6}},
                               u"id = ?", {op}));
        line(op, {.oper = "20", .kodmat = kod, .kolm = 1, .summ = 10});
    }
    // The stored balances have their own type of means. Item 1's gets 5 and item 2's stays as the
    // helper made it, so a filter on 6 finds the receipt of item 2 without its balance, while one
    // on 5 finds both for item 1.
    ASSERT_TRUE(db->exec(u"UPDATE ostatmat SET id_means = 5 WHERE kodmat = '1'"));
    auto items = [&](const StatementFilters& f) {
        QStringList out;
        for (const MovementRow& r : movement(f)) {
            out << QString::number(r.gr) + QLatin1Char(':') + r.kodmat;
        }
        return out.join(QLatin1Char(' ')).toStdString();
    };
    // Returns a filter that holds its own copy of the value, so it stays valid after the call that
    // made it.
    auto equalTo = [](const db::Value& v) {
        return [v](const QString& column) {
            return db::SqlCondition{column + QStringLiteral(" = ?"), {v}};
        };
    };
    StatementFilters f = filters(3);
    // Selections 2 and 3 come from the receipt and 4 from the stored balance. There is no 1, as
    // nothing is posted between the balance date and the period.
    EXPECT_EQ(items(f), "2:1 3:1 2:2 3:2 4:1 4:2");
    f.group = equalTo(QStringLiteral("07"));
    EXPECT_EQ(items(f), "2:1 3:1 4:1");
    f.group = {};
    f.means = equalTo(6);
    EXPECT_EQ(items(f), "2:1 3:1 2:2 3:2 4:1 4:2");  // without the analytics band, no term
    f.filterOnKoran = true;
    EXPECT_EQ(items(f), "2:2 3:2");
    f.means = equalTo(5);
    EXPECT_EQ(items(f), "2:1 3:1 4:1");
}

}  // namespace
}  // namespace vorn::materials::fixedassets
