/*
 * Checks the validating rules of cls_Error: the two lookup tables ArrProv1 and ArrProv2, the KOSGU
 * part against the side, and the rules for transfers. The lookup tables have to be loaded with
 * their fill method before they are queried. The KOSGU cases are shared by two tests, one silent
 * and one that compares the message shown. For transfers, IS_Peredacha judges the pair of
 * accounts, Check_KVR_Peredacha judges a kind for that pair, and Get_KVR_Peredacha lists the kinds
 * as text.
 */
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::shell;

namespace {

class AccountChecks : public ::testing::Test {
protected:
    QTemporaryDir dataDir;
    std::unique_ptr<db::Database> db = test::freshDatabase(dataDir.path());
    PublicVars vars;
    cls_Error error{*db, vars, ui::installedOne()};
    test::ScriptedAnswers answers;  // any message that a test does not expect fails it
};

TEST_F(AccountChecks, GroupToArticleTable) {
    error.fill_ArrProv1();
    // The argument selects the dimension: 1 or none gives the rows, 2 the columns. ASSERT stops
    // the test here, since the row checks below rely on this size.
    ASSERT_EQ(error.get_len_ArrProv1(), 28);
    EXPECT_EQ(error.get_len_ArrProv1(1), 28);
    EXPECT_EQ(error.get_len_ArrProv1(2), 2);
    // Every article is "2" and the group, except group 31 in the last row.
    for (int row = 1; row <= 27; ++row) {
        EXPECT_EQ(error.get_val_ArrProv1(row, 2), "2" + error.get_val_ArrProv1(row, 1)) << row;
    }
    // Without arguments the first row and first column are read.
    EXPECT_EQ(error.get_val_ArrProv1(), "11");
    EXPECT_EQ(error.get_val_ArrProv1(14, 1), "41");
    EXPECT_EQ(error.get_val_ArrProv1(28, 1), "31");
    EXPECT_EQ(error.get_val_ArrProv1(28, 2), "310");
    // An index beyond the table gives an empty text, here row 29 of 28 and column 3 of 2.
    EXPECT_EQ(error.get_val_ArrProv1(29, 1), "");
    EXPECT_EQ(error.get_val_ArrProv1(1, 3), "");

    // The second argument names the column to search, and the result comes from the other one: 31
    // in column 1 gives 310, and 310 in column 2 gives 31. A value that is not found gives an
    // empty text.
    EXPECT_EQ(error.get_par_ArrProv1("31", 1), "310");
    EXPECT_EQ(error.get_par_ArrProv1("15", 1), "");
    EXPECT_EQ(error.get_par_ArrProv1("310", 2), "31");
    EXPECT_EQ(error.get_par_ArrProv1("296", 2), "96");
    // True means a mismatch, not a match: group 21 belongs to 221, so 225 is reported. A group
    // missing from the table, such as 15, is not reported at all.
    EXPECT_FALSE(error.compare_ArrProv1("21", "221"));
    EXPECT_TRUE(error.compare_ArrProv1("21", "225"));
    EXPECT_FALSE(error.compare_ArrProv1("15", "225"));
    EXPECT_FALSE(error.compare_ArrProv1("31", "310"));
    // Group 31 is paired with 310, so the article that the general pattern would suggest, 231,
    // counts as a mismatch.
    EXPECT_TRUE(error.compare_ArrProv1("31", "231"));
    // Loading again yields the same table.
    error.fill_ArrProv1();
    EXPECT_EQ(error.get_len_ArrProv1(), 28);
}

TEST_F(AccountChecks, TerritoryCodeAccounts) {
    error.fill_ArrProv2();
    // Neighbouring codes differ in their result, as 401 20 241 and 242 or 205 51 and 52 show, so
    // both group and last part have to be looked at. An empty account is not valid.
    const std::pair<const char*, bool> cases[] = {
        {"401 20 241", true}, {"401 20 242", false}, {"401 20 251", true}, {"401 10 151", true},
        {"401 10 180", true}, {"401 10 172", false}, {"301 11 710", true}, {"301 21 810", true},
        {"304 04 510", true}, {"304 05 000", false}, {"205 51 560", true}, {"205 52 560", false},
        {"206 51 560", true}, {"207 11 540", true},  {"302 51 730", true}, {"", false},
    };
    for (const auto& [sch, valid] : cases) {
        EXPECT_EQ(error.valid_ArrProv2(sch), valid) << sch;
    }
}

struct KosguCase {
    const char* sch;
    const char* side;
    const char* expected;  // the form named in the message; nullptr when the part fits
};

// An X in the expected form leaves that digit open: 105 36 446 on debit needs 34X, so 346 would
// fit. In 204 the group decides, with 21 fitting 520 on debit and 31 requiring 630 on credit.
// Accounts without a rule, such as 021, fit on their side, and a side that is neither D nor K lets
// even 446 pass.
const KosguCase kKosguCases[] = {
    {"101 34 310", "D", nullptr}, {"101 34 310", "K", "410"},   {"101 34 410", "", nullptr},
    {"102 31 320", "D", nullptr}, {"103 11 330", "K", "430"},   {"105 36 346", "D", nullptr},
    {"105 36 446", "D", "34X"},   {"105 36 446", "K", nullptr}, {"107 11 399", "D", nullptr},
    {"108 51 410", "D", "3XX"},   {"111 64 452", "K", nullptr}, {"201 11 510", "D", nullptr},
    {"202 11 610", "D", "510"},   {"204 21 520", "D", nullptr}, {"204 31 620", "K", "630"},
    {"204 14 560", "D", nullptr}, {"204 14 560", "K", nullptr}, {"205 11 560", "D", nullptr},
    {"206 31 660", "D", "56X"},   {"208 31 667", "K", nullptr}, {"209 30 560", "K", "66X"},
    {"207 11 540", "D", nullptr}, {"207 11 560", "D", "54X"},   {"301 11 810", "D", nullptr},
    {"301 21 710", "D", "810"},   {"301 23 820", "D", nullptr}, {"301 44 820", "K", "720"},
    {"301 15 111", "D", nullptr}, {"302 11 830", "D", nullptr}, {"303 02 730", "D", "83X"},
    {"304 01 830", "D", nullptr}, {"304 02 837", "K", "737"},   {"304 02 837", "D", nullptr},
    {"304 03 837", "K", "737"},   {"304 06 730", "D", "83X"},   {"304 05 211", "D", nullptr},
    {"401 20 211", "D", nullptr}, {"021", "K", nullptr},        {"105 36 446", "", nullptr},
    {"105 36 446", "X", nullptr},
};

TEST_F(AccountChecks, KosguPartAgainstTheSideSilently) {
    for (const auto& c : kKosguCases) {
        EXPECT_EQ(error.Check_SCH_KOSGU(c.sch, c.side, false), c.expected == nullptr)
            << c.sch << " " << c.side;
    }
    // None of the failing cases may open a box while the last argument is false.
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(AccountChecks, AWrongKosguPartIsShownWithTheExpectedForm) {
    for (const auto& c : kKosguCases) {
        if (!c.expected) {
            continue;
        }
        const QString text = QStringLiteral(
                                 "КОСГУ счета \"%1\" - не верный !!!\r"
                                 "Правильный КОСГУ должен иметь вид \"%2\".")
                                 .arg(c.sch, c.expected);
        // The whole message is expected, account and form included, so a wrong form in the text
        // fails the test even when the verdict is right.
        answers.expect(text);
        EXPECT_FALSE(error.Check_SCH_KOSGU(c.sch, c.side, true));
        ASSERT_FALSE(answers.shown().empty());
        EXPECT_EQ(answers.shown().back().text, text);
        EXPECT_EQ(answers.shown().back().caption, " Ошибка");
        EXPECT_EQ(answers.shown().back().flags, ui::kOk | ui::kIconExclamation);
    }
    // A fitting part shows nothing even when asked to.
    EXPECT_TRUE(error.Check_SCH_KOSGU("105 36 346", "D", true));
}

TEST_F(AccountChecks, GratuitousTransfers) {
    // The debit is normally the expense side, but a 104 debit moves the examination to the credit.
    // The account on the other side counts as well: 401 20 241 is a transfer against 206 26 but
    // not against 206 27. For 304 04 the part decides, with 310, 530 and 710 accepted and 410 and
    // 510 refused. Bare accounts such as "105" are enough, while an empty one on either side is
    // never a transfer.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"401 20 241", "101 34 410", true},
        {"104 34 411", "401 20 241", true},  // the credit is examined
        {"401 20 241", "201 11 610", false},
        {"304 04 510", "105 36 440", false},
        {"304 04 310", "105 36 440", true},
        {"304 04 530", "105 36 440", true},
        {"304 04 710", "101 34 410", true},
        {"304 04 410", "101 34 410", false},
        {"401 20 241", "104 34 411", false},
        {"401 20 241", "204 21 620", true},
        {"401 20 241", "206 26 660", true},
        {"401 20 241", "206 28 660", true},
        {"401 20 241", "206 27 660", false},
        {"401 20 211", "101 34 410", false},
        {"401 20 286", "105", true},
        {"401 20 281", "101", true},
        {"", "101 34 410", false},
        {"401 20 241", "", false},
    };
    for (const auto& [d, k, transfer] : cases) {
        EXPECT_EQ(error.IS_Peredacha(d, k), transfer) << d << " / " << k;
    }
}

TEST_F(AccountChecks, TransferKindsAllowedForEachTransfer) {
    // The last part of the expense account selects the permitted kinds: 241 allows 802 and 805 but
    // not 806, and 254 allows 807 but not 805. A pair that is no transfer, such as 401 20 211 with
    // 101, refuses the kind, and an empty kind is refused even for a valid transfer.
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {
        {"401 20 241", "101 34 410", "805", true},  {"401 20 241", "101 34 410", "802", true},
        {"401 20 241", "101 34 410", "806", false}, {"401 20 241", "101 34 410", "", false},
        {"401 20 246", "101", "809", true},         {"401 20 286", "101", "808", false},
        {"401 20 244", "105", "808", true},         {"401 20 254", "105", "807", true},
        {"401 20 254", "105", "805", false},        {"304 04 310", "105", "801", true},
        {"304 04 730", "105", "803", false},        {"304 04 510", "105", "801", false},
        {"104 34 411", "401 20 281", "803", true},  {"401 20 211", "101", "801", false},
    };
    for (const auto& [d, k, kind, allowed] : cases) {
        EXPECT_EQ(error.Check_KVR_Peredacha(d, k, kind), allowed) << d << " / " << k << " " << kind;
    }
    // These lists must agree with the checks above: 304 04 730 names 801 and 802, and 803 was
    // refused there. An empty text means that no kind is permitted.
    const std::pair<const char*, const char*> texts[] = {
        {"401 20 246", "809"},
        {"401 20 286", "809"},
        {"401 20 242", "808"},
        {"401 20 284", "808"},
        {"401 20 281", "802, 803, 804, 805"},
        {"401 20 251", "806, 807"},
        {"304 04 730", "801, 802"},
        {"304 04 510", ""},
        {"401 20 211", ""},
    };
    for (const auto& [d, text] : texts) {
        EXPECT_EQ(error.Get_KVR_Peredacha(d, "101 34 410"), text) << d;
    }
    // With 104 on debit the kinds come from the credit account, as in IS_Peredacha.
    EXPECT_EQ(error.Get_KVR_Peredacha("104 34 411", "401 20 251"), "806, 807");
}

}  // namespace
