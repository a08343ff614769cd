/*
 * Checks the reading of bank requisites by key and the chooser built on it, without widgets.
 * RequisitesLookups turns a key into a name, a column of the row or a column of its bank;
 * BankRecChooser holds the current key and shown text, asks a hook before it accepts a change, and
 * takes the dictionary's answer from vars.G_Return. Init comes before the other chooser calls,
 * since it sets the state without a choice and already asks the hook. The last test covers the
 * button layout as plain arithmetic and needs no database.
 */
#include "ui/controls/requisites_lookups.h"

#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::controls;
using shell::XValue;

namespace {

// Two banks; requisites of a counterparty of every type, one without a bank, and the own
// requisites of organisation 5.
class Requisites : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO table_bank (c_tab, kod, im, bik, korsch) VALUES
                (1, '01', 'Отделение Тула', '047003001', '40102810445370000059'),
                (2, '02', 'Сбербанк', '044525225', '30101810400000000225');
            INSERT INTO bankrekb (c_tab, tip, org, nrs, lnrs, inn, c_bank, org_def, id_list) VALUES
                (10, 1, 'ООО Ромашка', '40702810000000000001', '', '7100000001', 2, 0, 1),
                (11, 4, 'ООО Ромашка (заявка)', '40702810000000000001', '', '7100000001', 2, 0, 1),
                (12, 1, 'ИП Петров', '', '', '', 0, 0, 2),
                (13, 1, 'Школа 12', '03234643700000006600', '20666Х12340', '7100000012', 1, 5, 3);
        )"));
    }

    shell::OrgRequisites org{*db, vars, admParameters, date, ui};
    RequisitesLookups lookups{*db, org, vars};
};

// An empty optional and an empty string mean different things to the caller: key 0 gives no value,
// so the shown text is left alone, while key 99, which has no row, gives an empty text that
// replaces it.
TEST_F(Requisites, AKeyShowsItsNameOrNothingAndZeroKeepsTheText) {
    const RecordBook banks = bankLookup();
    const RecordBook rekv = requisitesLookup();
    EXPECT_EQ(lookups.nameOfKey(banks, 2), "Сбербанк");
    EXPECT_EQ(lookups.nameOfKey(rekv, 13), "Школа 12");
    EXPECT_EQ(lookups.nameOfKey(rekv, 99), "");
    EXPECT_EQ(lookups.nameOfKey(rekv, 0), std::nullopt);
}

// An empty column name stands for the name column, org in the requisites and im in the bank. Key
// 0, a missing row and a row with c_bank 0 give no value rather than an empty one.
TEST_F(Requisites, TheFieldsOfARowAndOfItsBank) {
    EXPECT_EQ(lookups.field(10, "")->text(), "ООО Ромашка");
    EXPECT_EQ(lookups.field(13, "lnrs")->text(), "20666Х12340");
    EXPECT_EQ(lookups.field(0, "org"), std::nullopt);
    EXPECT_EQ(lookups.field(99, "org"), std::nullopt);
    EXPECT_EQ(lookups.fieldBank(10, "")->text(), "Сбербанк");
    EXPECT_EQ(lookups.fieldBank(13, "bik")->text(), "047003001");
    EXPECT_EQ(lookups.fieldBank(12, "im"), std::nullopt);  // no bank
    EXPECT_EQ(lookups.fieldBank(0, "im"), std::nullopt);
}

TEST_F(Requisites, TheOwnRequisitesOfAnOrganisation) {
    // No argument value means the current organisation, 5, which owns row 13; organisation 6 owns
    // none and gets 0.
    EXPECT_EQ(lookups.ownRequisites(std::nullopt), 13);
    EXPECT_EQ(lookups.ownRequisites(6), 0);
}

// A positive size pads with spaces or cuts: Вега at 10 gets six spaces, at 2 becomes Ве. Size 0
// leaves the text as it is, and a missing or negative size counts as 250. A key that is not a
// positive number, such as the text "12", gives an empty text without padding, while key 99, with
// no row, is padded to five spaces. The numeric column c_bank stays the number 1 whatever the
// size, and an unknown column comes back as an error text.
TEST_F(Requisites, AFieldIsBroughtToTheSizeTheChooserAsks) {
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET org = 'Вега' WHERE c_tab = 12"));
    const XValue none;
    const struct {
        XValue key, field, size;
        XValue expected;
    } cases[] = {
        {12, "org", 10, "Вега      "},
        {12, "org", 0, "Вега"},
        {12, "org", 2, "Ве"},
        {12, none, 0, "Вега"},  // "Org" when no field is named
        {12, "", 0, "Вега"},
        {12, "org", none, QString("Вега").leftJustified(250)},
        {12, "org", -1, QString("Вега").leftJustified(250)},
        {0, "org", 10, ""},
        {-1, "org", 10, ""},
        {"12", "org", 10, ""},
        {99, "org", 5, "     "},
        {99, "org", 0, ""},
        {13, "c_bank", 10, 1},
        {13, "nope", 0, "Ошибка: поле с именем \"nope\" не НАЙДЕНО"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.text().toStdString());
        const XValue got = lookups.m_get_table_org(c.key, c.field, c.size);
        // Kind, text and number are compared apart, so that a number returned as text, or the
        // reverse, does not pass.
        EXPECT_EQ(got.kind(), c.expected.kind());
        EXPECT_EQ(got.text(), c.expected.text());
        EXPECT_EQ(got.number(), c.expected.number());
    }
}

