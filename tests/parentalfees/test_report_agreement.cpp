#include "parentalfees/reports/balance_lists.h"
#include "parentalfees/reports/memorial_order.h"
#include "parentalfees/reports/statements.h"
#include "parentalfees/reports/vouchers.h"
#include "report_fixture.h"

#include <map>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace parentalfees::reports;

// March and April of the kindergarten: in April an accrual with a correction line and a
// refund in "Ромашка", and accruals and payments of both months in "Берёзка"; a payment
// entered late into the March batch of "Ромашка" is dated in April.
class ReportAgreement : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO konfigb (c_tab, organfull) VALUES (5, 'Детский сад');
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (10, 1, '2024-04-01'),
                (11, 2, '2024-04-01'), (12, 2, '2024-03-01');
            INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Summa, Day) VALUES
                (10, 10, 1, 1, 1000, 20), (16, 10, 1, 1, -30.5, 0), (11, 11, 2, 1, 700, 18),
                (12, 11, 3, 1, 700, 18), (13, 11, 6, 1, 700, 18), (14, 12, 2, 1, 650, 19),
                (15, 12, 3, 1, 650, 19);
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (10, 1, '2024-04-01'),
                (11, 2, '2024-04-01'), (12, 2, '2024-03-01');
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip) VALUES
                (10, 1, -1, 800, '2024-04-05', 'к'), (10, 1, -1, -50, '2024-04-20', 'в'),
                (11, 2, -1, 500, '2024-04-03', 'б'), (11, 6, -1, 300, '2024-04-10', 'к'),
                (12, 2, -1, 600, '2024-03-12', 'к'), (12, 3, -1, 650, '2024-03-12', 'к'),
                (3, 1, -1, 100, '2024-04-02', 'к');
        )"));
        ASSERT_TRUE(oorg.FillValues());
    }

    static PrintValues month(long long group, int m) {
        PrintValues v;
        v.dDate = QDate(2024, m, 1);
        v.dDateFn = v.dDate.addMonths(1).addDays(-1);
        v.group = group;
        return v;
    }
    // Per child's name: a money column of a print's rows.
    static std::map<QString, Money> byName(const OrderPrint& p, int name, int amount) {
        std::map<QString, Money> out;
        for (const OrderRow& r : p.rows) {
            out[r.cells.at(name).text().trimmed()] = r.cells.at(amount).money();
        }
        return out;
    }
    // The memorial order of the group's children: (opening net, closing net) by name.
    std::map<QString, std::pair<Money, Money>> memorial(const PrintValues& v) {
        std::map<QString, std::pair<Money, Money>> out;
        for (const OrderRow& r : ordersByChildren(*db, v.group, v.dDate, v.dDateFn, false)) {
            out[r.cells[0].text().trimmed()] = {r.cells[3].money(), r.cells[8].money()};
        }
        return out;
    }
};

// What one report owes at a month's end the others owe too, and the next month opens on it.
// The child moved from "Ромашка" to "Берёзка" on 31 March is left out where the reports'
// transfer days differ by design.
TEST_F(ReportAgreement, TheBalancesAgreeAcrossReportsAndMonths) {
    const QString moved = QStringLiteral("Егоров Пётр");
    for (long long group : {1, 2}) {
        const auto march = memorial(month(group, 3));
        const auto april = memorial(month(group, 4));
        for (const auto& [name, nets] : april) {
            if (name != moved && march.count(name)) {
                EXPECT_EQ(nets.first, march.at(name).second) << name.toStdString();
            }
        }
        for (int m : {3, 4}) {
            const PrintValues v = month(group, m);
            const auto order = m == 3 ? march : april;
            const auto closing = byName(groupBalancesPrint(*db, oorg, v), 1, 2);
            const auto toPay = byName(debtStatementPrint(*db, v), 0, 6);
            ASSERT_FALSE(order.empty());
            for (const auto& [name, nets] : order) {
                if (name == moved) {
                    continue;
                }
                const std::string at = name.toStdString() + " " + std::to_string(m);
                ASSERT_TRUE(closing.count(name) && toPay.count(name)) << at;
                EXPECT_EQ(closing.at(name), nets.second) << at;
                EXPECT_EQ(toPay.at(name), nets.second) << at;
            }
        }
    }
    // The turnover of a child carries the late payment in the month of its batch, and ends on
    // the same debt.
    PrintValues v = month(1, 4);
    v.child = 1;
    v.dDate = QDate(2024, 2, 1);
    const OrderPrint turnover = childTurnoverPrint(*db, v);
    ASSERT_FALSE(turnover.rows.empty());
    EXPECT_EQ(turnover.rows.back().cells[4].money(),
              memorial(month(1, 4)).at(QStringLiteral("Андреев Иван Петрович")).second);
    EXPECT_EQ(childDebt(*db, 1, 1, QDate(2024, 4, 30)).toString(), "1419.50");
}

}  // namespace
}  // namespace vorn::test
