// The header step of an internal move: its boxes, its three refusals, the line editor in the
// internal-move mode and the write of the document with its one operation and its lines.

#include "materials/material_accounts.h"
#include "materials/movement/form_opermat_signature.h"
#include "shell/shelltest.h"

#include <memory>

namespace vorn::materials {
namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;

// One line of quantity 1. The parameters take the place before the person, but MaterialLine holds
// the person first, so the two are swapped in the initializer.
documents::MaterialLine line(const char* oper, const char* kod, const char* xr,
                             const char* mol, double sum) {
    return {0, oper, kod, Quantity::fromWhole(1), Money::fromDouble(sum), mol, xr, 0};
}

class Signature : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->pub.m_year = kYear;
        session->pub.m_kodlogin = 1;
        session->odate.SetCurDate(QDate(kYear, 3, 15));
        ASSERT_TRUE(db->exec(u"DELETE FROM schetab WHERE fl_year = ?", {kYear}));
        // Written out of code order: the debit is the lower code whatever the order of rows.
        for (const char* sch : {"101 34 000", "101 34 320", "101 34 310", "105 36 000",
                                "105 36 340", "104 34 000", "104 34 410", "104 34 420"}) {
            // The tests lean on what each group has below it: 101 34 has two accounts, 105 36 only
            // one, and 104 34 has two but is not accepted as a material group.
            ASSERT_TRUE(db->insert(u"schetab", {{"sch", sch}, {"fl_year", kYear}}));
        }
        // The trim also removes a row whose code is stored with padding, so that the row inserted
        // next is the only one for kind 90.
        ASSERT_TRUE(db->exec(u"DELETE FROM viddokb WHERE trim(kod) = '90'"));
        // The names here are what the step shows as its kind, and with repeatnum false a second
        // document numbered 4 is refused in the last test.
        ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "90"}, {"viddok", "ВП"},
                                            {"imdok", "Внутреннее перемещение"},
                                            {"repeatnum", false}}));
    }

    // oDocument as the registry fills it for a new document.
    void fresh(const char* schd = "") {
        // A new object each time, so no counter or id of an earlier move is left in it and the
        // step takes the document for a new one.
        doc = std::make_unique<shell::cls_Document>(*db);
        doc->Set_d_datdok(QDate(kYear, 3, 15));
        doc->Set_d_koddok("90");
        doc->Set_d_numdok("4");
        doc->Set_d_soder("перемещение");
        doc->Set_o_vidb("2");
        // Empty leaves the user to choose the group; an account given here fixes the group in the
        // step.
        doc->Set_o_schd(schd);
    }

    // The editor: records its calls and answers with `answer`.
    documents::MaterialWindow editor() {
        // The lambda holds the fixture, not a copy of `answer`, so what counts is the value of
        // `answer` when the step opens the editor.
        return [this](const shell::cls_Document& d, int mode,
                      const std::vector<documents::MaterialLine>& lines)
                   -> std::optional<std::vector<documents::MaterialLine>> {
            calls.push_back(mode);
            given = lines;
            // The accounts are noted at the moment of the call, which proves that the step puts
            // the pair into the document before the editor opens.
            seenDebit = d.Get_o_schd();
            seenCredit = d.Get_o_schk();
            return answer;
        };
    }

    std::int64_t count(const char* table) {
        // A table name cannot be a bound parameter, so it is put into the text; the callers pass
        // literals only.
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table))->integer();
    }

    QStringList stored(std::int64_t counter) {
        QStringList out;
        const auto rows = db->query(
            u"SELECT oper, kodmat, kodxr FROM dvimat WHERE counter = ? ORDER BY c_tab", {counter});
        for (const auto& r : *rows) {
            out << r[0].text() + " " + r[1].text() + " " + r[2].text();
        }
        return out;
    }

    // A new move written through the step: its counter.
    std::int64_t writeNew() {
        // Nothing is expected, as a good write asks nothing. This object is gone when the helper
        // returns, and the tests that call it create their own afterwards.
        test::ScriptedAnswers answers;
        fresh();
        // Also stays in `answer` after the helper returns, so a later step in the same test gets
        // these lines unless it sets others.
        answer = std::vector{line("20", "M1", "02", "002", 5), line("30", "M1", "01", "001", 5)};
        form_opermat_signature step(*session, *doc, editor());
        step.account = "101 34 000";
        EXPECT_TRUE(step.cmdNext());
        // 88 is the state after a completed write; the tests below see 5 when the editor was
        // closed unsaved or the write failed.
        EXPECT_EQ(step.m_what_run_of_dvimat, 88);
        // The step puts the new keys back into the document, which is how the caller learns the
        // counter.
        return doc->GetCounter();
    }

    std::unique_ptr<shell::cls_Document> doc;
    std::vector<int> calls;
    std::vector<documents::MaterialLine> given;
    QString seenDebit, seenCredit;
    // Without a value the editor was closed unsaved, and the step must write nothing; with a value
    // these are the lines to store.
    std::optional<std::vector<documents::MaterialLine>> answer;
};

