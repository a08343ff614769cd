// The figures of the analytics window's own prints over one small year: the balances of the
// items as debtors and creditors, the card of an account, and the receivables on 205 and 209.

#include "ledger/analytic_movement_forms.h"
#include "statement_fixture.h"

namespace vorn::test {
namespace {

using namespace ledger;

QDate day(int m, int d) {
    return QDate(Books::kYear, m, d);
}

class ItemForms : public ::testing::Test, public Books {
protected:
    void SetUp() override {
        item(5, "03", "001", "Альфа");
        item(5, "03", "002", "Бета");
        EXPECT_TRUE(db->insert(u"schetab",
                               {{"fl_year", kYear}, {"sch", "302 11 000"}, {"imsch", "Зарплата"}}));
        // 206: 500 paid in advance to 001, 200 of it returned; 302: 300 owed to an item
        // without a name; 303 under two budget kinds; a 205 debtor on the credit side.
        balance("206 21 560", 500, 0, 1, "03", "001");
        posting(day(3, 5), {"201 11 510", "206 21 660", 200, "", "", "03", "001"});
        posting(day(3, 6), {"401 20 211", "302 11 730", 300, "", "", "04", "009"});
        posting(day(2, 7), {"401 20 213", "303 02 730", 40, "", "", "03", "002", "1"});
        posting(day(2, 8), {"401 20 213", "303 02 730", 60, "", "", "03", "002", "2"});
        posting(day(3, 9), {"201 11 510", "205 21 560", 25, "", "", "03", "002"});
        // Outside the settlements: no account chosen leaves it out.
        posting(day(3, 10), {"304 06 730", "201 11 510", 999});
    }

    ItemFormsChoice choice() const {
        ItemFormsChoice c;
        c.from = day(3, 1);
        c.to = day(3, 31);
        c.balanceDate = day(1, 1);
        c.organisation = 5;
        c.year = kYear;
        c.kinds = {QStringLiteral("1"), QStringLiteral("2")};
        return c;
    }
};

std::string balancesListing(const std::vector<ItemBalance>& rows) {
    QString out;
    for (const ItemBalance& b : rows) {
        out += QStringList{b.code, b.an + b.kod, b.name, b.debtor ? "Д" : "К", b.amount.toString()}
                   .join(QLatin1Char('|')) +
               QLatin1Char('\n');
    }
    return out.toStdString();
}

TEST_F(ItemForms, BalancesOfTheSettlementsAsDebtorsAndCreditors) {
    auto rows = itemBalances(*db, choice());
    ASSERT_TRUE(rows);
    // The stored balance carries no classification: a code of its own beside the return's.
    EXPECT_EQ(balancesListing(*rows),
              "   .                 .1.206.21|03001|Альфа|Д|500.00\n"
              "   .07020210070590111.1.206.21|03001|Альфа|Д|-200.00\n"
              "   .07020210070590111.1.302.11|04009|Зарплата|К|300.00\n"
              "   .07020210070590111.1.303.02|03002|Бета|К|40.00\n"
              "   .07020210070590111.2.303.02|03002|Бета|К|60.00\n");
    // A debtor account with a credit balance prints a negative amount among the debtors.
    ItemFormsChoice c = choice();
    c.account = QStringLiteral("205 00 000");
    rows = itemBalances(*db, c);
    ASSERT_TRUE(rows);
    EXPECT_EQ(balancesListing(*rows), "   .07020210070590111.1.205.21|03002|Бета|Д|-25.00\n");
}

TEST_F(ItemForms, CardOfAnAccountFromItsOpeningToItsClosing) {
    // A posting between two items of the account comes twice.
    posting(day(3, 12), {"206 21 560", "206 21 660", 50, "03", "002", "03", "001"}, "4", 5, "38");
    ItemFormsChoice c = choice();
    c.account = QStringLiteral("206 21 000");
    auto card = accountCard(*db, c);
    ASSERT_TRUE(card);
    QString out;
    for (const AccountCardRow& r : *card) {
        out += QStringList{r.date,
                           r.journal,
                           QString(r.text).replace(QLatin1Char('\n'), '/'),
                           r.debit.toString(),
                           r.credit.toString(),
                           r.balanceDebit.toString(),
                           r.balanceCredit.toString(),
                           QString::number(r.formatLine)}
                   .join(QLatin1Char('|')) +
               QLatin1Char('\n');
    }
    EXPECT_EQ(out,
              "||на дату 01.03.2024|0.00|0.00|500.00|0.00|1\n"
              "05.03.2024||1 201 11 510 - 1 206 21 660/Альфа,/|0.00|200.00|0.00|0.00|0\n"
              "12.03.2024||1 206 21 560 - 1 206 21 660/Бета,/|50.00|0.00|0.00|0.00|0\n"
              "12.03.2024||1 206 21 560 - 1 206 21 660/Альфа,/|0.00|50.00|0.00|0.00|0\n"
              "||на дату 31.03.2024|50.00|250.00|300.00|0.00|2\n");
    // One item chosen: its name is not repeated in the rows.
    c.itemKind = QStringLiteral("03");
    c.itemCode = QStringLiteral("002");
    card = accountCard(*db, c);
    ASSERT_TRUE(card);
    ASSERT_EQ(card->size(), 3u);
    EXPECT_EQ((*card)[1].text, QStringLiteral("1 206 21 560 - 1 206 21 660\n"));
    EXPECT_EQ((*card)[2].balanceDebit.toString(), QStringLiteral("50.00"));
}

TEST_F(ItemForms, ReceivablesOn205And209Without20551) {
    balance("205 51 560", 1000, 0);
    balance("209 30 560", 70, 0, 1, "", "", 5, "2");
    posting(day(2, 1), {"209 30 560", "401 10 130", 5, "", "", "", "", "2"});
    posting(day(3, 15), {"201 11 510", "209 30 660", 30, "", "", "", "", "2"});
    ItemFormsChoice c = choice();
    c.organisations = [](const QString& column) {
        return db::SqlCondition{column + QStringLiteral(" = ?"), {5}};
    };
    const auto rows = receivables(*db, c);
    ASSERT_TRUE(rows);
    QString out;
    for (const ReceivableRow& r : *rows) {
        out += QStringList{r.code, r.atStart.toString(), r.atEnd.toString(), r.deviation.toString()}
                   .join(QLatin1Char('|')) +
               QLatin1Char('\n');
    }
    EXPECT_EQ(out,
              "1 205 21 000|0.00|-25.00|25.00\n"
              "2 209 30 000|75.00|45.00|30.00\n");
}

}  // namespace
}  // namespace vorn::test
