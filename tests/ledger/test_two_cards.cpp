// The settlement card of a counterparty and the card of an account of the movement by
// analytics, made one after the other in one program over the same postings. Both once kept
// their rows in a type of one name, and the program took one of the two destructors for both:
// each card's rows are made, read and dropped here beside the other's, many of them, so that
// a row of one layout freed as the other fails (the checking build runs it under
// AddressSanitizer).

#include "ledger/analytic_movement_forms.h"
#include "ledger/settlement_card.h"
#include "statement_fixture.h"

namespace vorn::test {
namespace {

using namespace ledger;

QDate day(int m, int d) {
    return QDate(Books::kYear, m, d);
}

// Item 001 of kind 03: 500 paid in advance at the start of the year, then in March 300 more
// and 200 returned.
class TwoCards : public ::testing::Test, public Books {
protected:
    void SetUp() override {
        item(5, "03", "001", "Альфа");
        balance("206 21 560", 500, 0, 1, "03", "001");
        // The balance under the postings' budget code: one group of the settlement card.
        ASSERT_TRUE(
            db->exec(u"UPDATE ostatb SET razdel = '0702', cstat = '0210070590', vrash = '111'"));
        posting(day(3, 5), {"206 21 560", "201 11 510", 300, "03", "001"}, "4", 5, "38");
        posting(day(3, 9), {"201 11 510", "206 21 560", 200, "", "", "03", "001"}, "6", 5, "38");
    }

    std::optional<SettlementCard> settlement() {
        ActChoice c;
        c.from = day(3, 1);
        c.to = day(3, 31);
        c.balanceDate = day(1, 1);
        c.org = 5;
        c.kinds = {QStringLiteral("1")};
        c.an = QStringLiteral("03");
        c.code = QStringLiteral("001");
        return settlementCard(*db, c, 10);
    }

    std::optional<std::vector<AccountCardRow>> account() {
        ItemFormsChoice c;
        c.account = QStringLiteral("206 21 000");
        c.from = day(3, 1);
        c.to = day(3, 31);
        c.balanceDate = day(1, 1);
        c.organisation = 5;
        c.year = kYear;
        c.kinds = {QStringLiteral("1")};
        return accountCard(*db, c);
    }
};

QString settlementFigures(const SettlementCard& card) {
    QString out;
    for (const SettlementCardRow& r : card.rows) {
        out += QStringList{r.openingSide,
                           r.opening.toString(),
                           r.debit.toString(),
                           r.credit.toString(),
                           r.closingSide,
                           r.closing.toString(),
                           QString::number(r.formatLine)}
                   .join(u'|') +
               u'\n';
    }
    return out;
}

QString accountFigures(const std::vector<AccountCardRow>& rows) {
    QString out;
    for (const AccountCardRow& r : rows) {
        out += QStringList{r.date,
                           r.debit.toString(),
                           r.credit.toString(),
                           r.balanceDebit.toString(),
                           r.balanceCredit.toString(),
                           QString::number(r.formatLine)}
                   .join(u'|') +
               u'\n';
    }
    return out;
}

TEST_F(TwoCards, BothCardsGiveTheirFiguresInOneProgram) {
    const QString settlementExpected =
        "|0.00|0.00|0.00||0.00|1\n"
        "Дебет |500.00|300.00|200.00||0.00|0\n"
        "Итого:|0.00|300.00|200.00|Дебет |600.00|2\n";
    const QString accountExpected =
        "|0.00|0.00|500.00|0.00|1\n"
        "05.03.2024|300.00|0.00|0.00|0.00|0\n"
        "09.03.2024|0.00|200.00|0.00|0.00|0\n"
        "|300.00|200.00|600.00|0.00|2\n";
    // Made in turn and kept side by side, then dropped together: the rows of each card are
    // destroyed by their own type's destructor, whichever card went first.
    std::vector<SettlementCard> settlements;
    std::vector<std::vector<AccountCardRow>> accounts;
    for (int round = 0; round < 4; ++round) {
        auto s = settlement();
        auto a = account();
        ASSERT_TRUE(s);
        ASSERT_TRUE(a);
        ASSERT_EQ(settlementFigures(*s), settlementExpected);
        ASSERT_EQ(accountFigures(*a), accountExpected);
        settlements.push_back(std::move(*s));
        accounts.push_back(std::move(*a));
    }
    settlements.clear();
    for (const auto& a : accounts) {
        EXPECT_EQ(accountFigures(a), accountExpected);
    }
}

}  // namespace
}  // namespace vorn::test
