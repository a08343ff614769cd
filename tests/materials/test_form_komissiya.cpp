/*
 * Checks how the 21 values of the commission are loaded, validated and stored for each
 * organisation. A form reads its fields when it is built, for the organisation then set in
 * session->pub.m_kodorg, so the tests set that first and build a fresh form to see what a save
 * left behind. The fields follow the order of commissionKeys(), and one index means the same value
 * in both. A refused save returns false and writes no row.
 */
#include "materials/form_komissiya.h"
#include "output/writeoff.h"
#include "shell/shelltest.h"

namespace vorn::materials {
namespace {

class Commission : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 1;
    }
    // Counts the rows of all organisations. LIKE would take the underscore of the prefix for any
    // character; substr compares it as it is.
    int rows() {
        return int(db->scalar(u"SELECT count(*) FROM admin WHERE substr(kod, 1, 3) = 'АС_'")->integer());
    }

    test::ScriptedAnswers answers;
};

TEST_F(Commission, TheKeysInTheOrderTheyAreStored) {
    const auto& keys = output::commissionKeys();
    // Stops here on another size, since the indexes below would run past the end. Member n has the
    // pair 2n and 2n+1, so the name of member 8 is at 17 and the order starts at 18.
    ASSERT_EQ(keys.size(), 21u);
    EXPECT_EQ(keys[0].key, "АС_ПредКомДол");
    EXPECT_EQ(keys[1].key, "АС_ПредКомФИО");
    EXPECT_EQ(keys[2].key, "АС_ЧКДол1");
    EXPECT_EQ(keys[3].key, "АС_ЧКФИО1");
    EXPECT_EQ(keys[17].key, "АС_ЧКФИО8");
    EXPECT_EQ(keys[18].key, "АС_ПРИКАЗ");
    EXPECT_EQ(keys[19].key, "АС_ПРИКАЗ_Номер");
    EXPECT_EQ(keys[20].key, "АС_ПРИКАЗ_Дата");
    EXPECT_EQ(keys[18].byDefault.size(), 60);
}

TEST_F(Commission, ANewOrganisationShowsTheBlankOrderAndStoresItUnchanged) {
    form_komissiya form(*session);
    for (int i = 0; i < 21; ++i) {
        // The index is printed on failure, to tell which of the 21 fields differs.
        EXPECT_EQ(form.fields[i], i == 18 ? output::blankOrder() : QString()) << i;
    }
    EXPECT_EQ(rows(), 0);  // opening adds nothing
    ASSERT_TRUE(form.save());
    // Its inner runs of three blanks come back intact.
    EXPECT_EQ(session->oorg.cGetParamAdmins("АС_ПРИКАЗ", "другое"), output::blankOrder());
    EXPECT_EQ(session->oorg.cGetParamAdmins("АС_ЧКФИО8", "другое"), "");
}

TEST_F(Commission, AStoredEmptyValueIsShownEmptyAndBlanksAreKeptInsideOnly) {
    {
        form_komissiya form(*session);
        form.fields[18].clear();
        form.fields[0] = "  Заведующий   хозяйством  ";
        form.fields[17] = "Петров П. П.";
        form.fields[19] = "17-к";
        form.fields[20] = "01.02.2024";
        ASSERT_TRUE(form.save());
    }
    form_komissiya again(*session);
    // A value never stored would show the blank order here, so the empty text proves that the
    // stored one wins.
    EXPECT_EQ(again.fields[18], "");
    EXPECT_EQ(again.fields[0], "Заведующий   хозяйством");
    // The print forms read member 8 and the order's number and date through the same keys.
    const output::Commission c = output::commissionOf(*session);
    // The names count from zero: member 8 is name[7], entered as fields[17].
    EXPECT_EQ(c.name[7], "Петров П. П.");
    EXPECT_EQ(c.orderNumber, "17-к");
    EXPECT_EQ(c.orderDate, "01.02.2024");
    EXPECT_EQ(c.order, "");
}

TEST_F(Commission, TwoOrganisationsKeepTheirOwn) {
    form_komissiya first(*session);
    first.fields[1] = "Иванова А. А.";
    ASSERT_TRUE(first.save());
    session->pub.m_kodorg = 2;
    form_komissiya second(*session);
    EXPECT_EQ(second.fields[1], "");
    second.fields[1] = "Сидоров С. С.";
    ASSERT_TRUE(second.save());
    session->pub.m_kodorg = 1;
    // A fresh form is needed, as the first one still holds the name in memory.
    EXPECT_EQ(form_komissiya(*session).fields[1], "Иванова А. А.");
}

TEST_F(Commission, ALongFieldIsRefusedAndNothingIsStored) {
    form_komissiya form(*session);
    form.fields[0] = "Завхоз";
    // The limit is 250 characters, not bytes: 250 of these letters pass below, though they take
    // 500 bytes in UTF-8. Index 5 is the name of member 2.
    form.fields[5] = QString(251, QChar(u'ж'));
    answers.expect("Член комиссии 2 (расшифровка подписи)");
    EXPECT_FALSE(form.save());
    // The valid field 0 is not stored either, so a refusal leaves no half-saved commission.
    EXPECT_EQ(rows(), 0);
    form.fields[5] = QString(250, QChar(u'ж'));
    EXPECT_TRUE(form.save());
    EXPECT_EQ(form_komissiya(*session).fields[5], QString(250, QChar(u'ж')));
}

TEST_F(Commission, ACancelStoresNothing) {
    {
        form_komissiya form(*session);
        form.fields[0] = "Завхоз";
        // closed without " Сохранить"
    }
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(form_komissiya(*session).fields[0], "");
}

}  // namespace
// The fixture's unnamed namespace is closed above, but its names stay visible in the enclosing
// one.
TEST_F(Commission, NothingIsStoredWhileNoOrganisationIsChosen) {
    // A new database before its first organisation: a commission kept for none is read by no
    // act of any organisation.
    session->pub.m_kodorg = 0;
    form_komissiya form(*session);
    form.fields[1] = "Иванова А. А.";
    answers.expect("Не выбрана рабочая организация");
    EXPECT_FALSE(form.save());
    EXPECT_TRUE(answers.finished());
    // The count does not filter by organisation, so a row stored under 0 would show.
    EXPECT_EQ(rows(), 0);
}

}  // namespace vorn::materials
