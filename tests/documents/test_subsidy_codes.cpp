/*
 * Checks SubsidyCodes in two parts: the static rules, which need no database, and usedPairs, which
 * reads rows written by the SubsidyCodesList fixture. The static tests fix how a pair of codes
 * becomes one text, how that text is split again and how the rules change with the year. The
 * fixture tests then read a list back and pass its kod through fromChoice, so the text format and
 * the splitting have to change together.
 */
#include "documents/subsidy_codes.h"
#include "shell/shelltest.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace vorn;
using documents::SubsidyChoice;
using documents::SubsidyCodes;

namespace {

// Accounts 401 10 and 205 open the classifier from either side of the posting, here with the flag
// both set and clear. For the 401 20 and 302 26 pair the flag alone decides between UsedPairs and
// None.
TEST(SubsidyCodesRules, WhichPickerOpens) {
    struct Case {
        const char *d, *k;
        bool article;
        SubsidyCodes::Picker picker;
    } cases[] = {
        {"401 10 151", "205 51 560", true, SubsidyCodes::Picker::Classifier},
        {"205 51 560", "401 10 150", false, SubsidyCodes::Picker::Classifier},
        {"401 20 226", "302 26 730", false, SubsidyCodes::Picker::None},
        {"401 20 226", "302 26 730", true, SubsidyCodes::Picker::UsedPairs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(SubsidyCodes::pickerFor(c.d, c.k, c.article), c.picker);
    }
}

// The years stand on both sides of each change: 2015 and 2016, then 2023 and 2024. The comparison
// is exact, so the double space after the second 999 belongs to the mask.
TEST(SubsidyCodesRules, MaskOfANewCodeByYear) {
    const QString old = "999 9999 9999999 999 999 ##########";
    const QString mid = "999 9999 XXXXXXXXXX 999  XXXXXXXXXXXX XXXXXX";
    const QString now = "999 9999 XXXXXXXXXX 999  XXXXXXXXXXXXXXXXXXXX";
    EXPECT_EQ(SubsidyCodes::codeMask(2015), old);
    EXPECT_EQ(SubsidyCodes::codeMask(2016), mid);
    EXPECT_EQ(SubsidyCodes::codeMask(2023), mid);
    EXPECT_EQ(SubsidyCodes::codeMask(2024), now);
}

TEST(SubsidyCodesRules, ChosenTextBackIntoTheBoxes) {
    // The first code holds a hyphen itself, which tells the two splitting rules apart. From 2021
    // "A-1" stays whole, while the 2020 rule cuts after "A" and leaves a second part that begins
    // with "1 ".
    const QString paired = SubsidyCodes::pairText("000 0000 A-1", "000 1 17 05040 04 0000 180");
    struct Case {
        const char* what;
        QString text;
        int year;
        const char *dkd, *rasdd;
    } cases[] = {
        {"a pair from 2021", paired, 2021, "000 0000 A-1", "000 1 17 05040 04 0000 180"},
        {"a bare code from 2021", "000 0000 A-1", 2021, "000 0000 A-1", ""},
        {"before 2021 after the first hyphen", SubsidyCodes::pairText("000 0000 A1", "R"), 2020,
         "000 0000 A1", "R"},
        {"before 2021 a bare code", "000 0000 A1", 2020, "000 0000 A1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SubsidyCodes::fromChoice(c.text, c.year),
                  (SubsidyCodes::Picked{QString::fromUtf8(c.dkd), QString::fromUtf8(c.rasdd)}));
    }
    // Before 2021 a hyphen of the code itself was taken for the separator.
    EXPECT_TRUE(SubsidyCodes::fromChoice(paired, 2020).rasdd.startsWith("1 "));
}

TEST(SubsidyCodesRules, ValueToFind) {
    // A blank first code gives an empty value even when the second one is filled in.
    EXPECT_TRUE(SubsidyCodes::findValue("  ", "100").isEmpty());
    // The first code is padded to 50 characters and the separator adds 7, so "A" with no second
    // code gives 57 characters, trailing spaces included.
    EXPECT_EQ(SubsidyCodes::findValue("A", ""), QString("A").leftJustified(50) + "   -   ");
    EXPECT_EQ(SubsidyCodes::findValue("A", "100  "), QString("A").leftJustified(50) + "   -   100");
    EXPECT_EQ(SubsidyCodes::findValue("A", "100"), SubsidyCodes::pairText("A", "100"));
}

// Provides a classifier for 2024 and helpers that write the two sources of pairs, operations and
// balances. Tests add their rows before calling usedPairs.
class SubsidyCodesList : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        // The codes go in out of order, so the sorted lists expected below cannot come from
        // insertion order.
        for (const char* code : {"B", "A", "C"}) {
            ASSERT_TRUE(db->insert(
                u"tsp17", {{"fl_year", 2024}, {"dkd", code}, {"im", QString("имя ") + code}}));
        }
        ASSERT_TRUE(db->insert(u"tsp17", {{"fl_year", 2023}, {"dkd", "Z"}, {"im", "прошлый"}}));
    }

