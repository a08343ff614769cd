// The write of a document: its checks, the one transaction with every row it owns, what it
// keeps of a stored document and what it leaves when it fails.

#include "documents/document_write.h"
#include "editor_fixture.h"
#include "support/write_faults.h"

#include <set>

using namespace vorn;
using namespace vorn::documents;

namespace {

// Every test starts from an empty document of kind "01" whose numbers may not repeat. fillThree
// fills a window and writeNew also saves it, so a test can begin from a stored document without
// repeating the dialogue. What was stored is then read back with plain SQL, so the checks do not
// rest on the classes under test.
class Write : public test::EditorDatabase {
protected:
    // The base runs first because the insert needs its db. With repeatnum false for "01", two
    // documents of this kind in one test need different numbers or different months of creation.
    void SetUp() override {
        EditorDatabase::SetUp();
        ASSERT_TRUE(
            db->insert(u"viddokb", {{"kod", "01"}, {"repeatnum", false}, {"imdok", "Справка"}}));
    }

    // A new document of three operations: with VAT only, with a subsidy code, with neither;
    // material lines on the first and the third.
    void fillThree(form_enteroper& form) {
        // The blanks around the code, the number and the text are deliberate: the storing test
        // reads back "01", "15" and "Оплата", which shows that the write trims them.
        form.header.koddok = " 01";
        form.header.numdok = " 15 ";
        form.header.soder = "  Оплата ";
        // The sums 1, 2 and 3 double as labels: they tell the operations apart after the database
        // has given them keys, and they add up to the 6 expected as the document's sum.
        Operation vat = test::posting("201 11 510", "401 10 172", 1);
        vat.nds = Money::fromDouble(0.17);
        // enter gives back the operation's key in the working list. A material line names its
        // operation by this key until the write replaces it with the one from the database.
        const std::int64_t first = enter(form, vat);
        Operation subsidy = test::posting("401 20 226", "302 26 730", 2, "226");
        subsidy.dkd = "ДКД-1";
        subsidy.rasdd = "100 2 02 30024 05 0000 150";
        enter(form, subsidy);
        const std::int64_t third = enter(form, test::posting("201 11 510", "401 10 172", 3));
        ASSERT_TRUE(form.lists().addLine({.id = first,
                                          .kodoper = "20",
                                          .kodmat = "M1",
                                          .kolmat = Quantity::fromWhole(2),
                                          .summat = Money::fromWhole(1),
                                          .kodmol = "001",
                                          .kodxr = "00001"}));
        // Only the codes are given here; quantity, sum and the rest stay at their defaults, so a
        // sparse line is stored as well as a full one.
        ASSERT_TRUE(form.lists().addLine({.id = third, .kodoper = "30", .kodmat = "M3"}));
    }

    // The stored operations of a document in their order: "id sum".
    QStringList operations(std::int64_t counter) {
        // The key stands before the sum, with one blank between, so a caller can check the order
        // and the sums from the same strings.
        QStringList out;
        const auto rows =
            db->query(u"SELECT id, sumop FROM operab WHERE counter = ? ORDER BY id", {counter});
        for (auto r : *rows) {
            out << r[0].text() + " " + r[1].money().toString();
        }
        return out;
    }

    // Returns the key of the stored document. A save that fails is only recorded by EXPECT_TRUE,
    // since ASSERT_TRUE cannot be used in a function that returns a value; the tests therefore
    // check the count of operations themselves where they index into them.
    std::int64_t writeNew() {
        // The answers live only as long as this call. The tests that use writeNew call it before
        // they make their own, so two scripts are never alive together.
        test::ScriptedAnswers answers;
        auto form = open();
        fillThree(*form);
        answers.expect("Записать документ ?", ui::kAnswerYes);
        EXPECT_TRUE(form->cmdDokSave());
        return form->result().m_return_value;
    }
};

// An editor opened from inside another (the posting of a contract's obligation, opened from a
// window of the first editor's document) works in lists of its own: once it is closed, the
// editor below still holds its operations and lines, and stores them.
TEST_F(Write, AnEditorOpenedOverAnotherLeavesItItsOperations) {
    const std::int64_t stored = writeNew();
    test::ScriptedAnswers answers;
    auto below = open();
    fillThree(*below);
    // The stored document already has number 15 in the same month, and kind "01" does not repeat
    // numbers, so the second one needs its own or its save would be refused.
    below->header.numdok = "16";
    {
        // The block closes the upper editor before the lower one is looked at, so both its opening
        // and its destruction have had their chance to disturb the lists below.
        auto over = open(stored);
        ASSERT_EQ(over->lists().rows().size(), 3u);
        enter(*over, test::posting("201 11 510", "401 10 172", 9));
        answers.expect("Записать документ ?", ui::kAnswerYes);
        ASSERT_TRUE(over->cmdDokSave());
    }
    // Three means the lists are separate: with one shared list the lower editor would show the
    // upper one's four operations, or none after its close.
    ASSERT_EQ(below->lists().rows().size(), 3u);
    EXPECT_EQ(below->lists().lines().size(), 2u);
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(below->cmdDokSave());
    const std::int64_t counter = below->result().m_return_value;
    EXPECT_NE(counter, stored);
    EXPECT_EQ(operations(counter).size(), 3);
    EXPECT_EQ(count("dvimat", counter), 2);
    // Three operations from writeNew and the one of sum 9 entered in the upper editor; the lower
    // editor's save has added nothing here.
    EXPECT_EQ(operations(stored).size(), 4);
}

TEST_F(Write, StoresTheDocumentItsOperationsInListOrderAndTheirRowsThenTheLog) {
    // The tests that look into the detailed log set this parameter. The row in log_main_file does
    // not depend on it: other tests find that row without setting it.
    ASSERT_TRUE(db->insert(u"admin", {{"kod", "history_log"}, {"parameter", "1"}}));
    test::ScriptedAnswers answers;
    auto form = open();
    fillThree(*form);
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokSave());
    EXPECT_TRUE(form->closed());
    const std::int64_t counter = form->result().m_return_value;
    // Both results carry the new key after a plain save. After a failed save or the cancel of a
    // new document m_call_form_enteroper is unset, so a caller can tell the cases apart.
    EXPECT_EQ(form->result().m_call_form_enteroper, counter);
    ASSERT_GT(counter, 0);

