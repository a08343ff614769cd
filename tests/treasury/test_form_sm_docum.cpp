/*
 * Runs the statement editor form_sm_docum without a window and checks the fields it shows against
 * the rows it leaves in MS_Docum and MS_Docum_Table. A test opens an editor, changes `shown`, and
 * ends with cmdSave, cmdCancel or the object's destruction. A new or copied statement has its row
 * from the moment it opens, so lines can hang on its id before the first save, and row and lines
 * go together if that save never comes. Lines are mostly written through form_sm_table, so their
 * kinds follow the rules of real saves. The template tests feed m_Templates hand-made results of
 * the selection list.
 */
#include "treasury/statements/form_sm_docum.h"

#include "changed_elsewhere.h"
#include "treasury/statements/form_sm_table.h"
#include "treasury_documents_fixture.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/m_grid_panel.h"

namespace vorn::treasury {
namespace {

// Shared ground for the statement tests: one helper per kind of row, each returning the key that
// the next helper or query needs.
class EstimateStatementEditor : public test::TreasuryDocuments {
protected:
    // With no id this opens a new statement, with an id a stored one, and with `copy` true a new
    // statement filled from that id. The lifetime of the returned object matters: destroying a new
    // editor that was not saved deletes its row, so a temporary editor leaves nothing behind.
    std::unique_ptr<form_sm_docum> editor(const shell::XValue& id = {},
                                          const shell::XValue& copy = {}) {
        auto f = std::make_unique<form_sm_docum>(*session);
        EXPECT_TRUE(f->open(id, copy));
        return f;
    }
    // Inserts the header by SQL, past the editor, so no numbering, defaults or checks apply and
    // every column but these three keeps the database's own default.
    std::int64_t statement(const char* number, int org = kOrg) {
        EXPECT_TRUE(db->insert(
            u"MS_Docum", {{"ID_Org", org}, {"NOM_SM", number}, {"DATE_SM", QDate(2024, 3, 4)}}));
        return db->lastInsertId();
    }
    // A line written as the line editor writes it, with the code type given.
    std::int64_t line(std::int64_t statement, const char* kind, const char* type, double sum,
                      const char* code = "07500000000000000000") {
        form_sm_table l(*db, session->ui());
        EXPECT_TRUE(l.open(shell::XValue(kind), shell::XValue(double(statement))));
        // Must follow open(), which sets the code type from the kind. The type given here then
        // decides the stored kind, so kind "Р" with a blank type ends as a line of no kind.
        l.typeKbk = QString::fromUtf8(type);
        l.kbk = QString::fromUtf8(code);
        l.m_SUM_DOH = Money::fromDouble(sum);
        const auto key = l.cmdSave();
        EXPECT_TRUE(key);
        // A failed save is recorded above and gives -1, so the calling test runs on to its own
        // checks.
        return key.value_or(-1);
    }
    // Counts by the statement's key without joining MS_Docum, so lines left behind by a deleted
    // statement would still show up here.
    std::int64_t lines(std::int64_t statement) {
        return count("SELECT count(*) FROM MS_Docum_Table WHERE ID_Docum = ?", {statement});
    }

