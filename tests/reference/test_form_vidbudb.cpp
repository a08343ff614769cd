/*
 * Drives form_vidbudb without a window, against a database whose table vidbudb each test fills
 * first. A test calls Init, then the commands, and reads the outcome from rows(), current, state()
 * and plain SQL. Two commands depend on the state: cmdNew begins an addition while browsing and
 * saves during an edit, and cmdDelete cancels an edit instead of deleting. Messages go through
 * answers, so an expected text has to be queued before the command that raises it.
 */
#include "reference/form_vidbudb.h"

#include "reference_fixture.h"

using namespace vorn;
using reference::form_vidbudb;
using State = form_vidbudb::State;

namespace {

class BudgetKinds : public test::ReferenceBooks {
protected:
    // The designation and the name are built from the code: "3" gives "Б3" and "Вид 3". The
    // default year is the one the tests see listed; a kind of 2023 stays out of the list. A failed
    // insert ends this helper only, not the test that called it.
    void addKind(const QString& vidb, int year = 2024, const QString& vbkass = "1") {
        ASSERT_TRUE(db->insert(u"vidbudb", {{"vidb", vidb},
                                            {"sign", "Б" + vidb},
                                            {"im", "Вид " + vidb},
                                            {"vbkass", vbkass},
                                            {"fl_year", year}}));
    }
    // Folds the list into one string so that order and default are compared together: kinds 1 and
    // 3 with 1 as the default give "[1]3". The codes run together without a separator, which stays
    // readable only while they have one character.
    QString marked(const form_vidbudb& form) {
        QString out;
        for (const auto& r : form.rows()) {
            out += r.fl_def ? "[" + r.vidb + "]" : r.vidb;
        }
        return out;
    }
    // The organisation's number is part of the key, so each organisation has a row of its own in
    // admin. A missing row gives a text that no code can be mistaken for.
    QString storedDefault(int org) {
        auto v = db->scalar(u"SELECT parameter FROM admin WHERE kod = ?",
                            {"def_vidb_with_org24_" + QString::number(org)});
        return v ? v->text().trimmed() : QStringLiteral("<none>");
    }
};

TEST_F(BudgetKinds, TheYearsKindsShowWithTheOrganisationsDefaultWhichIsStoredOnFirstOpening) {
    addKind("3");
    addKind("1");
    addKind("2", 2023);
    form_vidbudb form(*session);
    form.Init();
    EXPECT_EQ(marked(form), "[1]3");
    // Nothing has been marked yet, so this value was written by Init itself, from the first kind
    // by code and not the first inserted.
    EXPECT_EQ(storedDefault(5), "1");
    EXPECT_EQ(form.current, 0);
    form.current = 1;
    form.cmdMarkDefault();
    EXPECT_EQ(marked(form), "1[3]");
    EXPECT_EQ(form.current, 1);
    EXPECT_EQ(storedDefault(5), "3");
    // Another organisation has a default of its own.
    session->pub.m_kodorg = 6;
    // The list follows m_kodorg only when refreshed, so the organisation is set first.
    // Organisation 6 has no stored default and gets the first kind, while the "3" of organisation
    // 5 must survive.
    form.orgrefresh();
    EXPECT_EQ(marked(form), "[1]3");
    session->pub.m_kodorg = 5;
    form.orgrefresh("3");
    EXPECT_EQ(marked(form), "1[3]");
    EXPECT_EQ(form.current, 1);
}

TEST_F(BudgetKinds, AYearWithoutKindsHasNothingToChangeDeleteOrMark) {
    // The table is not empty: it holds a kind of another year, which must not be offered to the
    // commands.
    addKind("1", 2023);
    form_vidbudb form(*session);
    form.Init();
    EXPECT_TRUE(form.rows().empty());
    answers.expect("Не выбрана запись для изменения");
    form.cmdChange();
    answers.expect("Не выбрана запись для удаления");
    form.cmdDelete();
    answers.expect("Не выбран Вид Бюджета для установки его, используемым \"по умолчанию\".");
    form.cmdMarkDefault();
    EXPECT_EQ(form.state(), State::Browsing);
}

// A kind without a code could never be changed, deleted or marked: it is not saved.
TEST_F(BudgetKinds, SavingNeedsACodeADesignationAndANameAndAFreeCode) {
    addKind("1");
    form_vidbudb form(*session);
    form.Init();
    form.cmdNew();
    ASSERT_TRUE(form.m_AddNew());
    struct Step {
        const char* vidb;
        const char* sign;
        const char* im;
        const char* message;
    } steps[] = {
        {" ", "ВБ", "Внебюджет", "Введите код."},
        {"2", "", "Внебюджет", "Введите обозначение."},
        {"2", "ВБ", " ", "Введите наименование."},
        {"1", "ВБ", "Внебюджет", "Такой код вида бюджета уже существует !!!"},
    };
    // The steps share one addition. A refused save leaves the state at Adding, so the next cmdNew
    // saves again instead of starting anew. A single blank counts as empty, both in the code and
    // in the name.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message);
        form.edit.vidb = s.vidb;
        form.edit.sign = s.sign;
        form.edit.im = s.im;
        answers.expect(QString::fromUtf8(s.message));
        form.cmdNew();
        EXPECT_EQ(form.state(), State::Adding);
    }
    form.edit.vidb = "2";
    form.edit.ppp = "075";
    form.edit.prik = "191";
    // The column does not receive the index itself: index 1 is stored as vbkass "2", as the query
    // below shows.
    form.cashIndex = 1;
    form.cmdNew();
    EXPECT_EQ(form.state(), State::Browsing);
    EXPECT_EQ(marked(form), "[1]2");
    EXPECT_EQ(form.current, 1);
    auto r = db->query(u"SELECT vbkass, ppp, prik, fl_year FROM vidbudb WHERE vidb = '2'");
    ASSERT_EQ(r->size(), 1u);
    EXPECT_EQ((*r)[0][0].text(), "2");
    EXPECT_EQ((*r)[0][1].text(), "075");
    EXPECT_EQ((*r)[0][2].text(), "191");
    EXPECT_EQ((*r)[0][3].integer(), 2024);
    EXPECT_EQ(count(u"SELECT count(*) FROM vidbudb WHERE trim(vidb) = ''"), 0);
}