    auto doc = *db->query(
        u"SELECT c_org, koddok, numdok, soder, datdok, datecreate, rsch, dopdocs "
        u"FROM documents WHERE counter = ?",
        {counter});
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(doc[0][0].integer(), 5);
    EXPECT_EQ(doc[0][1].text(), "01");
    EXPECT_EQ(doc[0][2].text(), "15");
    EXPECT_EQ(doc[0][3].text(), "Оплата");
    // fillThree sets neither date, so the document date and the creation date are both checked
    // here as defaults.
    EXPECT_EQ(doc[0][4].date(), QDate(2024, 3, 15));
    EXPECT_EQ(doc[0][5].date(), QDate(2024, 3, 15));
    EXPECT_EQ(doc[0][6].text(), "");

    const QStringList ops = operations(counter);
    ASSERT_EQ(ops.size(), 3);
    // The blank in front of each sum anchors the match to the separator: "7 1.00" passes, while "7
    // 11.00" does not.
    EXPECT_TRUE(ops[0].endsWith(" 1.00") && ops[1].endsWith(" 2.00") && ops[2].endsWith(" 3.00"))
        << ops.join("; ").toStdString();
    // In ascending order the database keys follow the list, so ids[0], ids[1] and ids[2] stand for
    // the VAT, the subsidy and the plain operation in all the checks below.
    auto ids =
        *db->queryIntegers(u"SELECT id FROM operab WHERE counter = ? ORDER BY id", {counter});
    // VAT alone gets a row with an empty subsidy code; neither gets none.
    auto dop = *db->query(
        u"SELECT id, dkd, rasdd, nds FROM operab_dop WHERE counter = ? ORDER BY id", {counter});
    ASSERT_EQ(dop.size(), 2u);
    EXPECT_EQ(dop[0][0].integer(), ids[0]);
    EXPECT_EQ(dop[0][1].text(), "");
    EXPECT_EQ(dop[0][3].money(), Money::fromDouble(0.17));
    EXPECT_EQ(dop[1][0].integer(), ids[1]);
    EXPECT_EQ(dop[1][1].text(), "ДКД-1");
    // The subsidy operation was entered without VAT, so its row holds a zero sum beside the code.
    EXPECT_EQ(dop[1][3].money(), Money());
    auto lines = *db->query(
        u"SELECT id, oper, kodmat, kolm, summ, kodmol, kodxr FROM dvimat "
        u"WHERE counter = ? ORDER BY id",
        {counter});
    ASSERT_EQ(lines.size(), 2u);
    // The lines were added under list keys. Finding ids[0] and ids[2] here proves that the write
    // carried them over to the database keys together with their operations.
    EXPECT_EQ(lines[0][0].integer(), ids[0]);
    EXPECT_EQ(lines[0][2].text(), "M1");
    EXPECT_EQ(lines[0][3].fixed<3>(), Quantity::fromWhole(2));
    EXPECT_EQ(lines[0][6].text(), "00001");
    EXPECT_EQ(lines[1][0].integer(), ids[2]);
    EXPECT_EQ(lines[1][1].text(), "30");
    auto marks = *db->query(
        u"SELECT bvisible, id_zr_doc, id_2, freeparam1 FROM operab WHERE id = ?", {ids[0]});
    EXPECT_TRUE(marks[0][0].logical());
    // An operation that belongs to no cash request keeps -1 here; the test of the cash request
    // shows the same column holding the key of a request line.
    EXPECT_EQ(marks[0][1].integer(), -1);
    EXPECT_EQ(marks[0][2].integer(), -1);

    EXPECT_EQ(count("documents_dop", counter), 1);
    auto log = *db->query(u"SELECT log_id, type_oper FROM log_main_file");
    // One save makes one entry, however many rows it writes. The detail rows hang on it by log_id:
    // three operations and two material lines.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][1].text(), "ADD");
    EXPECT_EQ(
        db->scalar(u"SELECT count(*) FROM log_operab WHERE log_id = ?", {log[0][0]})->integer(), 3);
    EXPECT_EQ(
        db->scalar(u"SELECT count(*) FROM log_dvimat WHERE log_id = ?", {log[0][0]})->integer(), 2);
}

