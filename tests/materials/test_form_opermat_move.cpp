// The registry of internal moves: its selection and pairing, the filters, the numbers of new
// moves, the cursor after new and change, and the delete.

#include "materials/movement/form_opermat_move.h"
#include "shell/services/menu_lock.h"
#include "shell/shelltest.h"

namespace vorn::materials {
namespace {

// The organisation whose moves the tests select. Moves written for organisation 2 must stay out of
// the listing, yet they count for the next number.
constexpr int kOrg = 1;
constexpr int kYear = 2024;

// One material line of a move: the kind ("20" receives, "30" issues), the item, the place and the
// person.
struct L {
    const char* oper;
    const char* kod;
    const char* xr;
    const char* mol;
};

// Seeds the places, persons and one item, while each test writes its own moves through move().
// That function fills the three tables directly, so the selection and the numbering are tested
// without the form, and the form's commands are then checked against stored rows.
class Registry : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->pub.m_year = kYear;
        session->pub.m_kodlogin = 1;
        session->odate.SetCurDate(QDate(kYear, 3, 15));
        ASSERT_TRUE(db->insert(u"mestxr", {{"c_tab", 1}, {"c_org", kOrg}, {"kod", "01"},
                                           {"im", "Склад 1"}}));
        ASSERT_TRUE(db->insert(u"mestxr", {{"c_tab", 2}, {"c_org", kOrg}, {"kod", "02"},
                                           {"im", "Склад 2"}}));
        // c_xr refers to the place by its c_tab, not by its code: 1 here is the place with code
        // "01".
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", 1}, {"kodmol", "001"}, {"im", "Иванов"}}));
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", 2}, {"kodmol", "002"}, {"im", "Петров"}}));
        // A second person at the second place, so that a filter by place and person can be told
        // from one by place alone.
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", 2}, {"kodmol", "003"}, {"im", "Сидоров"}}));
        // Only M1 gets a name. The tests also use M2 and others, whose rows must be listed
        // although the directory does not know them.
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", "M1"}, {"immat", "Стол"}, {"c_org", kOrg}}));
    }

    // A move with one operation and its lines in the order given.
    std::int64_t move(const char* number, QDate date, const std::vector<L>& lines,
                      const char* schd = "101 34 310", const char* schk = "101 34 320",
                      int org = kOrg, const char* vidb = "2") {
        // The kind "90" makes the document an internal move, for the selection and for the
        // numbering.
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"koddok", "90"},
                                              {"numdok", number},
                                              {"datdok", date},
                                              {"soder", "перемещение"}}));
        // Read before the next insert, which replaces the last id. The operation and its lines
        // both need this counter.
        const std::int64_t counter = db->lastInsertId();
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"vidb", vidb},
                                           {"bvisible", true}}));
        const std::int64_t id = db->lastInsertId();
        // Each line carries the document's counter and the operation's id. An empty list leaves a
        // document and an operation without lines, which some tests want.
        for (const L& l : lines) {
            EXPECT_TRUE(db->insert(u"dvimat", {{"counter", counter},
                                               {"id", id},
                                               {"oper", l.oper},
                                               {"kodmat", l.kod},
                                               {"kodxr", l.xr},
                                               {"kodmol", l.mol},
                                               {"kolm", 1},
                                               {"summ", 10}}));
        }
        // The document's counter, not the operation's id; the form's rows and the checks after a
        // delete are looked up by it.
        return counter;
    }

    // The whole of March and budget kind "2", which is also the default of move(), so a move made
    // with defaults and dated in March passes.
    MoveFilter filter() const {
        MoveFilter f;
        f.from = QDate(kYear, 3, 1);
        f.to = QDate(kYear, 3, 31);
        f.vidbs = {"2"};
        return f;
    }

    // "number item receiving>giving" per row.
    QStringList listed(const MoveFilter& f) {
        QStringList out;
        // Goes straight to selectMoves, without a form. A receipt without an issue shows as "1 M2
        // 02/003>/", with nothing after the arrow but the slash.
        for (const MoveRow& r : selectMoves(*db, kOrg, f)) {
            out << r.numdok + " " + r.kodmat + " " + r.kodxrd + "/" + r.kodmold + ">" + r.kodxrk +
                       "/" + r.kodmolk;
        }
        return out;
    }

    shell::Blokirovka lock;
};

