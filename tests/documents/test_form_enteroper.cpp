// The editor's working state: the opening and its refusals, the operation list with its keys
// and totals, the store of the panel and its cancel.

#include "editor_fixture.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

class Editor : public test::EditorDatabase {};

TEST_F(Editor, NewOperationsTakeOneMoreThanTheLargestKeyAndTheLinesEnteredForThem) {
    test::ScriptedAnswers answers;
    auto form = open();
    ASSERT_TRUE(form->cmdDokNew());
    form->panel = test::posting("201 11 510", "401 10 172", 100);
    // A material line entered before the operation had a key.
    ASSERT_TRUE(form->lists().addLine({.id = 0, .kodoper = "20", .kodmat = "M1"}));
    ASSERT_TRUE(form->cmdProvSave());
    EXPECT_EQ(form->current, 1);
    ASSERT_EQ(form->lists().lines(1).size(), 1u);
    EXPECT_TRUE(form->lists().lines(0).empty());

    // After keys 7 and 12 the next is 13.
    enter(*form, test::posting("201 11 510", "401 10 172", 1));
    ASSERT_TRUE(db->exec(u"UPDATE tmpEdit SET tmpEdit_id = tmpEdit_id + 5 WHERE tmpEdit_id = 2"));
    ASSERT_TRUE(db->exec(u"UPDATE tmpEdit SET tmpEdit_id = 12 WHERE tmpEdit_id = 1"));
    ASSERT_TRUE(db->exec(u"UPDATE tmpEditMat SET id = 12 WHERE id = 1"));
    EXPECT_EQ(enter(*form, test::posting("201 11 510", "401 10 172", 2)), 13);
    EXPECT_TRUE(form->lists().lines(13).empty());
    EXPECT_FALSE(form->panelOpen());
    EXPECT_EQ(form->focus.where, form_enteroper::Focus::Where::NewButton);
}

TEST_F(Editor, LinesOfACancelledEntryDoNotJoinTheNextOperation) {
    test::ScriptedAnswers answers;
    auto form = open();
    for (bool secondEntry : {false, true}) {
        if (secondEntry) {
            enter(*form, test::posting("201 11 510", "401 10 172", 1));
            ASSERT_TRUE(form->cmdDokChange());  // a link copies lines while a row is changed
        } else {
            ASSERT_TRUE(form->cmdDokNew());
        }
        ASSERT_TRUE(form->lists().addLine({.id = 0, .kodoper = "30", .kodmat = "M2"}));
        form->cmdProvCancel();
        EXPECT_TRUE(form->lists().lines().empty());
        EXPECT_FALSE(form->panelOpen());
        EXPECT_FALSE(form->fl_NewProv);
        EXPECT_TRUE(form->fl_Valid);
    }
    const std::int64_t key = enter(*form, test::posting("201 11 510", "401 10 172", 2));
    EXPECT_TRUE(form->lists().lines(key).empty());
}

struct Funding {
    const char* parameter;
    const char* debit;
    const char* credit;
    std::vector<QString> debits;  // of the rows stored
};

class FundingEntries : public Editor, public ::testing::WithParamInterface<Funding> {};