// The group list and the lookups' SQL condition state the same rule in two places. The test runs
// both on one chart, so a change to one alone fails here.
TEST_F(Signature, TheGroupsOfTheYearLeaveOutWhatIsNotAMaterialGroup) {
    for (const char* sch : {"102 01 000", "101 10 000", "109 61 000", "201 11 000", "105 00 000"}) {
        ASSERT_TRUE(db->insert(u"schetab", {{"sch", sch}, {"fl_year", kYear}}));
    }
    // A group of the following year, there to show that the year takes part in the choice.
    ASSERT_TRUE(db->insert(u"schetab", {{"sch", "101 22 000"}, {"fl_year", kYear + 1}}));
    QStringList codes;
    for (const AccountGroup& g : materialAccountGroups(*db, kYear)) {
        codes << g.sch;
    }
    // The codes come in ascending order, although 102 01 000 was inserted after 105 36 000. Gone
    // are 104 34, 101 10, 109 61, 201 11 and 105 00.
    EXPECT_EQ(codes, (QStringList{"101 34 000", "102 01 000", "105 36 000"}));
    // The lookups' condition keeps the same accounts.
    const db::SqlCondition where = materialGroupCondition(kYear);
    QStringList looked;
    const auto rows = db->query(
        QStringLiteral("SELECT sch FROM schetab WHERE %1 ORDER BY sch").arg(where.sql), where.args);
    for (const auto& r : *rows) {
        looked << r[0].text();
    }
    EXPECT_EQ(looked, codes);
}

TEST_F(Signature, TheBoxesComeFromTheDocumentAndTheFiltersGroupIsFixed) {
    fresh("101 34 310");
    form_opermat_signature fixed(*session, *doc, editor());
    // The group comes from the document's debit with its last three digits zeroed: 101 34 310
    // gives 101 34 000.
    EXPECT_EQ(fixed.account, "101 34 000");
    EXPECT_TRUE(fixed.accountFixed());
    EXPECT_EQ(fixed.kindCode(), "ВП");
    EXPECT_EQ(fixed.kindName(), "Внутреннее перемещение");
    EXPECT_EQ(fixed.number, "4");
    EXPECT_EQ(fixed.save_vidb(), "2");
    // The same document without a debit: the account box is empty and open to choice.
    fresh();
    form_opermat_signature open(*session, *doc, editor());
    EXPECT_EQ(open.account, "");
    EXPECT_FALSE(open.accountFixed());
}

TEST_F(Signature, NextRefusesWithoutAKindAnAccountOrTwoAccountsOfTheGroup) {
    // focusAccount is true where the user has to correct the account box itself, and false where
    // the cause lies elsewhere.
    struct Case {
        const char* vidb;
        const char* account;
        const char* told;
        bool focusAccount;
    };
    // The last two cases fail for different reasons. 104 34 has the two accounts a move needs but
    // is not a material group; 105 36 is a material group but has only 340 below it, so there is
    // no second account for the credit.
    const Case cases[] = {
        {"", "101 34 000", "Выберите вид бюджета, в котором проводить перемещения.", false},
        {"2", "", "Счет введен неверно.\nнажмите F1 для выбора из справочника", true},
        {"2", "104 34 000", "Счет введен неверно.", true},  // not a material group
        {"2", "105 36 000", "Ошибка в справочнике плана счетов.\nв плане счетов должны", false},
    };
    for (const Case& c : cases) {
        test::ScriptedAnswers answers;
        answers.expect(c.told);
        fresh();
        form_opermat_signature step(*session, *doc, editor());
        step.vidb = c.vidb;
        step.account = c.account;
        EXPECT_FALSE(step.cmdNext()) << c.account;
        EXPECT_FALSE(step.closed());
        // Compares two truth values, so it also fails when the focus goes to the account box in a
        // case that should leave it alone.
        EXPECT_EQ(step.focus == form_opermat_signature::Focus::Account, c.focusAccount);
        EXPECT_TRUE(answers.finished()) << c.told;
    }
    // None of the refusals opened the editor: the kind and the accounts are settled first.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(count("documents"), 0);
}