TEST_F(Registry, EachReceiptIsPairedWithTheIssueOfItsOwnOperation) {
    // The first document has a receipt without an issue: the second keeps its own sides.
    move("1", QDate(kYear, 3, 2),
         {{"20", "M1", "02", "002"}, {"30", "M1", "01", "001"}, {"20", "M2", "02", "003"}});
    // If receipts and issues were matched by their position in the whole listing, this issue, the
    // second one, would slip to M2 of document 1, the second receipt.
    move("2", QDate(kYear, 3, 3), {{"20", "M3", "01", "001"}, {"30", "M3", "02", "002"}});
    move("3", QDate(kYear, 3, 4), {});                           // no lines: not listed
    move("4", QDate(kYear, 3, 5), {{"30", "M4", "01", "001"}});  // an issue alone: no row
    move("5", QDate(kYear, 4, 1), {{"20", "M5", "01", "001"}});  // outside the period
    move("6", QDate(kYear, 3, 6), {{"20", "M6", "01", "001"}}, "101 34 310", "101 34 320", kOrg,
         "4");  // another budget kind
    // Organisation 2, with everything else inside the filter.
    move("7", QDate(kYear, 3, 6), {{"20", "M7", "01", "001"}}, "101 34 310", "101 34 320", 2);
    EXPECT_EQ(listed(filter()), (QStringList{"1 M1 02/002>01/001", "1 M2 02/003>/",
                                             "2 M3 01/001>02/002"}));
    const auto rows = selectMoves(*db, kOrg, filter());
    // Ends the test before the indexes below if a row is missing.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].immat, "Стол");
    EXPECT_EQ(rows[0].imxrd, "Склад 2");
    EXPECT_EQ(rows[0].immold, "Петров");
    EXPECT_EQ(rows[0].imxrk, "Склад 1");
    EXPECT_EQ(rows[0].immolk, "Иванов");
    // The receipt of M2 has no issue, so the giving side has no name either, instead of one taken
    // from a neighbouring row.
    EXPECT_EQ(rows[1].imxrk, "");
    EXPECT_EQ(rows[0].oper, "20");
}

