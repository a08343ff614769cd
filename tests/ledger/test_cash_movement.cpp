// The statement of cash movements over one small year: the receipts and disbursements of the
// cash accounts by the budget codes their postings carry, the year's opening and allocations
// that the two switches add, and the postings a line's drill-down lists.

#include "ledger/cash_movement.h"
#include "ledger/statement_period.h"
#include "statement_fixture.h"

namespace vorn::test {
namespace {

using namespace ledger;

QDate day(int m, int d) {
    return QDate(Books::kYear, m, d);
}

class CashMovementTest : public ::testing::Test, public Books {
protected:
    // A posting with its budget codes (section 0702 and target article 0210070590 throughout).
    void coded(const QDate& date, const char* schd, const char* schk, double sum, const char* vidb,
               const char* vrash, const char* stat, int org = 5) {
        const auto counter = doc(date, "38", "1", org);
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"sumop", sum},
                                           {"vidb", vidb},
                                           {"razdel", "0702"},
                                           {"cstat", "0210070590"},
                                           {"vrash", vrash},
                                           {"stat", stat}}));
    }
    void stored(const char* sch, double sumd, double sumk, const char* vrash, const char* stat,
                int month = 1) {
        EXPECT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                           {"data", QDate(kYear, month, 1)},
                                           {"vidb", "1"},
                                           {"sch", sch},
                                           {"sumd", sumd},
                                           {"sumk", sumk},
                                           {"razdel", "0702"},
                                           {"cstat", "0210070590"},
                                           {"vrash", vrash},
                                           {"stat", stat}}));
    }
    void plan(const char* what, double q1, double q4, const char* vrash, const char* stat,
              int year = kYear) {
        EXPECT_TRUE(db->insert(u"budb", {{"c_org", 5},
                                         {"data", QDate(year, 1, 1)},
                                         {"fl_what", what},
                                         {"vidb", "1"},
                                         {"razdel", "0702"},
                                         {"cstat", "0210070590"},
                                         {"vrash", vrash},
                                         {"stat", stat},
                                         {"sum1", q1},
                                         {"sum2", 0},
                                         {"sum3", 0},
                                         {"sum4", q4}}));
    }

    // In March: two receipts of the bank account and a till payment of wages (111/211), a
    // payment of services (244/226), a receipt of kind 2; outside: a February receipt, another
    // organisation's, a budget kind not chosen, a posting of no cash account. Stored on 1
    // January: the bank's 111/211 balance and a till balance of 244/226; a February balance
    // that is no opening of the year. Plans: the 111/211 expenditure plan, an income plan and
    // the previous year's.
    void SetUp() override {
        coded(day(3, 2), "201 11 510", "205 31 560", 1000, "1", "111", "211");
        coded(day(3, 3), "201 11 510", "205 31 560", 200, "1", "111", "211");
        coded(day(3, 4), "302 11 730", "201 34 610", 700, "1", "111", "211");
        coded(day(3, 5), "302 26 730", "201 11 610", 150, "1", "244", "226");
        coded(day(3, 6), "201 11 510", "205 31 560", 40, "2", "244", "226");
        coded(day(2, 10), "201 11 510", "205 31 560", 9, "1", "111", "211");
        coded(day(3, 7), "201 11 510", "205 31 560", 99, "1", "111", "211", 6);
        coded(day(3, 8), "201 11 510", "205 31 560", 77, "3", "111", "211");
        coded(day(3, 9), "302 11 730", "304 06 730", 55, "1", "111", "211");
        stored("201 11 510", 300, 0, "111", "211");
        stored("201 34 510", 20, 5, "244", "226");
        stored("201 11 510", 999, 0, "111", "211", 2);
        plan("R", 5000, 1000, "111", "211");
        plan("D", 777, 0, "111", "211");
        plan("R", 888, 0, "111", "211", kYear - 1);
    }

    static QString listing(const std::vector<CashMovementLine>& lines) {
        QString out;
        for (const CashMovementLine& l : lines) {
            out += QStringList{l.total ? QStringLiteral("=") : QStringLiteral(" "),
                               l.vidb,
                               l.vrash,
                               l.stat,
                               l.yearOpening.toString(),
                               l.allocation.toString(),
                               l.receipt.toString(),
                               l.disbursement.toString()}
                       .join(QLatin1Char('|')) +
                   QLatin1Char('\n');
        }
        return out;
    }
};

