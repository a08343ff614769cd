#include "material_fixture.h"
#include "materials/fixedassets/statement/fixedasset_statement.h"
#include "materials/fixedassets/statement/statement_movement.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_counter.h"
#include "support/testsupport.h"

#include <QSet>

namespace vorn::materials::fixedassets {
namespace {

class StatementTest : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        statement = std::make_unique<FixedAssetStatement>(*session);
    }
    StatementFilters filters(int view = 3) const {
        StatementFilters f;
        f.view = view;
        f.from = QDate(2024, 2, 1);
        f.to = QDate(2024, 6, 30);
        f.kinds = {QStringLiteral("1"), QStringLiteral("2")};
        return f;
    }
    // The rows of the movement query, in the order it hands them.
    std::vector<MovementRow> movement(const StatementFilters& f) {
        const auto s = statement->select(f);
        EXPECT_TRUE(s);
        std::vector<MovementRow> rows;
        if (!s) {
            return rows;
        }
        shell::cls_Counter counter(0);
        MovementQuery q(*db, session->oerror, session->oorg, session->pub.m_year);
        EXPECT_TRUE(q.run(*s, counter, [&](const MovementRow& r) { rows.push_back(r); }));
        EXPECT_EQ(counter.counter(), 0);
        return rows;
    }
    // The statement cursor, one line per row, the columns joined by "|", numbers at their
    // column's decimals.
    QString listing(const StatementFilters& f) {
        EXPECT_TRUE(statement->lblSelect(f));
        const QString name = statement->cNameCursor();
        const db::TableDef layout = statementLayout(name, f.view, true, f.filterOnKoran);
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
        QString out = rows->columns.join(QLatin1Char('|')) + QLatin1Char('\n');
        for (const db::Row& r : *rows) {
            QStringList cells;
            for (int i = 0; i < int(rows->columns.size()); ++i) {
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
        balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 60000});
        line(operation(QDate(2024, 3, 31), "401 20 271", "104 34 411", 5000),
             {.oper = "30", .kodmat = "101340000001", .summ = 5000});
        // A computer received in April.
        item({.kod = "101360000002",
              .sch = "101 06",
              .immat = "Компьютер",
              .cena = 50000,
              .numinv = "ОС-2"});
        line(operation(QDate(2024, 4, 10), "101 36 310", "302 34 730", 50000),
             {.oper = "20", .kodmat = "101360000002", .kolm = 1, .summ = 50000, .kodmol = "002"});
        // A boiler modernised by 20000 in March: 60000 before, 80000 after.
        const auto boiler = item({.kod = "101340000003",
                                  .sch = "101 04",
                                  .immat = "Котёл",
                                  .cena = 80000,
                                  .numinv = "ОС-3"});
        modernise(boiler, QDate(2024, 3, 15), 20000);
        balance({.kodmat = "101340000003",
                 .sch = "101 34 000",
                 .kolm = 1,
                 .summ = 30000,
                 .kodxr = "02",
                 .kodmol = "003"});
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
    std::unique_ptr<FixedAssetStatement> statement;
};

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

}  // namespace
}  // namespace vorn::materials::fixedassets