    test::ScriptedAnswers answers;
};

TEST_F(EstimateStatementEditor, NumbersCountOverTheOrganisationsStatementsOfEveryYear) {
    {
        // Lives for this block and is never saved, so its row is gone before the next number is
        // worked out and "1" is not taken.
        auto first = editor();
        EXPECT_EQ(first->shown.NOM_SM, "1");
    }
    statement("7");
    statement("А-3");
    statement("40", kOrg + 1);
    // The highest number of this organisation is 7, so the next is 8. Neither "А-3", which is not
    // a plain number, nor the 40 of the other organisation raises it.
    EXPECT_EQ(editor()->shown.NOM_SM, "8");
}

TEST_F(EstimateStatementEditor, ANewStatementIsWrittenAtOnceWithItsDefaults) {
    auto f = editor();
    EXPECT_EQ(f->caption(), "Создание: Сведений о сметных назначениях...");
    EXPECT_TRUE(f->isNew());
    // The key exists before any save. Everything below reads that row, so the test stops here
    // without it.
    ASSERT_GT(f->id(), 0);
    EXPECT_EQ(f->G_Return, f->id());
    EXPECT_EQ(f->shown.GOD_SM, 2024);
    // Both dates start as the working date, 10 March 2024, and the year 2024 agrees with it.
    EXPECT_EQ(f->shown.DATE_SM, QDate(2024, 3, 10));
    EXPECT_EQ(f->shown.DATE_POD, QDate(2024, 3, 10));
    EXPECT_EQ(f->shown.GLAVA_GRBS, "075");
    // Read from the table and not from `shown`, which proves that opening wrote the row. A null in
    // any of these columns would make the whole joined text null. The -1 stands for no recipient
    // chosen.
    EXPECT_EQ(text("SELECT ID_Org || '|' || GOD_SM || '|' || NOM_SM || '|' || GLAVA_GRBS || '|' "
                   "|| ID_BP_PBS || '|' || DATE_SM FROM MS_Docum WHERE ID = ?",
                   {f->id()}),
              "5|2024|1|075|-1|2024-03-10");
    EXPECT_FALSE(form_sm_docum(*session).open({}, {}, true)) << "the print flag opens nothing";
}

TEST_F(EstimateStatementEditor, ANewStatementLeftUnsavedGoesWithItsLines) {
    std::int64_t id = 0;
    {
        auto f = editor();
        id = f->id();
        // The line editor writes straight to the table under the unsaved statement's key,
        // independently of the open header.
        line(id, "Д", "20", 100);
        line(id, "Р", "10", 50);
        f->cmdCancel();
        EXPECT_EQ(f->G_Return, -1);
        // Checked while the editor is still alive: cmdCancel itself deletes the rows and does not
        // leave it to the destructor.
        EXPECT_EQ(count("SELECT count(*) FROM MS_Docum"), 0);
        EXPECT_EQ(lines(id), 0);
    }
    {
        // Closed by anything but "Записать": the same.
        auto f = editor();
        id = f->id();
        line(id, "И", "31", 5);
    }
    // Here neither button was pressed, so the deletion came from the destructor at the end of the
    // block.
    EXPECT_EQ(count("SELECT count(*) FROM MS_Docum"), 0);
    EXPECT_EQ(lines(id), 0);
    auto kept = editor();
    line(kept->id(), "Д", "20", 1);
    kept->shown.FIO_ISP = "  Иванова  ";
    EXPECT_EQ(kept->cmdSave(), kept->id());
    // Saving ends the "new" state. That is what keeps the destructor, run by reset() below, from
    // deleting the statement and its line.
    EXPECT_FALSE(kept->isNew());
    kept.reset();
    // The spaces around the name are trimmed on the way to the table.
    EXPECT_EQ(text("SELECT FIO_ISP FROM MS_Docum"), "Иванова");
    EXPECT_EQ(count("SELECT count(*) FROM MS_Docum_Table"), 1);
}

TEST_F(EstimateStatementEditor, CancellingAnEditKeepsTheLinesAndTheStoredHeader) {
    const auto id = statement("12");
    line(id, "Д", "20", 10);
    auto f = editor(double(id));
    EXPECT_EQ(f->caption(), "Редактирование: Сведений о сметных назначениях...");
    EXPECT_FALSE(f->isNew());
    EXPECT_EQ(f->shown.NOM_SM, "12");
    // Written after the editor opened. Cancelling an edit must not take it back, because lines are
    // stored on their own and are no part of the header's pending changes.
    line(id, "Р", "10", 20);
    f->shown.NOM_SM = "99";
    f->cmdCancel();
    // Destroyed before the checks, so that they cover the destructor as well as cmdCancel: for a
    // stored statement neither may delete anything.
    f.reset();
    EXPECT_EQ(lines(id), 2);
    EXPECT_EQ(text("SELECT NOM_SM FROM MS_Docum WHERE ID = ?", {id}), "12");
}

TEST_F(EstimateStatementEditor, AStatementDeletedOnAnotherWorkstationIsNotSaved) {
    const auto id = statement("12");
    auto f = editor(double(id));
    // Plays the other workstation: the row disappears while the editor still holds its key and its
    // fields.
    ASSERT_TRUE(db->exec(u"DELETE FROM MS_Docum WHERE ID = ?", {id}));
    test::ScriptedAnswers answers;
    answers.expect(
        "Сведения о сметных назначениях не найдены: они удалены на другом рабочем "
        "месте.");
    EXPECT_EQ(f->cmdSave(), std::nullopt);
    EXPECT_TRUE(answers.finished());
    // The refused save must not bring the statement back as a new row.
    EXPECT_EQ(count("SELECT count(*) FROM MS_Docum"), 0);
}

// Another workstation's change made while the window was open is not written over; the
// editor's own saves, of a stored statement and of one it made, go through one after another,
// and a line written meanwhile is no change of the header.
TEST_F(EstimateStatementEditor, AChangeMadeElsewhereWhileOpenIsNotWrittenOver) {
    const auto id = statement("12");
    auto f = editor(double(id));
    // The other workstation changes a different field from the one edited below. The save is still
    // refused, so the check covers the row as a whole and not field by field.
    ASSERT_TRUE(db->exec(u"UPDATE MS_Docum SET FIO_ISP = 'Петрова' WHERE ID = ?", {id}));
    f->shown.NOM_SM = "13";
    answers.expect(test::kChangedElsewhere);
    EXPECT_EQ(f->cmdSave(), std::nullopt);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(text("SELECT NOM_SM || '/' || FIO_ISP FROM MS_Docum WHERE ID = ?", {id}),
              "12/Петрова");
    // The refusal leaves the user's own entry in the field, so nothing typed is lost.
    EXPECT_EQ(f->shown.NOM_SM, "13");

    // The first editor is opened after the foreign change and takes it as its starting point; the
    // second makes its own statement. Both must be able to save repeatedly.
    std::unique_ptr<form_sm_docum> both[] = {editor(double(id)), editor()};
    for (auto& g : both) {
        // Adds a line between opening and saving, which must not count as a change of the header
        // by someone else.
        line(g->id(), "Д", "20", 10);
        g->shown.NOM_SM = "20";
        ASSERT_EQ(g->cmdSave(), g->id());
        g->shown.NOM_SM = "21";
        // This second save would be refused if the editor still compared the row with what it read
        // at opening, since its own first save has changed the number to "20" by now.
        EXPECT_EQ(g->cmdSave(), g->id());
        EXPECT_EQ(text("SELECT NOM_SM FROM MS_Docum WHERE ID = ?", {g->id()}), "21");
    }
}

// The registry lists a statement under the month of its date, or of its signing date without
// one: with both cleared it would stand in no month's list.
TEST_F(EstimateStatementEditor, AStatementIsNotSavedWithoutADateTheRegistryListsItBy) {
    const auto id = statement("12");
    auto f = editor(double(id));
    // Opening filled the statement date from the row, so both dates have to be cleared to reach
    // the refusal.
    f->shown.DATE_SM = QDate();
    f->shown.DATE_POD = QDate();
    f->shown.NOM_SM = "13";
    test::ScriptedAnswers answers;
    answers.expect("Введите дату сведений или дату подписания");
    EXPECT_EQ(f->cmdSave(), std::nullopt);
    EXPECT_TRUE(answers.finished());
    // The number stays "12" although "13" was entered: the check comes before anything is written.
    EXPECT_EQ(text("SELECT NOM_SM || ' ' || DATE_SM FROM MS_Docum WHERE ID = ?", {id}),
              "12 2024-03-04");
    // One of the two dates is enough, and the same editor can save once the reason for the refusal
    // is gone.
    f->shown.DATE_POD = QDate(2024, 3, 5);
    EXPECT_EQ(f->cmdSave(), id);
}

TEST_F(EstimateStatementEditor, TotalsByKindAndLinesWithoutAKindInNone) {
    const auto id = statement("1");
    line(id, "Д", "20", 100.10);
    line(id, "Д", "20", 0.20);
    auto f = editor(double(id));
    // The totals are there right after opening: 100.10 + 0.20 = 100.30, held as 10030 hundredths,
    // so fractions add up exactly.
    EXPECT_EQ(f->m_SUM_DOH, Money::fromUnits(10030));
    EXPECT_EQ(f->m_SUM_RASH, Money());
    EXPECT_EQ(f->m_SUM_IST, Money());
    line(id, "И", "32", 7);
    line(id, "Р", "  ", 1000);  // no code type: no kind, no page, no total
    // These lines were written past this editor, which learns of them when the totals are worked
    // out again.
    f->m_update_sum();
    EXPECT_EQ(f->m_SUM_IST, Money::fromUnits(700));
    // Were the kind taken from the page the line was opened from, "Р", this total would be
    // 1000.00. The blank code type leaves the line out.
    EXPECT_EQ(f->m_SUM_RASH, Money());
    EXPECT_EQ(count("SELECT count(*) FROM MS_Docum_Table WHERE Tip = ''"), 1);
    // The registry's delete takes the lines of every kind with the statement.
    ASSERT_TRUE(dropStatement(*db, id));
    // Four lines were stored: two of income, one of sources and one without a kind. The last
    // appears on no page, so it would stay behind unnoticed if lines were deleted kind by kind.
    EXPECT_EQ(lines(id), 0);
}

TEST_F(EstimateStatementEditor, ACopyTakesTheSourcesHeaderAndLinesUnderANewNumber) {
    const auto source = statement("5");
    // The year and date differ from what a new statement gets by default, so a copy that kept the
    // defaults would be noticed.
    ASSERT_TRUE(db->update(u"MS_Docum",
                           {{"GOD_SM", 2023},
                            {"DATE_SM", QDate(2023, 12, 20)},
                            {"SUM_OST", 15.5},
                            {"DOL_ISP", "Бухгалтер"},
                            {"LS_PBS", "03111"}},
                           u"ID = ?", {source}));
    // Inserted by SQL to fill every column that the comparison below reads, including those the
    // `line` helper leaves alone.
    ASSERT_TRUE(db->insert(u"MS_Docum_Table", {{"ID_Docum", source},
                                               {"Tip", "Р"},
                                               {"NOM_NR", "3"},
                                               {"KOD_IF", "01"},
                                               {"NAME_IF", "Источник"},
                                               {"KOD_NI", "02"},
                                               {"NAME_NI", "Направление"},
                                               {"TYPE_KBK_D", "10"},
                                               {"KBK_D", "07507020100000001611"},
                                               {"POD_KBK", "0702001"},
                                               {"PERIOD_TYPE", "1"},
                                               {"PERIOD", "2"},
                                               {"SUM_DOH", 99.99}}));
    line(source, "Д", "20", 1);
    auto f = editor(double(source), true);
    EXPECT_EQ(f->caption(), "Создание: Копирование: Сведений о сметных назначениях...");
    EXPECT_TRUE(f->isNew());
    EXPECT_NE(f->id(), source);
    // The number is the one field not taken over: the highest so far is 5, so the copy proposes 6.
    EXPECT_EQ(f->shown.NOM_SM, "6");
    EXPECT_EQ(f->shown.DATE_SM, QDate(2023, 12, 20));
    EXPECT_EQ(f->shown.GOD_SM, 2023);
    EXPECT_EQ(f->shown.LS_PBS, "03111");
    // Joins the columns of each line and then the lines in key order, leaving out ID and ID_Docum,
    // which must differ between source and copy.
    const char* fields =
        "SELECT group_concat(Tip || NOM_NR || KOD_IF || NAME_IF || KOD_NI || NAME_NI || "
        "TYPE_KBK_D || KBK_D || POD_KBK || PERIOD_TYPE || PERIOD || SUM_DOH, ';') FROM "
        "(SELECT * FROM MS_Docum_Table WHERE ID_Docum = ? ORDER BY ID)";
    EXPECT_EQ(text(fields, {f->id()}), text(fields, {source}));
    // Counted separately, because group_concat skips null rows and equal texts alone do not prove
    // that both lines came over.
    EXPECT_EQ(lines(f->id()), 2);
    // SUM_DOH holds the amount of a line of any kind, so the expense line's 99.99 counts in the
    // expense total.
    EXPECT_EQ(f->m_SUM_RASH, Money::fromUnits(9999));
    ASSERT_TRUE(f->cmdSave());
    EXPECT_EQ(text("SELECT NOM_SM || '|' || DATE_SM || '|' || SUM_OST || '|' || DOL_ISP FROM "
                   "MS_Docum WHERE ID = ?",
                   {f->id()}),
              "6|2023-12-20|15.5|Бухгалтер");
}

TEST_F(EstimateStatementEditor, TheRecipientGivesItsAccountAndTheStoredOneWins) {
    // The attribute "lnrs" holds the counterparty's account, which recipientChosen copies into
    // LS_PBS.
    const auto pbs = counterparty("Школа № 1", {{"lnrs", "03111"}});
    const auto id = statement("2");
    ASSERT_TRUE(
        db->update(u"MS_Docum", {{"ID_BP_PBS", pbs}, {"LS_PBS", "03999"}}, u"ID = ?", {id}));
    auto f = editor(double(id));
    EXPECT_EQ(f->shown.ID_BP_PBS, pbs);
    // Opening must not replace the stored account with the counterparty's current 03111, or an old
    // statement would change just by being looked at.
    EXPECT_EQ(f->shown.LS_PBS, "03999");
    f->recipientChosen(-1);
    EXPECT_EQ(f->shown.LS_PBS, "03999") << "clearing leaves the account";
    f->recipientChosen(pbs);
    // An explicit choice does replace the account, even when it is the recipient already stored.
    EXPECT_EQ(f->shown.LS_PBS, "03111");
}

// Builds the answers of the template list by hand, so m_Templates can be tested without opening
// that list.
class StatementTemplates : public EstimateStatementEditor {
protected:
    // Adding is marked by m_FlagString while m_Flag_SelectAny stays unset; the new name travels in
    // m_NewString.
    grids::SelectAny2Result added(const char* name) {
        grids::SelectAny2Result r;
        r.m_FlagString = true;
        r.m_NewString = QString::fromUtf8(name);
        return r;
    }
    // Once m_Flag_SelectAny is set, m_FlagString has another meaning: true writes the form's
    // fields into the chosen template, false fills the form from it.
    grids::SelectAny2Result chosen(std::int64_t key, bool overwrite = false) {
        grids::SelectAny2Result r;
        r.m_Flag_SelectAny = true;
        r.m_FlagString = overwrite;
        r.m_Number_SelectAny = double(key);
        return r;
    }
};

TEST_F(StatementTemplates, TheSigningDateIsKeptAsDaysFromTheStatementsDate) {
    const auto pbs = counterparty("Школа № 1", {{"lnrs", "03111"}});
    auto f = editor();
    f->shown.DATE_SM = QDate(2024, 3, 1);
    f->shown.DATE_POD = QDate(2024, 3, 5);
    f->shown.NOM_SM = "Ш-1";
    f->shown.ID_BP_PBS = pbs;
    f->shown.LS_PBS = "03777";
    f->shown.FIO_ISP = "Иванова";
    f->m_Templates(added("Годовая"));
    EXPECT_EQ(f->shown.NOM_SM, "Ш-1") << "adding changes no field";
    // DATE_POD in the template is a number of days and not a date: 5 March less 1 March gives 4.
    // Rang starts at 0.
    EXPECT_EQ(text("SELECT NAME || '|' || Rang || '|' || DATE_POD || '|' || NOM_SM || '|' || "
                   "ID_Org FROM MS_Docum_Template"),
              "Годовая|0|4|Ш-1|5");
    const auto key = db->scalar(u"SELECT ID FROM MS_Docum_Template")->integer();

    auto other = editor();
    other->shown.DATE_SM = QDate(2024, 4, 10);
    other->shown.DATE_POD = QDate();
    other->m_Templates(chosen(key));
    // The stored 4 days are added to this statement's own date: 10 April gives 14 April.
    EXPECT_EQ(other->shown.DATE_POD, QDate(2024, 4, 14));
    EXPECT_EQ(other->shown.DATE_SM, QDate(2024, 4, 10)) << "the statement's date stays";
    EXPECT_EQ(other->shown.NOM_SM, "Ш-1") << "the template's number replaces the proposed one";
    EXPECT_EQ(other->shown.ID_BP_PBS, pbs);
    EXPECT_EQ(other->shown.LS_PBS, "03777") << "the template's account wins over the recipient's";
    EXPECT_EQ(other->shown.FIO_ISP, "Иванова");
    // Without a statement date the days count from the working date.
    other->shown.DATE_SM = QDate();
    other->m_Templates(chosen(key));
    // With the working date of 10 March, the same 4 days give 14 March.
    EXPECT_EQ(other->shown.DATE_POD, QDate(2024, 3, 14));
    // Despite its name, `count` here reads the rank itself, which each of the two applications
    // raised by one.
    EXPECT_EQ(count("SELECT Rang FROM MS_Docum_Template"), 2);
    // Nothing chosen changes nothing.
    other->shown.NOM_SM = "9";
    other->m_Templates(grids::SelectAny2Result{});
    EXPECT_EQ(other->shown.NOM_SM, "9");
}

TEST_F(StatementTemplates, NoSigningDateAndTheDayAHundredDaysBeforeComeBackEmpty) {
    // The value -100 is stored for "no signing date", so a real distance of 100 days before cannot
    // be told from it and also comes back empty. The neighbour -99 is an ordinary distance: from
    // 10 May 2024 it gives 1 February.
    const struct {
        QDate signing;
        int stored;
        QDate applied;
    } cases[] = {
        {QDate(), -100, QDate()},
        {QDate(2024, 3, 1).addDays(-100), -100, QDate()},
        {QDate(2024, 3, 1).addDays(-99), -99, QDate(2024, 5, 10).addDays(-99)},
        {QDate(2024, 3, 1), 0, QDate(2024, 5, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Leaves one template per case, because the queries below select without a condition.
        ASSERT_TRUE(db->exec(u"DELETE FROM MS_Docum_Template"));
        auto f = editor();
        f->shown.DATE_SM = QDate(2024, 3, 1);
        f->shown.DATE_POD = c.signing;
        f->m_Templates(added("Т"));
        EXPECT_EQ(count("SELECT DATE_POD FROM MS_Docum_Template"), c.stored);
        // Moved after the template was stored, so the result has to be worked out from the new
        // date and cannot be the old signing date left in place.
        f->shown.DATE_SM = QDate(2024, 5, 10);
        f->m_Templates(chosen(db->scalar(u"SELECT ID FROM MS_Docum_Template")->integer()));
        EXPECT_EQ(f->shown.DATE_POD, c.applied);
    }
}

TEST_F(StatementTemplates, OverwritingKeepsTheNameAndRaisesTheRank) {
    auto f = editor();
    f->m_Templates(added("Первый"));
    f->m_Templates(added("Второй"));
    const auto first = db->scalar(u"SELECT ID FROM MS_Docum_Template WHERE NAME = 'Первый'");
    f->shown.DOL_ISP = "Экономист";
    f->shown.DATE_POD = QDate();
    // Overwriting counts as a use: the rank goes from 0 to 1, while the name stays "Первый" and
    // the position and the cleared date are taken from the form.
    f->m_Templates(chosen(first->integer(), true));
    EXPECT_EQ(text("SELECT group_concat(NAME || ':' || Rang || ':' || DOL_ISP || ':' || DATE_POD, "
                   "';') FROM (SELECT * FROM MS_Docum_Template ORDER BY ID)"),
              "Первый:1:Экономист:-100;Второй:0::0");
    // A name longer than the column is refused whole, with a word.
    answers.expect("Имя шаблона не может быть длиннее 254 знаков.");
    // One character over the limit. In UTF-8 the name takes 510 bytes, but the limit counts
    // characters.
    f->m_Templates(added(QString(255, u'я').toUtf8().constData()));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM MS_Docum_Template"), 2);
    // The list shows the organisation's templates, the most used first.
    ASSERT_TRUE(db->insert(u"MS_Docum_Template", {{"ID_Org", kOrg + 1}, {"NAME", "Чужой"}}));
    auto list = f->templateList(answers, {});
    ASSERT_TRUE(list->templateMode());
    QStringList names;
    for (int r = 0; r < list->list().rowCount(); ++r) {
        names << list->list().text(r, 1).trimmed();
    }
    // "Первый" has rank 1 and "Второй" rank 0, and the other organisation's template is absent.
    EXPECT_EQ(names, QStringList({"Первый", "Второй"}));
}

// The line pages: each lists its kind's lines; a line is deleted from its page, and the
// totals follow every reload.
TEST_F(EstimateStatementEditor, ALineIsDeletedFromItsPage) {
    auto f = editor();
    line(f->id(), "Д", "20", 10, "07511301990040000130");
    line(f->id(), "Д", "20", 5, "07511302990040000130");
    line(f->id(), "Р", "10", 7);
    test::FakeWindows windows;
    panels::ad_main_functions functions(*db, session->pub, windows);
    panels::GridPanelState panel(*db, session->pub, functions, answers);
    // The order matters: describeLines and the list of buttons set the panel up, and Init then
    // loads the rows by that description.
    f->describeLines(panel, kIncomeLine, {});
    panel.m_button_visible(QStringLiteral("init добавить редактировать удалить"));
    ASSERT_TRUE(panel.Init());
    ASSERT_EQ(panel.model().rowCount(), 2);
    EXPECT_EQ(panel.headers(),
              QStringList({"№", "Номер", "КБК", "Сумма", "Код ИФ", "Источник финансирования"}));
    // The stored twenty digits are split for display into groups of 3, 1, 2, 5, 2, 4 and 3.
    EXPECT_EQ(panel.model().value(0, "KBK").text(), "075 1 13 01990 04 0000 130");
    EXPECT_TRUE(panel.isEnabled(panels::GridPanelState::Delete));
    // Makes the first line, of 10.00, the current one, which is the line the delete button acts
    // on.
    panel.rowChanged(0);
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerYes);
    panel.clicked(panels::GridPanelState::Delete);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(panel.model().rowCount(), 1);
    // Only the 5.00 line is left on the page. The test never calls m_update_sum itself, so the
    // total was renewed by the panel's reload.
    EXPECT_EQ(f->m_SUM_DOH, Money::fromUnits(500));
    // One income line and the expense line remain: the deletion touched neither the other page nor
    // the other row.
    EXPECT_EQ(lines(f->id()), 2);
}

}  // namespace
}  // namespace vorn::treasury