TEST_P(FundingEntries, AreMirroredOnTheOffBalanceAccountWhenTheSettingSaysSo) {
    test::ScriptedAnswers answers;
    const Funding& c = GetParam();
    ASSERT_TRUE(test::ensurePair(*db, 2024, c.debit, c.credit));
    ASSERT_TRUE(db->insert(u"admin", {{"kod", "auto_finans_on_031"}, {"parameter", c.parameter}}));
    auto form = open();
    Operation op = test::posting(c.debit, c.credit, 500, "241");
    op.kspad = "01";
    op.kodad = "0007";
    op.andopd = "Д";
    op.kodandopd = "100 2 02 15001 05 0000 150";
    op.andopk = "Д";
    op.kodandopk = "100 2 02 15002 05 0000 150";
    const std::int64_t key = enter(*form, op);
    std::vector<QString> debits;
    for (const ListRow& r : form->lists().rows()) {
        debits.push_back(r.op.schd);
    }
    EXPECT_EQ(debits, c.debits);
    if (c.debits.size() == 2) {
        const auto rows = form->lists().rows();
        EXPECT_EQ(key, rows[1].tmpEdit_id);  // the mirror is current
        EXPECT_EQ(rows[1].tmpEdit_id, rows[0].tmpEdit_id + 1);
        Operation mirror = op;
        mirror.schd = "031";
        mirror.schk = "000";
        mirror.andopk.clear();
        mirror.kodandopk.clear();
        EXPECT_EQ(rows[1].op, mirror);
        EXPECT_EQ(rows[1].ID_ZR_Doc, -1);
        EXPECT_EQ(rows[1].id_2, -1);
        // Changing the funding row adds nothing.
        form->showRow(rows[0].tmpEdit_id);
        ASSERT_TRUE(form->cmdDokChange());
        form->panel.sumop = Money::fromWhole(600);
        ASSERT_TRUE(form->cmdProvSave());
        EXPECT_EQ(form->lists().rows().size(), 2u);
        EXPECT_EQ(form->lists().rows()[0].op.sumop, Money::fromWhole(600));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FundingEntries,
    ::testing::Values(Funding{"1", "402 20 241", "202 11 610", {"402 20 241", "031"}},
                      Funding{"1", "402 20 241", "202 21 610", {"402 20 241", "031"}},
                      Funding{"0", "402 20 241", "202 11 610", {"402 20 241"}},
                      Funding{"1", "402 20 241", "202 12 610", {"402 20 241"}},
                      Funding{"1", "401 20 241", "202 11 610", {"401 20 241"}}));

TEST_F(Editor, ARefusalKeepsThePanelAsTypedAndPutsTheFocusOnTheField) {
    test::ScriptedAnswers answers;
    auto form = open();
    ASSERT_TRUE(form->cmdDokNew());
    Operation typed = test::posting("201 11 510", "", 75, "226");
    typed.koran = "K1";
    form->panel = typed;
    answers.expect("Введите Кредит");
    EXPECT_FALSE(form->cmdProvSave());
    EXPECT_EQ(form->panel, typed);
    EXPECT_TRUE(form->panelOpen());
    EXPECT_TRUE(form->fl_NewProv);
    EXPECT_EQ(form->focus.where, form_enteroper::Focus::Where::Panel);
    EXPECT_EQ(form->focus.field, PanelField::Credit);
    EXPECT_TRUE(form->lists().empty());
    EXPECT_TRUE(answers.finished());
}

TEST_F(Editor, AnInternalMoveEnteredByHandNeedsAnAllowedPair) {
    test::ScriptedAnswers answers;
    auto form = open();
    form->setKind(QStringLiteral("90"));
    ASSERT_TRUE(form->cmdDokNew());
    // The operation codes of an internal move are not tested, its pair is.
    form->panel = test::posting("201 11 610", "401 10 172", 10);
    answers.expect("Такой проводки нет в корреспонденции счетов !");
    EXPECT_FALSE(form->cmdProvSave());
    EXPECT_TRUE(form->lists().empty());
    EXPECT_EQ(form->focus.field, PanelField::Debit);
    form->panel = test::posting("101 12 310", "302 26 730", 10);
    EXPECT_TRUE(form->cmdProvSave());
    EXPECT_EQ(form->lists().rows().size(), 1u);
    EXPECT_TRUE(answers.finished());
}

TEST_F(Editor, YesToEveryWarningStoresTheOperationAsEntered) {
    test::ScriptedAnswers answers;
    auto form = open();
    ASSERT_TRUE(form->cmdDokNew());
    Operation op = test::posting("206 26 560", "302 26 730", 12.34, "225");
    op.backkass = true;
    op.statan = "A1";
    op.koran3 = "K3";
    op.nds = Money::fromDouble(2.05);
    op.dkd = "S-1";
    form->panel = op;
    form->save_id_link_op = 44;
    answers.expect("серединке", ui::kAnswerYes).expect("серединке", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdProvSave());
    EXPECT_TRUE(answers.finished());
    op.id_link_op = 44;
    ASSERT_EQ(form->lists().rows().size(), 1u);
    EXPECT_EQ(form->lists().rows()[0].op, op);
}

TEST_F(Editor, AnExtraCodeKeepsItsKindOnlyWithACode) {
    test::ScriptedAnswers answers;
    auto form = open();
    // An expenditure side opened for a change names its kind; stored without a code it has none.
    const std::int64_t key = enter(*form, test::posting("401 20 226", "302 26 730", 9, "226"));
    ASSERT_TRUE(form->cmdDokChange());
    EXPECT_EQ(form->panel.andopd, "Р");
    EXPECT_EQ(form->panel.andopk, "Р");
    form->panel.kodandopk = "100 1 13 02995 05 0000 130";
    form->panel.andopk = "Д";
    ASSERT_TRUE(form->cmdProvSave());
    const ListRow row = *form->lists().row(key);
    EXPECT_EQ(row.op.andopd, "");
    EXPECT_EQ(row.op.andopk, "Д");
    EXPECT_EQ(row.op.kodandopk, "100 1 13 02995 05 0000 130");
}

TEST_F(Editor, AnIncomeOrSourceKindWithoutItsCodeIsRefused) {
    struct Side {
        bool debit;
        const char* kind;
        const char* message;
    };
    for (const Side& side : {Side{true, "Д", "Введите дополнительную аналитику на Дебет"},
                             Side{false, "И", "Введите дополнительную аналитику на Кредит"}}) {
        test::ScriptedAnswers answers;
        auto form = open();
        ASSERT_TRUE(form->cmdDokNew());
        Operation op = test::posting("201 11 510", "401 10 172", 5);
        (side.debit ? op.andopd : op.andopk) = side.kind;
        (side.debit ? form->open.debitExtra : form->open.creditExtra) = true;
        form->panel = op;
        answers.expect(side.message);
        EXPECT_FALSE(form->cmdProvSave()) << side.kind;
        EXPECT_TRUE(form->lists().empty()) << side.kind;
        EXPECT_EQ(form->focus.field, side.debit ? PanelField::DebitExtra : PanelField::CreditExtra);
        // With its code the operation is kept, the kind with it.
        (side.debit ? form->panel.kodandopd : form->panel.kodandopk) = "100 1 13 02995 05 0000 130";
        ASSERT_TRUE(form->cmdProvSave()) << side.kind;
        const ListRow row = form->lists().rows().at(0);
        EXPECT_EQ(side.debit ? row.op.andopd : row.op.andopk, side.kind);
        EXPECT_TRUE(answers.finished()) << side.kind;
    }
}

TEST_F(Editor, TotalsShowAnAccountOfBothSidesOnOneRow) {
    test::ScriptedAnswers answers;
    auto form = open();
    enter(*form, test::posting("206 26 560", "302 26 730", 10));
    enter(*form, test::posting("302 26 830", "201 11 610", 2.5));
    EXPECT_EQ(form->txtSumDok, Money::fromDouble(12.5));
    const std::vector<AccountTotal> expected = {
        {"20111610", {}, Money::fromDouble(2.5)},
        {"20626560", Money::fromWhole(10), {}},
        {"30226730", {}, Money::fromWhole(10)},
        {"30226830", Money::fromDouble(2.5), {}},
    };
    EXPECT_EQ(form->lstSumDok, expected);
}

TEST_F(Editor, DeletingTheLastOperationResetsThePanelAndEmptiesTheTotals) {
    test::ScriptedAnswers answers;
    auto form = open();
    answers.expect("Не выбрана проводка для удаления");
    EXPECT_FALSE(form->cmdDokDelete());
    const std::int64_t first = enter(*form, test::posting("201 11 510", "401 10 172", 3));
    ASSERT_TRUE(form->lists().addLine({.id = first, .kodoper = "20", .kodmat = "M1"}));
    enter(*form, test::posting("201 11 510", "401 10 172", 4));
    form->showRow(first);
    answers.expect("Удалить проводку ?", ui::kAnswerNo);
    EXPECT_FALSE(form->cmdDokDelete());
    answers.expect("Удалить проводку ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokDelete());
    EXPECT_TRUE(form->lists().lines().empty());
    EXPECT_EQ(form->current, 2);
    EXPECT_EQ(form->focus.where, form_enteroper::Focus::Where::Grid);
    answers.expect("Удалить проводку ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokDelete());
    EXPECT_TRUE(form->lists().empty());
    EXPECT_EQ(form->txtSumDok, Money());
    EXPECT_TRUE(form->lstSumDok.empty());
    EXPECT_FALSE(form->current);
    EXPECT_EQ(form->focus.where, form_enteroper::Focus::Where::NewButton);
    answers.expect("Не выбрана проводка для изменения");
    EXPECT_FALSE(form->cmdDokChange());
    EXPECT_EQ(answers.shown().front().caption, " Ошибка");
}

TEST_F(Editor, RefusesToOpenForVariantNAndForAUserWithoutTheKind) {
    test::ScriptedAnswers answers;
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"koddok", "24"}, {"numdok", "1"}}));
    const std::int64_t counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
    const std::int64_t user = 2;
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", user}, {"kod", "u2"}, {"Field1", "01,24"}}));
    struct Opening {
        int login;
        std::int64_t counter;
        const char* variant;
        bool opens;
        bool told;
    };
    const Opening cases[] = {
        {1, counter, "N", false, false},  // the add of a lookup window: silently not
        {user, counter, "N", false, false}, {user, counter, "E", true, false},
        {user, counter, "", true, false},  // no rights test without a variant
        {user, 0, "E", false, true},       // a new document has no kind yet
        {1, 0, "E", true, false},          // the administrator may everything
    };
    for (const Opening& c : cases) {
        session->pub.m_kodlogin = c.login;
        const std::size_t before = answers.shown().size();
        if (c.told) {
            answers.expect("Не хватает прав на редактирование данного типа документа !");
        }
        form_enteroper form(*session);
        EXPECT_EQ(form.Init(c.counter, c.variant), c.opens) << c.login << c.variant;
        EXPECT_EQ(answers.shown().size() - before, c.told ? 1u : 0u);
    }
    // A user whose list lacks the kind.
    ASSERT_TRUE(db->exec(u"UPDATE table_logins SET Field1 = '01,2' WHERE c_tab = ?", {user}));
    session->pub.m_kodlogin = int(user);
    answers.expect("Не хватает прав");
    form_enteroper form(*session);
    EXPECT_FALSE(form.Init(counter, "E"));
}