TEST_F(Write, AReSaveKeepsTheKeysOfTheOperationsThatStayAndGivesNewOnesFresh) {
    const std::int64_t counter = writeNew();
    auto ids =
        *db->queryIntegers(u"SELECT id FROM operab WHERE counter = ? ORDER BY id", {counter});
    // The indexes used below need exactly three keys, so a wrong count ends the test here and not
    // in an access past the end.
    ASSERT_EQ(ids.size(), 3u);
    // Another document's operation is linked to the third.
    ASSERT_TRUE(db->insert(u"operab", {{"counter", 999}, {"id_link_op", ids[2]}}));
    // This row was inserted after the document's three, so its key is the highest in the table.
    // Any key the database gives out later must lie above it.
    const std::int64_t link = db->scalar(u"SELECT id FROM operab WHERE counter = 999")->integer();

    test::ScriptedAnswers answers;
    auto form = open(counter);
    ASSERT_EQ(form->lists().rows().size(), 3u);
    // For a stored document the list is loaded with the database keys as its own, which is what
    // lets the write recognise the operations that stay.
    EXPECT_EQ(form->lists().rows()[2].tmpEdit_id, ids[2]);
    EXPECT_EQ(form->lists().rows()[0].op.nds, Money::fromDouble(0.17));
    EXPECT_EQ(form->lists().rows()[1].op.dkd, "ДКД-1");
    // The sum is worked out from the loaded operations: 1 + 2 + 3.
    EXPECT_EQ(form->txtSumDok, Money::fromWhole(6));
    // The deletion acts on the operation shown, so the second one has to be brought up first.
    form->showRow(ids[1]);
    answers.expect("Удалить проводку ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokDelete());
    // A new operation after the second was deleted: its list key is one more than the
    // third's, and the database gives it a key of its own.
    const std::int64_t added = enter(*form, test::posting("201 11 510", "401 10 172", 4));
    // This is the trap of the test: if the stored keys are 1, 2 and 3, the linked row has 4, and
    // the list key of the new operation is 4 as well. Stored under its list key it would run into
    // the other document's row.
    EXPECT_EQ(added, ids[2] + 1);
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokSave());

    auto now =
        *db->queryIntegers(u"SELECT id FROM operab WHERE counter = ? ORDER BY id", {counter});
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0], ids[0]);
    EXPECT_EQ(now[1], ids[2]);
    // With the keys of the example the new operation must get 5 or more, although the list called
    // it 4. The first and the third keep 1 and 3.
    EXPECT_GT(now[2], link);
    // The link still finds its operation; the rows beside the operations follow them.
    EXPECT_EQ(db->scalar(u"SELECT o.sumop FROM operab l JOIN operab o ON o.id = l.id_link_op "
                         u"WHERE l.counter = 999")
                  ->money(),
              Money::fromWhole(3));
    // The subsidy operation was deleted and its row must go with it. The VAT row stays under the
    // unchanged key, and the new operation has neither value, so it adds none.
    EXPECT_EQ(*db->queryIntegers(u"SELECT id FROM operab_dop WHERE counter = ?", {counter}),
              std::vector<std::int64_t>{ids[0]});
    EXPECT_EQ(*db->queryIntegers(u"SELECT id FROM dvimat WHERE counter = ? ORDER BY id", {counter}),
              (std::vector<std::int64_t>{ids[0], ids[2]}));
    // The second save is logged as a change of the same document, not as another new one.
    EXPECT_EQ(db->scalar(u"SELECT group_concat(type_oper) FROM log_main_file")->text(), "ADD,UPD");
}

// The off-balance rows that a generated document put beside its operations: an operation
// deleted in the window takes its rows along, and those that stay move with the document's
// date, which the off-balance statement and the document's print find them by.
TEST_F(Write, AReSaveTakesTheOffBalanceRowsAlongWithTheOperationsAndTheDate) {
    const std::int64_t counter = writeNew();
    const auto ids =
        *db->queryIntegers(u"SELECT id FROM operab WHERE counter = ? ORDER BY id", {counter});
    ASSERT_EQ(ids.size(), 3u);
    // The editor's own entries make no such rows, so they are put in directly: one on the
    // operation about to be deleted, one on an operation that stays.
    for (std::int64_t id : {ids[1], ids[2]}) {
        ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"counter", counter},
                                                      {"id", id},
                                                      {"kodmat", "M1"},
                                                      {"kolm", 1},
                                                      {"summ", 100},
                                                      {"kodxr", "00001"},
                                                      {"kodmol", "001"},
                                                      {"vidb", "1"},
                                                      {"sch", "01"},
                                                      {"data", QDate(2024, 3, 15)},
                                                      {"c_org", 5}}));
    }
    // Another document's row on the same day stays as it is.
    ASSERT_TRUE(db->insert(
        u"table_mater_zabal",
        {{"counter", counter + 100}, {"id", ids[1]}, {"data", QDate(2024, 3, 15)}, {"c_org", 5}}));

    test::ScriptedAnswers answers;
    auto form = open(counter);
    form->showRow(ids[1]);
    answers.expect("Удалить проводку ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokDelete());
    // Moved from 15 to 20 March, within the same month, so that a row left on the old date can be
    // seen.
    form->header.datdok = QDate(2024, 3, 20);
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokSave());

    const auto rows =
        *db->query(u"SELECT counter, id, data FROM table_mater_zabal ORDER BY counter, id");
    // Three rows were put in; only the one of the deleted operation is gone.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].integer(), counter);
    EXPECT_EQ(rows[0][1].integer(), ids[2]);
    EXPECT_EQ(rows[0][2].date(), QDate(2024, 3, 20));
    // This row shares the operation key ids[1] and the old date with the document's rows and
    // differs in its counter. A deletion by operation key alone, or a move by date and
    // organisation alone, would have caught it.
    EXPECT_EQ(rows[1][0].integer(), counter + 100);
    EXPECT_EQ(rows[1][2].date(), QDate(2024, 3, 15));
}

