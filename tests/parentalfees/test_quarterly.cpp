#include "parentalfees/reports/quarterly.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace parentalfees::reports;

// Children with a second benefit in the second quarter of 2024: "Ёлочка" (6) with a monthly
// tariff dated after the quarter, "Ива" (7) with a daily one.
class Quarterly : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (11, 'Восемьдесят', 0.8),
                (12, 'Половина', 0.5), (13, 'Ноль', 0);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab, Group_Num) VALUES
                (6, 'Ёлочка', 5, 1, '06'), (7, 'Ива', 5, 1, '07');
            INSERT INTO RP_Tarif (ID_Grup, Date, Summa, Tip) VALUES
                (6, '2025-01-01', 2000, 'м'), (7, '2024-01-01', 100, 'д');
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, NameRod, Num_Strah, ID_Org) VALUES
                (11, 'Кузнецов', 'Ян', '', 'Кузнецова Мария род пл.', '111', 5),
                (12, 'Лебедев', 'Лев', '', 'Лебедева Анна', '222', 5),
                (13, 'Морозов', 'Макар', '', 'Морозова Ира', '333', 5);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) VALUES
                (30, '2024-01-01', '', 11, 6, 1, 11),
                (31, '2024-01-01', '2024-04-30', 12, 6, 1, 11),
                (32, '2024-05-01', '', 12, 6, 1, 12),
                (33, '2024-01-01', '2024-05-14', 13, 6, 1, 11),
                (34, '2024-05-15', '', 13, 7, 1, 11);
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (40, 6, '2024-04-01');
            INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Kof, Summa, Day) VALUES
                (40, 11, 1, 1800, 18);
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (40, 6, '2024-04-01'),
                (41, 7, '2024-05-01');
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (40, 11, -1, 1000, '2024-04-10'), (40, 11, -1, 1500, '2024-05-10'),
                (40, 12, -1, 100, '2024-04-05'), (40, 12, -1, 100, '2024-04-20'),
                (40, 12, -1, 100, '2024-05-10'),
                (40, 13, -1, 300, '2024-04-10'), (41, 13, -1, 200, '2024-05-20');
        )"));
    }
    const Period q2 = quarterPeriod(QDate(2024, 5, 1), std::nullopt);

    static std::string text(const std::vector<QuarterRow>& rows) {
        QStringList out;
        for (const QuarterRow& r : rows) {
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(r.kind)
                       .arg(r.nameRod, r.nameDety,
                            r.tariff ? r.tariff->toString() : QStringLiteral("-"),
                            QString::number(r.kof, 'f', 2), QString::number(r.days),
                            r.accrued.toString(), r.paid.toString(), r.compensation.toString());
        }
        return out.join(u'\n').toStdString();
    }
};

TEST_F(Quarterly, ThePeriod) {
    const Period may = quarterPeriod(QDate(2024, 5, 1), std::nullopt);
    EXPECT_EQ(may.start, QDate(2024, 4, 1));
    EXPECT_EQ(may.end, QDate(2024, 6, 30));
    const Period given = quarterPeriod(QDate(2024, 1, 1), QDate(2024, 3, 10));
    EXPECT_EQ(given.start, QDate(2024, 1, 1));
    EXPECT_EQ(given.end, QDate(2024, 3, 10));
    EXPECT_EQ(quarterPeriod(QDate(2024, 12, 1), std::nullopt).end, QDate(2024, 12, 31));
}

TEST_F(Quarterly, TheTariffAsADayOrAMonth) {
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Tarif (ID_Grup, Date, Summa, Tip) VALUES "
                         u"(3, '2024-01-01', 10, 'ч')"));
    EXPECT_EQ(quarterTariff(*db, 6, true)->toString(), "100.00");
    EXPECT_EQ(quarterTariff(*db, 6, false)->toString(), "2000.00");
    EXPECT_EQ(quarterTariff(*db, 7, true)->toString(), "100.00");
    EXPECT_EQ(quarterTariff(*db, 7, false)->toString(), "2000.00");
    EXPECT_EQ(quarterTariff(*db, 3, true)->toString(), "110.00");
    EXPECT_EQ(quarterTariff(*db, 3, false)->toString(), "2200.00");
    EXPECT_FALSE(quarterTariff(*db, 99, false));
}