TEST_F(Signature, ANewMoveIsWrittenWithTheLowerAccountAsDebitNoSumAndItsLinesInOrder) {
    const std::int64_t counter = writeNew();
    ASSERT_GT(counter, 0);
    EXPECT_EQ(calls, std::vector<int>{5});
    // A new move has no stored lines, so the editor starts empty.
    EXPECT_TRUE(given.empty());
    // 320 stands before 310 in the chart's rows, so the debit follows from the codes and not from
    // the order of the rows.
    EXPECT_EQ(seenDebit, "101 34 310");
    EXPECT_EQ(seenCredit, "101 34 320");
    auto d = *db->query(u"SELECT koddok, numdok, soder, datdok, datecreate, c_org FROM documents "
                        u"WHERE counter = ?",
                        {counter});
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0][0].text(), "90");
    EXPECT_EQ(d[0][1].text(), "4");
    EXPECT_EQ(d[0][2].text(), "перемещение");
    EXPECT_EQ(d[0][3].date(), QDate(kYear, 3, 15));
    // The document date and the working date are the same day in this fixture, so this checks that
    // the date is filled in, not which of the two it is taken from.
    EXPECT_EQ(d[0][4].date(), QDate(kYear, 3, 15));
    EXPECT_EQ(d[0][5].integer(), kOrg);
    auto o = *db->query(u"SELECT id, schd, schk, sumop, vidb, bvisible FROM operab "
                        u"WHERE counter = ?",
                        {counter});
    ASSERT_EQ(o.size(), 1u);
    // The id of the new operation is put back into the document, as the counter is.
    EXPECT_EQ(o[0][0].integer(), doc->GetId());
    EXPECT_EQ(o[0][1].text(), "101 34 310");
    EXPECT_EQ(o[0][2].text(), "101 34 320");
    // The operation's sum stays zero although both lines carry 5.
    EXPECT_EQ(o[0][3].money(), Money());
    EXPECT_EQ(o[0][4].text(), "2");
    EXPECT_TRUE(o[0][5].logical());
    EXPECT_EQ(stored(counter), (QStringList{"20 M1 02", "30 M1 01"}));
}

TEST_F(Signature, TheEditorClosedUnsavedClosesTheStepWithNothingWritten) {
    test::ScriptedAnswers answers;
    fresh();
    answer.reset();
    form_opermat_signature step(*session, *doc, editor());
    step.account = "101 34 000";
    // True means that the step is finished, not that something was written; the counts below show
    // that nothing was.
    EXPECT_TRUE(step.cmdNext());
    EXPECT_TRUE(step.closed());
    EXPECT_EQ(step.m_what_run_of_dvimat, 5);
    EXPECT_EQ(count("documents"), 0);
    EXPECT_EQ(count("dvimat"), 0);
}

TEST_F(Signature, AChangeOfTheBudgetKindAloneRewritesItAndTheLinesButNotTheAccountsOrSum) {
    const std::int64_t counter = writeNew();
    const std::int64_t id = doc->GetId();
    // The stored operation as another writer left it: its sum and classification stay.
    ASSERT_TRUE(db->exec(u"UPDATE operab SET sumop = 7, stat = '310', schk = '101 34 330' "
                         u"WHERE id = ?",
                         {id}));
    // The move is read back into a new object after the direct UPDATE, so the step starts from the
    // row as the other writer left it.
    doc = std::make_unique<shell::cls_Document>(*db);
    doc->Init(counter, id);
    doc->FillValues(false, counter, id);
    test::ScriptedAnswers answers;
    answer = std::vector{line("20", "M2", "03", "003", 8), line("30", "M2", "02", "002", 8)};
    form_opermat_signature step(*session, *doc, editor());
    // A stored debit fixes the group here too, so no account is set before cmdNext.
    EXPECT_TRUE(step.accountFixed());
    step.vidb = "4";
    ASSERT_TRUE(step.cmdNext());
    EXPECT_EQ(given.size(), 2u);  // the stored lines went to the editor
    EXPECT_EQ(doc->GetCounter(), counter);
    EXPECT_EQ(doc->GetId(), id);
    auto o = *db->query(u"SELECT id, schd, schk, sumop, vidb, stat FROM operab WHERE counter = ?",
                        {counter});
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0][0].integer(), id);
    // 101 34 330 is not in this year's chart. Had the step picked the pair again, the credit would
    // be 320.
    EXPECT_EQ(o[0][2].text(), "101 34 330");
    EXPECT_EQ(o[0][3].money(), Money::fromWhole(7));
    EXPECT_EQ(o[0][4].text(), "4");
    EXPECT_EQ(o[0][5].text(), "310");
    // The stored lines are replaced by the editor's, not added to.
    EXPECT_EQ(stored(counter), (QStringList{"20 M2 03", "30 M2 02"}));

    // Unchanged, the kind stays as stored even when another writer changed it meanwhile.
    ASSERT_TRUE(db->exec(u"UPDATE operab SET vidb = '5' WHERE id = ?", {id}));
    doc->FillValues(false, counter, id);
    // The document now says "4" while the row says "5". The step opens with 4 and nobody changes
    // it, so cmdNext has no change of kind to write and the 5 stays.
    doc->Set_o_vidb("4");
    form_opermat_signature again(*session, *doc, editor());
    ASSERT_TRUE(again.cmdNext());
    EXPECT_EQ(db->scalar(u"SELECT vidb FROM operab WHERE id = ?", {id})->text(), "5");
}