// A chooser's list that names no kind lists no move, not the moves of every kind.
TEST_F(Registry, TheBudgetKindsOfTheChooserAndAListOfNone) {
    move("1", QDate(kYear, 3, 2), {{"20", "M1", "02", "002"}, {"30", "M1", "01", "001"}});
    // Same month, accounts and organisation as the first move; only the budget kind "4" differs,
    // so the cases depend on the kind alone.
    move("2", QDate(kYear, 3, 3), {{"20", "M2", "01", "001"}, {"30", "M2", "02", "002"}},
         "101 34 310", "101 34 320", kOrg, "4");
    struct Case {
        const char* name;
        // No value leaves the kind unfiltered, while a list without entries selects nothing.
        std::optional<QStringList> vidbs;
        QStringList numbers;
    };
    const Case cases[] = {
        {"no list", std::nullopt, {"1", "2"}},
        {"one kind", QStringList{"4"}, {"2"}},
        {"two kinds", QStringList{"2", "4"}, {"1", "2"}},
        {"a list of none", QStringList{}, {}},
    };
    for (const Case& c : cases) {
        // Starts from the common filter each time, so no case inherits the kinds of the one
        // before.
        MoveFilter f = filter();
        f.vidbs = c.vidbs;
        QStringList numbers;
        for (const MoveRow& r : selectMoves(*db, kOrg, f)) {
            numbers << r.numdok;
        }
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
}

TEST_F(Registry, TheAccountPlaceAndPersonFiltersKeepTheirRows) {
    move("1", QDate(kYear, 3, 2), {{"20", "M1", "02", "002"}, {"30", "M1", "01", "001"}});
    // Both sides are at place 02, with person 003 receiving and 002 giving.
    move("2", QDate(kYear, 3, 3), {{"20", "M2", "02", "003"}, {"30", "M2", "02", "002"}},
         "105 36 340", "105 36 341");
    // One account in each group. Since the account filter wants both in the group, neither 101 34
    // 000 nor 105 36 000 lists this move.
    move("3", QDate(kYear, 3, 4), {{"20", "M3", "01", "001"}, {"30", "M3", "01", "001"}},
         "101 34 310", "105 36 340");
    // Neither account is of class 1, so this move is missing even from the case that sets no
    // filter.
    move("4", QDate(kYear, 3, 5), {{"20", "M4", "01", "001"}}, "201 11 510", "401 10 172");
    struct Case {
        const char* account;
        const char* place;
        const char* person;
        QStringList numbers;
    };
    // For place 02 with person 002, move 1 matches by its receiving side and move 2 by its giving
    // side. For place 01 with person 002, move 1 has the place on one side and the person on the
    // other, and that must not count as a match.
    const Case cases[] = {
        {"", "", "", {"1", "2", "3"}},
        {"101 34 000", "", "", {"1"}},  // both accounts in the group
        {"105 36 000", "", "", {"2"}},
        {"", "01", "", {"1", "3"}},  // either side
        {"", "02", "002", {"1", "2"}},
        {"", "02", "003", {"2"}},     // the receiving side
        {"", "01", "002", {}},        // place and person on the same side only
    };
    for (const Case& c : cases) {
        MoveFilter f = filter();
        f.account = c.account;
        f.place = c.place;
        f.person = c.person;
        QStringList numbers;
        for (const MoveRow& r : selectMoves(*db, kOrg, f)) {
            numbers << r.numdok;
        }
        EXPECT_EQ(numbers, c.numbers) << c.account << " " << c.place << " " << c.person;
    }
}

TEST_F(Registry, TheNextNumberCountsTheMovesOfTheYearInEveryOrganisation) {
    EXPECT_EQ(nextMoveNumber(*db, kYear), "1");
    // The letter after the digits is ignored: "12а" counts as 12, so the next number is 13.
    move("12а", QDate(kYear, 2, 1), {});
    EXPECT_EQ(nextMoveNumber(*db, kYear), "13");
    move("20", QDate(kYear, 5, 1), {}, "101 34 310", "101 34 320", 2);
    // A higher number from the year before. If it counted, the result would be 100.
    move("99", QDate(kYear - 1, 5, 1), {});
    // Same year but another document kind. Counting it would give 51.
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", kOrg}, {"koddok", "01"}, {"numdok", "50"},
                                          {"datdok", QDate(kYear, 5, 1)}}));
    // The highest of the year's moves is 20, from organisation 2, so the next is 21 even though
    // the working organisation itself has only reached 12.
    EXPECT_EQ(nextMoveNumber(*db, kYear), "21");
}

