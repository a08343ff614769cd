#include "parentalfees/reports/memorial_order.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace parentalfees::reports;

class MemorialOrder : public ReportFixture {
protected:
    // The cells of the rows as text, "|" between them.
    static std::string text(const std::vector<OrderRow>& rows) {
        return lines(rows).join(u'\n').toStdString();
    }
    static std::string text(const QStringList& l) { return l.join(u'\n').toStdString(); }
    static QStringList lines(const std::vector<OrderRow>& rows) {
        QStringList out;
        for (const OrderRow& r : rows) {
            QStringList cells;
            for (const db::Value& v : r.cells) {
                cells << (v.isReal() ? QString::number(v.real(), 'f', 2) : v.text());
            }
            out << cells.join(u'|') + QStringLiteral(" #%1").arg(r.formatLine);
        }
        return out;
    }
    const PairBalance* pair(const std::vector<PairBalance>& all, long long g, long long c) {
        for (const PairBalance& b : all) {
            if (b.group == g && b.child == c) {
                return &b;
            }
        }
        return nullptr;
    }
};

TEST_F(MemorialOrder, TheBalanceOfAPairAtBothBoundaries) {
    const auto all = memorialBalances(*db, march, marchEnd);
    struct Case {
        long long group, child;
        const char *openDebit, *openCredit, *accrued, *paid, *closeDebit, *closeCredit;
    };
    const Case cases[] = {
        // -500 brought forward, 300 accrued and 100 paid before March; 1 000 and 400 in it.
        {1, 1, "700.00", "0.00", "1000.00", "400.00", "1300.00", "0.00"},
        {1, 4, "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        {1, 5, "150.00", "0.00", "0.00", "0.00", "150.00", "0.00"},
        // Moved out on the last day of March: still owed in its old group at March's end.
        {1, 6, "100.00", "0.00", "0.00", "0.00", "100.00", "0.00"},
        {2, 2, "200.00", "0.00", "0.00", "0.00", "200.00", "0.00"},
        {2, 3, "0.00", "200.00", "0.00", "0.00", "0.00", "200.00"},
    };
    for (const Case& c : cases) {
        const PairBalance* b = pair(all, c.group, c.child);
        ASSERT_TRUE(b) << c.group << "/" << c.child;
        EXPECT_EQ(b->opening.debit.toString(), c.openDebit) << c.child;
        EXPECT_EQ(b->opening.credit.toString(), c.openCredit) << c.child;
        EXPECT_EQ(b->accrued.toString(), c.accrued) << c.child;
        EXPECT_EQ(b->paid.toString(), c.paid) << c.child;
        EXPECT_EQ(b->closing.debit.toString(), c.closeDebit) << c.child;
        EXPECT_EQ(b->closing.credit.toString(), c.closeCredit) << c.child;
    }
    // Registered in "Берёзка" only from April: not a pair of March there.
    EXPECT_FALSE(pair(all, 2, 6));
    EXPECT_EQ(pair(all, 1, 1)->days, 20);
}

TEST_F(MemorialOrder, ATransferCountsInTheNewGroupFromTheNextPeriod) {
    const auto april = memorialBalances(*db, QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(pair(april, 1, 6));
    EXPECT_EQ(pair(april, 1, 6)->opening.net().toString(), "0.00");
    ASSERT_TRUE(pair(april, 2, 6));
    EXPECT_EQ(pair(april, 2, 6)->opening.debit.toString(), "100.00");
    EXPECT_EQ(pair(april, 2, 6)->accrued.toString(), "0.00");
}

TEST_F(MemorialOrder, TheGroupsOfTheOrganisationWithTheirSums) {
    // "Берёзка": 200.00 owed and 200.00 ahead stay apart; the net is 0. "Ромашка" counts the
    // four children ever registered; the group without a schedule and organisation 6's are
    // not printed.
    EXPECT_EQ(text(ordersByGroups(*db, 5, march, marchEnd)),
              text(QStringList({"Берёзка|Пятидневка|2140 (Месячная)|2|200.00|200.00|0.00|0.00|0.00|"
                           "200.00|200.00|0.00 #0",
                           "Ромашка|Пятидневка|96 (Дневная) |4|950.00|0.00|950.00|1000.00|400.00|"
                           "1550.00|0.00|1550.00 #1"})))
        << "groups in binary order of their names";
}

TEST_F(MemorialOrder, TheChildrenOfTheChosenGroup) {
    // The child gone with nothing left is not listed; the one gone with a debt is. An empty
    // patronymic leaves the blank that joins it.
    EXPECT_EQ(text(ordersByChildren(*db, 1, march, marchEnd, false)),
              text(QStringList({"Андреев Иван Петрович|700.00|0.00|700.00|1000.00|400.00|1300.00|0.00|"
                           "1300.00 #1",
                           "Дмитриева Ольга |150.00|0.00|150.00|0.00|0.00|150.00|0.00|150.00 #1",
                           "Егоров Пётр |100.00|0.00|100.00|0.00|0.00|100.00|0.00|100.00 #1"})));
    EXPECT_EQ(text(ordersByChildren(*db, 2, march, marchEnd, true)),
              text(QStringList({"Борисова Анна |200.00|0.00|0.00|0.00|0.00|200.00|0.00 #1",
                           "Васильев Олег |0.00|200.00|0.00|0.00|0.00|0.00|200.00 #0"})));
    EXPECT_TRUE(ordersByChildren(*db, 0, march, marchEnd, false).empty());
}

TEST_F(MemorialOrder, ALaterPeriodEndWidensTheMovements) {
    // Through April the child moved to "Берёзка" is still in "Ромашка" until its transfer.
    const auto rows = ordersByChildren(*db, 1, march, QDate(2024, 4, 30), true);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells[3].text(), "20");
    EXPECT_EQ(rows[2].cells[6].money(), Money()) << "the transfer of 31 March is before the end";
}

TEST_F(MemorialOrder, TheTariffText) {
    EXPECT_EQ(tariffText(*db, 1, march), "96 (Дневная) ");
    EXPECT_EQ(tariffText(*db, 1, QDate(2024, 4, 1)), "120 (Дневная) ");
    EXPECT_EQ(tariffText(*db, 2, march), "2140 (Месячная)");
    EXPECT_EQ(tariffText(*db, 3, march), "");
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Tarif (ID_Grup, Date, Summa, Tip) VALUES "
                         u"(3, '2024-02-01', 80.49, 'ч')"));
    EXPECT_EQ(tariffText(*db, 3, march), "80 (Часовая) ");
}

TEST_F(MemorialOrder, TheGroupsWithDaysComeFromTheBalanceService) {
    // The balance service counts the stays still open at the period's end, and the accrual
    // of the child whose stay began later.
    const auto rows = ordersByGroupsWithDays(*db, oorg, 5, march, marchEnd);
    EXPECT_EQ(lines(rows).value(1).section(u'|', 0, 3), "Ромашка|Пятидневка|96 (Дневная) |2");
    EXPECT_EQ(lines(rows).value(1).section(u'|', 4, 6), "950.00|0.00|20.00");
    EXPECT_FALSE(db->scalar(u"SELECT count(*) FROM sqlite_temp_master WHERE name LIKE 'tmpText%'")
                     ->integer())
        << "the service's cursors are closed";
}

}  // namespace
}  // namespace vorn::test