TEST_F(Editor, ADocumentThatCannotBeLoadedClosesTheWindowAndLeavesTheToolbarFree) {
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"koddok", "01"}, {"numdok", "1"}}));
    const std::int64_t counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
    ASSERT_TRUE(db->exec(u"DROP TABLE operab_dop"));
    test::ScriptedAnswers answers;
    answers.expect("");  // the handler tells of the missing table
    {
        form_enteroper form(*session);
        EXPECT_TRUE(form.Init(counter));
        EXPECT_TRUE(form.m_error_flag());
        EXPECT_TRUE(session->oadm.HeadBarEnabled());
    }
    EXPECT_TRUE(session->oadm.HeadBarEnabled());
}

TEST_F(Editor, ADocumentDeletedMeanwhileIsToldWhoeverOpensItAndHowever) {
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"koddok", "24"}, {"numdok", "1"}}));
    const std::int64_t counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 2}, {"kod", "u2"}, {"Field1", "24"}}));
    // A list that showed the row before another workstation took the document away.
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {counter}));
    struct Opening {
        int login;
        const char* variant;
    };
    for (const Opening& c : {Opening{1, "E"}, Opening{1, ""}, Opening{2, "E"}}) {
        session->pub.m_kodlogin = c.login;
        test::ScriptedAnswers answers;
        answers.expect("Документ удален с другого рабочего места.");
        form_enteroper form(*session);
        EXPECT_FALSE(form.Init(counter, c.variant)) << c.login << c.variant;
        EXPECT_EQ(answers.shown().size(), 1u) << c.login << c.variant;
        EXPECT_TRUE(session->oadm.HeadBarEnabled());
    }
}

TEST_F(Editor, ANewDocumentStartsOnTheWorkingDateAndTheDefaultAccount) {
    test::ScriptedAnswers answers;
    ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", 5}, {"rsch", "40101"}, {"fl_def", true}}));
    ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", 5}, {"rsch", "40102"}}));
    ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", 6}, {"rsch", "40103"}, {"fl_def", true}}));
    auto form = open();
    EXPECT_EQ(form->header.datdok, QDate(2024, 3, 15));
    EXPECT_EQ(form->header.datecreate, QDate(2024, 3, 15));
    EXPECT_EQ(form->header.rsch, "40101");
    EXPECT_EQ(form->rschRows.size(), 2u);
    EXPECT_EQ(form->doc_counter, 0);
    EXPECT_EQ(form->focus.where, form_enteroper::Focus::Where::Kind);
    EXPECT_FALSE(session->oadm.HeadBarEnabled());
    form.reset();
    EXPECT_TRUE(session->oadm.HeadBarEnabled());
    EXPECT_FALSE(db->cursorExists("tmpEdit"));
}

}  // namespace
