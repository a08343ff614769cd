/*
 * Checks the editor of one korschb row: a debit and a credit code, the second entries kept as keys
 * in dopsch, the journals kept as codes in listzur, and the section with its group. Init loads a
 * row or starts a new one, the fields and list methods change the form in memory, and Save checks
 * and writes it, leaving the key in m_return_value. Tests then read the columns directly or open
 * the row again to see what survived. Refusals and questions must be announced to `answers` before
 * the call that raises them.
 */
#include "reference/form_sch_kor_edit_kor.h"
#include "reference/form_sch_kor_edit_sch.h"

#include "reference_fixture.h"

using namespace vorn;
using reference::form_sch_kor_edit_kor;

namespace {

class Correspondences : public test::ReferenceBooks {
protected:
    // Key 0 starts a new pair; any other key loads that row of korschb.
    form_sch_kor_edit_kor opened(std::int64_t key = 0) {
        form_sch_kor_edit_kor form(*session);
        form.Init(key);
        return form;
    }
    // The field is pasted into the SQL text while the key is bound, so an expression such as im ||
    // '|' || kor_gruppa works too. Pass literals from the tests here, not data.
    QString stored(const char* field, std::int64_t key) {
        auto v =
            db->scalar(QStringLiteral("SELECT %1 FROM korschb WHERE c_tab = ?").arg(field), {key});
        // A query without a value gives a text of its own, so a missing row is not mistaken for an
        // empty column.
        return v ? v->text() : QStringLiteral("<none>");
    }
};

// Readers look for ", <code>," in ", " + listzur + ",", so the list has exactly ", " between
// codes and nothing at its ends.
TEST(CorrespondenceTexts, JournalListsAndSecondEntriesKeepTheirStoredForms) {
    struct Case {
        QStringList codes;
        const char* listzur;
    } lists[] = {{{}, ""},
                 {{" 2/1"}, "2/1"},
                 {{" 2/1", "6 "}, "2/1, 6"},
                 {{"8/3", "2/1", "6"}, "8/3, 2/1, 6"}};
    // Codes come with stray blanks, as the journal rows of the form carry them, and have to be
    // trimmed before joining: {" 2/1", "6 "} gives "2/1, 6".
    for (const auto& c : lists) {
        const QString text = reference::joinListzur(c.codes);
        EXPECT_EQ(text, c.listzur);
        QStringList trimmed;
        for (const auto& code : c.codes) {
            trimmed << code.trimmed();
        }
        EXPECT_EQ(reference::splitListzur(text), trimmed);
        for (const auto& code : trimmed) {
            // The wrapping commas make the search match whole codes: "2/1, 6" becomes ", 2/1, 6,",
            // where ", 6," is found, while a list holding just 16 would give ", 16," and not
            // match.
            EXPECT_TRUE((", " + text + ",").contains(", " + code + ","));
        }
    }
    // Splitting trims each piece but keeps an empty one: the two commas after 6 yield "" between
    // "6" and "8/3".
    EXPECT_EQ(reference::splitListzur(" 2/1 ,6,, 8/3"), QStringList({"2/1", "6", "", "8/3"}));
    EXPECT_EQ(reference::joinDopsch({}), "");
    EXPECT_EQ(reference::joinDopsch({12, 7, 305}), "12,7,305");
    EXPECT_EQ(reference::splitDopsch("12,7,305"), (std::vector<std::int64_t>{12, 7, 305}));
    // Here, unlike in the journal list, pieces that are no number are dropped: "x" and the empty
    // piece vanish and 12 and 7 stay in order.
    EXPECT_EQ(reference::splitDopsch(" 12 , x,,7"), (std::vector<std::int64_t>{12, 7}));
}

TEST_F(Correspondences, JournalsAndSecondEntriesAreStoredAndReadBack) {
    addJournal("2/1", "Журнал по расчетам");
    addJournal("6", "Журнал по оплате");
    addJournal("8/3", "Журнал прочий");
    const auto b = addPair("206 11 560", "302 11 730");
    const auto c = addPair("109 61 211", "302 11 730");
    auto form = opened();
    form.row.schd = "401 20 211";
    form.row.schk = "302 11 730";
    // The blanks around the text are there to show that Save trims it.
    form.row.im = "  Начислена зарплата ";
    // Both share the credit: nothing to offer.
    answers.expect("Нет данных для ввода дополнительных проводок.");
    auto candidates = form.secondEntryCandidates();
    ASSERT_FALSE(candidates);
    // With this credit the new pair shares no side with the two stored ones, so both become
    // candidates.
    form.row.schk = "302 11 830";
    candidates = form.secondEntryCandidates();
    ASSERT_TRUE(candidates);
    ASSERT_EQ(candidates->size(), 2u);
    EXPECT_EQ((*candidates)[0][1].text(), "109 61 211");  // by debit
    // The pair created later is added first, so the stored "c,b" shows that dopsch keeps the order
    // of adding.
    EXPECT_TRUE(form.addSecondEntry(c));
    EXPECT_TRUE(form.addSecondEntry(b));
    answers.expect("Данная проводка уже находится в дополнительных.");
    EXPECT_FALSE(form.addSecondEntry(b));
    EXPECT_TRUE(form.addJournal("6"));
    // The leading blank is ignored when the journal is looked up, and the code is stored without
    // it.
    EXPECT_TRUE(form.addJournal(" 2/1"));
    answers.expect("Данный журнал уже находится в списке.");
    EXPECT_FALSE(form.addJournal("6"));
    EXPECT_FALSE(form.addJournal("7/7"));  // no such journal: nothing added, nothing said
    // Index 0 means no journal, so the three journals, sorted by code, take 1 to 3.
    form.journalIndex = 3;                 // "8/3"
    // The section has to be set before the group, because a change of section clears the group.
    form.setSection(4);
    form.kor_gruppa = "4101";
    ASSERT_TRUE(form.Save());
    const auto key = *form.m_return_value;
    EXPECT_EQ(stored("dopsch", key), QString::number(c) + "," + QString::number(b));
    EXPECT_EQ(stored("listzur", key), "6, 2/1");
    EXPECT_EQ(stored("zur", key), "8/3");
    EXPECT_EQ(stored("im", key), "Начислена зарплата");
    EXPECT_EQ(stored("kor_razdel", key), "4");
    EXPECT_EQ(stored("kor_gruppa", key), "4101");
    // The test never sets the year; a new pair takes the working year.
    EXPECT_EQ(stored("fl_year", key), "2024");

    // Read back: the second entries in their stored order, the journals in the journal
    // table's, each with its name.
    auto again = opened(key);
    ASSERT_EQ(again.secondEntries().size(), 2u);
    EXPECT_EQ(again.secondEntries()[0].schd, "109 61 211");
    EXPECT_EQ(again.secondEntries()[1].schd, "206 11 560");
    ASSERT_EQ(again.listedJournals().size(), 2u);
    // Codes and names come back with a blank in front, so whatever compares or stores them must
    // trim.
    EXPECT_EQ(again.listedJournals()[0].code, " 2/1");
    EXPECT_EQ(again.listedJournals()[0].name, " Журнал по расчетам");
    EXPECT_EQ(again.listedJournals()[1].code, " 6");
    EXPECT_EQ(again.sectionIndex(), 4);
    EXPECT_EQ(again.kor_gruppa, "4101");
    EXPECT_EQ(again.journalIndex, 3);
    ASSERT_TRUE(again.Save());
    // Reading put the journals in table order and Save writes the list as it was read, so "6, 2/1"
    // turns into "2/1, 6" without any edit.
    EXPECT_EQ(stored("listzur", key), "2/1, 6");
    EXPECT_EQ(stored("kor_gruppa", key), "4101");  // saved unchanged, the group stays
}

// Loading keeps a second entry only if its pair still exists in the working year, and a journal
// only if it is in the journal table. Save then writes just what was loaded, so opening and saving
// a row is enough to shorten its lists.
TEST_F(Correspondences, GoneSecondEntriesAndUnknownJournalsAreDroppedByTheNextSave) {
    addJournal("2/1", "Журнал по расчетам");
    const auto kept = addPair("206 11 560", "302 11 730");
    const auto otherYear = addPair("109 61 211", "302 11 730", 2023);
    const auto gone = addPair("105 31 340", "302 34 730");
    // The pair is created and then deleted, which leaves a key that was once valid but now leads
    // to no row.
    ASSERT_TRUE(db->exec(u"DELETE FROM korschb WHERE c_tab = ?", {gone}));
    ASSERT_TRUE(
        db->insert(u"korschb", {{"fl_year", 2024},
                                {"schd", "401 20 211"},
                                {"schk", "302 11 830"},
                                {"dopsch", QString("%1,%2,%3").arg(otherYear).arg(kept).arg(gone)},
                                {"listzur", "9, 2/1"}}));
    // The key must be read before anything else is inserted.
    const auto key = db->lastInsertId();
    auto form = opened(key);
    ASSERT_EQ(form.secondEntries().size(), 1u);
    EXPECT_EQ(form.secondEntries()[0].schd, "206 11 560");
    ASSERT_EQ(form.listedJournals().size(), 1u);
    ASSERT_TRUE(form.Save());
    // Of three stored keys one is of 2023 and one is deleted, so a single key remains, with no
    // commas left around it.
    EXPECT_EQ(stored("dopsch", key), QString::number(kept));
    EXPECT_EQ(stored("listzur", key), "2/1");
}

TEST_F(Correspondences, RemovingFromTheListsAsksWithYesAsTheDefault) {
    addJournal("2/1", "Журнал по расчетам");
    const auto b = addPair("206 11 560", "302 11 730");
    auto form = opened();
    form.row.schd = "401 20 211";
    form.row.schk = "302 11 830";
    ASSERT_TRUE(form.addSecondEntry(b));
    ASSERT_TRUE(form.addJournal("2/1"));
    // The list has one row, index 0, so index 1 is already past its end.
    EXPECT_FALSE(form.removeSecondEntry(1));  // no such row: nothing asked
    answers.expect("Удалить проводку  \" 206 11 560 - 302 11 730 \"  из дополнительных ?",
                   ui::kAnswerNo);
    EXPECT_FALSE(form.removeSecondEntry(0));
    answers.expect("Удалить Журнал  \" 2/1 \"  из списка ?", ui::kAnswerYes);
    EXPECT_TRUE(form.removeJournal(0));
    EXPECT_TRUE(form.listedJournals().empty());
    // The question about the second entry was answered No, so it is still there, while the journal
    // answered with Yes is gone.
    EXPECT_EQ(form.secondEntries().size(), 1u);
    // The first message shown is the question about the second entry. Without the kDefault2 flag
    // the second button is not the default, so Enter means Yes.
    EXPECT_EQ(answers.shown()[0].flags & ui::kDefault2, 0);
}

// Of the stored pairs the first equals the one being entered, the second shares its debit and the
// third its credit. The fifth shares nothing but is of 2023, which leaves the fourth as the one
// candidate.
TEST_F(Correspondences, ThePickerNeedsBothSidesAndOffersNoPairSharingOne) {
    addPair("401 20 211", "302 11 830");
    addPair("401 20 211", "201 11 510");
    addPair("109 61 211", "302 11 830");
    const auto other = addPair("206 11 560", "201 11 510");
    addPair("105 31 340", "302 34 730", 2023);
    auto form = opened();
    answers.expect("Введите сначала дебетовый счет.");
    // The debit is checked before the credit, and the focus goes to the box that has to be filled.
    EXPECT_FALSE(form.secondEntryCandidates());
    EXPECT_EQ(form.focus(), form_sch_kor_edit_kor::Focus::Debit);
    form.row.schd = "401 20 211";
    answers.expect("Введите сначала кредитовый счет.");
    EXPECT_FALSE(form.secondEntryCandidates());
    EXPECT_EQ(form.focus(), form_sch_kor_edit_kor::Focus::Credit);
    form.row.schk = "302 11 830";
    auto candidates = form.secondEntryCandidates();
    ASSERT_TRUE(candidates);
    ASSERT_EQ(candidates->size(), 1u);
    // Column 0 of a candidate row holds the key that addSecondEntry takes; the debit follows in
    // column 1.
    EXPECT_EQ((*candidates)[0][0].integer(), other);
}

TEST_F(Correspondences, APairChangedOrDeletedElsewhereWhileOpenIsNotOverwritten) {
    const auto key = addPair("401 20 211", "302 11 830");
    {
        auto form = opened(key);
        // The change is made to a column this form does not edit in the test, so the row as a
        // whole has to be compared with what was loaded, not just the edited field.
        ASSERT_TRUE(db->exec(u"UPDATE korschb SET kor_gruppa = '7' WHERE c_tab = ?", {key}));
        form.row.im = "Начислены расходы";
        answers.expect("Запись изменена с другого рабочего места");
        EXPECT_FALSE(form.Save());
        EXPECT_FALSE(form.m_return_value.has_value());
        // A refused save leaves the typed text in the form, so the user can carry it over to a
        // fresh copy.
        EXPECT_EQ(form.row.im, "Начислены расходы");
        // Nothing was written: the name is still the one addPair gave, and the 7 from elsewhere
        // stands.
        EXPECT_EQ(stored("im || '|' || kor_gruppa", key), "401 20 211 - 302 11 830|7");
        auto again = opened(key);
        again.row.im = form.row.im;
        EXPECT_TRUE(again.Save());
        EXPECT_EQ(stored("im || '|' || kor_gruppa", key), "Начислены расходы|7");
        again.row.im = "Ещё раз";
        // A form must not take its own previous save for a change made elsewhere, so a second save
        // in a row has to pass.
        EXPECT_TRUE(again.Save());
    }
    {
        auto form = opened(key);
        ASSERT_TRUE(db->exec(u"DELETE FROM korschb WHERE c_tab = ?", {key}));
        answers.expect("Запись удалена с другого рабочего места");
        EXPECT_FALSE(form.Save());
        // The save must not bring the deleted row back as a new one.
        EXPECT_EQ(count(u"SELECT count(*) FROM korschb"), 0);
    }
}

TEST_F(Correspondences, APairOfTheYearIsRefusedASecondTime) {
    addPair("401 20 211", "302 11 830");
    addPair("206 11 560", "302 11 730", 2023);
    const auto mine = addPair("105 31 340", "302 34 730");
    // Key 0 enters a new pair, `mine` edits a stored one. Moving `mine` onto the codes of another
    // pair is refused, but saving it with its own codes is not a duplicate of itself.
    struct Case {
        std::int64_t key;
        const char* schd;
        const char* schk;
        bool saved;
    } cases[] = {
        {0, "401 20 211", "302 11 830", false},
        {0, "206 11 560", "302 11 730", true},  // the same pair of another year
        {0, "101 11 310", "101 11 310", true},  // debit and credit alike
        {mine, "401 20 211", "302 11 830", false},
        {mine, "105 31 340", "302 34 730", true},
    };
    // The cases share one database, so a pair saved by one case is there for the next; the order
    // of the table matters.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.schd) + " " + c.schk);
        auto form = opened(c.key);
        form.row.schd = c.schd;
        form.row.schk = c.schk;
        if (!c.saved) {
            answers.expect("Такая корреспонденция уже существует !!!");
        }
        EXPECT_EQ(form.Save(), c.saved);
    }
    // A form with both sides empty asks for the debit first, and for the credit once the debit is
    // there.
    auto form = opened();
    answers.expect("Введите дебет.");
    EXPECT_FALSE(form.Save());
    form.row.schd = "101 11 310";
    answers.expect("Введите кредит.");
    EXPECT_FALSE(form.Save());
    EXPECT_EQ(form.focus(), form_sch_kor_edit_kor::Focus::Credit);
}