// The chooser with a dictionary that answers what the test puts in G_Return and a hook that
// records what it is asked.
class Chooser : public Requisites {
protected:
    void SetUp() override {
        Requisites::SetUp();
        // Set before a test calls Init, so that the question Init asks is recorded too. What it
        // returns decides whether the change goes through.
        chooser.m_name_org_interactive_change = [this](std::int64_t now, std::int64_t before) {
            asked.push_back({now, before});
            return accept;
        };
    }
    // The callback uses opened and answer, which are declared after the chooser and so do not
    // exist yet while it is constructed; it may run only after that, as it does from choose and
    // edit.
    BankRecChooser chooser{lookups, vars, [this](int mode, std::int64_t key, int tip) {
                               opened.push_back({mode, int(key), tip});
                               vars.G_Return = answer;
                           }};
    // The new key, then the one before it.
    std::vector<std::pair<std::int64_t, std::int64_t>> asked;
    // The mode, the current key and the requisites type, in the order the chooser passes them.
    std::vector<std::array<int, 3>> opened;
    bool accept = true;
    // -1 in G_Return is a cancelled dictionary.
    int answer = -1;
};

TEST_F(Chooser, StartsWithoutAChoiceAndAsksTheHookOfEveryChange) {
    chooser.Init();
    EXPECT_EQ(chooser.m_get_org(), -1);
    EXPECT_EQ(chooser.shown(), "--- --- ---");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::pair<std::int64_t, std::int64_t>{-1, -10}));

    // Two questions in all: one from Init, with -10 as the key before, and one for the change to
    // 10. The repeated 10 adds none.
    chooser.m_set_org(10);
    EXPECT_EQ(chooser.shown(), "ООО Ромашка");
    chooser.m_set_org(10);  // the same key: neither the hook nor the name again
    EXPECT_EQ(asked.size(), 2u);
    chooser.m_set_org("12");  // not a key
    EXPECT_EQ(chooser.m_get_org(), 10);

    accept = false;
    chooser.m_set_org(13);
    EXPECT_EQ(chooser.m_get_org(), 10);
    EXPECT_EQ(chooser.shown(), "ООО Ромашка");
    accept = true;

    // Key 0 is stored but shown as no choice, with dashes. Key 99 is accepted though it has no
    // row, and shows an empty text instead.
    chooser.m_set_org(0);
    EXPECT_EQ(chooser.m_get_org(), 0);
    EXPECT_EQ(chooser.shown(), "--- --- ---");
    chooser.m_set_org(99);
    EXPECT_EQ(chooser.shown(), "");
    chooser.clear();
    EXPECT_EQ(chooser.m_get_org(), -1);
    EXPECT_EQ(chooser.shown(), "--- --- ---");
}

TEST_F(Chooser, TheDictionaryOffersTheTypeAndACancelChangesNothing) {
    chooser.m_n_bank_rek_tip = 4;
    chooser.m_c_str_nameorg = "inn";
    chooser.Init();
    answer = 11;
    chooser.choose();
    // The first 4 is the dictionary's mode and the last one the type set above. The key between
    // them is the current choice, -1 at first and 11 at the second opening.
    EXPECT_EQ(opened.back(), (std::array<int, 3>{4, -1, 4}));
    EXPECT_EQ(chooser.m_get_org(), 11);
    EXPECT_EQ(chooser.shown(), "7100000001");
    answer = -1;
    chooser.choose();
    EXPECT_EQ(opened.back(), (std::array<int, 3>{4, 11, 4}));
    EXPECT_EQ(chooser.m_get_org(), 11);
}

TEST_F(Chooser, TheEditorWithoutAChoiceIsTheDictionaryAndASaveAsksTheHookAgain) {
    chooser.Init();
    answer = 10;
    chooser.edit();
    EXPECT_EQ(opened.back()[0], 4);
    EXPECT_EQ(chooser.m_get_org(), 10);

    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET org = 'ООО Ромашка и К' WHERE c_tab = 10"));
    asked.clear();
    // With a choice made, edit opens mode 2 on key 10 instead of the dictionary. The answer is the
    // same key, which m_set_org would ignore, so a save passes -1 as the key before: the hook is
    // asked again and the changed name is read anew.
    chooser.edit();
    EXPECT_EQ(opened.back(), (std::array<int, 3>{2, 10, 1}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::pair<std::int64_t, std::int64_t>{10, -1}));
    EXPECT_EQ(chooser.shown(), "ООО Ромашка и К");

    answer = -1;
    asked.clear();
    chooser.edit();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(chooser.m_get_org(), 10);
}

// Buttons are squares of the height, placed from the right while their left edge stays above 0,
// and the name ends where the leftmost one starts. At 50 by 22 they go to 28 and 6, and the third,
// at -16, is hidden; at 22 by 22 the first would start at 0, so none is placed and the name takes
// the full width. A button that is not usable leaves no gap.
TEST(ChooserLayout, ButtonsTakeSquaresFromTheRightWhileThereIsRoom) {
    const std::optional<int> hidden;
    const struct {
        int width, height;
        std::array<bool, 3> usable;
        int nameWidth;
        std::array<std::optional<int>, 3> left;
    } cases[] = {
        {300, 22, {true, true, true}, 234, {278, 256, 234}},
        {300, 22, {true, false, true}, 256, {278, hidden, 256}},
        {22, 22, {true, true, true}, 22, {hidden, hidden, hidden}},
        {50, 22, {true, true, true}, 6, {28, 6, hidden}},
        {23, 22, {true, true, true}, 1, {1, hidden, hidden}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const ChooserLayout got = chooserLayout(c.width, c.height, c.usable);
        EXPECT_EQ(got.nameWidth, c.nameWidth);
        EXPECT_EQ(got.buttonLeft, c.left);
    }
}

}  // namespace
