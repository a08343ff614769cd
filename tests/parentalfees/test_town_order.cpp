#include "parentalfees/reports/town_order.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace parentalfees::reports;

class TownOrder : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        // "Сосенка" (5): 1 000.00 owed and 1 500.00 paid ahead brought forward; the first child
        // pays twice in March, the second is free.
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1), (2, 'Бесплатно', 0);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab, Group_Num) VALUES
                (5, 'Сосенка', 5, 1, '05');
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org, Sch) VALUES
                (9, 'Зайцев', 'Илья', 'Ильич', 5, '000000000002'),
                (10, 'Иванова', 'Зоя', '', 5, '000000000001');
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
                (20, '2024-01-10', '', 9, 5, 1), (21, '2024-01-10', '', 10, 5, 2);
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (0, 9, 5, -1000, ''), (0, 10, 5, 1500, '');
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (10, 5, '2024-03-05'),
                (11, 5, '2024-03-20');
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (10, 9, -1, 100, '2024-03-05'), (11, 9, -1, 250, '2024-03-20');
        )"));
    }
    // The rows of one group from its heading to its count line, as text.
    QStringList group(const std::vector<OrderRow>& rows, const QString& name) {
        QStringList out;
        bool in = false;
        for (const OrderRow& r : rows) {
            if (r.formatLine == kGroupHeading) {
                in = r.cells[0].text().startsWith(QStringLiteral("Группа ") + name + ",");
            }
            if (r.formatLine == kGrandTotal) {
                in = false;
            }
            if (in) {
                QStringList cells;
                for (const db::Value& v : r.cells) {
                    cells << (v.isReal() ? QString::number(v.real(), 'f', 2) : v.text());
                }
                out << QString::number(r.formatLine) + ":" + cells.join(u'|');
            }
        }
        return out;
    }
};

TEST_F(TownOrder, TheBenefitTexts) {
    const std::pair<double, const char*> cases[] = {
        {1, "100 %"}, {0, "0 %"}, {0.5, "50 %"}, {0.8, "20 %"}, {0.3333, "67 %"}, {0.995, "1 %"}};
    for (const auto& [kof, text] : cases) {
        EXPECT_EQ(benefitText(kof), text) << kof;
    }
}

TEST_F(TownOrder, TheGroupHeading) {
    const QString days = QString::number(
        std::llround(oorg.Get_Month_HD(QStringLiteral("д"), march, 1)));
    EXPECT_EQ(townGroupHeading(*db, oorg, 1, march),
              "Группа Ромашка, График: Пятидневка, Норма: 95,50 (Дневная), Дни/часы - " + days +
                  " /, Валюта - RUB");
    // Without a schedule, and without a tariff dated by the start.
    EXPECT_EQ(townGroupHeading(*db, oorg, 4, march),
              "Группа Без графика, График: , Норма: , Дни/часы -  /, Валюта - RUB");
}

TEST_F(TownOrder, TheLinesTotalsAndCountsOfAGroup) {
    const auto rows = townOrderRows(*db, oorg, 5, march, marchEnd);
    const QStringList g = group(rows, "Сосенка");
    ASSERT_EQ(g.size(), 5) << g.join(u'\n').toStdString();
    // By personal account; the free child shows "0 %"; a credit brought forward is "Кредит".
    EXPECT_EQ(g[1], "0:000000000001|Иванова Зоя |0.00|0 %|Кредит  |1500.00|            |  |    |"
                    "      |0.00|          |      |0.00|Кредит  |1500.00");
    // Two payments of the month: the later date and their sum.
    EXPECT_EQ(g[2], "0:000000000002|Зайцев Илья Ильич|1.00|100 %|Дебет   |1000.00|            |  |"
                    "    |      |0.00|20.03.2024|Приход|350.00|Дебет   |650.00");
    // 1 000.00 owed and 1 500.00 ahead: a credit of 500.00 on the count line.
    EXPECT_EQ(g[3], "2:|Итого за группу|0.00|||0.00|||||0.00|||350.00||0.00");
    EXPECT_EQ(g[4], "3:|Количество человек - 2|0.00||Кредит  |500.00|||||0.00|||0.00|Кредит  |850.00");
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2].formatLine, kGrandTotal);
    EXPECT_EQ(rows[rows.size() - 2].cells[1].text(), "ВСЕГО");
    EXPECT_EQ(rows.back().formatLine, kGrandCount);
    EXPECT_FALSE(db->scalar(u"SELECT count(*) FROM sqlite_temp_master WHERE name LIKE 'tmpTown%'")
                     ->integer());
}

TEST_F(TownOrder, AChildWithAnAccrualShowsItsDaysAndMonth) {
    // The child who left in February had 50.00 accrued and paid in January.
    ASSERT_TRUE(db->execScript(uR"(
        INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (30, 1, '2024-01-15');
        INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Kof, Summa, Day) VALUES (30, 4, 1, 50, 3);
        INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (30, 1, '2024-01-20');
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (30, 4, -1, 50, '2024-01-20');
    )"));
    const auto rows = townOrderRows(*db, oorg, 5, march, marchEnd);
    const QStringList g = group(rows, "Ромашка");
    ASSERT_GE(g.size(), 2);
    EXPECT_TRUE(g[1].contains("|        20 /| 3|2024|Расход|1000.00|")) << g[1].toStdString();
    // The child who left in February with nothing left is still listed and counted.
    EXPECT_TRUE(g.join(u'\n').contains("|Григорьев Лев |1.00|100 %|        |0.00|"))
        << g.join(u'\n').toStdString();
    EXPECT_EQ(g.last().section(u'|', 1, 1), "Количество человек - 4");
}

TEST_F(TownOrder, TheQuarterOfTheChosenMonthInItsYear) {
    struct Case {
        QDate chosen, first, last;
    };
    // The working year is 2024; a month of the year before is that year's quarter.
    for (const Case& c : {Case{QDate(2024, 2, 10), QDate(2024, 1, 1), QDate(2024, 3, 31)},
                          Case{QDate(2023, 5, 10), QDate(2023, 4, 1), QDate(2023, 6, 30)},
                          Case{QDate(2023, 12, 1), QDate(2023, 10, 1), QDate(2023, 12, 31)},
                          Case{QDate(2024, 9, 30), QDate(2024, 7, 1), QDate(2024, 9, 30)}}) {
        const Quarter q = quarterOf(c.chosen);
        EXPECT_EQ(q.first, c.first) << c.chosen.toString().toStdString();
        EXPECT_EQ(q.last, c.last) << c.chosen.toString().toStdString();
        EXPECT_EQ(q.firstMonth, c.first.month());
    }
}

TEST_F(TownOrder, TheCompensationPerMonthOfTheQuarter) {
    // A refund in the second month lowers it; an opening row never counts.
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, "
                         u"Data) VALUES (1, 1, -1, -30, '2024-02-20')"));
    QStringList lines;
    for (const OrderRow& r : compensationRows(*db, 5, quarterOf(march))) {
        QStringList cells;
        for (const db::Value& v : r.cells) {
            cells << (v.isReal() ? QString::number(v.real(), 'f', 2) : v.text());
        }
        lines << cells.join(u'|');
    }
    EXPECT_EQ(lines.join(u'\n').toStdString(),
              "Андреев Иван Петрович|0.00|70.00|400.00|470.00\n"
              "Васильев Олег |0.00|200.00|0.00|200.00\n"
              "Зайцев Илья Ильич|0.00|0.00|350.00|350.00");
}

}  // namespace
}  // namespace vorn::test