// The trigger fires before an insert when the document already has two operations, so two have
// been accepted by then and must be taken back. Being temporary, it belongs to this connection,
// and the test can drop it to let the second try through.
TEST_F(Write, AFailureAtTheThirdOperationLeavesNoRowAndTheWindowAsItWas) {
    // The engine refuses the third operation of any document.
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER third_refused BEFORE INSERT ON operab WHEN "
                 u"(SELECT count(*) FROM operab WHERE counter = NEW.counter) = 2 BEGIN "
                 u"SELECT RAISE(ABORT, 'injected'); END"));
    test::ScriptedAnswers answers;
    auto form = open();
    fillThree(*form);
    // A copy, not a reference: the save works on the same list, and the comparison needs its state
    // from before.
    const auto before = form->lists().rows();
    // The answers are used in this order: the question, the report of the error, and last the
    // notice that nothing was written.
    answers.expect("Записать документ ?", ui::kAnswerYes)
        .expect("")  // what the error handler tells
        .expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(form->cmdDokSave());
    EXPECT_FALSE(form->closed());
    EXPECT_EQ(answers.shown().back().caption, " Информация");
    // The log tables are in the list too: an entry about a document that does not exist would be
    // as wrong as a leftover row.
    for (const char* table : {"documents", "operab", "operab_dop", "dvimat", "documents_dop",
                              "log_main_file", "log_documents"}) {
        EXPECT_EQ(count(table), 0) << table;
    }
    // Still zero, so the next save again treats the document as new and does not look for a row
    // that was rolled back.
    EXPECT_EQ(form->doc_counter, 0);
    EXPECT_FALSE(form->result().m_call_form_enteroper);
    ASSERT_EQ(form->lists().rows().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The first two inserts had already been given database keys. The list must not keep
        // those, or the next try would take its operations for stored ones.
        EXPECT_EQ(form->lists().rows()[i].tmpEdit_id, before[i].tmpEdit_id);
        EXPECT_EQ(form->lists().rows()[i].op, before[i].op);
    }
    EXPECT_EQ(form->lists().lines().size(), 2u);

    // Once the engine takes it, the same window writes it whole.
    ASSERT_TRUE(db->exec(u"DROP TRIGGER temp.third_refused"));
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokSave());
    EXPECT_EQ(count("operab"), 3);
    // One entry for two tries: the failed one has left no trace in the log.
    EXPECT_EQ(count("log_main_file"), 1);
}

// One attempt to use a number, set against stored documents that all have number 7, organisation 5
// and creation date 10 March 2024. The field why names the case in the failure message.
struct Number {
    const char* why;
    const char* kind;
    const char* number;
    QDate created;
    int org;
    bool refused;
};

// The fixture already derives from the test class, so the parameter is added through the interface
// alone.
class Numbers : public Write, public ::testing::WithParamInterface<Number> {};

// Four kinds are set up: "01" and "04" do not repeat numbers, "05" does, and "07" has no row in
// the table of kinds. Only the check is run, without a window and without writing.
TEST_P(Numbers, AreUniquePerKindOrganisationAndMonthOfCreationWhereTheKindSaysSo) {
    const Number& c = GetParam();
    ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "05"}, {"repeatnum", true}}));
    ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "04"}, {"repeatnum", false}}));
    // Makes sure that the base fixture has not brought in a row for "07", which would turn its
    // case into an ordinary one.
    ASSERT_FALSE(db->scalar(u"SELECT 1 FROM viddokb WHERE kod = '07'"));
    for (const char* kind : {"01", "05", "07", "04"}) {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"koddok", kind},
                                              {"numdok", "7"},
                                              {"datdok", QDate(2024, 3, 1)},
                                              {"datecreate", QDate(2024, 3, 10)}}));
    }
    // The organisation of the new document is taken from the session; the request has no field set
    // for it here.
    session->pub.m_kodorg = c.org;
    test::ScriptedAnswers answers;
    WorkingLists lists(*db, session->pub);
    DocumentWrite write(*db, session->pub, session->oerror, session->oadm, session->oorg,
                        session->ui(), lists);
    WriteRequest r;
    // The document date is the same in all cases and only the creation date varies, so a
    // difference in the outcome cannot come from the document date.
    r.header = {c.kind, c.number, "", QDate(2024, 3, 20), c.created};
    if (c.refused) {
        // The message shows the number without its blanks: " 7 " is reported as 7, just like the
        // case entered without them.
        answers.expect(QStringLiteral("Номер документа  ") + QString(c.number).trimmed() +
                       "  уже имеется в базе !!!");
    }
    const WriteOutcome out = write.check(r);
    EXPECT_EQ(out.ok(), !c.refused) << c.why;
    // A refusal also tells the window where to put the cursor; an accepted request leaves it
    // alone.
    EXPECT_EQ(out.focus, c.refused ? WriteFocus::Number : WriteFocus::None) << c.why;
    // The document itself may keep its number.
    r.doc_counter = db->scalar(u"SELECT counter FROM documents WHERE koddok = '01'")->integer();
    // The request now carries the key of the stored "01" document of organisation 5, so the repeat
    // makes sense only for cases of that kind and organisation. Even those refused above must
    // pass, because the only document with the number is the one being saved.
    if (c.org == 5 && QString(c.kind) == "01") {
        EXPECT_TRUE(write.check(r).ok()) << c.why;
    }
}