TEST_F(Registry, NewAndChangeOpenTheStepAndPutTheCursorOnTheirDocument) {
    move("1", QDate(kYear, 3, 2), {{"20", "M1", "02", "002"}, {"30", "M1", "01", "001"}});
    std::int64_t second = 0;
    int calls = 0;
    QString proposed;
    // Stands in for the editing step. It notes what the form has filled in before the step changes
    // anything, then acts as the user would.
    form_opermat_move form(*session, lock, [&](shell::cls_Document& d) {
        ++calls;
        proposed = d.Get_d_numdok() + "|" + d.Get_d_soder() + "|" + d.Get_o_vidb() + "|" +
                   d.Get_o_schd();
        // A counter of 0 marks a new document; a change arrives with the counter of the stored one
        // and writes nothing here.
        if (d.GetCounter() == 0) {
            // The date is one day before that of move 1, so sorting by date will put the new
            // document first. The text behind qPrintable lives until the end of this statement,
            // long enough for the insert.
            second = move(qPrintable(d.Get_d_numdok()), QDate(kYear, 3, 1),
                          {{"20", "M2", "01", "001"}, {"30", "M2", "02", "002"}});
            // The form learns from this counter which document was created and places the cursor
            // on it.
            d.SetCounter(second);
        }
        return 88;
    });
    EXPECT_TRUE(lock.locked());
    // The period is the month of the working date, 15 March.
    EXPECT_EQ(form.filter.from, QDate(kYear, 3, 1));
    EXPECT_EQ(form.filter.to, QDate(kYear, 3, 31));
    form.filter.vidbs = {"2"};
    form.apply();
    ASSERT_EQ(form.rows().size(), 1u);
    {
        test::ScriptedAnswers answers;
        // With two kinds in the filter the form cannot tell which one the new move belongs to, so
        // it asks for a choice and does not open the step.
        form.filter.vidbs = {"2", "3"};
        answers.expect("Выберите вид бюджета, в котором проводить перемещения.");
        EXPECT_FALSE(form.cmdNew());
        EXPECT_EQ(calls, 0);
        form.filter.vidbs = {"2"};
    }
    // The filter's account is offered as the new operation's first account. The move written by
    // the step has accounts in this group, so it stays in the listing after the command.
    form.filter.account = "101 34 000";
    ASSERT_TRUE(form.cmdNew());
    // The number follows the stored "1", the text is the fixed one for moves, and the kind and
    // account come from the filter.
    EXPECT_EQ(proposed, "2|перемещение|2|101 34 000");
    ASSERT_EQ(form.rows().size(), 2u);
    EXPECT_EQ(form.rows()[size_t(form.current)].counter, second);

    form.sortBy(form_opermat_move::Order::Date);
    EXPECT_EQ(form.rows()[0].counter, second);  // the 1st of March comes first
    // The cursor follows the document to its new position instead of keeping the old index.
    EXPECT_EQ(form.rows()[size_t(form.current)].counter, second);
    // After the sorting, row 1 is the older document of 2 March.
    form.current = 1;
    ASSERT_TRUE(form.cmdChange());
    EXPECT_EQ(form.rows()[size_t(form.current)].numdok, "1");
    form.close();
    EXPECT_FALSE(lock.locked());
}

TEST_F(Registry, ANewMoveBeforeAnyOrganisationIsChosenOpensNothing) {
    session->pub.m_kodorg = 0;
    int calls = 0;
    form_opermat_move form(*session, lock, [&](shell::cls_Document&) {
        ++calls;
        return 88;
    });
    // Exactly one kind, so the refusal cannot come from the check on budget kinds.
    form.filter.vidbs = {"2"};
    test::ScriptedAnswers answers;
    answers.expect("Не выбрана рабочая организация");
    EXPECT_FALSE(form.cmdNew());
    // The refusal comes before the step is opened, so no document is prepared without an
    // organisation.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(answers.finished());
}

