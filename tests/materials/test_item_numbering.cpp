#include "shell/services/item_numbering.h"
#include "shell/shelltest.h"

namespace vorn::shell {
namespace {

class ItemNumbering : public test::ShellDatabase {
protected:
    std::int64_t item(const QString& kod, const QString& sch, int org, const QString& numinv = {}) {
        EXPECT_TRUE(db->insert(u"materspr",
                               {{"kod", kod}, {"sch", sch}, {"c_org", org}, {"numinv", numinv}}));
        return db->scalar(u"SELECT max(c_tab) FROM materspr")->integer();
    }
    void asset(std::int64_t key, const QString& numSch, const QString& numAll, int card) {
        EXPECT_TRUE(db->insert(u"materspr_dop2", {{"c_mat", key},
                                                  {"num_sch", numSch},
                                                  {"num_all", numAll},
                                                  {"num_card", card}}));
    }
    NewItemNumbers number(const QString& sch, int org = 1, const QString& invnumNotOrg = "1",
                          bool registers = false) {
        NewItemAsk ask;
        ask.sch = sch;
        ask.kodOrg = org;
        ask.invnumNotOrg = invnumNotOrg;
        ask.registerNumbers = registers;
        return numberNewItem(*db, ask);
    }
};

TEST_F(ItemNumbering, CodesContinueTheGroupOverEveryOrganisation) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> codes;  // code and organisation, group 101 08
        const char* expected;
    } cases[] = {
        {"an empty group starts at 1", {}, "101080000001"},
        {"7 and 12 give 13", {{"101080000007", 1}, {"101080000012", 1}}, "101080000013"},
        {"another organisation's code counts", {{"101080000012", 2}}, "101080000013"},
        {"a tail that is no number counts 0", {{"10108ABC0099", 1}}, "101080000001"},
        {"leading digits of the tail", {{"1010800005X9", 1}}, "101080000006"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db->exec(u"DELETE FROM materspr"));
        for (const auto& [kod, org] : c.codes) {
            item(QString::fromLatin1(kod), "101 08", org);
        }
        item("101090000077", "101 09", 1);  // another group takes no part
        const NewItemNumbers n = number("101 08");
        ASSERT_TRUE(n.ok) << c.what;
        EXPECT_EQ(n.kod, QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST_F(ItemNumbering, RefusesATakenCodeAndAnEighthDigit) {
    item("101080000001", "101 08", 1);
    item("101080000002", "101 03", 2);  // another organisation's item of another group
    NewItemNumbers n = number("101 08");
    EXPECT_FALSE(n.ok);
    EXPECT_EQ(n.refusal, codeTakenMessage());

    ASSERT_TRUE(db->exec(u"DELETE FROM materspr"));
    item("101089999999", "101 08", 1);
    n = number("101 08");
    EXPECT_FALSE(n.ok);
    EXPECT_TRUE(n.refusal.contains("9999999")) << n.refusal.toStdString();
}

TEST_F(ItemNumbering, InventoryNumbers) {
    struct Case {
        const char* what;
        const char* sch;
        const char* invnumNotOrg;
        std::vector<std::pair<const char*, int>> numbers;  // numinv and organisation
        const char* expected;
    } cases[] = {
        {"an empty scope is ten wide", "101 08", "1", {}, "0000000001"},
        {"0045 and 12 give 0046", "101 08", "1", {{"0045", 1}, {"12", 1}}, "0046"},
        {"leading blanks skipped, no digit counts 0", "101 08", "1", {{"  7", 2}, {"Б/Н", 1}},
         "008"},
        {"another organisation's number counts by default", "101 08", "1", {{"0099", 2}}, "0100"},
        {"0 keeps the organisation's own", "101 08", "0", {{"0099", 2}, {"0005", 1}, {"0070", 0}},
         "0006"},
        {"0 with 105 02 still spans every organisation", "105 02", "0", {{"0099", 2}, {"0005", 1}},
         "0100"},
        {"past the widest the number grows", "101 08", "1", {{"99", 1}}, "100"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db->exec(u"DELETE FROM materspr"));
        int i = 0;
        for (const auto& [numinv, org] : c.numbers) {
            item(QStringLiteral("%1%2").arg(QString::fromLatin1(c.sch).remove(' ')).arg(++i, 7, 10,
                                                                                      QChar('0')),
                 QString::fromLatin1(c.sch), org, QString::fromUtf8(numinv));
        }
        const NewItemNumbers n = number(QString::fromLatin1(c.sch), 1, c.invnumNotOrg);
        ASSERT_TRUE(n.ok) << c.what;
        EXPECT_EQ(n.numinv, QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST_F(ItemNumbering, RegisterAndCardNumbersOfTheAssetsTheOrganisationSees) {
    // Nothing yet: the first asset is 0001, card 1.
    NewItemNumbers n = number("101 34", 1, "1", true);
    ASSERT_TRUE(n.ok);
    EXPECT_TRUE(n.registers);
    EXPECT_EQ(n.num_sch, "0001");
    EXPECT_EQ(n.num_all, "0001");
    EXPECT_EQ(n.num_card, 1);

    asset(item("101340000001", "101 34", 1), "0004", "0010", 12);
    asset(item("101340000002", "101 34", 0), "0006", "0002", 3);  // common, seen
    asset(item("101340000003", "101 34", 2), "0050", "0090", 90);  // another's, not seen
    asset(item("101360000001", "101 36", 1), "0020", "0011", 5);   // another group
    asset(item("105360000001", "105 36", 1), "0070", "0070", 70);  // inventories: no part
    n = number("101 34", 1, "1", true);
    ASSERT_TRUE(n.ok);
    EXPECT_EQ(n.num_sch, "0007");
    EXPECT_EQ(n.num_all, "0012");
    EXPECT_EQ(n.num_card, 13);

    // No register numbers in 105.
    n = number("105 36", 1, "1", true);
    ASSERT_TRUE(n.ok);
    EXPECT_FALSE(n.registers);
    EXPECT_EQ(n.num_sch, "");

    // Past 9999 is refused, never cut.
    asset(item("101340000009", "101 34", 1), "9999", "0001", 1);
    n = number("101 34", 1, "1", true);
    EXPECT_FALSE(n.ok);
    EXPECT_TRUE(n.refusal.contains("9999")) << n.refusal.toStdString();
}

TEST_F(ItemNumbering, VisibilityIsCommonOrOwn) {
    item("101080000001", "101 08", 0);
    item("101080000002", "101 08", 1);
    item("101080000003", "101 08", 2);
    auto seen = db->scalar(QStringLiteral("SELECT group_concat(kod, ' ') FROM (SELECT kod FROM "
                                          "materspr WHERE %1 ORDER BY kod)")
                               .arg(visibleItemCondition()),
                           {1});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->text(), "101080000001 101080000002");
}

}  // namespace
}  // namespace vorn::shell