// The pair has a posting in every case. Changing one side saves without a question; changing both,
// as from 401 20 211 - 302 11 830 to 401 20 212 - 302 11 831, asks first, and No leaves the row as
// it was.
TEST_F(Correspondences, OnlyAChangeOfBothSidesOfAUsedPairAsks) {
    struct Case {
        const char* schd;
        const char* schk;
        int answer;  // 0: no question
        bool saved;
    } cases[] = {
        {"401 20 211", "302 11 731", 0, true},
        {"401 20 212", "302 11 830", 0, true},
        {"401 20 212", "302 11 831", ui::kAnswerNo, false},
        {"401 20 212", "302 11 831", ui::kAnswerYes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.schd) + " " + c.schk);
        // Clears the pairs so that each case starts with the same one, but not the postings, which
        // add up over the loop.
        ASSERT_TRUE(db->exec(u"DELETE FROM korschb"));
        const auto key = addPair("401 20 211", "302 11 830");
        addPosting(QDate(2024, 2, 1), "401 20 211", "302 11 830");
        auto form = opened(key);
        form.row.schd = c.schd;
        form.row.schk = c.schk;
        if (c.answer) {
            answers.expect(
                "Корреспонденция    \" 401 20 211  -  302 11 830 \"  привязана на "
                "некоторые проводки !!!\r\r           Действительно удалить её  ?",
                c.answer);
        }
        EXPECT_EQ(form.Save(), c.saved);
        EXPECT_EQ(stored("schd", key), c.saved ? c.schd : "401 20 211");
    }
    // One posting for each of the four cases: a changed pair does not rewrite the postings made
    // with the old codes.
    EXPECT_EQ(count(u"SELECT count(*) FROM operab WHERE schd = '401 20 211' AND "
                    u"schk = '302 11 830'"),
              4);
}

