// The statement of cash movements over one small year: the receipts and disbursements of the
// cash accounts by the budget codes their postings carry (by sections or by articles), the
// year's opening, allocations, financing, actual expenses and execution that the switches add,
// and the postings a line's drill-down lists.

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
    // organisation's, a budget kind not chosen, a posting of no cash account. Then financing
    // received on internal settlements into the bank (111/211), the budget's disbursement of
    // financing with its off-balance record, the month's wages as an actual expense and a
    // payment of another article (111/212). Stored on 1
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
        coded(day(3, 12), "201 11 510", "304 04 510", 500, "1", "111", "211");
        coded(day(3, 13), "402 20 211", "202 11 610", 800, "1", "111", "211");
        coded(day(3, 13), "031", "000", 800, "1", "111", "211");
        coded(day(3, 14), "401 20 211", "302 11 730", 650, "1", "111", "211");
        coded(day(3, 15), "302 12 730", "201 11 610", 30, "1", "111", "212");
        stored("201 11 510", 300, 0, "111", "211");
        stored("201 34 510", 20, 5, "244", "226");
        stored("201 11 510", 999, 0, "111", "211", 2);
        plan("R", 5000, 1000, "111", "211");
        plan("D", 777, 0, "111", "211");
        plan("R", 888, 0, "111", "211", kYear - 1);
    }

    // A line a row: its budget kind, expense kind and article, then the figures the switches
    // show ("-" for an execution without an allocation).
    static QString listing(const std::vector<CashMovementLine>& lines,
                           const CashMovementSwitches& switches) {
        QString out;
        for (const CashMovementLine& l : lines) {
            QStringList cells{l.total ? QStringLiteral("=") : QStringLiteral(" "), l.vidb,
                              l.vrash, l.stat};
            for (const CashFigure f : cashFigures(switches)) {
                const auto& pct = f == CashFigure::FinancingExecution ? l.financingExecution
                                                                      : l.disbursementExecution;
                const bool percent = f == CashFigure::FinancingExecution ||
                                     f == CashFigure::DisbursementExecution;
                cells << (percent ? (pct ? pct->toString() : QStringLiteral("-"))
                                  : l.figure(f).toString());
            }
            out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        return out;
    }

    static CashMovementSwitches everything() {
        CashMovementSwitches s;
        s.allocations = true;
        s.financing30404 = true;
        s.financing40220 = true;
        s.financing031 = true;
        s.blockTotals = true;
        s.execution = true;
        return s;
    }
};

