#include "ledger_test.h"

#include "ledger/balance_row.h"

namespace vorn::test {
namespace {

using ledger::kodandop;

TEST(Kodandop, TellsIncomeFromSourceByTheBlankAtSixOrSeven) {
    struct Case {
        const char* stored;
        const char* administrator;
        const char* code;
        bool income;
        bool source;
    } cases[] = {
        {"075 2 02 30024 04 0000 150", "075", "2 02 30024 04 0000 150", true, false},
        {"075 01 05 02 01 04 0000 510", "075", "01 05 02 01 04 0000 510", false, true},
        {"", "", "", false, false},
        {"   ", "   ", "", false, false},
    };
    for (const auto& c : cases) {
        const auto read = kodandop(QString::fromUtf8(c.stored));
        EXPECT_EQ(read.administrator, QString::fromUtf8(c.administrator)) << c.stored;
        EXPECT_EQ(read.code, QString::fromUtf8(c.code)) << c.stored;
        EXPECT_EQ(read.income, c.income) << c.stored;
        EXPECT_EQ(read.source, c.source) << c.stored;
    }
    EXPECT_EQ(ledger::composeKodandop("075", "2 02 30024 04 0000 150"),
              "075 2 02 30024 04 0000 150");
}

using BalanceRows = LedgerTest;

TEST_F(BalanceRows, AFilterIsOneOrganisationMonthAndKindsAndNoKindsListNothing) {
    bal({"101 11 310", 100});
    bal({"101 11 310", 200, 0, "2"});
    bal({"101 11 310", 300, 0, "1", 2});
    bal({"101 11 310", 400}, 6);
    ledger::BalanceFilter f{{"1", "2"}, 1};
    auto rows = ledger::readBalances(*db, 5, f.condition("o.", 5, 2024));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    f.kinds = {"2"};
    EXPECT_EQ(ledger::readBalances(*db, 5, f.condition("o.", 5, 2024))->size(), 1u);
    f.kinds = {};
    EXPECT_TRUE(ledger::readBalances(*db, 5, f.condition("o.", 5, 2024))->empty());
    // The unaliased form picks the same rows for a delete.
    f.kinds = {"1"};
    const auto where = f.condition("", 5, 2024);
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE " + where.sql, where.args), 1);
}

TEST_F(BalanceRows, ShownFieldsComeFromTheOrganisationsItemsMeansAndContracts) {
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_tab", 31}, {"c_org", 5}, {"kod", "03"}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 31}, {"kodan", "0007"}, {"im", "ООО Ромашка"}}));
    // Another organisation's item of the same code is not this one's.
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_tab", 32}, {"c_org", 6}, {"kod", "03"}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 32}, {"kodan", "0008"}, {"im", "Чужой"}}));
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"c_tab", 40}, {"gr", "010"}, {"kod", "ТС1"}}));
    ASSERT_TRUE(db->insert(u"table_dogovors", {{"c_tab", 50}, {"c_org", 5}, {"ob_name", "Дог 1"}}));
    const auto a = bal({"205 21 560", 10, 0, "1", 1, "03", "0007"});
    bal({"205 21 560", 20, 0, "1", 1, "03", "0008"});
    ASSERT_TRUE(db->update(u"ostatb", {{"id_means", 40}, {"c_dogovor", 50}}, u"c_tab = ?", {a}));
    auto rows =
        ledger::readBalances(*db, 5, ledger::BalanceFilter{{"1"}, 1}.condition("o.", 5, 2024));
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].iman, "03 - 0007 - ООО Ромашка");
    EXPECT_EQ((*rows)[0].meanstype, "ТС1");
    EXPECT_EQ((*rows)[0].im_dogovor, "Дог 1");
    EXPECT_EQ((*rows)[1].iman, "");
}

}  // namespace
}  // namespace vorn::test