TEST_F(BudgetKinds, AChangeOverAnotherWorkstationsChangeOrDeleteIsRefused) {
    addKind("1");
    addKind("2");
    form_vidbudb form(*session);
    form.Init();
    form.cmdChange();
    ASSERT_TRUE(form.m_Edit());
    // The other workstation touches ppp while this edit touches im. The save is still refused, so
    // the check covers more than the fields being typed in.
    ASSERT_TRUE(db->exec(u"UPDATE vidbudb SET ppp = '075' WHERE vidb = '1'"));
    form.edit.im = "Бюджет";
    answers.expect("Запись изменена с другого рабочего места");
    form.cmdNew();
    // The edit stays open with the typed name, so the user loses nothing by the refusal.
    EXPECT_TRUE(form.m_Edit());
    EXPECT_EQ(form.edit.im, "Бюджет");
    EXPECT_EQ(db->scalar(u"SELECT im || '|' || ppp FROM vidbudb WHERE vidb = '1'")->text(),
              "Вид 1|075");

    // A selection for a report made elsewhere is not a change of the kind.
    form.cmdDelete();  // cancels the edit
    // Reopening reads the row as it is now, with ppp "075", so the earlier foreign change no
    // longer stands in the way of a save.
    form.cmdChange();
    ASSERT_TRUE(db->exec(u"UPDATE vidbudb SET fl_sel = 1 WHERE vidb = '1'"));
    form.edit.im = "Бюджет";
    form.cmdNew();
    EXPECT_EQ(form.state(), State::Browsing);
    EXPECT_EQ(db->scalar(u"SELECT im FROM vidbudb WHERE vidb = '1'")->text(), "Бюджет");

    form.current = 1;
    form.cmdChange();
    ASSERT_EQ(form.edit.vidb, "2");
    ASSERT_TRUE(db->exec(u"DELETE FROM vidbudb WHERE vidb = '2'"));
    form.edit.im = "Внебюджет";
    answers.expect("Запись удалена с другого рабочего места");
    form.cmdNew();
    EXPECT_TRUE(form.m_Edit());
    // The refused save must not bring the deleted kind back as a new row.
    EXPECT_EQ(count(u"SELECT count(*) FROM vidbudb WHERE im = 'Внебюджет'"), 0);
}

