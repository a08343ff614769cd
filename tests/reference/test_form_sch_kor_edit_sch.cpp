/*
 * Checks the editor of one account, a row of schetab: its code, name, analytic kind, journal,
 * allowed kinds with their default, and chart flags. A form is made by Init with a key or with 0,
 * changed through its fields and methods, and written by Save, which returns false and sets the
 * focus or shows a message when it refuses. Codes are compared within the working year, 2024, both
 * for duplicates and for the postings that use them. Several tests run a table of cases on one
 * database and clear the tables between cases where leftovers would change the result.
 */
#include "reference/form_sch_kor_edit_sch.h"

#include "reference_fixture.h"

using namespace vorn;
using reference::form_sch_kor_edit_sch;

namespace {

class ChartEntry : public test::ReferenceBooks {
protected:
    // Key 0 starts a new account; any other key loads that row of schetab.
    form_sch_kor_edit_sch opened(std::int64_t key = 0) {
        form_sch_kor_edit_sch form(*session);
        form.Init(key);
        return form;
    }
};

// The code of 2023 is free in 2024, while one that differs from a stored code just by trailing
// blanks counts as the same.
TEST_F(ChartEntry, ANewAccountIsRefusedWhenItsCodeExistsInTheWorkingYearOnly) {
    addAccount("401 20 271", 2024);
    addAccount("302 11 730", 2023);
    struct Case {
        const char* code;
        bool saved;
    } cases[] = {{"401 20 271", false}, {"401 20 271  ", false}, {"302 11 730", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto form = opened();
        form.row.sch = c.code;
        if (!c.saved) {
            answers.expect("Такой счет уже существует !!!");
        }
        EXPECT_EQ(form.Save(), c.saved);
        EXPECT_EQ(form.m_return_value.has_value(), c.saved);
        if (!c.saved) {
            EXPECT_EQ(form.focus(), form_sch_kor_edit_sch::Focus::Account);
        }
    }
    // The account that was there and the one case that was saved; the refused cases wrote nothing.
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE fl_year = 2024"), 2);
    // Accounts created by the editor do not get the fl_user mark.
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE fl_user <> 0"), 0);
}

TEST_F(ChartEntry, AnEmptyCodeIsAskedForAndNothingIsWritten) {
    auto form = opened();
    // A code of blanks alone counts as empty.
    form.row.sch = "   ";
    answers.expect("Введите счет.");
    EXPECT_FALSE(form.Save());
    EXPECT_EQ(form.focus(), form_sch_kor_edit_sch::Focus::Account);
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab"), 0);
}

TEST_F(ChartEntry, AnExistingAccountSavedUnchangedAsksNothingAndAnotherAccountsCodeIsRefused) {
    const auto key = addAccount("401 20 271");
    addAccount("401 10 172");
    addAccount("205 11 560", 2023);
    {
        auto form = opened(key);
        EXPECT_EQ(form.row.sch, "401 20 271");
        EXPECT_TRUE(form.Save());
        // Saving an existing account returns its own key, so a list can go back to the same row.
        EXPECT_EQ(form.m_return_value, key);
    }
    {
        auto form = opened(key);
        form.row.sch = "401 10 172";
        answers.expect("Такой счет уже существует !!!");
        EXPECT_FALSE(form.Save());
        // For an existing account a duplicate code leaves the focus where it was, unlike for a new
        // one, where it goes to the account box.
        EXPECT_EQ(form.focus(), form_sch_kor_edit_sch::Focus::Unchanged);
    }
    {
        auto form = opened(key);
        form.row.sch = "205 11 560";  // an account of another year only
        form.row.imsch = "  Новое имя  ";
        EXPECT_TRUE(form.Save());
    }
    auto r = db->query(u"SELECT sch, imsch, fl_year FROM schetab WHERE c_tab = ?", {key});
    EXPECT_EQ((*r)[0][0].text(), "205 11 560");
    EXPECT_EQ((*r)[0][1].text(), "Новое имя");
    // Taking over a code known from 2023 does not move the account: it stays in 2024.
    EXPECT_EQ((*r)[0][2].integer(), 2024);
}

// Postings refer to an account by its code: a change of a used code is asked about, and the
// postings keep the old code whatever the answer.
TEST_F(ChartEntry, ChangingACodeThatPostingsOfTheWorkingYearUseAsksFirst) {
    // Postings of 2023 and of 2025 are both ignored, so the question depends on the exact year and
    // not on the account having any posting. Debit and credit count alike.
    struct Case {
        int postingYear;
        bool onCredit;
        int answer;  // 0: no question expected
        bool saved;
    } cases[] = {
        {2024, false, ui::kAnswerNo, false},
        {2024, true, ui::kAnswerYes, true},
        {2023, false, 0, true},
        {2025, true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.postingYear);
        // Both tables are emptied, since the counts below expect one posting and no account left
        // from an earlier case.
        ASSERT_TRUE(db->exec(u"DELETE FROM schetab"));
        ASSERT_TRUE(db->exec(u"DELETE FROM operab"));
        const auto key = addAccount("401 20 271");
        // Puts the account under test on the credit or the debit side, with a fixed account
        // opposite.
        addPosting(QDate(c.postingYear, 6, 1), c.onCredit ? "201 11 510" : "401 20 271",
                   c.onCredit ? "401 20 271" : "201 11 510");
        auto form = opened(key);
        form.row.sch = "401 20 272";
        if (c.answer) {
            answers.expect(
                "Счет    \" 401 20 271 \"  привязан на некоторые проводки !!!\r\r"
                "           Действительно удалить его  ?",
                c.answer);
        }
        EXPECT_EQ(form.Save(), c.saved);
        // Yes replaces the code in the same row; No leaves no trace of the new code.
        EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE sch = '401 20 272'"), c.saved ? 1 : 0);
        EXPECT_EQ(count(u"SELECT count(*) FROM operab WHERE schd = '401 20 271' OR "
                        u"schk = '401 20 271'"),
                  1);
    }
}

// The first kind ticked becomes the default. When the default is unticked it passes to a kind
// still allowed, in the order Р, Д, И: with all three ticked, Д off gives Р, Р off gives Д, and И
// off gives Р. With none left the default is empty.
TEST_F(ChartEntry, TheDefaultKindFollowsTheAllowedKinds) {
    const QChar d(u'Д'), r(u'Р'), i(u'И');
    struct Step {
        QChar kind;
        bool tick;  // false: untick; a double click when dbl is set
        bool dbl;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* expected;
    } cases[] = {
        {"first ticked becomes the default", {{i, true, false}, {d, true, false}}, "И"},
        {"КДБ and КИФ, КДБ the default, КДБ off",
         {{d, true, false}, {i, true, false}, {d, false, false}},
         "И"},
        {"all three, КДБ off",
         {{d, true, false}, {i, true, false}, {r, true, false}, {d, false, false}},
         "Р"},
        {"КРБ off goes to КДБ before КИФ",
         {{r, true, false}, {i, true, false}, {d, true, false}, {r, false, false}},
         "Д"},
        {"КИФ off goes to КРБ first",
         {{i, true, false}, {d, true, false}, {r, true, false}, {i, false, false}},
         "Р"},
        {"a kind that is not the default off",
         {{d, true, false}, {r, true, false}, {r, false, false}},
         "Д"},
        {"the last one off", {{r, true, false}, {r, false, false}}, ""},
        {"double click on a ticked kind",
         {{d, true, false}, {i, true, false}, {i, true, true}},
         "И"},
        {"double click on an unticked kind", {{d, true, false}, {i, false, true}}, "Д"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = opened();
        for (const auto& s : c.steps) {
            // For a double click the `tick` value is not used; it just tells the reader which
            // state the kind is in. On a ticked kind it moves the default there, on an unticked
            // one it changes nothing.
            if (s.dbl) {
                form.dblClickKind(s.kind);
            } else {
                form.setKindAllowed(s.kind, s.tick);
            }
        }
        EXPECT_EQ(form.row.andop_def, QString::fromUtf8(c.expected));
    }
}

TEST_F(ChartEntry, AStoredDefaultKindIsShownAsItIsAndAllFieldsGoBackAsSaved) {
    addJournal("8/3", "Журнал 8");
    addJournal("2/1", "Журнал 2");
    // The row is inserted directly because it contradicts itself: Д is the allowed kind while И is
    // the default. Loading must not correct that, or saving an untouched account would change it.
    ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024},
                                        {"sch", "401 20 271"},
                                        {"imsch", "Р"},
                                        {"an", "00"},
                                        {"andop_d", true},
                                        {"andop_def", "И"},
                                        {"zur", "8/3"},
                                        {"is_b", true},
                                        {"fl_itog", true},
                                        {"fl_user", true}}));
    const auto key = db->lastInsertId();
    auto form = opened(key);
    EXPECT_EQ(form.row.andop_def, "И");
    // Two journals plus the entry for none at index 0. They are sorted by code, so 8/3 is at index
    // 2 although it was added first.
    ASSERT_EQ(form.journals().size(), 3u);
    EXPECT_EQ(form.journals()[0].name, "  журнал - не выбран");
    EXPECT_EQ(form.journals()[1].code, " 2/1");
    EXPECT_EQ(form.journals()[2].name, "  Журнал 8");
    EXPECT_EQ(form.journalIndex, 2);
    EXPECT_TRUE(form.row.types.is_b);
    EXPECT_FALSE(form.row.types.is_k);
    EXPECT_TRUE(form.Save());
    auto r = db->query(
        u"SELECT andop_def, zur, fl_itog, fl_user, is_b FROM schetab WHERE c_tab = ?", {key});
    EXPECT_EQ((*r)[0][0].text(), "И");
    EXPECT_EQ((*r)[0][1].text(), "8/3");
    EXPECT_TRUE((*r)[0][2].logical());
    EXPECT_TRUE((*r)[0][3].logical());  // the editor never touches it
    EXPECT_TRUE((*r)[0][4].logical());
}

