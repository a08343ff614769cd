/*
 * Checks how the editor of a contract posts the accepted obligation: one document with an
 * operation for each expenditure line of the working year, linked back to the contract by
 * id_oper_bo. A test takes a stored contract, adds schedule lines to the open editor, calls
 * cmdProvBOEdit with a chooser for the pair of accounts, and then reads the documents, operab and
 * table_dogovors tables directly. Refusals are checked by the message announced in answers and by
 * the absence of new documents. Several tests open two editors or change the database behind the
 * editor, because the link has to agree with what the tables hold at that moment.
 */
#include "changed_elsewhere.h"
#include "contract_fixture.h"
#include "treasury/contracts/form_dogovor_edit.h"

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

// Fixture with one counterparty, a user allowed to post, and helpers that build a contract, fill
// its schedule and read back the operations.
class Obligation : public test::ContractDatabase {
protected:
    void SetUp() override {
        ContractDatabase::SetUp();
        // User code 1 may edit this kind of document. A later test switches to 2 to get the
        // refusal for missing rights, then back.
        session->pub.m_kodlogin = 1;
        who = item("100", "ООО Ромашка");
    }
    // A saved contract with the flag, the number and the date of its obligation.
    std::unique_ptr<form_dogovor_edit> stored(const QDate& date = QDate(2024, 3, 5)) {
        const auto key = contract("7", who, kOrg, "000000003", true);
        // The date and the name have to be in the table before open() below, because the editor is
        // expected to show them as loaded values. The name also becomes part of the posted
        // document's text.
        EXPECT_TRUE(db->update(u"table_dogovors",
                               {{"sved_bo_date", date}, {"ob_name", "Договор от 05.03.2024 № 7"}},
                               u"c_tab = ?", {key}));
        auto f = std::make_unique<form_dogovor_edit>(*session);
        f->open(key);
        return f;
    }
    // Puts the line into the editor's working list only; nothing here saves it to the database.
    // The defaults make an expenditure line that matches the subdivision used in the posting test,
    // so a test varies just the year, type, kind, sum or section it is about.
    static void addLine(form_dogovor_edit& f, int year, const char* type, const char* vidb,
                        double cena, const char* razdel = "0702") {
        const std::int64_t k = f.cena().nextKey();
        f.cena().insert({{"c_tab", k},
                         {"i_year", year},
                         {"type_kbk", type},
                         {"vidb", vidb},
                         {"statadm", "075"},
                         {"razdel", razdel},
                         {"cstat", "0210000590"},
                         {"vrash", "244"},
                         {"stat", "226"},
                         {"cena", cena}});
    }
    // Answers the question about the account pair with a fixed value, where nullopt means that
    // nothing was picked. The counter, if given, is captured as a pointer, so it must outlive the
    // chooser; it shows whether the question was asked at all.
    static form_dogovor_edit::PairChooser choose(std::optional<int> pair, int* asked = nullptr) {
        return [pair, asked]() {
            if (asked) {
                ++*asked;
            }
            return pair;
        };
    }
    // Ordering by id gives the operations in the order they were written, which lets a test
    // compare them with the order of the schedule lines. A failed query gives an empty list, which
    // a comparison with expected rows will not accept.
    std::vector<std::vector<QString>> operations(std::int64_t counter) {
        std::vector<std::vector<QString>> out;
        if (auto rows = db->query(u"SELECT schd, schk, sumop, podrazd, vidb, stat FROM operab "
                                  u"WHERE counter = ? ORDER BY id",
                                  {counter})) {
            for (const auto& r : *rows) {
                out.push_back({r[0].text(), r[1].text(), r[2].money().toString(), r[3].text(),
                               r[4].text(), r[5].text()});
            }
        }
        return out;
    }

    std::int64_t who = 0;
    test::ScriptedAnswers answers;
};