// The neighbours of the limit are here: 31 March still falls in the month of 10 March and is
// refused, 1 April is not. March 2023 shows that the year counts too, and 70 that the whole number
// is compared. The case of organisation 6 uses a kind that does not repeat, so the organisation
// alone decides it.
INSTANTIATE_TEST_SUITE_P(
    Table, Numbers,
    ::testing::Values(Number{"the same month", "01", "7", QDate(2024, 3, 20), 5, true},
                      Number{"blanks do not count", "01", " 7 ", QDate(2024, 3, 31), 5, true},
                      Number{"another month", "01", "7", QDate(2024, 4, 1), 5, false},
                      Number{"another year", "01", "7", QDate(2023, 3, 20), 5, false},
                      Number{"no prefix match", "01", "70", QDate(2024, 3, 20), 5, false},
                      Number{"a kind that repeats", "05", "7", QDate(2024, 3, 20), 5, false},
                      Number{"a kind without a row", "07", "7", QDate(2024, 3, 20), 5, false},
                      Number{"another organisation", "04", "7", QDate(2024, 3, 20), 6, false}));

// One window goes through the refusals in the order of the checks: each step mends just the fault
// reported last, so the next check is the one that speaks. No answer to the write question is
// prepared until the header passes.
TEST_F(Write, TheHeaderIsCheckedBeforeAnyQuestion) {
    test::ScriptedAnswers answers;
    auto form = open();
    answers.expect("Не выбран тип документа.");
    EXPECT_FALSE(form->cmdDokSave());
    EXPECT_EQ(form->focus.where, form_enteroper::Focus::Where::Kind);
    form->header.koddok = "01";
    answers.expect("Не введен номер документа.");
    EXPECT_FALSE(form->cmdDokSave());
    EXPECT_EQ(form->focus.where, form_enteroper::Focus::Where::Number);
    // A number longer than the document keeps is refused, not stored cut to its first thirty.
    form->header.numdok = QString(31, u'7');
    answers.expect("Номер документа длиннее 30 символов: документ его не вместит.");
    EXPECT_FALSE(form->cmdDokSave());
    EXPECT_EQ(form->focus.where, form_enteroper::Focus::Where::Number);
    EXPECT_EQ(count("documents"), 0);
    // An open panel is asked about first, and an operation it refuses stops the write.
    form->header.numdok = "1";
    // Opens the panel on an operation with nothing entered, so the user's consent to store it
    // leads straight to the demand for a debit account.
    ASSERT_TRUE(form->cmdDokNew());
    answers
        .expect("Не сохранена последняя проводка !!!\nПодтвердите запись документа.",
                ui::kAnswerYes)
        .expect("Введите Дебет");
    EXPECT_FALSE(form->cmdDokSave());
    // The panel stays open with the operation in it, so the user can complete it or drop it.
    EXPECT_TRUE(form->panelOpen());
    EXPECT_EQ(count("documents"), 0);
    // A document without operations is written: its header alone.
    form->cmdProvCancel();
    // A refusal of the question counts as a save that did not happen; the window stays usable, as
    // the next save shows.
    answers.expect("Записать документ ?", ui::kAnswerNo);
    EXPECT_FALSE(form->cmdDokSave());
    answers.expect("Записать документ ?", ui::kAnswerYes);
    EXPECT_TRUE(form->cmdDokSave());
    EXPECT_EQ(count("documents"), 1);
    EXPECT_EQ(count("operab"), 0);
}

