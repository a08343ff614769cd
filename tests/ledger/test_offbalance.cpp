// The off-balance accounts over one small year: each account's and item's balances and
// turnovers, the closing balances equal to their stored balances and postings, and the
// postings a line's drill-down lists.

#include "ledger/offbalance.h"
#include "ledger/statement_account.h"
#include "ledger/statement_period.h"
#include "statement_fixture.h"

namespace vorn::test {
namespace {

using namespace ledger;

QDate day(int m, int d) {
    return QDate(Books::kYear, m, d);
}

class OffBalanceTest : public ::testing::Test, public Books {
protected:
    // Account 017 with two items stored on 1 January, a receipt of the first in February, in
    // March a receipt of the second and an issue of the first; account 021 without items;
    // organisation 6's receipt; a posting of the balance sheet.
    void SetUp() override {
        for (auto [sch, im] : {std::pair{"017", "Бланки строгой отчетности"},
                               {"021", "Основные средства в эксплуатации"},
                               {"025", "Имущество, переданное в аренду"}}) {
            EXPECT_TRUE(db->insert(
                u"schetab", {{"fl_year", kYear}, {"sch", sch}, {"imsch", im}, {"an", "07"}}));
        }
        item(5, "07", "A1", "Трудовые книжки");
        item(5, "07", "A2", "Бланки аттестатов");
        balance("017", 500, 0, 1, "07", "A1");
        balance("017", 200, 0, 1, "07", "A2");
        balance("021", 30, 0);
        posting(day(2, 10), {"017", "", 100, "07", "A1"}, "1");
        posting(day(3, 5), {"017", "", 50, "07", "A2"}, "2");
        posting(day(3, 6), {"", "017", 80, "", "", "07", "A1"}, "3");
        posting(day(3, 7), {"021", "", 5}, "4");
        posting(day(3, 7), {"017", "", 999, "07", "A1"}, "5", 6);
        posting(day(3, 8), {"201 11 510", "205 31 560", 70}, "6");
    }
};

TEST_F(OffBalanceTest, EachAccountAndItemWithBalancesThatEqualTheirPostings) {
    const StatementChoice c = march();
    const auto lines = offBalance(*db, c, day(1, 1), kYear, 5);
    ASSERT_TRUE(lines);
    QString listing;
    for (const OffBalanceLine& l : *lines) {
        listing += QStringList{l.total ? QStringLiteral("=") : QStringLiteral(" "),
                               l.account,
                               l.item,
                               l.name,
                               l.opening.toString(),
                               l.receipt.toString(),
                               l.disbursement.toString(),
                               l.closing.toString()}
                       .join(QLatin1Char('|')) +
                   QLatin1Char('\n');
    }
    EXPECT_EQ(listing.toStdString(),
              "=|017||Бланки строгой отчетности|800.00|50.00|80.00|770.00\n"
              " |017|A1|Трудовые книжки|600.00|0.00|80.00|520.00\n"
              " |017|A2|Бланки аттестатов|200.00|50.00|0.00|250.00\n"
              "=|021||Основные средства в эксплуатации|30.00|5.00|0.00|35.00\n");
    for (const OffBalanceLine& l : *lines) {
        if (!l.total) {
            continue;
        }
        // The shared opening of the account at the days around the period.
        StatementChoice at = c;
        at.from = c.to.addDays(1);
        const auto closing = accountOpening(*db, at, AccountScope(l.account), day(1, 1));
        ASSERT_TRUE(closing);
        EXPECT_EQ(closing->first - closing->second, l.closing) << l.account.toStdString();
        // The stored balance and every posting up to the period's end, added by hand.
        const auto byHand = db->scalar(
            u"SELECT (SELECT total(sumd - sumk) FROM ostatb WHERE c_org = 5 AND sch = ?1) + "
            u"(SELECT total(CASE WHEN o.schd = ?1 THEN o.sumop ELSE -o.sumop END) FROM operab o "
            u"JOIN documents d ON d.counter = o.counter WHERE d.c_org = 5 AND d.datdok <= ?2 AND "
            u"(o.schd = ?1 OR o.schk = ?1))",
            {l.account, c.to});
        ASSERT_TRUE(byHand);
        EXPECT_EQ(byHand->money(), l.closing) << l.account.toStdString();
    }
    // Each line's drill-down on each side lists exactly its turnover.
    for (const OffBalanceLine& l : *lines) {
        for (const bool receipt : {true, false}) {
            const auto listed = listPostings(*db, offBalancePostings(c, l, receipt));
            ASSERT_TRUE(listed);
            Money sum;
            for (const PeriodStatementRow& r : *listed) {
                sum += r.sumop;
            }
            EXPECT_EQ(sum, receipt ? l.receipt : l.disbursement)
                << l.account.toStdString() << l.item.toStdString() << receipt;
        }
    }
}

TEST_F(OffBalanceTest, AYearWithoutOffBalanceAccountsHasNoLines) {
    const auto lines = offBalance(*db, march(), day(1, 1), kYear + 1, 5);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->empty());
}

}  // namespace
}  // namespace vorn::test