TEST_F(Obligation, TheFlagFillsTheDateAndTheNextNumber) {
    auto f = std::make_unique<form_dogovor_edit>(*session);
    f->open(0);
    EXPECT_EQ(f->nextObligationNumber(), "000000001") << "an organisation without contracts";
    f->ob_date = QDate(2024, 3, 5);
    f->setSvedBoFlag(true);
    // The flag copies the contract's date into the obligation and takes the next number, here the
    // first one, padded to nine digits.
    EXPECT_EQ(f->sved_bo_date, QDate(2024, 3, 5));
    EXPECT_EQ(f->sved_bo_num, "000000001");
    f->sved_bo_num = "55";
    f->setSvedBoFlag(false);
    f->setSvedBoFlag(true);
    EXPECT_EQ(f->sved_bo_num, "55") << "a number present is kept";

    contract("1", who, kOrg, "123");
    contract("2", who, kOrg, "БО-900");
    contract("3", who, kOrg + 1, "999");
    // The highest number of the organisation plus one: 123 gives 124. The number with letters does
    // not raise it, and 999 belongs to another organisation.
    EXPECT_EQ(f->nextObligationNumber(), "000000124") << "with or without the flag";
    contract("4", who, kOrg, "1234567890");
    // Ten digits are already longer than the padding, so 1234567890 simply becomes 1234567891.
    EXPECT_EQ(f->nextObligationNumber(), "1234567891");
    // Written past the column's width, as an older edition could have left it.
    ASSERT_TRUE(db->exec(u"INSERT INTO table_dogovors (c_org, sved_bo_num) VALUES (?, ?)",
                         {kOrg, "9999999999000000005"}));
    // The last ten characters of the 19-digit number are 9000000005, which is above 1234567890 and
    // so decides the result.
    EXPECT_EQ(f->nextObligationNumber(), "9000000006") << "over the last ten characters";
    answers.expect("Сначала сохраните Договор !");
    // This editor was opened with key 0 and never saved, so there is no contract row to carry the
    // link.
    EXPECT_FALSE(f->cmdProvBOEdit(choose(1), {}));
}

TEST_F(Obligation, RefusedOutsideTheWorkingYearOrWithoutItsExpenditureLines) {
    // The line is valid for 2024, so the obligation's date in 2023 is the only reason left for the
    // refusal.
    auto other = stored(QDate(2023, 12, 30));
    addLine(*other, 2024, "10", "1", 100.0);
    answers.expect("Текущий рабочий год не равен году принятого БО !");
    EXPECT_FALSE(other->cmdProvBOEdit(choose(1), {}));
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");

    // Without a date there is no year to match, and the refusal is the same as for a wrong year.
    auto empty = stored(QDate());
    answers.expect("Текущий рабочий год не равен году принятого БО !");
    EXPECT_FALSE(empty->cmdProvBOEdit(choose(1), {}));

    auto f = stored();
    // None of these three counts: types 31 and 32 are not the budget code, and the type 10 line is
    // for 2025. The type 10 line for 2024 added further down gets past this check, and the next
    // refusal comes from the chooser.
    addLine(*f, 2024, "31", "1", 100.0);
    addLine(*f, 2024, "32", "1", 100.0);
    addLine(*f, 2025, "10", "1", 100.0);
    answers.expect("На текущий год не разнесен График финансирования по КБК !");
    EXPECT_FALSE(f->cmdProvBOEdit(choose(1), {}));
    addLine(*f, 2024, "10", "1", 100.0);
    answers.expect("Не выбрана проводка !");
    EXPECT_FALSE(f->cmdProvBOEdit(choose(std::nullopt), {}));
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    EXPECT_TRUE(answers.finished());
}