TEST_F(CashMovementTest, ByCodeWithEachSwitch) {
    CashMovementSwitches opening;
    opening.yearOpening = true;
    CashMovementSwitches workstation;  // the column dialog's defaults
    workstation.financing40220 = true;
    workstation.financing031 = true;
    CashMovementSwitches execution;
    execution.execution = true;
    CashMovementSwitches articles;
    articles.byArticle = true;
    articles.actual = true;
    CashMovementSwitches articlesOpening = articles;
    articlesOpening.actual = false;
    articlesOpening.yearOpening = true;
    struct Case {
        const char* name;
        CashMovementSwitches switches;
        const char* expected;
    };
    const Case cases[] = {
        {"the turnovers alone, by sections", {},
         " |1|111||1700.00|730.00\n"
         " |1|244||0.00|150.00\n"
         " |2|244||40.00|0.00\n"
         "=||||1740.00|880.00\n"},
        {"with the year's opening", opening,
         " |1|111||300.00|1700.00|730.00\n"
         " |1|244||15.00|0.00|150.00\n"
         " |2|244||0.00|40.00|0.00\n"
         "=||||315.00|1740.00|880.00\n"},
        {"the financing of 402 20 and 031", workstation,
         " |1|111||800.00|800.00|1700.00|730.00\n"
         " |1|244||0.00|0.00|0.00|150.00\n"
         " |2|244||0.00|0.00|40.00|0.00\n"
         "=||||800.00|800.00|1740.00|880.00\n"},
        // Allocations, the three financings and their total, the turnovers, the execution.
        {"every financing with its total and the execution", everything(),
         " |1|111||6000.00|500.00|800.00|800.00|2100.00|1700.00|730.00|35.00|12.17\n"
         " |1|244||0.00|0.00|0.00|0.00|0.00|0.00|150.00|-|-\n"
         " |2|244||0.00|0.00|0.00|0.00|0.00|40.00|0.00|-|-\n"
         "=||||6000.00|500.00|800.00|800.00|2100.00|1740.00|880.00|35.00|14.67\n"},
        {"the execution of the disbursements with the allocations not shown", execution,
         " |1|111||1700.00|730.00|12.17\n"
         " |1|244||0.00|150.00|-\n"
         " |2|244||40.00|0.00|-\n"
         "=||||1740.00|880.00|14.67\n"},
        {"by articles, with the actual expenses", articles,
         " |1||211|1700.00|700.00|650.00\n"
         " |1||212|0.00|30.00|0.00\n"
         " |1||226|0.00|150.00|0.00\n"
         " |2||226|40.00|0.00|0.00\n"
         "=||||1740.00|880.00|650.00\n"},
        {"by articles, the opening stored by article", articlesOpening,
         " |1||211|300.00|1700.00|700.00\n"
         " |1||212|0.00|0.00|30.00\n"
         " |1||226|15.00|0.00|150.00\n"
         " |2||226|0.00|40.00|0.00\n"
         "=||||315.00|1740.00|880.00\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = cashMovement(*db, march(), kYear, day(1, 1), c.switches);
        ASSERT_TRUE(lines);
        EXPECT_EQ(listing(*lines, c.switches).toStdString(), c.expected);
    }
}

TEST_F(CashMovementTest, TheCodesAddUpToTheCashAccountsTurnoversAndDrillToThem) {
    const StatementChoice c = march();
    CashMovementSwitches all = everything();
    all.actual = true;
    for (const bool byArticle : {false, true}) {
        all.byArticle = byArticle;
        SCOPED_TRACE(byArticle);
        const auto lines = cashMovement(*db, c, kYear, day(1, 1), all);
        ASSERT_TRUE(lines);
        // The period's turnovers of the accounts behind each figure, by hand.
        const auto byHand = db->query(
            u"SELECT total(CASE WHEN o.schd LIKE '201%' THEN o.sumop END) AS d, "
            u"total(CASE WHEN o.schk LIKE '201%' THEN o.sumop END) AS k, "
            u"total(CASE WHEN o.schk LIKE '304 04%' THEN o.sumop END) AS f304, "
            u"total(CASE WHEN o.schd LIKE '402 20%' THEN o.sumop END) AS f402, "
            u"total(CASE WHEN o.schd LIKE '031%' THEN o.sumop END) AS f031, "
            u"total(CASE WHEN o.schd LIKE '401 20%' THEN o.sumop END) AS fakt "
            u"FROM operab o JOIN documents d ON d.counter = o.counter WHERE d.c_org = 5 "
            u"AND o.vidb IN ('1', '2') AND d.datdok BETWEEN ? AND ?",
            {c.from, c.to});
        ASSERT_TRUE(byHand && byHand->size() == 1);
        const db::Row& h = (*byHand)[0];
        const CashMovementLine& total = lines->back();
        EXPECT_EQ(total.receipt, h["d"].money());
        EXPECT_EQ(total.disbursement, h["k"].money());
        EXPECT_EQ(total.financing30404, h["f304"].money());
        EXPECT_EQ(total.financing40220, h["f402"].money());
        EXPECT_EQ(total.financing031, h["f031"].money());
        EXPECT_EQ(total.actual, h["fakt"].money());
        for (const CashMovementLine& l : *lines) {
            for (const CashFigure f : cashFigures(all)) {
                const auto w = cashMovementPostings(c, all, l, f);
                ASSERT_EQ(bool(w), postedFigure(f));
                if (!w) {
                    continue;
                }
                const auto listed = listPostings(*db, *w);
                ASSERT_TRUE(listed);
                Money sum;
                for (const PeriodStatementRow& r : *listed) {
                    sum += r.sumop;
                }
                EXPECT_EQ(sum, l.figure(f))
                    << l.vidb.toStdString() << l.vrash.toStdString() << l.stat.toStdString()
                    << cashFigureTitle(f).toStdString();
            }
        }
    }
}

TEST_F(CashMovementTest, APeriodWithoutMovementsHasTheTotalLineAlone) {
    StatementChoice c = march();
    c.from = day(5, 1);
    c.to = day(5, 31);
    const auto lines = cashMovement(*db, c, kYear, day(1, 1), everything());
    ASSERT_TRUE(lines);
    // The allocation of the year keeps its line for the execution, with nothing executed.
    EXPECT_EQ(listing(*lines, everything()).toStdString(),
              " |1|111||6000.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00\n"
              "=||||6000.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00\n");
    const auto bare = cashMovement(*db, c, kYear, day(1, 1), {});
    ASSERT_TRUE(bare);
    EXPECT_EQ(listing(*bare, {}).toStdString(), "=||||0.00|0.00\n");
}

}  // namespace
}  // namespace vorn::test