TEST_F(Correspondences, AnotherSectionClearsTheGroupAndAGroupOfAnotherSectionIsNamedSo) {
    ASSERT_TRUE(db->insert(u"table_imoperations", {{"kod", "2101"}, {"im", "Расчеты"}}));
    ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2024},
                                        {"schd", "205 11 560"},
                                        {"schk", "401 10 120"},
                                        {"kor_razdel", "2"},
                                        {"kor_gruppa", "2101"}}));
    auto form = opened(db->lastInsertId());
    EXPECT_EQ(form.sectionIndex(), 2);
    EXPECT_EQ(form.groupSection(), "2");
    EXPECT_EQ(form.groupName(), "Расчеты");
    // Setting the section that is already set must not clear the group.
    form.setSection(2);
    EXPECT_EQ(form.kor_gruppa, "2101");
    form.setSection(3);
    EXPECT_TRUE(form.kor_gruppa.isEmpty());
    // Writing the field directly goes round setSection, which is how the form gets a group that
    // does not belong to its section.
    form.kor_gruppa = "2101";
    // The code is in table_imoperations, so the refusal comes from section 3 alone; under section
    // 2 the same code gave its name.
    EXPECT_EQ(form.groupName(), "код относится не к данному разделу или его нет в справочнике !!!");
    form.setSection(0);
    EXPECT_EQ(form.groupSection(), "0");
    ASSERT_TRUE(form.Save());
    // Index 0 is stored as an empty section, not as "0", and the step from 3 to 0 has cleared the
    // group again.
    EXPECT_EQ(count(u"SELECT count(*) FROM korschb WHERE kor_razdel = '' AND kor_gruppa = ''"), 1);
}