TEST_F(Obligation, PostsTheUnsavedLinesOnTheChosenPair) {
    // The subdivision is found by section, article and expenditure kind. Its code starts with
    // 0702, so the lines of section 0702 get it, while the 0801 line is posted with an empty one.
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", kOrg},
                                         {"fl_year", 2024},
                                         {"kod", "0702000001"},
                                         {"cstat", "0210000590"},
                                         {"vrash", "244"}}));
    auto f = stored();
    addLine(*f, 2024, "10", "1", 1000.0);
    addLine(*f, 2024, "10", "4", 250.5);
    addLine(*f, 2024, "10", "1", 1000.0);
    addLine(*f, 2024, "10", "2", 10.0, "0801");
    int asked = 0;
    EXPECT_TRUE(f->cmdProvBOEdit(choose(2, &asked), {}));
    EXPECT_EQ(asked, 1);
    ASSERT_NE(f->id_oper_bo, 0);
    // Read from the table without a save() in between, since the posting itself has to store the
    // link.
    EXPECT_EQ(count("SELECT id_oper_bo FROM table_dogovors WHERE c_tab = ?", {f->save_id}),
              f->id_oper_bo)
        << "the link is written at once";
    auto doc = db->query(
        u"SELECT koddok, numdok, datdok, datecreate, soder, c_org, c_dogovor "
        u"FROM documents WHERE counter = ?",
        {f->id_oper_bo});
    ASSERT_TRUE(doc && doc->size() == 1);
    const auto& d = (*doc)[0];
    EXPECT_EQ(d["koddok"].text(), "06");
    EXPECT_EQ(d["numdok"].text(), "000000003");
    EXPECT_EQ(d["datdok"].date(), QDate(2024, 3, 5));
    EXPECT_EQ(d["datecreate"].date(), QDate(2024, 3, 5));
    EXPECT_EQ(d["soder"].text(), "принятое БО по Договор от 05.03.2024 № 7");
    EXPECT_EQ(d["c_org"].integer(), kOrg);
    EXPECT_EQ(d["c_dogovor"].integer(), f->save_id);
    // The fourth character group of each account is the line's stat, 226, appended to the chosen
    // pair. The two lines of 1000.00 stay separate operations.
    const std::vector<std::vector<QString>> expected = {
        {"502 17 226", "502 11 226", "1000.00", "0702000001", "1", "226"},
        {"502 17 226", "502 11 226", "250.50", "0702000001", "4", "226"},
        {"502 17 226", "502 11 226", "1000.00", "0702000001", "1", "226"},
        {"502 17 226", "502 11 226", "10.00", "", "2", "226"},
    };
    EXPECT_EQ(operations(f->id_oper_bo), expected)
        << "one choice for every line, equal lines not merged, no subdivision where none fits";

    // Posted, the button opens the posting instead.
    std::int64_t opened = 0;
    // False here means that nothing was posted. The callback receives the existing document's
    // counter, and the chooser is not asked again, so the count stays at 1.
    EXPECT_FALSE(f->cmdProvBOEdit(choose(1, &asked), [&](std::int64_t c) { opened = c; }));
    EXPECT_EQ(opened, f->id_oper_bo);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 1);
}

// Kind 4 in first place fixes the pair 506 10 / 502 11 for the whole document, even for the line
// of kind 1 after it. In the test above kind 4 came second, so the question was asked and the
// chosen pair applied to it.
TEST_F(Obligation, AFirstLineOfKindFourPostsWithoutAQuestion) {
    auto f = stored();
    addLine(*f, 2024, "10", "4", 5.0);
    addLine(*f, 2024, "10", "1", 6.0);
    int asked = 0;
    EXPECT_TRUE(f->cmdProvBOEdit(choose(1, &asked), {}));
    EXPECT_EQ(asked, 0);
    const auto ops = operations(f->id_oper_bo);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0][0], "506 10 226");
    EXPECT_EQ(ops[1][0], "506 10 226") << "every line on the pair of the first";
    EXPECT_EQ(ops[1][1], "502 11 226");
}

TEST_F(Obligation, ADeletedPostingIsNoLinkAndANewOneCanBeMade) {
    auto f = stored();
    addLine(*f, 2024, "10", "1", 5.0);
    ASSERT_TRUE(f->cmdProvBOEdit(choose(1), {}));
    const auto first = f->id_oper_bo;
    EXPECT_EQ(operations(first)[0][0], "501 13 226");
    // Removes the posting behind the editor's back. The contract row is not touched, so its stored
    // link now points at a document that is gone.
    ASSERT_TRUE(db->exec(u"DELETE FROM operab WHERE counter = ?", {first}));
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {first}));
    auto reopened = std::make_unique<form_dogovor_edit>(*session);
    reopened->open(f->save_id);
    EXPECT_EQ(reopened->id_oper_bo, 0) << "shows \"Создать\" again";
    // Opening only ignores the dead link in memory; the save is what writes 0 into the contract
    // row.
    ASSERT_TRUE(reopened->save());
    EXPECT_EQ(count("SELECT id_oper_bo FROM table_dogovors WHERE c_tab = ?", {f->save_id}), 0);
}

