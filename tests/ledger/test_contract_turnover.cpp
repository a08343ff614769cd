// The turnover statement of contracts over one small year: each contract's balance owed at the
// period's start and end, its obligations and payments, the balances equal to the obligations
// less the payments of every posting up to the day, and the postings a line's drill-down lists.

#include "ledger/contract_turnover.h"
#include "ledger/form_dogovor_vedomost.h"
#include "ledger/statement_period.h"
#include "statement_fixture.h"
#include "support/statements_run.h"

namespace vorn::test {
namespace {

using namespace ledger;

QDate day(int m, int d) {
    return QDate(Books::kYear, m, d);
}

class ContractTurnoverTest : public ::testing::Test, public Books {
protected:
    std::int64_t contract(int org, const char* name, const char* num, const QDate& date,
                          double sum) {
        EXPECT_TRUE(db->insert(u"table_dogovors", {{"c_org", org},
                                                   {"c_analb", 1},
                                                   {"ob_name", name},
                                                   {"ob_soder", "Поставка"},
                                                   {"ob_num", num},
                                                   {"ob_date", date},
                                                   {"ob_sum", sum},
                                                   {"ob_vid", 2},
                                                   {"ob_c_gr", 0}}));
        return db->lastInsertId();
    }
    void post(const QDate& date, std::int64_t dogovor, const Post& p, int org = 5) {
        const std::int64_t counter = doc(date, "38", "1", org);
        EXPECT_TRUE(db->update(u"documents", {{"c_dogovor", dogovor}}, u"counter = ?", {counter}));
        op(counter, p);
    }

    // Contract A owes 100 on 1 January, takes on 300 in February and is paid 150 then and 200
    // in March; contract B is paid an advance of 1000 in March, takes on 3000, and the advance
    // is set against the debt. Left out: a posting without a contract, one of a budget kind not
    // chosen, one of another organisation's contract and one after the period.
    void SetUp() override {
        EXPECT_TRUE(db->insert(u"table_enumerate2", {{"gr", "001"}, {"kod", "Договор"}}));
        EXPECT_TRUE(db->insert(u"table_enumerate2", {{"gr", "001"}, {"kod", "Контракт"}}));
        a = contract(5, "Поставка бумаги", "12", day(1, 15), 1000);
        b = contract(5, "Ремонт кровли", "7", day(2, 1), 5000);
        c = contract(6, "Чужой договор", "1", day(1, 10), 10);
        EXPECT_TRUE(db->insert(u"table_dogovors_dop", {{"c_dogovor", b}, {"numreestr", "R-77"}}));
        EXPECT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                           {"data", day(1, 1)},
                                           {"vidb", "1"},
                                           {"sch", "302 21 730"},
                                           {"sumd", 0},
                                           {"sumk", 100},
                                           {"c_dogovor", a}}));
        post(day(2, 10), a, {"106 34 340", "302 21 730", 300});
        post(day(2, 20), a, {"302 21 730", "201 11 510", 150});
        post(day(3, 3), a, {"302 21 730", "201 11 510", 200});
        post(day(3, 5), b, {"206 26 560", "201 11 510", 1000});
        post(day(3, 10), b, {"106 11 310", "302 25 730", 3000});
        post(day(3, 12), b, {"302 25 730", "206 26 560", 1000});
        post(day(3, 15), 0, {"302 21 730", "201 11 510", 77});
        post(day(3, 20), a, {"302 21 730", "201 11 510", 33, "", "", "", "", "3"});
        post(day(3, 21), c, {"302 21 730", "201 11 510", 44}, 6);
        post(day(4, 1), a, {"106 34 340", "302 21 730", 50});
    }
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::int64_t c = 0;
};