TEST_F(BudgetKinds, AChangeRewritesTheKindOfTheYearOnly) {
    addKind("1");
    // The same code in another year: a save that matched by code alone would rewrite this row too.
    addKind("1", 2023);
    addKind("2");
    addKind("3", 2024, "7");  // a section the list does not have
    addPosting(QDate(2024, 1, 9), "201 11 510", "401 10 172", 5, "1");
    form_vidbudb form(*session);
    form.Init();
    // Unchanged code: the kind itself does not count as taken.
    form.cmdChange();
    ASSERT_TRUE(form.m_Edit());
    form.edit.im = "Бюджет";
    form.cmdNew();
    EXPECT_EQ(form.state(), State::Browsing);
    form.cmdChange();
    form.edit.vidb = "2";
    answers.expect("Такой код вида бюджета уже существует !!!");
    form.cmdNew();
    // The refused save left the edit open, so this is still the change of "1", now given a free
    // code.
    form.edit.vidb = "4";
    form.cmdNew();
    // The default still names "1", which no kind of the year has now.
    EXPECT_EQ(marked(form), "234");
    EXPECT_EQ(count(u"SELECT count(*) FROM vidbudb WHERE vidb = '1' AND fl_year = 2023"), 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM operab WHERE vidb = '1'"), 1);
    EXPECT_EQ(storedDefault(5), "1");
    form.current = 1;
    form.cmdChange();
    ASSERT_EQ(form.edit.vidb, "3");
    // Section "7" matches no entry, hence no index. Saving with -1 must leave the stored "7"
    // alone, or merely opening and saving a kind would lose it.
    EXPECT_EQ(form.cashIndex, -1);
    form.cmdNew();
    EXPECT_EQ(count(u"SELECT count(*) FROM vidbudb WHERE vidb = '3' AND vbkass = '7'"), 1);
}

TEST_F(BudgetKinds, AKindThatPostingsCarryIsDeletedOnlyAfterTheSecondQuestion) {
    addKind("1");
    addKind("2");
    addKind("3");
    // The posting is of 2020 while the kinds are of 2024: use in another year still brings the
    // second question.
    addPosting(QDate(2020, 1, 9), "201 11 510", "401 10 172", 8, "2");
    form_vidbudb form(*session);
    form.Init();
    form.current = 1;
    answers.expect("Удалить Вид бюджета  \"2\"  ?", ui::kAnswerYes);
    answers.expect("Вид бюджета  \"2\"  стоит в проводках !!!\r\rдействительно удалить его ???",
                   ui::kAnswerNo);
    form.cmdDelete();
    EXPECT_EQ(marked(form), "[1]23");
    // Set again so that the second attempt does not rest on where the refused one left the current
    // row.
    form.current = 1;
    answers.expect("Удалить Вид бюджета  \"2\"  ?", ui::kAnswerYes);
    // Part of the message is enough for a match.
    answers.expect("стоит в проводках", ui::kAnswerYes);
    form.cmdDelete();
    EXPECT_EQ(marked(form), "[1]3");
    EXPECT_EQ(form.current, 1);  // the row that took its place
    // No posting carries "3", so only one question is queued.
    answers.expect("Удалить Вид бюджета  \"3\"  ?", ui::kAnswerYes);
    form.cmdDelete();
    EXPECT_EQ(form.current, -1);  // the last row went: none is current
    EXPECT_EQ(answers.shown()[0].flags, ui::kYesNo | ui::kIconQuestion | ui::kDefault2);
}

TEST_F(BudgetKinds, AStoredKindWithoutACodeIsListedButCannotBeTouched) {
    // Inserted straight into the table, since the form refuses to save a blank code. It sorts
    // first, yet the default must go to "1".
    addKind("");
    addKind("1");
    form_vidbudb form(*session);
    form.Init();
    ASSERT_EQ(form.rows().size(), 2u);
    ASSERT_TRUE(form.rows()[0].vidb.isEmpty());
    form.current = 0;
    answers.expect("Не выбрана запись для изменения");
    form.cmdChange();
    answers.expect("Не выбрана запись для удаления");
    form.cmdDelete();
    answers.expect("Не выбран Вид Бюджета");
    form.cmdMarkDefault();
    EXPECT_EQ(storedDefault(5), "1");
}

}  // namespace