// The obligation is posted once: an editor of the contract opened before the posting (here or
// on another workstation) is refused and shows the posting made, which a deleted document no
// longer holds up.
TEST_F(Obligation, ASecondPostingFromAnEditorOpenedBeforeTheFirstIsRefused) {
    auto first = stored();
    // Both editors must be open before the first posting, so that the second one still believes
    // there is no link.
    auto second = std::make_unique<form_dogovor_edit>(*session);
    second->open(first->save_id);
    // Under the same number the document's own test would refuse it.
    second->sved_bo_num = QStringLiteral("000000004");
    addLine(*first, 2024, "10", "1", 5.0);
    addLine(*second, 2024, "10", "1", 5.0);
    ASSERT_TRUE(first->cmdProvBOEdit(choose(1), {}));
    const auto posted = first->id_oper_bo;

    answers.expect("Принятое БО по этому договору уже проведено.");
    EXPECT_FALSE(second->cmdProvBOEdit(choose(1), {}));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM operab"), 1);
    EXPECT_EQ(count("SELECT id_oper_bo FROM table_dogovors WHERE c_tab = ?", {first->save_id}),
              posted);
    // The refusal also refreshes the second editor's link, so its button leads to the posting
    // already made.
    EXPECT_EQ(second->id_oper_bo, posted) << "shows \"Изменить\"";

    // Its document deleted in the journal, the obligation is posted anew.
    ASSERT_TRUE(db->exec(u"DELETE FROM operab WHERE counter = ?", {posted}));
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {posted}));
    // The second editor still holds the link it picked up at the refusal. Posting succeeds all the
    // same, which shows that the document's existence counts and not merely a filled id_oper_bo.
    ASSERT_TRUE(second->cmdProvBOEdit(choose(1), {}));
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 1);
    EXPECT_EQ(count("SELECT id_oper_bo FROM table_dogovors WHERE c_tab = ?", {first->save_id}),
              second->id_oper_bo);
}

// The link the posting writes into the contract is the editor's own: its save goes through
// after it, unless another workstation had saved the contract before the posting.
TEST_F(Obligation, TheSaveAfterTheEditorsOwnPostingIsNotTakenForAChangeElsewhere) {
    auto f = stored();
    addLine(*f, 2024, "10", "1", 5.0);
    ASSERT_TRUE(f->cmdProvBOEdit(choose(1), {}));
    EXPECT_TRUE(f->save());
    EXPECT_EQ(count("SELECT id_oper_bo FROM table_dogovors WHERE c_tab = ?", {f->save_id}),
              f->id_oper_bo);

    auto g = stored();
    // The first contract already has a document numbered 000000003, so this one needs another
    // number to be posted.
    g->sved_bo_num = "000000004";
    addLine(*g, 2024, "10", "1", 6.0);
    // Plays the other workstation: the row changes after the editor has loaded it and before the
    // posting.
    ASSERT_TRUE(
        db->exec(u"UPDATE table_dogovors SET komment = 'там' WHERE c_tab = ?", {g->save_id}));
    // The posting goes through despite the foreign change, but it must not hide that change from
    // the save that follows.
    ASSERT_TRUE(g->cmdProvBOEdit(choose(1), {}));
    answers.expect(test::kChangedElsewhere);
    EXPECT_FALSE(g->save());
    EXPECT_TRUE(answers.finished());
    // The refused save has left the other workstation's remark in place.
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors WHERE c_tab = ? AND komment = 'там'",
                    {g->save_id}),
              1);
}

// Runs through three refusals on one contract. Whatever caused a refusal is undone before the next
// step, so that each message has a single cause.
TEST_F(Obligation, AClosedMonthOrAKindNotAllowedIsRefusedAndAFailedWriteLeavesNothing) {
    auto f = stored();
    addLine(*f, 2024, "10", "1", 5.0);
    session->pub.m_kodlogin = 2;
    answers.expect("Не хватает прав на редактирование данного типа документа !");
    EXPECT_FALSE(f->cmdProvBOEdit(choose(1), {}));
    session->pub.m_kodlogin = 1;

    // The second operation cannot be written: the document and the first go with it.
    ASSERT_TRUE(
        db->execScript(u"CREATE TEMP TRIGGER refuse_second BEFORE INSERT ON operab "
                       u"WHEN (SELECT count(*) FROM operab) >= 1 "
                       u"BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    addLine(*f, 2024, "10", "1", 6.0);
    answers.expect("Произошла ошибка");
    answers.expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(f->cmdProvBOEdit(choose(1), {}));
    // Document, first operation and link belong to one transaction, and the editor's own field
    // must not keep the counter of a document that was rolled back.
    EXPECT_EQ(f->id_oper_bo, 0);
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM operab"), 0);
    EXPECT_EQ(count("SELECT id_oper_bo FROM table_dogovors WHERE c_tab = ?", {f->save_id}), 0);

    ASSERT_TRUE(db->execScript(u"DROP TRIGGER refuse_second;"));
    // The check has stored the organisation's default closed date already.
    ASSERT_TRUE(
        db->exec(u"UPDATE admin SET parameter = '31.03.2024' "
                 u"WHERE kod LIKE 'date_close_period%'"));
    answers.expect("Дата 05.03.2024 находится в заблокированном периоде.");
    EXPECT_FALSE(f->cmdProvBOEdit(choose(1), {}));
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