// The kind box refuses a kind outside the user's list, but a save by key reads the box as it
// stands: the write asks the right again, for a new document and for a stored one whose kind
// was changed, and writes nothing.
TEST_F(Write, AKindOutsideTheUsersListIsRefusedAtTheWrite) {
    // This kind exists and lets numbers repeat, so neither an unknown kind nor a taken number can
    // be the cause of the refusal.
    ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "02"}, {"repeatnum", true}}));
    // The list of kinds belongs to the login with key 7 and names only "01"; it takes effect once
    // the session's login is set to the same key.
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 7}, {"kod", "u7"}, {"Field1", "01"}}));
    session->pub.m_kodlogin = 7;
    const char* refused = "Не хватает прав на редактирование данного типа документа !";
    test::ScriptedAnswers answers;
    {
        auto form = open();
        form->header.koddok = "02";
        form->header.numdok = "1";
        // No write question is prepared after the refusal: the right is checked before the user is
        // asked.
        answers.expect(refused);
        EXPECT_FALSE(form->cmdDokSave());
        EXPECT_EQ(form->focus.where, form_enteroper::Focus::Where::Kind);
        EXPECT_EQ(count("documents"), 0);
        // Its own kind is written.
        form->header.koddok = "01";
        answers.expect("Записать документ ?", ui::kAnswerYes);
        ASSERT_TRUE(form->cmdDokSave());
    }
    const std::int64_t counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
    auto form = open(counter);
    // The kind is set in the header directly, past the kind box, as a save by key would find it.
    form->header.koddok = "02";
    answers.expect(refused);
    EXPECT_FALSE(form->cmdDokSave());
    EXPECT_EQ(db->scalar(u"SELECT koddok FROM documents WHERE counter = ?", {counter})->text(),
              "01");
    // Each prepared answer was used, so both refusals were really shown.
    EXPECT_TRUE(answers.finished());
}

TEST_F(Write, WithNoWorkingOrganisationNothingIsWrittenAndTheUserIsToldWhatToChoose) {
    test::ScriptedAnswers answers;
    auto form = open();
    // Cleared only after the window is open, so it is the save that has to notice it. Kind and
    // number are filled in, which leaves the organisation as the only thing missing.
    session->pub.m_kodorg = 0;
    form->header.koddok = "01";
    form->header.numdok = "1";
    answers.expect("Не выбрана рабочая организация");
    EXPECT_FALSE(form->cmdDokSave());
    EXPECT_EQ(count("documents"), 0);
}

TEST_F(Write, TheSettlementAccountIsWrittenOnlyForAKindThatTakesOne) {
    // The account is marked as the organisation's default, so it is there to be taken without the
    // user choosing it.
    ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", 5}, {"rsch", "40101810"}, {"fl_def", true}}));
    test::ScriptedAnswers answers;
    for (const char* kind : {"21", "01"}) {  // payment orders take one, certificates do not
        auto form = open();
        // The kind is chosen through setKind and not put into the header as elsewhere, so the
        // window can react to the choice.
        form->setKind(kind);
        // The same number serves both documents, since numbers are unique only within a kind.
        form->header.numdok = "4";
        answers.expect("Записать документ ?", ui::kAnswerYes);
        ASSERT_TRUE(form->cmdDokSave());
        EXPECT_EQ(db->scalar(u"SELECT rsch FROM documents WHERE counter = ?",
                             {form->result().m_return_value})
                      ->text(),
                  QString(kind) == "21" ? "40101810" : "")
            << kind;
    }
}

TEST_F(Write, AStoredDocumentIsHeldInTheClosedPeriodByItsStoredAndItsNewDate) {
    session->oadm.InsertParameter("date_close_period", "29.02.2024", 5);
    // One save against a period closed up to 29 February 2024. The window date is the one the user
    // leaves in the header; forPrint is passed on to the save.
    struct Closed {
        QDate stored;  // invalid: a new document
        QDate window;
        bool forPrint;
        bool result;
        const char* told;  // the date of the message, empty for none
    };
    // The stored date is held first: a document of 10 February cannot escape by moving to 20
    // March. A stored one of 5 March cannot move back to 20 February either. For printing, the
    // closed stored document still gives true, though nothing is written, while a new one gives
    // false. The one case that writes must stay last, because the others expect an empty log.
    const Closed cases[] = {
        {QDate(2024, 2, 10), QDate(2024, 3, 20), false, false, "10.02.2024"},
        {QDate(2024, 2, 10), QDate(2024, 3, 20), true, true, "10.02.2024"},
        {QDate(2024, 3, 5), QDate(2024, 2, 20), false, false, "20.02.2024"},
        {QDate(), QDate(2024, 2, 20), false, false, "20.02.2024"},
        {QDate(), QDate(2024, 2, 20), true, false, "20.02.2024"},
        {QDate(2024, 3, 5), QDate(2024, 3, 6), false, true, ""},
    };
    for (const Closed& c : cases) {
        // Zero opens a new document; a valid stored date replaces it with the key of a row made
        // for the case.
        std::int64_t counter = 0;
        if (c.stored.isValid()) {
            ASSERT_TRUE(db->insert(
                u"documents",
                {{"c_org", 5}, {"koddok", "01"}, {"numdok", "9"}, {"datdok", c.stored}}));
            counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        }
        test::ScriptedAnswers answers;
        auto form = open(counter);
        form->header.koddok = "01";
        form->header.numdok = "9";
        form->header.datdok = c.window;
        const std::int64_t operations = count("operab");
        if (*c.told) {
            answers.expect(QStringLiteral("Дата ") + c.told +
                           " находится в заблокированном периоде.");
        } else {
            // Only a case without a message reaches the write question, so an answer is prepared
            // there alone.
            answers.expect("Записать документ ?", ui::kAnswerYes);
        }
        EXPECT_EQ(form->cmdDokSave(c.forPrint), c.result) << c.told;
        // Asked for printing, nothing is written.
        if (*c.told) {
            EXPECT_EQ(count("log_main_file"), 0);
            EXPECT_EQ(count("operab"), operations);
        }
    }
}