    // Writes a document, its operation and the extra row that carries dkd. Both keys are read back
    // with max() right after the insert that creates them, because the extra row needs counter and
    // id together. The year of the pair comes from the document's date.
    void operation(int org, QDate date, const char* andopk, const char* kod, const char* dkd) {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", org}, {"datdok", date}}));
        const auto counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        ASSERT_TRUE(
            db->insert(u"operab", {{"counter", counter}, {"andopk", andopk}, {"kodandopk", kod}}));
        const auto id = db->scalar(u"SELECT max(id) FROM operab")->integer();
        ASSERT_TRUE(db->insert(u"operab_dop", {{"counter", counter}, {"id", id}, {"dkd", dkd}}));
    }

    void balance(int year, const char* dkd, const char* rasdd) {
        ASSERT_TRUE(db->insert(u"ostatb_dop",
                               {{"fl_year", year}, {"c_org", 5}, {"dkd", dkd}, {"rasdd", rasdd}}));
    }
};

TEST_F(SubsidyCodesList, BareCodesWhenTheYearHasNoPairs) {
    // Both rows belong to 2023, the second by a single day, so 2024 has no pairs and the list
    // falls back to the classifier.
    balance(2023, "Z", "R9");
    operation(5, QDate(2023, 12, 31), "Д", "R8", "A");
    SubsidyCodes codes(*db, session->pub);
    const auto list = codes.usedPairs();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<SubsidyChoice>{{"A", "имя A"}, {"B", "имя B"}, {"C", "имя C"}}));
    EXPECT_TRUE(SubsidyCodes::fromChoice(list->front().kod, 2024).rasdd.isEmpty());
}

TEST_F(SubsidyCodesList, PairsOfTheYearOverAllOrganisationsOnce) {
    balance(2024, "C", "R1");
    balance(2024, "A", "R2");
    balance(2024, "Q", "R3");                         // not in the classifier
    balance(2023, "B", "R4");                         // another year
    operation(7, QDate(2024, 6, 1), "Д", "R5", "B");  // another organisation
    operation(5, QDate(2024, 1, 1), "Д", "R2", "A");  // the same pair as a balance
    operation(5, QDate(2024, 2, 1), "Р", "R6", "B");  // not an income code
    operation(5, QDate(2025, 1, 1), "Д", "R7", "B");  // another year
    SubsidyCodes codes(*db, session->pub);
    const auto list = codes.usedPairs();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<SubsidyChoice>{{SubsidyCodes::pairText("A", "R2"), "имя A"},
                                                 {SubsidyCodes::pairText("B", "R5"), "имя B"},
                                                 {SubsidyCodes::pairText("C", "R1"), "имя C"}}));
    // The padding has to go on the way back: the 50-character first part returns as plain "B".
    EXPECT_EQ(SubsidyCodes::fromChoice((*list)[1].kod, 2024), (SubsidyCodes::Picked{"B", "R5"}));
}

}  // namespace