// A monthly tariff's day is its twentieth to the kopeck, half away from zero, also where the
// twentieth lies on the half kopeck.
TEST_F(Quarterly, TheDayOfAMonthlyTariffOnTheHalfKopeck) {
    const struct {
        const char* monthly;
        const char* day;
    } cases[] = {{"1002.30", "50.12"}, {"1007.90", "50.40"}, {"0.70", "0.04"},
                 {"1002.10", "50.11"}, {"0.10", "0.01"},     {"0.00", "0.00"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(db->exec(u"UPDATE RP_Tarif SET Summa = ? WHERE ID_Grup = 6",
                             {Money::parse(QString::fromLatin1(c.monthly))->toStored()}));
        EXPECT_EQ(quarterTariff(*db, 6, true)->toString().toStdString(), c.day) << c.monthly;
    }
}

TEST_F(Quarterly, TheCoefficientAndTheCompensationOfEachChild) {
    QuarterOptions o;
    o.variant = QuarterOptions::Variant::Selected;
    o.group = 6;
    EXPECT_EQ(text(quarterRows(*db, quarterList(*db, oorg, 5, q2, o), o).rows),
              "0|Кузнецова Мария |Кузнецов Ян |2000.00|0.20|18|1800.00|2500.00|500.00\n"
              "0|Лебедева Анна|Лебедев Лев |2000.00|0.30|0|0.00|300.00|90.00\n"
              "0|Морозова Ира|Морозов Макар |2000.00|0.20|0|0.00|300.00|60.00");
}

// The shares 0.2 and 0.25 average to 0.225, and 100.02 at 0.25 compensates 25.005: both are
// rounded half away from zero as figures.
TEST_F(Quarterly, TheCoefficientAndTheCompensationOnTheHalf) {
    ASSERT_TRUE(
        db->execScript(uR"(
        UPDATE RP_Lgot SET Kof = 0.75 WHERE ID = 12;
        DELETE FROM RP_ViplateList WHERE ID_Deti = 12 AND Data = '2024-04-20';
        UPDATE RP_ViplateList SET Summa = 100.02 WHERE ID_Deti = 12 AND Data = '2024-05-10';
    )"));
    QuarterOptions o;
    o.variant = QuarterOptions::Variant::Selected;
    o.group = 6;
    const auto rows = quarterRows(*db, quarterList(*db, oorg, 5, q2, o), o).rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(text({rows[1]}), "0|Лебедева Анна|Лебедев Лев |2000.00|0.23|0|0.00|200.02|45.01");
}

TEST_F(Quarterly, MergingChildrenPaidInTwoGroups) {
    QuarterOptions o;
    o.variant = QuarterOptions::Variant::Grouped;
    const auto off = quarterRows(*db, quarterList(*db, oorg, 5, q2, o), o);
    EXPECT_EQ(text(off.rows),
              "1|Группа - Ёлочка:||0.00|0.00|0|0.00|0.00|0.00\n"
              "0|Кузнецова Мария |Кузнецов Ян |2000.00|0.20|18|1800.00|2500.00|500.00\n"
              "0|Лебедева Анна|Лебедев Лев |2000.00|0.30|0|0.00|300.00|90.00\n"
              "0|Морозова Ира|Морозов Макар |2000.00|0.20|0|0.00|300.00|60.00\n"
              "1|Группа - Ива:||0.00|0.00|0|0.00|0.00|0.00\n"
              "0|Морозова Ира|Морозов Макар |2000.00|0.20|0|0.00|200.00|40.00");
    o.merge = true;
    const auto on = quarterRows(*db, quarterList(*db, oorg, 5, q2, o), o);
    EXPECT_EQ(text(on.rows).substr(text(on.rows).rfind("1|Группа - Ива")),
              "1|Группа - Ива:||0.00|0.00|0|0.00|0.00|0.00\n"
              "0|Морозова Ира|Морозов Макар |2000.00|0.20|0|0.00|500.00|100.00");
    EXPECT_EQ(on.paid.toString(), "3300.00");
    // All groups, merging off: one row of the child with averaged tariff and coefficient.
    o.merge = false;
    o.variant = QuarterOptions::Variant::All;
    const auto all = quarterRows(*db, quarterList(*db, oorg, 5, q2, o), o);
    EXPECT_EQ(all.rows.size(), 3u);
    EXPECT_EQ(all.rows[2].paid.toString(), "500.00");
    EXPECT_EQ(all.rows[2].compensation.toString(), "100.00");
}

// The child paid in two groups has the average of their tariffs to the kopeck, half away from
// zero.
TEST_F(Quarterly, TheAverageTariffOfAChildOfTwoGroupsOnTheHalfKopeck) {
    ASSERT_TRUE(
        db->execScript(uR"(
        UPDATE RP_Tarif SET Summa = 1500.01 WHERE ID_Grup = 6;
        UPDATE RP_Tarif SET Summa = 1500.02, Tip = 'м' WHERE ID_Grup = 7;
    )"));
    QuarterOptions o;
    const auto all = quarterRows(*db, quarterList(*db, oorg, 5, q2, o), o);
    ASSERT_EQ(all.rows.size(), 3u);
    ASSERT_EQ(all.rows[2].nameDety, QStringLiteral("Морозов Макар "));
    ASSERT_TRUE(all.rows[2].tariff);
    EXPECT_EQ(all.rows[2].tariff->toString(), "1500.02");
    EXPECT_EQ(all.rows[0].tariff->toString(), "1500.01");
}

TEST_F(Quarterly, TheSortOrdersAndTheTotalsOfEachCoefficient) {
    QuarterOptions o;
    o.sort = 4;
    const auto p = quarterRows(*db, quarterList(*db, oorg, 5, q2, o), o);
    EXPECT_EQ(text(p.rows),
              "0|Кузнецова Мария |Кузнецов Ян |2000.00|0.20|18|1800.00|2500.00|500.00\n"
              "0|Морозова Ира|Морозов Макар |2000.00|0.20|0|0.00|300.00|60.00\n"
              "0|Морозова Ира|Морозов Макар |2000.00|0.20|0|0.00|200.00|40.00\n"
              "3|Льгота 20 %||0.00|0.20|18|1800.00|3000.00|600.00\n"
              "0|Лебедева Анна|Лебедев Лев |2000.00|0.30|0|0.00|300.00|90.00\n"
              "3|Льгота 30 %||0.00|0.30|0|0.00|300.00|90.00");
    o.sort = 2;
    o.variant = QuarterOptions::Variant::Selected;
    o.group = 6;
    const auto byChild = quarterRows(*db, quarterList(*db, oorg, 5, q2, o), o);
    EXPECT_EQ(byChild.rows.front().nameDety, "Кузнецов Ян ");
    EXPECT_EQ(byChild.compensation.toString(), "650.00") << "the chosen group's totals alone";
}

TEST_F(Quarterly, TheParentsNameLosesItsTail) {
    const std::pair<const char*, const char*> cases[] = {
        {"Иванова Мария род пл.", "Иванова Мария "},
        {"Иванова Мария род пл", "Иванова Мария "},
        {"Иванова Мария род.пл.", "Иванова Мария "},
        {"Иванова Мария род плательщик", "Иванова Мария род плательщик"},
        {"Петров род пл, Иванова род пл. мать", "Петров род пл, Иванова "},
        {"Иванова Мария", "Иванова Мария"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(parentName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    }
    EXPECT_EQ(parentName(QString(70, u'я')).size(), 60);
}

TEST_F(Quarterly, ChildrenCompensatedWholeAreLeftOutWhenAsked) {
    ASSERT_TRUE(db->exec(u"UPDATE RP_Uchet SET ID_Lgota2 = 13 WHERE ID = 30"));
    QuarterOptions o;
    EXPECT_EQ(quarterList(*db, oorg, 5, q2, o).size(), 4u);
    o.hideFree = true;
    EXPECT_EQ(quarterList(*db, oorg, 5, q2, o).size(), 3u);
}

}  // namespace
}  // namespace vorn::test