TEST_F(Write, PrintRowsOfThisRunAreReKeyedOrDeletedAndNoOneElses) {
    std::set<std::int64_t> keys;
    for (int i = 0; i < 100; ++i) {
        const std::int64_t k = unsavedDocumentKey();
        // The value -1 is kept out because rows under it belong to no window here, and a key equal
        // to it would draw them in.
        EXPECT_LT(k, -1);
        keys.insert(k);
    }
    // A set drops repeats, so a size of 100 means that all the keys differ.
    EXPECT_EQ(keys.size(), 100u);

    test::ScriptedAnswers answers;
    auto saved = open();
    auto cancelled = open();
    EXPECT_NE(saved->printKey, cancelled->printKey);
    // Each row keeps its first key as text in org, so it can still be recognised after its counter
    // has changed.
    for (std::int64_t k : {saved->printKey, cancelled->printKey, std::int64_t(-1)}) {
        ASSERT_TRUE(db->insert(u"tplat", {{"counter", k}, {"org", QString::number(k)}}));
    }
    saved->save_printform = "tplat";
    saved->header.koddok = "01";
    saved->header.numdok = "3";
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(saved->cmdDokSave());
    const std::int64_t counter = saved->result().m_return_value;
    // Found under the document's key but with the old print key in its text: the row was moved,
    // not made again.
    EXPECT_EQ(db->scalar(u"SELECT org FROM tplat WHERE counter = ?", {counter})->text(),
              QString::number(saved->printKey));

    cancelled->save_printform = "tplat";
    cancelled->cmdDokCancel();
    EXPECT_TRUE(cancelled->closed());
    EXPECT_EQ(cancelled->result().m_return_value, 0);
    EXPECT_FALSE(cancelled->result().m_call_form_enteroper);
    // Three rows went in and the cancel removed the one under its own print key.
    EXPECT_EQ(count("tplat"), 2);  // ours, now written, and the one of -1 that is no one's here
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM tplat WHERE counter = -1")->integer(), 1);
}

TEST_F(Write, ADocumentDeletedMeanwhileByAnotherWorkstationIsNotMadeAgain) {
    const std::int64_t counter = writeNew();
    test::ScriptedAnswers answers;
    // Deleted before the write began, or between its checks and its transaction.
    for (bool betweenChecksAndWrite : {false, true}) {
        auto form = open(counter);
        WriteRequest r;
        r.doc_counter = counter;
        r.header = form->header;
        if (betweenChecksAndWrite) {
            ASSERT_TRUE(form->writer().check(r).ok());
        }
        // Only the document's own row is deleted, which leaves its operations in place to show
        // whether the refused write touches them.
        ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {counter}));
        answers.expect("Документ удален с другого рабочего места. Запись не произведена.");
        if (betweenChecksAndWrite) {
            EXPECT_FALSE(form->writer().write(r).ok());
        } else {
            EXPECT_FALSE(form->cmdDokSave());
        }
        EXPECT_EQ(count("documents"), 0);
        EXPECT_EQ(count("operab", counter), 3);  // left as the other workstation left them
        // The single entry is the one from writeNew; neither refused write has added its own.
        EXPECT_EQ(count("log_main_file"), 1);
        // Puts the row back under the same key, so the second pass can open the document again.
        ASSERT_TRUE(db->insert(u"documents", {{"counter", counter},
                                              {"c_org", 5},
                                              {"koddok", "01"},
                                              {"numdok", "15"},
                                              {"datdok", QDate(2024, 3, 15)}}));
    }
}

TEST_F(Write, AWriteForPrintingKeepsTheWindowAndALaterWriteUpdatesTheSameDocument) {
    test::ScriptedAnswers answers;
    auto form = open();
    fillThree(*form);
    answers.expect("Записать документ ?", ui::kAnswerYes);
    // The argument asks for a save before printing: it writes in full but leaves the window open,
    // where a plain save closes it.
    ASSERT_TRUE(form->cmdDokSave(true));
    EXPECT_FALSE(form->closed());
    // The window has taken over the key, so its next save finds a stored document and not a new
    // one.
    const std::int64_t counter = form->doc_counter;
    ASSERT_GT(counter, 0);
    // The list now holds the keys of the database.
    EXPECT_EQ(form->lists().rows()[0].tmpEdit_id,
              db->scalar(u"SELECT min(id) FROM operab WHERE counter = ?", {counter})->integer());
    // Noted before the second save: equal keys afterwards mean that the operations were updated in
    // place and not deleted and inserted again.
    auto ids = *db->queryIntegers(u"SELECT id FROM operab ORDER BY id");
    form->header.soder = "Изменено";
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokSave());
    EXPECT_EQ(count("documents"), 1);
    EXPECT_EQ(*db->queryIntegers(u"SELECT id FROM operab ORDER BY id"), ids);
    EXPECT_EQ(db->scalar(u"SELECT soder FROM documents")->text(), "Изменено");
    // Still two: the second save has not added the material lines once more.
    EXPECT_EQ(count("dvimat"), 2);
    EXPECT_EQ(db->scalar(u"SELECT group_concat(type_oper) FROM log_main_file")->text(), "ADD,UPD");
}