TEST_F(Correspondences, WhileTheCacheIsOnASavedPairIsInTheCachedCopyAtOnce) {
    // The cache is switched on before the copy is built, and m_gl_korschb then names that copy
    // instead of the table.
    session->oadm.SetCacheSpr(true);
    ASSERT_TRUE(session->oadm.ReloadTmpTables("korschb", true));
    const QString cached = session->pub.m_gl_korschb;
    ASSERT_TRUE(cached.startsWith("tmp_m_"));
    auto form = opened();
    form.row.schd = "401 20 211";
    form.row.schk = "302 11 830";
    ASSERT_TRUE(form.Save());
    // The name is unchanged, so the count below looks into the copy that existed before the save.
    EXPECT_EQ(session->pub.m_gl_korschb, cached);
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM %1 WHERE schd = '401 20 211'").arg(cached)), 1);
}

// The document journal opens only on an opened year: 50 accounts and 50 pairs of it.
TEST_F(Correspondences, AYearCountsAsOpenedOnceTheEditorsHaveWrittenFiftyOfEach) {
    // Each turn adds one account and one pair of 2024, so the check must fail for i from 0 to 48
    // and pass at 49, when there are 50 of both.
    for (int i = 0; i < 50; ++i) {
        reference::form_sch_kor_edit_sch account(*session);
        account.Init(0);
        // Pads the number to two digits, so i = 7 gives "101 07 310" and the fifty codes differ.
        account.row.sch = QStringLiteral("101 %1 310").arg(i, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(account.Save());
        auto pair = opened();
        pair.row.schd = account.row.sch;
        pair.row.schk = "401 10 172";
        ASSERT_TRUE(pair.Save());
        // Gives 2025 a chart of fifty accounts too, but no pairs, for the last check of the test.
        addAccount(QStringLiteral("101 %1 310").arg(i, 2, 10, QLatin1Char('0')), 2025);
        EXPECT_EQ(session->oadm.CheckOpenYear(std::nullopt, true), i == 49) << i;
    }
    // The pairs alone, without the chart, do not open a year.
    ASSERT_TRUE(
        db->exec(u"DELETE FROM schetab WHERE c_tab = (SELECT max(c_tab) FROM schetab "
                 u"WHERE fl_year = 2024)"));
    // 2024 is down to 49 accounts with its 50 pairs intact.
    EXPECT_FALSE(session->oadm.CheckOpenYear(std::nullopt, true));
    // The reverse case: 50 accounts of 2025 and not one pair.
    EXPECT_FALSE(session->oadm.CheckOpenYear(2025, true));
}

}  // namespace