// Another workstation changes the move while its lines are edited here: the save is refused
// with the document write's word, and what the other wrote stays.
TEST_F(Signature, AMoveChangedElsewhereWhileOpenIsNotWrittenOver) {
    const std::int64_t counter = writeNew();
    const std::int64_t id = doc->GetId();
    doc = std::make_unique<shell::cls_Document>(*db);
    doc->Init(counter, id);
    doc->FillValues(false, counter, id);
    test::ScriptedAnswers answers;
    answer = std::vector{line("20", "M2", "03", "003", 8), line("30", "M2", "02", "002", 8)};
    // The other workstation's change is made inside the editor call, that is, after the move was
    // read and before the step writes it.
    form_opermat_signature step(
        *session, *doc,
        [&](const shell::cls_Document& d, int mode,
            const std::vector<documents::MaterialLine>& lines) {
            EXPECT_TRUE(db->exec(u"UPDATE documents SET soder = 'изменено там' WHERE counter = ?",
                                 {counter}));
            // Goes on to the usual editor, so the step gets lines to save and the refusal can come
            // only from the write.
            return editor()(d, mode, lines);
        });
    answers.expect("изменен с другого рабочего места");
    EXPECT_FALSE(step.cmdNext());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(db->scalar(u"SELECT soder FROM documents WHERE counter = ?", {counter})->text(),
              "изменено там");
    // The lines are still those of the first write: the refusal covers the whole move, not just
    // its header.
    EXPECT_EQ(stored(counter), (QStringList{"20 M1 02", "30 M1 01"}));
}

TEST_F(Signature, AKindTheUserMayNotEditOrAFailedWriteLeavesNoDocumentAndTheStepOpen) {
    // Login 7 has a list of kinds that does not contain 90.
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 7}, {"Field1", "01"}}));
    answer = std::vector{line("20", "M1", "02", "002", 5), line("30", "M1", "01", "001", 5)};
    {
        session->pub.m_kodlogin = 7;
        test::ScriptedAnswers answers;
        answers.expect("Не хватает прав на редактирование данного типа документа !");
        fresh();
        form_opermat_signature step(*session, *doc, editor());
        step.account = "101 34 000";
        EXPECT_FALSE(step.cmdNext());
        EXPECT_FALSE(step.closed());
        EXPECT_TRUE(answers.finished());
        // Put back so that the next block fails for its own reason and not for the rights.
        session->pub.m_kodlogin = 1;
    }
    {
        test::ScriptedAnswers answers;
        answers.expect("Произошла ошибка - запись не произведена.");
        fresh();
        form_opermat_signature step(*session, *doc, editor());
        step.account = "101 34 000";
        // The hook runs just before the commit, and false makes the write fail with everything
        // already done inside the transaction, which must then be rolled back.
        step.beforeCommit = [] { return false; };
        EXPECT_FALSE(step.cmdNext());
        EXPECT_FALSE(step.closed());
        EXPECT_EQ(step.m_what_run_of_dvimat, 5);
        // The document must not keep the counter of a write that was rolled back, or the next try
        // would take it for a stored move.
        EXPECT_EQ(doc->GetCounter(), 0);
        EXPECT_TRUE(answers.finished());
    }
    for (const char* table : {"documents", "operab", "dvimat", "documents_dop"}) {
        EXPECT_EQ(count(table), 0) << table;
    }
}

TEST_F(Signature, TheWriteTestsTheClosedPeriodAndTheNumber) {
    writeNew();
    test::ScriptedAnswers answers;
    answers.expect("Номер документа  4  уже имеется в базе !!!");
    // Numbered 4 again, as the move that writeNew has just stored, and with `answer` still holding
    // lines for the editor to return.
    fresh();
    form_opermat_signature step(*session, *doc, editor());
    step.account = "101 34 000";
    EXPECT_FALSE(step.cmdNext());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("documents"), 1);
}

}  // namespace
}  // namespace vorn::materials