TEST_F(ContractTurnoverTest, BalancesAreTheObligationsLessThePayments) {
    const StatementChoice ch = march();
    const auto lines = contractTurnover(*db, ch, day(1, 1));
    ASSERT_TRUE(lines);
    QString listing;
    for (const ContractTurnoverLine& l : *lines) {
        listing += QStringList{l.name,
                               l.number,
                               l.kind,
                               l.registry,
                               l.sum.toString(),
                               l.opening.toString(),
                               l.obligations.toString(),
                               l.payments.toString(),
                               l.closing.toString()}
                       .join(QLatin1Char('|')) +
                   QLatin1Char('\n');
    }
    EXPECT_EQ(listing.toStdString(),
              "Поставка бумаги|12|Контракт||1000.00|250.00|0.00|200.00|50.00\n"
              "Ремонт кровли|7|Контракт|R-77|5000.00|0.00|3000.00|1000.00|2000.00\n");
    for (const ContractTurnoverLine& l : *lines) {
        // The stored debt and every posting of the contract up to each end of the period, the
        // settlement account on the credit side an obligation and on the debit side a payment.
        for (const QDate& to : {ch.from.addDays(-1), ch.to}) {
            const auto byHand = db->scalar(
                u"SELECT (SELECT total(sumk - sumd) FROM ostatb WHERE c_dogovor = ?1) + "
                u"(SELECT total(CASE WHEN substr(o.schk, 1, 3) IN ('206', '302') THEN o.sumop "
                u"ELSE 0 END - CASE WHEN substr(o.schd, 1, 3) IN ('206', '302') THEN o.sumop "
                u"ELSE 0 END) FROM operab o JOIN documents d ON d.counter = o.counter "
                u"WHERE d.c_dogovor = ?1 AND d.datdok <= ?2 AND o.vidb IN ('1', '2'))",
                {l.contract, to});
            ASSERT_TRUE(byHand);
            EXPECT_EQ(byHand->money(), to == ch.to ? l.closing : l.opening) << l.name.toStdString();
        }
        // Each side's drill-down lists exactly its turnover.
        for (const bool obligations : {true, false}) {
            const auto listed = listPostings(*db, contractPostings(ch, l.contract, obligations));
            ASSERT_TRUE(listed);
            Money sum;
            for (const PeriodStatementRow& r : *listed) {
                sum += r.sumop;
            }
            EXPECT_EQ(sum, obligations ? l.obligations : l.payments) << l.name.toStdString();
        }
    }
}

// A contract's registry number is its first further row's, and the further rows are read once
// for the statement, not once for every contract.
TEST_F(ContractTurnoverTest, TheRegistryNumberIsTheFirstFurtherRowsReadOnce) {
    EXPECT_TRUE(db->insert(u"table_dogovors_dop", {{"c_dogovor", b}, {"numreestr", "R-78"}}));
    std::optional<std::vector<ContractTurnoverLine>> lines;
    const QStringList statements =
        statementsRun(*db, [&] { lines = contractTurnover(*db, march(), day(1, 1)); });
    ASSERT_TRUE(lines);
    QStringList registries;
    for (const ContractTurnoverLine& l : *lines) {
        registries << l.registry;
    }
    EXPECT_EQ(registries.join(','), ",R-77");
    const QStringList reading = statements.filter("table_dogovors_dop");
    ASSERT_EQ(reading.size(), 1) << statements.join('\n').toStdString();
    const QStringList plan = queryPlan(*db, reading[0]);
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_FALSE(plan.contains("SCAN p")) << plan.join(" | ").toStdString();
}

TEST_F(ContractTurnoverTest, ThePeriodBeforeTheBalanceDateTakesItsPostingsAway) {
    // Balances stored at 1 March, carried back to a period of February.
    EXPECT_TRUE(db->exec(u"DELETE FROM ostatb"));
    EXPECT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                       {"data", day(3, 1)},
                                       {"vidb", "1"},
                                       {"sch", "302 21 730"},
                                       {"sumd", 0},
                                       {"sumk", 250},
                                       {"c_dogovor", a}}));
    StatementChoice feb = march();
    feb.from = day(2, 1);
    feb.to = day(2, 29);
    const auto lines = contractTurnover(*db, feb, day(3, 1));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    const ContractTurnoverLine& l = lines->front();
    EXPECT_EQ(l.opening.toString(), QStringLiteral("100.00"));
    EXPECT_EQ(l.obligations.toString(), QStringLiteral("300.00"));
    EXPECT_EQ(l.payments.toString(), QStringLiteral("150.00"));
    EXPECT_EQ(l.closing.toString(), QStringLiteral("250.00"));
}

TEST_F(ContractTurnoverTest, TheTotalLinesCaptionNeverTakesTheSumsPlace) {
    const auto lines = contractTurnover(*db, march(), day(1, 1));
    ASSERT_TRUE(lines);
    using Shown = std::vector<bool>;
    struct Case {
        const char* name;
        Shown shown;
        QStringList total;  // the contract's cells of the total line
    };
    const Case cases[] = {
        {"name and sum", {true, false, false, false, false, false, true, false, false, false, false},
         {"Итого", "6 000,00"}},
        {"the sum alone", {false, false, false, false, false, false, true, false, false, false,
                           false},
         {"6 000,00"}},
        {"the date before the number", {false, false, true, true, false, false, true, false,
                                        false, false, false},
         {"", "Итого", "6 000,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StatementDisplay d = contractTurnoverDisplay(QStringLiteral("t"), *lines, c.shown);
        ASSERT_FALSE(d.report.rows.empty());
        EXPECT_EQ(d.report.rows.back().cells.mid(0, c.total.size()), c.total);
        // The figures follow: the debts at the start and end, obligations, payments.
        EXPECT_EQ(d.report.rows.back().cells.size(), c.total.size() + 4);
    }
}

}  // namespace
}  // namespace vorn::test