// A code without a journal has no place in the list, so loading falls back to index 0, and saving
// index 0 writes an empty code. Opening and saving the account therefore loses "9/9".
TEST_F(ChartEntry, AStoredJournalThatIsNotInTheJournalsShowsNoneAndIsSavedEmpty) {
    addJournal("2/1", "Журнал 2");
    ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}, {"sch", "401 20 271"}, {"zur", "9/9"}}));
    const auto key = db->lastInsertId();
    auto form = opened(key);
    EXPECT_EQ(form.journalIndex, 0);
    EXPECT_TRUE(form.Save());
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE zur = ''"), 1);
}

// The organisation's parameter decides which chart flag a new account starts with: 1 sets is_k, 2
// is_b, 3 is_a, and a value outside these, such as 7, sets none.
TEST_F(ChartEntry, ANewAccountBelongsToTheChartOfTheOrganisationsInstitutionType) {
    struct Case {
        const char* kind;
        bool k, b, a;
    } cases[] = {{"1", true, false, false},
                 {"2", false, true, false},
                 {"3", false, false, true},
                 {"7", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Removes the parameter of the previous case, so that each form sees just the value set
        // here.
        ASSERT_TRUE(db->exec(u"DELETE FROM admin"));
        session->oadm.InsertParameter("2011_plan_sch_", QString(c.kind), true, true);
        auto form = opened();
        EXPECT_EQ(form.row.types.is_k, c.k);
        EXPECT_EQ(form.row.types.is_b, c.b);
        EXPECT_EQ(form.row.types.is_a, c.a);
        EXPECT_TRUE(form.row.andop_def.isEmpty());
        EXPECT_EQ(form.journalIndex, 0);
    }
    // Without the parameter the organisation is a government institution, and that is stored.
    ASSERT_TRUE(db->exec(u"DELETE FROM admin"));
    EXPECT_TRUE(opened().row.types.is_k);
    // Opening the form has written the missing parameter, so merely starting a new account can add
    // a row to admin.
    EXPECT_EQ(count(u"SELECT count(*) FROM admin WHERE kod = '2011_plan_sch_24_5'"), 1);
}

// Both codes exist in spanalb, but 03 belongs to another organisation and is refused like an
// unknown one. An empty kind is allowed, and blanks around a code are ignored.
TEST_F(ChartEntry, TheAnalyticKindMustBeOneOfTheOrganisations) {
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 5}, {"kod", "00"}, {"im", "Нет аналитики"}}));
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 6}, {"kod", "03"}, {"im", "Чужая"}}));
    struct Case {
        const char* kind;
        bool accepted;
        const char* shown;
    } cases[] = {{"", true, ""},
                 {"00", true, "Нет аналитики"},
                 {" 00 ", true, "Нет аналитики"},
                 {"03", false, "!!!  Неверный код аналитики !!!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // This form is not saved; it checks what leaving the analytic box accepts and which name
        // or error it then shows.
        auto form = opened();
        form.row.an = c.kind;
        EXPECT_EQ(form.leaveAnalytic(), c.accepted);
        EXPECT_EQ(form.analyticName(), QString::fromUtf8(c.shown));
        // A save that comes without the box's leaving (a key, the click that took the focus
        // from it) refuses the same kind.
        auto saving = opened();
        saving.row.sch = "401 20 271";
        saving.row.an = c.kind;
        // Save repeats the check on its own, since it cannot count on leaveAnalytic having been
        // called.
        EXPECT_EQ(saving.Save(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(saving.focus(), form_sch_kor_edit_sch::Focus::Analytic);
            EXPECT_EQ(saving.analyticName(), QString::fromUtf8(c.shown));
        }
        EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE trim(an) = '03'"), 0);
        // The accepted cases all save 401 20 271, so without this the next one would be refused as
        // a duplicate.
        ASSERT_TRUE(db->exec(u"DELETE FROM schetab", {}));
    }
}

TEST_F(ChartEntry, ANewCodeShowsAsAWrongAccountUntilSaved) {
    ASSERT_TRUE(db->insert(
        u"schetab",
        {{"fl_year", 2024}, {"sch", "401 20 271"}, {"imsch", "Расходы"}, {"is_k", true}}));
    auto form = opened();
    form.row.sch = "401 20 272";
    // The name is looked up in the stored chart by the code now in the field, so a code being
    // created has no name yet.
    EXPECT_EQ(form.accountName(), "НЕВЕРНЫЙ СЧЕТ !!!");
    form.row.sch = "401 20 271";
    // The same form finds the name as soon as the code is a stored one; the wrong text is not
    // kept.
    EXPECT_EQ(form.accountName(), "Расходы");
    form.row.sch = "401 20 272";
    EXPECT_TRUE(form.Save());  // the wrong name does not stop the save
    EXPECT_EQ(form_sch_kor_edit_sch::defaultKindTooltip(),
              " Чтобы сделать один из допустимых КБК основным - двойной щелчек по \"КДБ\", "
              "\"КРБ\" или \"КИФ\" ");
}

TEST_F(ChartEntry, AnAccountChangedOrDeletedElsewhereWhileOpenIsNotOverwritten) {
    const auto key = addAccount("401 20 271");
    {
        auto form = opened(key);
        // Another workstation renames the account while this card is open.
        ASSERT_TRUE(db->update(u"schetab", {{"imsch", "Переименован там"}}, u"c_tab = ?", {key}));
        // The user changes another field than the other workstation did, and the save is still
        // refused: changes are not merged.
        form.row.fl_itog = true;
        answers.expect("Запись изменена с другого рабочего места");
        EXPECT_FALSE(form.Save());
        EXPECT_FALSE(form.m_return_value.has_value());
        // The tick stays in the form after the refusal, while the check below shows that it did
        // not reach the table.
        EXPECT_TRUE(form.row.fl_itog);
        auto r = db->query(u"SELECT imsch, fl_itog FROM schetab WHERE c_tab = ?", {key});
        EXPECT_EQ((*r)[0][0].text(), "Переименован там");
        EXPECT_FALSE((*r)[0][1].logical());
        // Opened again, it saves over the other's change, and again after its own save.
        auto again = opened(key);
        // This form was loaded after the rename, so the renamed row is its starting point and the
        // save passes.
        again.row.fl_itog = true;
        EXPECT_TRUE(again.Save());
        again.row.imsch = "Ещё раз";
        EXPECT_TRUE(again.Save());
    }
    {
        auto form = opened(key);
        ASSERT_TRUE(db->exec(u"DELETE FROM schetab WHERE c_tab = ?", {key}));
        answers.expect("Запись удалена с другого рабочего места");
        EXPECT_FALSE(form.Save());
        EXPECT_FALSE(form.m_return_value.has_value());
        // The deleted account is not written again as a new row.
        EXPECT_EQ(count(u"SELECT count(*) FROM schetab"), 0);
    }
}

}  // namespace