TEST_F(CashMovementTest, ByCodeWithEachSwitch) {
    struct Case {
        CashMovementSwitches switches;
        const char* expected;
    };
    const Case cases[] = {
        {{false, false},
         " |1|111|211|0.00|0.00|1200.00|700.00\n"
         " |1|244|226|0.00|0.00|0.00|150.00\n"
         " |2|244|226|0.00|0.00|40.00|0.00\n"
         "=||||0.00|0.00|1240.00|850.00\n"},
        {{true, false},
         " |1|111|211|300.00|0.00|1200.00|700.00\n"
         " |1|244|226|15.00|0.00|0.00|150.00\n"
         " |2|244|226|0.00|0.00|40.00|0.00\n"
         "=||||315.00|0.00|1240.00|850.00\n"},
        {{true, true},
         " |1|111|211|300.00|6000.00|1200.00|700.00\n"
         " |1|244|226|15.00|0.00|0.00|150.00\n"
         " |2|244|226|0.00|0.00|40.00|0.00\n"
         "=||||315.00|6000.00|1240.00|850.00\n"},
    };
    for (const Case& c : cases) {
        const auto lines = cashMovement(*db, march(), kYear, c.switches);
        ASSERT_TRUE(lines);
        EXPECT_EQ(listing(*lines).toStdString(), c.expected)
            << c.switches.yearOpening << c.switches.allocations;
    }
}

TEST_F(CashMovementTest, TheCodesAddUpToTheCashAccountsTurnoversAndDrillToThem) {
    const StatementChoice c = march();
    const auto lines = cashMovement(*db, c, kYear, {});
    ASSERT_TRUE(lines);
    // The cash accounts' turnovers of the period, by hand.
    const auto byHand = db->query(
        u"SELECT total(CASE WHEN o.schd LIKE '201%' THEN o.sumop END) AS d, "
        u"total(CASE WHEN o.schk LIKE '201%' THEN o.sumop END) AS k FROM operab o JOIN documents "
        u"d ON d.counter = o.counter WHERE d.c_org = 5 AND o.vidb IN ('1', '2') AND d.datdok "
        u"BETWEEN ? AND ?",
        {c.from, c.to});
    ASSERT_TRUE(byHand && byHand->size() == 1);
    EXPECT_EQ(lines->back().receipt, (*byHand)[0]["d"].money());
    EXPECT_EQ(lines->back().disbursement, (*byHand)[0]["k"].money());
    for (const CashMovementLine& l : *lines) {
        for (const bool receipt : {true, false}) {
            const auto listed = listPostings(*db, cashMovementPostings(c, l, receipt));
            ASSERT_TRUE(listed);
            Money sum;
            for (const PeriodStatementRow& r : *listed) {
                sum += r.sumop;
            }
            EXPECT_EQ(sum, receipt ? l.receipt : l.disbursement)
                << l.vidb.toStdString() << l.stat.toStdString() << receipt;
        }
    }
}

TEST_F(CashMovementTest, APeriodWithoutMovementsHasTheTotalLineAlone) {
    StatementChoice c = march();
    c.from = day(5, 1);
    c.to = day(5, 31);
    const auto lines = cashMovement(*db, c, kYear, {});
    ASSERT_TRUE(lines);
    EXPECT_EQ(listing(*lines).toStdString(), "=||||0.00|0.00|0.00|0.00\n");
}

}  // namespace
}  // namespace vorn::test
