// The analysis of an account over one small year: its turnovers by correspondent add up to the
// account's turnovers of the statement of the account, its balances are the shared opening
// and closing, for one organisation and consolidated, for an account and a group code; and the
// postings its drill-down lists for a correspondent.

#include "ledger/account_analysis.h"
#include "ledger/statement_account.h"
#include "ledger/statement_period.h"
#include "statement_fixture.h"

namespace vorn::test {
namespace {

using namespace ledger;

QDate day(int m, int d) {
    return QDate(Books::kYear, m, d);
}

class AccountAnalysisTest : public ::testing::Test, public Books {
protected:
    // The bank account 201 11 with 1000 on 1 January; February before the period; in March
    // two receipts from incomes, one of them of two postings, a payment of salaries, a move to
    // the other bank account 201 11 520 and back; organisation 6's receipt.
    void SetUp() override {
        balance("201 11 510", 1000, 0);
        balance("201 11 510", 50, 0, 1, "", "", 6);
        posting(day(2, 10), {"201 11 510", "205 31 560", 500}, "7");
        const auto two = doc(day(3, 5), "38", "12");
        op(two, {"201 11 510", "205 31 560", 200});
        op(two, {"201 11 510", "205 31 560", 120});
        posting(day(3, 6), {"201 11 510", "304 06 730", 80}, "13");
        posting(day(3, 10), {"302 11 730", "201 11 510", 150}, "14");
        posting(day(3, 11), {"201 11 520", "201 11 510", 40}, "15");
        posting(day(3, 12), {"201 11 510", "201 11 520", 15}, "16");
        posting(day(3, 12), {"201 11 510", "205 31 560", 7}, "3", 6);
    }

    static std::string listing(const AccountAnalysis& a) {
        QString out = QStringLiteral("open %1|%2\n")
                          .arg(a.openingDebit.toString(), a.openingCredit.toString());
        for (const AnalysisLine& l : a.debits) {
            out += QStringLiteral("Д %1|%2\n").arg(l.account, l.sum.toString());
        }
        for (const AnalysisLine& l : a.credits) {
            out += QStringLiteral("К %1|%2\n").arg(l.account, l.sum.toString());
        }
        out += QStringLiteral("turn %1|%2\nclose %3|%4\n")
                   .arg(a.debitTurnover.toString(), a.creditTurnover.toString(),
                        a.closingDebit.toString(), a.closingCredit.toString());
        return out.toStdString();
    }
};

TEST_F(AccountAnalysisTest, TurnoversByCorrespondentAddUpToTheAccountsTurnovers) {
    struct Case {
        const char* name;
        const char* entered;
        std::vector<int> organisations;
        const char* rows;
    };
    const std::vector<Case> cases{
        {"one account of one organisation",
         "201 11 510",
         {5},
         "open 1500.00|0.00\n"
         "Д 201 11 520|15.00\n"
         "Д 205 31 560|320.00\n"
         "Д 304 06 730|80.00\n"
         "К 201 11 520|40.00\n"
         "К 302 11 730|150.00\n"
         "turn 415.00|190.00\n"
         "close 1725.00|0.00\n"},
        {"consolidated",
         "201 11 510",
         {5, 6},
         "open 1550.00|0.00\n"
         "Д 201 11 520|15.00\n"
         "Д 205 31 560|327.00\n"
         "Д 304 06 730|80.00\n"
         "К 201 11 520|40.00\n"
         "К 302 11 730|150.00\n"
         "turn 422.00|190.00\n"
         "close 1782.00|0.00\n"},
        {"a group code: a move inside it counts on both sides",
         "201 11 000",
         {5},
         "open 1500.00|0.00\n"
         "Д 201 11 510|40.00\n"
         "Д 201 11 520|15.00\n"
         "Д 205 31 560|320.00\n"
         "Д 304 06 730|80.00\n"
         "К 201 11 510|15.00\n"
         "К 201 11 520|40.00\n"
         "К 302 11 730|150.00\n"
         "turn 455.00|205.00\n"
         "close 1750.00|0.00\n"},
        {"an account credit-balanced",
         "205 31 560",
         {5},
         "open 0.00|500.00\n"
         "К 201 11 510|320.00\n"
         "turn 0.00|320.00\n"
         "close 0.00|820.00\n"},
    };
    for (const Case& k : cases) {
        StatementChoice c = march();
        c.organisations = k.organisations;
        const QString entered = QString::fromUtf8(k.entered);
        const auto a = accountAnalysis(*db, c, entered, day(1, 1), kYear);
        ASSERT_TRUE(a) << k.name;
        EXPECT_EQ(listing(*a), k.rows) << k.name;
        // The account's own statement gives the same figures.
        const auto s = accountStatement(*db, c, entered, day(1, 1));
        ASSERT_TRUE(s) << k.name;
        EXPECT_EQ(a->debitTurnover, s->obord) << k.name;
        EXPECT_EQ(a->creditTurnover, s->obork) << k.name;
        const Money opened = s->ostnd - s->ostnk;
        EXPECT_EQ(a->openingDebit - a->openingCredit, opened) << k.name;
        EXPECT_EQ(a->closingDebit - a->closingCredit, opened + s->obord - s->obork) << k.name;
        // Each correspondent's drill-down lists exactly its postings.
        for (const bool debit : {true, false}) {
            for (const AnalysisLine& l : debit ? a->debits : a->credits) {
                const db::SqlCondition w = analysisPostings(c, entered, debit, l.account);
                const auto listed = listPostings(*db, w);
                ASSERT_TRUE(listed);
                Money sum;
                for (const PeriodStatementRow& r : *listed) {
                    sum += r.sumop;
                    EXPECT_EQ(debit ? r.schk : r.schd, l.account);
                }
                EXPECT_EQ(sum, l.sum) << k.name << " " << l.account.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace vorn::test