TEST_F(Registry, TheDeleteAsksIsLoggedAndARollbackKeepsTheDocumentWhole) {
    const std::int64_t counter =
        move("7", QDate(kYear, 3, 2), {{"20", "M1", "02", "002"}, {"30", "M1", "01", "001"}});
    form_opermat_move form(*session, lock, {});
    form.filter.vidbs = {"2"};
    form.apply();
    // apply() puts the cursor on the first row, and the delete works on that row.
    ASSERT_EQ(form.current, 0);
    test::ScriptedAnswers answers;
    answers.expect("Удалить документ перемещения материалов  № 7  ?", ui::kAnswerNo);
    EXPECT_FALSE(form.cmdDelete());
    answers.expect("Удалить документ перемещения материалов  № 7  ?", ui::kAnswerYes);
    answers.expect("Запись не произведена");
    // The failure strikes after the rows are deleted and before the commit, so the checks below
    // show what the rollback restores.
    form.beforeCommit = [] { return false; };
    EXPECT_FALSE(form.cmdDelete());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM dvimat WHERE counter = ?", {counter})->integer(), 2);
    // The log entry belongs to the same transaction as the delete; a failed delete must leave no
    // trace of itself in the log.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM log_main_file")->integer(), 0);
    EXPECT_EQ(form.rows().size(), 1u);
    // Taken away so that the same form can carry out the delete that was just rolled back.
    form.beforeCommit = nullptr;
    answers.expect("Удалить документ перемещения материалов  № 7  ?", ui::kAnswerYes);
    EXPECT_TRUE(form.cmdDelete());
    EXPECT_TRUE(answers.finished());
    for (const char* table : {"documents", "operab", "dvimat"}) {
        // A table name cannot be bound as a parameter, so it is put into the text, while the
        // counter is bound.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE counter = ?").arg(table),
                             {counter})
                      ->integer(),
                  0)
            << table;
    }
    EXPECT_EQ(db->scalar(u"SELECT type_oper FROM log_main_file")->text(), "DEL");
    EXPECT_TRUE(form.rows().empty());
    // With no rows left the cursor is -1, and both commands below refuse with a message of their
    // own instead of using it as an index.
    EXPECT_EQ(form.current, -1);
    answers.expect("Не выбран документ перемещения материалов для удаления");
    EXPECT_FALSE(form.cmdDelete());
    answers.expect("Не выбран документ перемещения материалов для изменения");
    EXPECT_FALSE(form.cmdChange());
}

// As the journal's delete: refused, before the question, in a closed period and for a user
// whose kinds leave out the move's kind; the document stays whole.
TEST_F(Registry, TheDeleteIsRefusedInAClosedPeriodAndWithoutTheRightToTheKind) {
    const std::int64_t counter =
        move("7", QDate(kYear, 3, 2), {{"20", "M1", "02", "002"}, {"30", "M1", "01", "001"}});
    // Field1 lists the kinds this user may edit. The move's kind "90" is not in "01,02".
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 7}, {"kod", "u7"}, {"Field1", "01,02"}}));
    struct Case {
        const char* name;
        // The steps build on each other in the order of the table: the second case has to undo
        // what the first one set.
        std::function<void()> set;
        const char* message;
    } cases[] = {
        {"the month closed",
         [this] {
             session->oadm.InsertParameter("date_close_period", "31.03.2024", kOrg);
             session->oadm.UpdateParameter("date_close_period", "31.03.2024", kOrg);
         },
         "Дата 02.03.2024 находится в заблокированном периоде."},
        {"no right to the kind",
         [this] {
             // Moves the closing date back to 2001, before the move of 2 March 2024, so that only
             // the missing right can cause the refusal.
             session->oadm.UpdateParameter("date_close_period", "01.01.2001", kOrg);
             session->pub.m_kodlogin = 7;
         },
         "Не хватает прав на редактирование данного типа документа !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before the form is built, so that the form and its delete work with the changed
        // session.
        c.set();
        form_opermat_move form(*session, lock, {});
        form.filter.vidbs = {"2"};
        form.apply();
        ASSERT_EQ(form.current, 0);
        test::ScriptedAnswers answers;
        // Only the refusal is scripted. The delete question is not, because it must not be asked
        // in either case.
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(form.cmdDelete());
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM dvimat WHERE counter = ?", {counter})->integer(),
                  2);
        // Releases the lock that all cases share before the next form is built.
        form.close();
    }
}

}  // namespace
}  // namespace vorn::materials