TEST_F(Write, TheCashRequestMadeForTheDocumentIsLinkedToItAndItsOperations) {
    // The request is made before its document has a key, so it starts with -1 in the column that
    // the save must fill.
    ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID_Docum", -1}, {"Vne_bud", false}}));
    const std::int64_t request = db->scalar(u"SELECT max(ID) FROM ZR_Docum")->integer();
    test::ScriptedAnswers answers;
    auto form = open();
    fillThree(*form);
    // The window learns of the request by this key alone.
    form->m_doc_print_24_zr = request;
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokSave());
    const std::int64_t counter = form->result().m_return_value;
    EXPECT_EQ(db->scalar(u"SELECT ID_Docum FROM ZR_Docum WHERE ID = ?", {request})->integer(),
              counter);
    // Each operation carries the key of its own line of the request.
    EXPECT_EQ(db->scalar(u"SELECT count(DISTINCT z.ID) FROM operab o JOIN ZR_DocumTable z ON "
                         u"z.ID = o.id_zr_doc WHERE o.counter = ?",
                         {counter})
                  ->integer(),
              3);
}

TEST_F(Write, TheCancelOfANewDocumentRemovesItsCashRequestButNotThatOfAStoredOne) {
    const std::int64_t counter = writeNew();
    test::ScriptedAnswers answers;
    // The same steps run for a new document and for a stored one; only the outcome of the cancel
    // differs.
    for (std::int64_t doc : {std::int64_t(0), counter}) {
        ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID_Docum", doc}}));
        const std::int64_t request = db->scalar(u"SELECT max(ID) FROM ZR_Docum")->integer();
        // The request's line is known by the working operation that points at it.
        ASSERT_TRUE(db->insert(u"ZR_DocumTable", {{"KBK_PAY", "1"}}));
        const std::int64_t line = db->scalar(u"SELECT max(ID) FROM ZR_DocumTable")->integer();
        auto form = open(doc);
        // The operation goes into the working list only. It is there to carry the key of the
        // request line, by which the cancel can find that line.
        const auto op = form->lists().insert(test::posting("201 11 510", "401 10 172", 5));
        ASSERT_TRUE(op);
        ASSERT_TRUE(
            db->exec(u"UPDATE tmpEdit SET ID_ZR_Doc = ? WHERE tmpEdit_id = ?", {line, *op}));
        // The basis documents that the request window stored for it at once.
        ASSERT_TRUE(
            db->insert(u"ZR_DocumTableDokumOsn", {{"ID_ZR_Docum", request}, {"NOM_OSN", "7"}}));
        form->m_doc_print_24_zr = request;
        form->cmdDokCancel();
        // The cancel gives back the key the window was opened with: zero for the new document, its
        // counter for the stored one.
        EXPECT_EQ(form->result().m_return_value, doc);
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ZR_DocumTable WHERE ID = ?", {line})->integer(),
                  doc ? 1 : 0);
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ZR_DocumTableDokumOsn WHERE ID_ZR_Docum = ?",
                             {request})
                      ->integer(),
                  doc ? 1 : 0);
    }
    // Of the two requests made in the loop, the one of the stored document is left.
    EXPECT_EQ(count("ZR_Docum"), 1);
}

// A new document, and a stored one with an operation deleted and one added, stopped at any row
// the save writes: nothing of it stays, and the window saves it whole on the next try.
TEST_F(Write, ANewOrChangedDocumentStoppedAtAnyWriteLeavesNothing) {
    // With the parameter on, the save writes the detailed log as well, which gives more rows to be
    // stopped at.
    ASSERT_TRUE(db->insert(u"admin", {{"kod", "history_log"}, {"parameter", "1"}}));
    test::ScriptedAnswers answers;
    bool finished = false;
    // Declared outside because the preparation makes the window, the save uses it, and its result
    // is read after the last run.
    std::unique_ptr<form_enteroper> form;
    auto faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            // The old window is destroyed before the next is opened. A bare assignment would open
            // the new one while the old still lived.
            form.reset();
            form = open();
            fillThree(*form);
            answers.expect("Записать документ ?", ui::kAnswerYes);
        },
        [&] { return form->cmdDokSave(); }, &finished, test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
    // The window still held is that of the last run, whose save went through; its document is the
    // one changed in the second half.
    const std::int64_t counter = form->result().m_return_value;
    faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            form.reset();
            form = open(counter);
            // Read again for each run. If the stopped saves left nothing behind, the second key is
            // the same operation each time.
            auto ids = *db->queryIntegers(u"SELECT id FROM operab WHERE counter = ? ORDER BY id",
                                          {counter});
            form->showRow(ids[1]);
            answers.expect("Удалить проводку ?", ui::kAnswerYes);
            // A failure here leaves only the lambda, not the whole test.
            ASSERT_TRUE(form->cmdDokDelete());
            // With one operation deleted, two kept and one added, a single save goes through all
            // three ways of writing an operation.
            enter(*form, test::posting("201 11 510", "401 10 172", 4));
            answers.expect("Записать документ ?", ui::kAnswerYes);
        },
        [&] { return form->cmdDokSave(); }, &finished, test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
}
}  // namespace
