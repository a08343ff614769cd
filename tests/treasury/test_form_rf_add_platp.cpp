/*
 * Drives the cash withdrawal request editor against a database and checks what it proposes, shows,
 * refuses and writes. A request keeps its header in RF_Zayvka; its lines stand in RF_ZayvkaTable
 * while it is unposted, and become operab rows under a documents row once it is posted, with their
 * extras in RF_ZayvkaComm. The tests fill the editor's header and lines directly, save, and then
 * compare the tables, the messages and the editor's own state. Dialogues are answered from the
 * shared answers queue, so an expected message or question has to be queued before the call that
 * raises it, in the order of appearance. The Posting fixture adds helpers that save a request with
 * its posting agreed to and read the resulting document back.
 */
#include "cash_withdrawal_fixture.h"
#include "support/write_faults.h"

namespace vorn::treasury {
namespace {

using Editor = test::CashWithdrawalDatabase;
using Focus = form_rf_add_platp::Focus;

// --- the opening ----------------------------------------------------------------------

TEST_F(Editor, TheNumberProposedIsOneAboveTheYearsLargest) {
    // An empty year starts at 1. In the second case "7а" must neither stop the search nor push the
    // result past 8. In the third " 3" is read as 3 in spite of its blank, while "x9" does not
    // count: read as 9 it would make the proposal 10, not 4.
    const struct {
        std::vector<const char*> numbers;
        const char* proposed;
    } cases[] = {
        {{}, "1"},
        {{"1", "2", "3", "4", "5", "6", "7", "7а"}, "8"},
        {{"x9", " 3"}, "4"},
    };
    // The table is emptied for each case, since numbers left from the case before would raise the
    // largest one: without it the third case would still see the 7 and propose 8.
    for (const auto& c : cases) {
        ASSERT_TRUE(db->exec(u"DELETE FROM RF_Zayvka"));
        for (const char* n : c.numbers) {
            request(QString::fromUtf8(n), QDate(2024, 2, 1));
        }
        // Another year and another organisation do not count.
        request("50", QDate(2023, 12, 31));
        // Both strangers are larger than the numbers of any case, so counting either would show at
        // once: the empty case would propose 51 or 61 instead of 1.
        request("60", QDate(2024, 2, 1), kOrg + 1);
        EXPECT_EQ(editor()->header.Num_ZVK, c.proposed) << c.numbers.size();
    }
}

TEST_F(Editor, ANumberPastTheFieldIsNotProposedCut) {
    // After a number that fills its ten places the next has eleven: the field would keep it
    // cut, and 1000000000 may be given already.
    request("1000000000", QDate(2024, 2, 1));
    // The largest number becomes 9999999999, and one more is 10000000000, eleven digits. Both
    // values are also past 32 bits, so the search has to count in a wider type to get this far.
    request("9999999999", QDate(2024, 2, 2));
    // The message comes up while the editor opens, so it is queued before editor() is called.
    answers.expect(
        "Следующий номер 10000000000 не помещается в поле номера: в нём не больше 10 "
        "знаков. Введите номер сами.");
    // The number stays empty for the user to type, and the editor opens all the same.
    EXPECT_EQ(editor()->header.Num_ZVK, "");
    EXPECT_TRUE(answers.finished());
}

TEST_F(Editor, ANewRequestTakesTheOffsetsAndTheChapter) {
    // The three offsets are days added to the working date, 1 April 2024, and they differ so that
    // a mix-up shows: 1 gives the request date 2 April, 2 the cheque date 3 April, 0 leaves the
    // payment date on 1 April.
    session->oorg.SetParamAdmins("РФ_Дельта1", "1");
    session->oorg.SetParamAdmins("РФ_Дельта2", "2");
    session->oorg.SetParamAdmins("РФ_Дельта3", "0");
    auto f = editor();
    EXPECT_EQ(f->caption(), "Создание заявки на получение наличных средств...");
    EXPECT_EQ(f->header.Date_ZVK, QDate(2024, 4, 2));
    EXPECT_EQ(f->header.Check_Date, QDate(2024, 4, 3));
    EXPECT_EQ(f->header.Time_PAY, QDate(2024, 4, 1));
    EXPECT_EQ(f->header.Date_Doc, QDate(2024, 4, 1));
    EXPECT_EQ(f->header.GLAVA_GRBS, "075");
    EXPECT_EQ(f->header.Vid_PL, "3");
    // The posting date is counted from the request date, not from the working date: 2 April plus 0
    // days, where the working date would have given 1 April.
    EXPECT_EQ(f->m_Date_Doc, QDate(2024, 4, 2)) << "ZR_Дата_Док 0 by default";
    EXPECT_TRUE(f->postingDateShown());
    EXPECT_EQ(f->focus(), Focus::Number);
    EXPECT_EQ(f->m_viewlistmode(), form_rf_add_platp::kNone);
}

TEST_F(Editor, ThePostingDateFollowsTheRequestDateAndItsOffsetIsKept) {
    // The setting is a distance in days from the request date to the posting date: 10 March plus 3
    // is 13 March, and moving the request to the 12th carries the posting date to the 15th.
    session->oorg.SetParamAdmins("ZR_Дата_Док", "3");
    auto f = editor();
    f->requestDateSet(QDate(2024, 3, 10));
    EXPECT_EQ(f->m_Date_Doc, QDate(2024, 3, 13));
    f->requestDateSet(QDate(2024, 3, 12));
    EXPECT_EQ(f->m_Date_Doc, QDate(2024, 3, 15));
    // Moved by hand, the distance is what the next opening starts from.
    f->m_Date_Doc = QDate(2024, 3, 17);
    // closing() stores the distance as it stands now, 17 March less 12 March, which is 5 and
    // replaces the 3 set above.
    f->closing();
    EXPECT_EQ(session->oorg.cGetParamAdmins("ZR_Дата_Док"), "5");
    // A cleared request date alone stores nothing.
    f->requestDateSet(QDate());
    // Without a request date there is no distance to take, so the 5 stored before must survive
    // this call.
    f->closing();
    EXPECT_EQ(session->oorg.cGetParamAdmins("ZR_Дата_Док"), "5");
    // A cleared posting date is stored as none.
    f->m_Date_Doc = QDate();
    f->closing();
    // The value -1000 is a mark for "no posting date" and not a distance. It has to be told apart
    // from real offsets when read back, or the next editor would show a date almost three years
    // earlier.
    EXPECT_EQ(session->oorg.cGetParamAdmins("ZR_Дата_Док"), "-1000");

    // A second editor reads the mark on opening: its posting date is empty, and setting a request
    // date does not bring one back.
    auto g = editor();
    EXPECT_FALSE(g->m_Date_Doc.isValid());
    g->requestDateSet(QDate(2024, 3, 10));
    EXPECT_FALSE(g->m_Date_Doc.isValid());
}

TEST_F(Editor, EditingCopyingAndTheStoredValues) {
    // The row is written behind the editor's back, so that the stored values include some the
    // editor itself would not leave there: an unknown kind of payment and a name with blanks
    // around it.
    const std::int64_t id = request("12", QDate(2024, 3, 10));
    ASSERT_TRUE(
        db->update(u"RF_Zayvka", {{"Vid_PL", "7"}, {"Name_Ruk", " Иванов "}}, u"ID = ?", {id}));
    // A line of an unposted request lies in RF_ZayvkaTable under the request's ID. The sum has a
    // fraction on purpose, so that a total cut to whole units would not match.
    ASSERT_TRUE(db->insert(u"RF_ZayvkaTable", {{"ID_Zayvka", id},
                                               {"Glava", "075"},
                                               {"Razdel", "0702"},
                                               {"Sum", 40.5},
                                               {"cKodOrg", "0000000001"},
                                               {"SchK", "304 06 226"},
                                               {"KOD_IST", 2}}));
    // The values given on opening are the request's id and the id of its document, -1 standing for
    // none. A third value, used further down, opens the request as a copy, and an empty list opens
    // a new one.
    auto f = editor({qlonglong(id), -1});
    EXPECT_EQ(f->caption(), "Редактирование заявки на получение наличных средств...");
    EXPECT_EQ(f->m_iidedit(), id);
    EXPECT_TRUE(f->postingDateShown()) << "not posted";
    // The stored "7" falls back to "3", the kind a new request starts with.
    EXPECT_EQ(f->header.Vid_PL, "3") << "an unknown kind of payment";
    // Names are trimmed on reading: " Иванов " comes back without its blanks.
    EXPECT_EQ(f->header.Name_Ruk, "Иванов");
    EXPECT_EQ(f->header.Num_ZVK, "12");
    EXPECT_EQ(f->header.Date_ZVK, QDate(2024, 3, 10));
    EXPECT_EQ(f->header.Date_Doc, QDate(2024, 4, 1)) << "an empty issue date: the working date";
    ASSERT_EQ(f->lines().size(), 1u);
    EXPECT_EQ(f->lines()[0].cKodOrg, "0000000001");
    EXPECT_EQ(f->lines()[0].SchK, "304 06 226");
    EXPECT_EQ(f->lines()[0].KOD_IST, 2);
    EXPECT_EQ(f->lines()[0].ID_Zayvka, id);
    EXPECT_EQ(f->total(), Money::fromStored(40.5));

    // A posted request: its lines are the posting's visible operations with their extras.
    ASSERT_TRUE(db->insert(
        u"documents",
        {{"c_org", kOrg}, {"koddok", "22"}, {"numdok", "з1"}, {"datdok", QDate(2024, 3, 10)}}));
    // Taken at once, because the next insert replaces the last id and the operations below need
    // the document's.
    const std::int64_t doc = db->lastInsertId();
    // Operations and extras meet through id_2, not through id: 900 stands here and in ID_Operab of
    // the RF_ZayvkaComm row below. If the join went by id, the line would come back without its
    // source, purpose and cheque code.
    ASSERT_TRUE(db->insert(u"operab", {{"counter", doc},
                                       {"sumop", 70},
                                       {"schd", "210 03 560"},
                                       {"schk", "304 05 226"},
                                       {"razdel", "0701"},
                                       {"stat", "226"},
                                       {"podrazd", "0000000002"},
                                       {"bvisible", true},
                                       {"id_2", 900}}));
    // An operation with bvisible off belongs to the same document but is no line of the request.
    // Were it read, there would be two lines instead of one.
    ASSERT_TRUE(db->insert(u"operab",
                           {{"counter", doc}, {"sumop", 5}, {"bvisible", false}, {"id_2", 901}}));
    ASSERT_TRUE(db->insert(u"RF_ZayvkaComm", {{"ID_Operab", 900},
                                              {"KOD_IST", 3},
                                              {"PURPOSE", "на хозяйственные нужды"},
                                              {"CHECK_KAS", "42"}}));
    const std::int64_t posted = request("13", QDate(2024, 3, 10), kOrg, doc);
    auto p = editor({qlonglong(posted), qlonglong(doc)});
    // A posted request already has its document with a date of its own, so the editor does not
    // offer a posting date.
    EXPECT_FALSE(p->postingDateShown());
    ASSERT_EQ(p->lines().size(), 1u);
    const WithdrawalLine l = p->lines()[0];
    EXPECT_EQ(l.Sum, Money::fromWhole(70));
    EXPECT_EQ(l.SchD, "210 03 560");
    EXPECT_EQ(l.SchK, "304 05 226");
    EXPECT_EQ(l.cKodOrg, "0000000002");
    EXPECT_EQ(l.KOD_IST, 3);
    EXPECT_EQ(l.PURPOSE, "на хозяйственные нужды");
    EXPECT_EQ(l.CHECK_KAS, "42");

    // Its copy has the same lines, the number 1 and no posting.
    auto c = editor({qlonglong(posted), qlonglong(doc), -1});
    // The third value turns the opening into a copy: the lines are read from the posting, but both
    // ids are dropped, so a save would add a request and not touch the one copied.
    EXPECT_EQ(c->caption(), "Создание заявки на получение наличных средств...");
    // The copy does not take the year's next number, which would be 14 after 12 and 13.
    EXPECT_EQ(c->header.Num_ZVK, "1");
    EXPECT_EQ(c->m_iidedit(), -1);
    EXPECT_EQ(c->m_iiddocum(), -1);
    EXPECT_TRUE(c->postingDateShown());
    EXPECT_EQ(c->lines().size(), 1u);
}

TEST_F(Editor, ARequestDeletedElsewhereDoesNotOpen) {
    // Created and then deleted, so the id is one that did exist, as in a registry list read before
    // the deletion.
    const std::int64_t id = request("3", QDate(2024, 3, 1));
    ASSERT_TRUE(db->exec(u"DELETE FROM RF_Zayvka WHERE ID = ?", {id}));
    // Built directly and not through editor(), because the result of open() itself is checked.
    form_rf_add_platp f(*session, {});
    answers.expect("удалена на другом рабочем месте");
    EXPECT_FALSE(f.open({qlonglong(id), -1}));
}

// A request whose lines cannot be read whole does not open: a save would write it back
// without the lines not read.
TEST_F(Editor, ARequestWhoseLinesCannotBeReadDoesNotOpen) {
    const std::int64_t id = request("4", QDate(2024, 3, 1));
    ASSERT_TRUE(db->insert(u"RF_ZayvkaTable", {{"ID_Zayvka", id}, {"Glava", "075"}, {"Sum", 10}}));
    // Renaming one column breaks only the reading of the lines; the request's header can still be
    // read. This is the dangerous half-way state, in which an editor could open with a good header
    // and an empty grid.
    ASSERT_TRUE(db->execScript(u"ALTER TABLE RF_ZayvkaTable RENAME COLUMN NOTE TO NOTE_gone;"));
    {
        // The engine's own message of the failed read comes first.
        form_rf_add_platp f(*session, {});
        answers.expect("структура базы данных не соответствует");
        answers.expect("Строки заявки не прочитаны.");
        EXPECT_FALSE(f.open({qlonglong(id), -1}));
        EXPECT_TRUE(answers.finished());
        // A copy reads the same lines, and one opened without them would be saved as a request
        // that silently lacks them.
        form_rf_add_platp copy(*session, {});
        answers.expect("структура базы данных не соответствует");
        answers.expect("Строки заявки не прочитаны.");
        EXPECT_FALSE(copy.open({qlonglong(id), -1, -1})) << "nor does its copy";
        EXPECT_TRUE(answers.finished());
    }
    // With the column back the same request opens with its line, which shows that the refusal came
    // from the failed read and left the stored data as it was.
    ASSERT_TRUE(db->execScript(u"ALTER TABLE RF_ZayvkaTable RENAME COLUMN NOTE_gone TO NOTE;"));
    auto f = editor({qlonglong(id), -1});
    EXPECT_EQ(f->lines().size(), 1u);
}

TEST_F(Editor, AClientFillsOnlyAnEmptyAccount) {
    auto f = editor();
    // The result tells whether the account was filled in: true here, where LS_PAY was empty, and
    // false below, where a typed account is kept.
    EXPECT_TRUE(f->clientChosen(client));
    EXPECT_EQ(f->header.LS_PAY, "03999999999");
    EXPECT_EQ(f->header.ID_Org_RCP, client);
    f->header.LS_PAY = "03123456789";
    EXPECT_FALSE(f->clientChosen(client));
    EXPECT_EQ(f->header.LS_PAY, "03123456789");
}

TEST_F(Editor, TheHeadsAndChiefAccountantsTypingRule) {
    auto f = editor();
    // Puts one person into the list, so that typing can either match a row or miss them all.
    f->m_addmil("Иванов Иван", "директор");
    f->m_viewlist(form_rf_add_platp::kHead);
    EXPECT_TRUE(f->listShown());
    EXPECT_TRUE(f->panelShown(form_rf_add_platp::kHead));
    // Nobody in the list begins with "сидоров", so the name only gets its capital letter and the
    // post takes the head's default.
    EXPECT_EQ(f->typedName(form_rf_add_platp::kHead, "сидоров"), "Сидоров");
    EXPECT_EQ(f->header.Dol_Ruk, "руководитель");
    f->header.Dol_Ruk.clear();
    // "ив" matches the start of "Иванов Иван" although the case differs: row 0 becomes current and
    // the post, cleared just before, is not filled with the default.
    EXPECT_EQ(f->typedName(form_rf_add_platp::kHead, "ив"), "Ив");
    EXPECT_EQ(f->header.Dol_Ruk, "") << "a match leaves the post";
    EXPECT_EQ(f->personRow(), 0);
    f->m_viewlist(form_rf_add_platp::kAccountant);
    // "к" matches nobody, so the accountant's own default post goes in; each panel has a different
    // one.
    f->typedName(form_rf_add_platp::kAccountant, "к");
    EXPECT_EQ(f->header.Dol_Buh, "главный бухгалтер");
    // Picking a row copies name and post into the fields of the mode the list was opened in, here
    // the accountant's. The picked post replaces the default just set, unlike typing, which leaves
    // the post alone on a match.
    f->pickPerson(0);
    EXPECT_EQ(f->header.Name_Buh, "Иванов Иван");
    EXPECT_EQ(f->header.Dol_Buh, "директор");

    // -1 keeps the panel, nothing closes everything, 7 is a panel without the list.
    f->m_viewlist(form_rf_add_platp::kNone);
    EXPECT_FALSE(f->listShown());
    EXPECT_TRUE(f->panelShown(form_rf_add_platp::kAccountant));
    f->m_viewlist(form_rf_add_platp::kExtras);
    EXPECT_FALSE(f->listShown());
    EXPECT_TRUE(f->panelShown(form_rf_add_platp::kExtras));
    // Called without a mode it hides the panel too, whereas kNone above hid only the list and kept
    // the panel open.
    f->m_viewlist();
    EXPECT_FALSE(f->panelShown(form_rf_add_platp::kExtras));
}

TEST_F(Editor, DeletingLines) {
    auto f = editor();
    for (const char* razdel : {"0701", "0702", "0703"}) {
        ASSERT_TRUE(f->putLine(line(razdel, 10)));
    }
    // Lays out the grid from the three entered lines, so that the rows can be chosen by position
    // below.
    f->m_updatetable();
    EXPECT_EQ(f->total(), Money::fromWhole(30));
    // No: the line stays.
    f->setCurrentRow(1);
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerNo);
    EXPECT_FALSE(f->deleteLine());
    EXPECT_EQ(f->grid().size(), 3u);
    // The middle line: the one after it is current.
    answers.expect("Вы уверены", ui::kAnswerYes);
    EXPECT_TRUE(f->deleteLine());
    ASSERT_EQ(f->grid().size(), 2u);
    // Row 1 of 0701, 0702, 0703 was deleted, so 0703 moves up into its place and becomes current.
    EXPECT_EQ(f->grid()[size_t(f->currentRow())].kbk, "075-0703-0210000590-244-226");
    // The last line: the first is current.
    answers.expect("Вы уверены", ui::kAnswerYes);
    EXPECT_TRUE(f->deleteLine());
    ASSERT_EQ(f->grid().size(), 1u);
    EXPECT_EQ(f->currentRow(), 0);
    // The only line: the grid is empty.
    answers.expect("Вы уверены", ui::kAnswerYes);
    EXPECT_TRUE(f->deleteLine());
    EXPECT_TRUE(f->grid().empty());
    // -1 means that no row is current. It must not be used as an index, which is why the grid is
    // checked to be empty first.
    EXPECT_EQ(f->currentRow(), -1);
    EXPECT_EQ(f->total(), Money());
    // No answer is queued: with nothing current the method returns before it asks.
    EXPECT_FALSE(f->deleteLine()) << "no line, no question";
}

TEST_F(Editor, TheGridNumbersByEntryAndOrdersByTheCode) {
    auto f = editor();
    // Entered first but sorted second, so that the number of entry and the place in the grid
    // differ for both lines.
    auto second = line("0702", 1);
    second.CHECK_KAS = "42";
    second.PURPOSE = "цель";
    ASSERT_TRUE(f->putLine(second));
    const auto first = f->putLine(line("0701", 2));
    ASSERT_TRUE(first);
    // putLine gives back the id of the line it stored. Handed to m_updatetable, it makes that line
    // current wherever the ordering puts it, here row 0.
    f->m_updatetable(*first);
    ASSERT_EQ(f->grid().size(), 2u);
    EXPECT_EQ(f->grid()[0].kbk, "075-0701-0210000590-244-226");
    EXPECT_EQ(f->grid()[0].number, 2);
    EXPECT_EQ(f->grid()[1].number, 1);
    EXPECT_EQ(f->grid()[1].code, "42");
    EXPECT_EQ(f->grid()[1].purpose, "цель");
    EXPECT_EQ(f->currentRow(), 0);
    // Without an id the line current before stays current.
    f->setCurrentRow(1);
    f->m_updatetable();
    EXPECT_EQ(f->currentRow(), 1);
}

// --- the persons ----------------------------------------------------------------------

TEST_F(Editor, PersonsAreOnePerNameAndOrganisation) {
    auto f = editor();
    f->header.Name_Dov = "Смирнов С.С.";
    f->header.Dol_Dov = "кассир";
    // The first call creates the person with Count 0 and the next two add one each, so three calls
    // end at 2.
    for (int i = 0; i < 3; ++i) {
        f->leftPerson(form_rf_add_platp::kRecipient);
    }
    EXPECT_EQ(count("SELECT Count FROM RF_Mil WHERE Name = 'Смирнов С.С.'"), 2) << "new: 0, 1, 2";
    // A known person counts three more; an empty post never clears the stored one.
    f->header.Dol_Dov.clear();
    // Name_Dov still holds the same name, so these calls update the one row: the post, now empty,
    // is skipped, and the document number, now given, is written. The count goes from 2 to 5.
    f->header.Nom_Doc = "4501 123456";
    for (int i = 0; i < 3; ++i) {
        f->leftPerson(form_rf_add_platp::kRecipient);
    }
    EXPECT_EQ(count("SELECT Count FROM RF_Mil WHERE Name = 'Смирнов С.С.'"), 5);
    EXPECT_EQ(text("SELECT Dol FROM RF_Mil WHERE Name = 'Смирнов С.С.'"), "кассир");
    EXPECT_EQ(text("SELECT Num_Doc FROM RF_Mil WHERE Name = 'Смирнов С.С.'"), "4501 123456");
    EXPECT_FALSE(f->m_addmil("  ", "кассир")) << "no name, no person";
    // Trailing blanks make no other person; case does.
    EXPECT_TRUE(f->m_addmil("Смирнов С.С.  ", ""));
    // The blank-padded spelling above raised the existing row's Count to 6, the value the list
    // shows further down. This lower-case spelling is compared as it is and makes a second row.
    EXPECT_TRUE(f->m_addmil("смирнов с.с.", ""));
    EXPECT_EQ(count("SELECT count(*) FROM RF_Mil"), 2);

    // Another organisation gets its own row, and the list shows both, ranked by Count.
    session->pub.m_kodorg = kOrg + 1;
    auto b = editor();
    EXPECT_TRUE(b->m_addmil("Смирнов С.С.", "кассир"));
    EXPECT_EQ(count("SELECT count(*) FROM RF_Mil WHERE Name = 'Смирнов С.С.'"), 2);
    b->m_viewlist(form_rf_add_platp::kRecipient);
    // The list is not limited to the current organisation: two rows belong to kOrg and one to kOrg
    // + 1.
    ASSERT_EQ(b->people().size(), 3u);
    EXPECT_EQ(b->people()[0].count, 6);
    EXPECT_EQ(b->people()[0].post, "кассир");
    // Deleted from the list, a person is gone for every organisation.
    EXPECT_TRUE(b->deletePerson(0));
    // The top row, with Count 6, belongs to kOrg, yet it is deleted from an editor working for
    // kOrg + 1. kOrg falls from two rows to one and the list from three to two; the row of the
    // same name under kOrg + 1 stays.
    EXPECT_EQ(count("SELECT count(*) FROM RF_Mil WHERE ID_Org = ?", {kOrg}), 1);
    EXPECT_EQ(b->people().size(), 2u);
    EXPECT_TRUE(b->listShown()) << "the list is built again in its mode";
}

// --- the save -------------------------------------------------------------------------

TEST_F(Editor, EachCheckStopsTheSaveWithNothingWritten) {
    // Each case spoils a header that would otherwise pass in one respect, and names the message,
    // the field that gets the focus and whether the recipient's panel opens. The document details
    // are demanded only once a recipient is named, so the recipient cases start by setting
    // Name_Dov.
    const struct {
        std::function<void(WithdrawalHeader&)> change;
        const char* message;
        Focus focus;
        bool recipientPanel;
    } cases[] = {
        {[](WithdrawalHeader& h) { h.Check_Ser = "  "; }, "Введите серию чека", Focus::Series,
         false},
        {[](WithdrawalHeader& h) { h.Check_Nom.clear(); }, "Введите номер чека",
         Focus::ChequeNumber, false},
        {[](WithdrawalHeader& h) { h.Name_Dov = "Смирнов"; },
         "Введите название документа, удостоверяющего личность получателя",
         Focus::RecipientDocument, true},
        {[](WithdrawalHeader& h) {
             // One field more is filled than in the case before, which carries the save past that
             // check and on to the next one: document, then number, then issuing organisation.
             h.Name_Dov = "Смирнов";
             h.Name_Doc = "паспорт";
         },
         "Введите номер документа, удостоверяющего личность получателя", Focus::RecipientNumber,
         true},
        {[](WithdrawalHeader& h) {
             h.Name_Dov = "Смирнов";
             h.Name_Doc = "паспорт";
             h.Nom_Doc = "1";
         },
         "Введите назнание организации, выдавшей документ", Focus::RecipientOrganisation, true},
        {[](WithdrawalHeader& h) { h.Name_Isp.clear(); }, "Введите исполнителя", Focus::Executor,
         false},
        // Cleared in its date panel: listed nowhere under the registry's dates.
        {[](WithdrawalHeader& h) { h.Date_ZVK = QDate(); }, "Введите дату заявки", Focus::Date,
         false},
    };
    for (const auto& c : cases) {
        // A new editor for every case, since the change, the focus and an opened panel of one case
        // would carry over into the next.
        auto f = editor();
        fillRequired(*f);
        // Gives the save a person it could record. Without one the check below that RF_Mil is
        // empty would prove little; with one it shows that these checks run before the persons are
        // written.
        f->header.Name_Ruk = "Иванов";
        c.change(f->header);
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(f->save()) << c.message;
        EXPECT_EQ(answers.shown().back().caption, "Предупреждение:");
        EXPECT_EQ(answers.shown().back().flags, ui::kOk | ui::kIconExclamation);
        EXPECT_EQ(f->focus(), c.focus) << c.message;
        EXPECT_EQ(f->panelShown(form_rf_add_platp::kRecipient), c.recipientPanel) << c.message;
    }
    EXPECT_EQ(count("SELECT count(*) FROM RF_Zayvka"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RF_Mil"), 0);
}

TEST_F(Editor, TheNumberClash) {
    // Within 2024 the numbers 5 and 9 are taken, so the editor, refused with 5, puts 9 + 1 = 10 in
    // its place. The 5 of 2023 plays no part in this.
    request("5", QDate(2024, 2, 1));
    request("9", QDate(2024, 2, 1));
    request("5", QDate(2023, 2, 1), kOrg, -1);
    auto f = editor();
    fillRequired(*f);
    f->header.Name_Ruk = "Иванов";
    f->header.Num_ZVK = "5";
    answers.expect("Платёжное поручение с таким номером уже есть\n Смените номер.");
    EXPECT_FALSE(f->save());
    // This caption has no colon, unlike the one of the field checks above.
    EXPECT_EQ(answers.shown().back().caption, "Предупреждение");
    EXPECT_EQ(f->header.Num_ZVK, "10");
    EXPECT_EQ(f->focus(), Focus::Number);
    EXPECT_EQ(count("SELECT count(*) FROM RF_Zayvka"), 3);
    // The number is checked later than the required fields, when the persons have already been
    // written, so a refusal here does not take them back.
    EXPECT_EQ(count("SELECT count(*) FROM RF_Mil"), 2) << "the persons stay recorded";

    // Last year's 8 does not clash, nor does a request with its own number; an empty number
    // is saved empty.
    request("8", QDate(2023, 5, 1));
    f->header.Num_ZVK = "8";
    const auto saved = f->save();
    ASSERT_TRUE(saved);
    // The saved request is opened and saved again unchanged. The search for a clash has to leave
    // out the request itself, or no stored request with a number could ever be saved twice.
    auto again = editor({qlonglong(*saved), -1});
    EXPECT_EQ(again->header.Num_ZVK, "8");
    const auto resaved = again->save();
    ASSERT_TRUE(resaved);
    EXPECT_EQ(*resaved, *saved);
    auto blank = editor();
    fillRequired(*blank);
    // Blanks alone count as no number and are stored as an empty string, not as two spaces.
    blank->header.Num_ZVK = "  ";
    const auto empty = blank->save();
    ASSERT_TRUE(empty);
    EXPECT_EQ(text("SELECT Num_ZVK FROM RF_Zayvka WHERE ID = ?", {*empty}), "");
}

TEST_F(Editor, TheHeaderAndLinesAreWrittenAndReplaced) {
    auto f = editor();
    fillRequired(*f);
    f->header.Num_ZVK = "7";
    f->header.Vid_PL = "4";
    f->header.Table_Null = true;
    f->header.NOM_BO = "БО-1";
    f->clientChosen(client);
    ASSERT_TRUE(f->putLine(line("0701", 10)));
    ASSERT_TRUE(f->putLine(line("0702", 20)));
    // No account stands ready for the choice. With No to the posting the save does not need one,
    // and succeeds.
    account.reset();
    answers.expect("Создать проводку ?", ui::kAnswerNo);
    const auto id = f->save();
    ASSERT_TRUE(id);
    // -1 in ID_Doc is the mark of an unposted request.
    EXPECT_EQ(count("SELECT ID_Doc FROM RF_Zayvka WHERE ID = ?", {*id}), -1);
    // One string checks three columns: the kind "4", the client's account "03999999999" filled in
    // by clientChosen, and "БО-1".
    EXPECT_EQ(text("SELECT Vid_PL || LS_PAY || NOM_BO FROM RF_Zayvka WHERE ID = ?", {*id}),
              "403999999999БО-1");
    EXPECT_EQ(count("SELECT ID_Org_RCP FROM RF_Zayvka WHERE ID = ?", {*id}), client);
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTable WHERE ID_Zayvka = ?", {*id}), 2);

    // Edited: the lines are replaced by the current ones, the key stays.
    auto e = editor({qlonglong(*id), -1});
    e->m_updatetable();
    answers.expect("Вы уверены", ui::kAnswerYes);
    // The first row, 0701, is current after the refresh and goes. With 0709 added, 0702 and 0709
    // are what the save must leave.
    ASSERT_TRUE(e->deleteLine());
    ASSERT_TRUE(e->putLine(line("0709", 5)));
    answers.expect("Создать проводку ?", ui::kAnswerNo);
    EXPECT_EQ(e->save(), id);
    // The inner query sorts by ID, so the codes are joined in the order the save wrote them.
    EXPECT_EQ(text("SELECT group_concat(trim(Razdel)) FROM (SELECT Razdel FROM RF_ZayvkaTable "
                   "WHERE ID_Zayvka = ? ORDER BY ID)",
                   {*id}),
              "0702,0709");
    // Counted over the whole table, so a line left behind under another key would show as well.
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTable"), 2);

    // Posted: no RF_ZayvkaTable row stays for it.
    auto p = editor({qlonglong(*id), -1});
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    account = "03123456789";
    EXPECT_EQ(p->save(), id);
    // The lines have moved into the journal: the request now points to a document, and its own
    // line rows go, otherwise the same lines would be stored twice.
    EXPECT_GT(count("SELECT ID_Doc FROM RF_Zayvka WHERE ID = ?", {*id}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTable"), 0);
}

TEST_F(Editor, AFailureAfterThePostingLeavesNothing) {
    auto f = editor();
    fillRequired(*f);
    ASSERT_TRUE(f->putLine(line("0701", 10)));
    // The trigger refuses the request's own row, at a point where the posting has already been
    // written. RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so
    // the document and its operations disappear only if the save rolls everything back itself.
    ASSERT_TRUE(
        db->execScript(u"CREATE TEMP TRIGGER refuse_request BEFORE INSERT ON RF_Zayvka "
                       u"BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    // Three dialogues in this order: the question, the database's own error, then the editor's
    // notice that nothing was saved.
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    answers.expect("Произошла ошибка");
    answers.expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM operab"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RF_Zayvka"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTable"), 0);
    ASSERT_TRUE(db->execScript(u"DROP TRIGGER refuse_request;"));
    // The same editor saves again without retyping, so the failed attempt must not have left it
    // believing that the request or its posting exists.
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    EXPECT_TRUE(f->save()) << "the editor stayed open with everything typed";
}

// A new request of two lines with its posting, stopped at any row the save writes (the persons
// aside, which stay recorded whatever becomes of the save): nothing stays, and the open editor
// then saves it.
TEST_F(Editor, ASaveWithItsPostingStoppedAtAnyWriteLeavesNothing) {
    auto f = editor();
    fillRequired(*f);
    ASSERT_TRUE(f->putLine(line("0701", 10)));
    ASSERT_TRUE(f->putLine(line("0702", 5)));
    bool finished = false;
    // The first callback queues the answer for an attempt, because every attempt asks about the
    // posting anew; the second makes the attempt and reports whether it saved. The tables listed
    // last are left out: the logs, the settings and the persons.
    auto faults = test::stopAtEachWrite(
        *db, answers, [&] { answers.expect("Создать проводку ?", ui::kAnswerYes); },
        [&] { return f->save().has_value(); }, &finished,
        test::kLogTables + QStringList{"admin", "RF_Mil"});
    // An empty list of faults alone would not show that the run got as far as a complete save, so
    // that is checked separately.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
}

// --- the posting ----------------------------------------------------------------------

class Posting : public test::CashWithdrawalDatabase {
protected:
    // A new request with its lines, saved with the posting agreed to.
    std::optional<std::int64_t> posted(const std::vector<WithdrawalLine>& lines,
                                       const QDate& postingDate = QDate(2024, 4, 1)) {
        auto f = editor();
        fillRequired(*f);
        // An empty request number is saved as it is and never clashes, so the helper can be called
        // repeatedly in one test.
        f->header.Num_ZVK.clear();
        // Set directly and not through the request date, so the posting date may fall in another
        // year than the request.
        f->m_Date_Doc = postingDate;
        for (const auto& l : lines) {
            // EXPECT and not ASSERT, because the ASSERT macros return from the function without a
            // value and cannot be used in one that returns something.
            EXPECT_TRUE(f->putLine(l));
        }
        answers.expect("Создать проводку ?", ui::kAnswerYes);
        return f->save();
    }
    std::int64_t documentOf(std::int64_t request) {
        // Gives -1 for a request that is not posted, so callers that need a document compare with
        // that.
        return count("SELECT ID_Doc FROM RF_Zayvka WHERE ID = ?", {request});
    }
    QString numberOf(std::int64_t request) {
        // This is the number in the journal, with the prefix and suffix of the settings, and not
        // the request's Num_ZVK.
        return text("SELECT numdok FROM documents WHERE counter = ?", {documentOf(request)});
    }
    // The default kind "22" is the one the posting itself writes, so a document made here takes
    // part in the numbering unless another kind is given.
    void document(const char* numdok, const QDate& date, const char* kind = "22") {
        ASSERT_TRUE(
            db->insert(u"documents",
                       {{"c_org", kOrg}, {"koddok", kind}, {"numdok", numdok}, {"datdok", date}}));
    }
};

TEST_F(Posting, TheDocumentNumbers) {
    const auto first = posted({line("0701", 10)});
    ASSERT_TRUE(first);
    EXPECT_EQ(numberOf(*first), "з1");
    EXPECT_EQ(offered, 2u);
    const auto second = posted({line("0701", 10)});
    ASSERT_TRUE(second);
    EXPECT_EQ(numberOf(*second), "з2");

    // Clears the two posted documents, so that the numbers below alone decide the next one.
    ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
    document("з7", QDate(2024, 1, 5));
    // The numbers are compared as numbers after the prefix is removed: 12 is above 7, so the next
    // is 13. Compared as text, "з7" would be the largest and the next would be "з8".
    document("з12", QDate(2024, 1, 5));
    document("40", QDate(2024, 1, 5));         // no prefix
    document("з90", QDate(2024, 1, 5), "24");  // another kind
    document("з95", QDate(2023, 1, 5));        // another year
    // A posting date outside the working year still counts this year's numbers.
    const auto third = posted({line("0701", 10)}, QDate(2025, 1, 10));
    ASSERT_TRUE(third);
    EXPECT_EQ(numberOf(*third), "з13");
    auto datdok =
        db->scalar(u"SELECT datdok FROM documents WHERE counter = ?", {documentOf(*third)});
    ASSERT_TRUE(datdok);
    // The document keeps the posting date it was given, 2025, although its number was counted
    // among those of 2024.
    EXPECT_EQ(datdok->date(), QDate(2025, 1, 10));

    // Prefix and suffix are removed wherever they stand.
    session->oorg.SetParamAdmins("ЗФ_Ном_Ст", "Z", 0);
    session->oorg.SetParamAdmins("ЗФ_Ном_Фн", "/к", 0);
    document("Z8/к", QDate(2024, 2, 1));
    const auto fourth = posted({line("0701", 10)});
    ASSERT_TRUE(fourth);
    // "Z8/к" without its prefix and suffix is 8, so the next is 9 with both put back. The older
    // "з12" does not carry the new prefix and no longer counts, or the result would be 13.
    EXPECT_EQ(numberOf(*fourth), "Z9/к");
}

// The prefix and the suffix of the settings may be of any length: a number they make longer
// than the document keeps is refused with the save, the request and its posting alike, not
// stored by its first thirty characters.
TEST_F(Posting, ANumberLongerThanTheDocumentKeepsIsRefused) {
    // This prefix alone is thirty characters long, and "1/2024" makes it thirty-six. Cut to
    // thirty, every document would carry the bare prefix with no digit in it, and all of them
    // would look alike.
    session->oorg.SetParamAdmins("ЗФ_Ном_Ст", "Заявка на получение наличных №", 0);
    session->oorg.SetParamAdmins("ЗФ_Ном_Фн", "/2024", 0);
    auto f = editor();
    fillRequired(*f);
    f->header.Num_ZVK.clear();
    f->m_Date_Doc = QDate(2024, 4, 1);
    EXPECT_TRUE(f->putLine(line("0701", 10)));
    answers.expect("Создать проводку ?", ui::kAnswerYes)
        .expect(
            "Номер документа \"Заявка на получение наличных №1/2024\" длиннее 30 символов: "
            "документ его не вместит.");
    EXPECT_FALSE(f->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RF_Zayvka"), 0);

    // Only the prefix is shortened and the suffix stays: eight characters and six make fourteen,
    // which fits.
    session->oorg.SetParamAdmins("ЗФ_Ном_Ст", "Заявка №", 0);
    const auto saved = posted({line("0701", 10)});
    ASSERT_TRUE(saved);
    EXPECT_EQ(numberOf(*saved), "Заявка №1/2024");
}

TEST_F(Posting, TheDocumentAndItsOperations) {
    // The default sources for debit and credit differ, so a value taken from the wrong side would
    // be seen.
    session->oadm.SelectParameter("default_istd_", kOrg, 2024, "ДЕБ");
    session->oadm.SelectParameter("default_istk_", kOrg, 2024, "КРЕД");
    // Only this account is marked as taking a source, and for 2024. The 304 accounts are not
    // entered, so КРЕД must not appear in any operation.
    ASSERT_TRUE(
        db->insert(u"schetab", {{"sch", "210 03 560"}, {"fl_year", 2024}, {"andop_i", true}}));
    // An operation of another document still without its join key gets one as well.
    document("5", QDate(2024, 2, 1), "01");
    ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()}, {"id_2", 0}}));
    const std::int64_t other = db->lastInsertId();

    // Each case gives the accounts typed and those expected. An empty debit becomes 210 03 560; an
    // empty credit, or the bare "304 05", is completed with the line's class, so 226 gives "304 05
    // 226" and 211 gives "304 05 211". Accounts typed in full are kept.
    const struct {
        const char* schd;
        const char* schk;
        const char* eclass;
        const char* wantD;
        const char* wantK;
    } cases[] = {
        {"", "304 06 226", "226", "210 03 560", "304 06 226"},
        {"", "304 05", "226", "210 03 560", "304 05 226"},
        {"", "", "226", "210 03 560", "304 05 226"},
        {"201 34 000", "", "211", "201 34 000", "304 05 211"},
    };
    std::vector<WithdrawalLine> lines;
    for (const auto& c : cases) {
        lines.push_back(line("0701", 10, c.eclass, c.schd, c.schk));
    }
    lines[1].PURPOSE = "хозяйственные нужды";
    lines[2].KOD_IST = 2;
    lines[3].CHECK_KAS = "42";
    auto f = editor();
    fillRequired(*f);
    // The blanks around the number must not reach the document's text, which reads "чек 123". The
    // date there is written without leading zeros, 5.3.2024.
    f->header.Check_Nom = " 123 ";
    f->header.Check_Date = QDate(2024, 3, 5);
    f->clientChosen(client);
    for (const auto& l : lines) {
        ASSERT_TRUE(f->putLine(l));
    }
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    const auto id = f->save();
    ASSERT_TRUE(id);
    EXPECT_EQ(preselected, "03999999999") << "the client's account stands chosen";
    const std::int64_t doc = documentOf(*id);
    auto head = db->query(
        u"SELECT trim(koddok), soder, rsch, datdok, datecreate, c_org "
        u"FROM documents WHERE counter = ?",
        {doc});
    ASSERT_TRUE(head && head->size() == 1);
    EXPECT_EQ((*head)[0][0].text(), "22");
    EXPECT_EQ((*head)[0][1].text().trimmed(), "Заявка на чек 123 от 5.3.2024");
    // The document gets the account answered in the choice and not the client's one, which was
    // only preselected.
    EXPECT_EQ((*head)[0][2].text().trimmed(), "03123456789");
    EXPECT_EQ((*head)[0][3].date(), QDate(2024, 4, 1));
    EXPECT_EQ((*head)[0][4].date(), QDate(2024, 4, 1));

    // Ordered by id, the order of writing, so that operation i can be compared with case i.
    auto ops = db->query(
        u"SELECT id, id_2, trim(schd), trim(schk), trim(andopd), "
        u"trim(kodandopd), trim(andopk), trim(kodandopk), kspad, bvisible "
        u"FROM operab WHERE counter = ? ORDER BY id",
        {doc});
    ASSERT_TRUE(ops);
    ASSERT_EQ(ops->size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const auto& r = (*ops)[i];
        EXPECT_EQ(r[1].integer(), r[0].integer()) << "id_2 = id";
        EXPECT_EQ(r[2].text(), cases[i].wantD) << i;
        EXPECT_EQ(r[3].text(), cases[i].wantK) << i;
        // The source and its code are filled only where the debit is the marked account: the first
        // three operations have them, the one with 201 34 000 does not.
        const bool takes = QString(cases[i].wantD) == "210 03 560";
        EXPECT_EQ(r[4].text(), takes ? "И" : "") << i;
        EXPECT_EQ(r[5].text(), takes ? "ДЕБ" : "") << i;
        EXPECT_EQ(r[6].text(), "") << "304 accounts take no source here";
        EXPECT_EQ(r[8].text(), "00");
        EXPECT_NE(r[9].integer(), 0);
    }
    // Extras for the lines that have any, none for source 1 without texts.
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaComm"), 3);
    EXPECT_EQ(
        count("SELECT count(*) FROM RF_ZayvkaComm WHERE ID_Operab = ?", {(*ops)[0][0].integer()}),
        0);
    EXPECT_EQ(
        count("SELECT KOD_IST FROM RF_ZayvkaComm WHERE ID_Operab = ?", {(*ops)[2][0].integer()}),
        2);
    // The foreign operation had 0 in id_2. After the posting it holds its own id, although nothing
    // else was done with its document.
    EXPECT_EQ(count("SELECT id_2 FROM operab WHERE id = ?", {other}), other);

    // Opened again the posting gives back the same lines.
    auto again = editor({qlonglong(*id), qlonglong(doc)});
    ASSERT_EQ(again->lines().size(), 4u);
    EXPECT_EQ(again->total(), Money::fromWhole(40));
}

TEST_F(Posting, ReSavingReplacesTheOperationsWithoutAQuestion) {
    const auto id = posted({line("0701", 10), line("0702", 20)});
    ASSERT_TRUE(id);
    const std::int64_t doc = documentOf(*id);
    // A number changed in the journal since the posting, different from anything the numbering
    // would give here, so a header written anew would be noticed.
    ASSERT_TRUE(db->update(u"documents", {{"numdok", "з77"}}, u"counter = ?", {doc}));
    // What the operations were given since, in the journal or by the earlier posting, goes
    // with them: kept, it would stand for operations that are no longer there.
    const auto old = db->queryIntegers(u"SELECT id FROM operab WHERE counter = ?", {doc});
    ASSERT_TRUE(old && old->size() == 2u);
    // One of the two old operations is enough: rows are hung on it in four tables, and all of them
    // have to go when it is replaced.
    const std::int64_t first = old->front();
    ASSERT_TRUE(db->insert(u"operab_dop", {{"counter", doc}, {"id", first}, {"dkd", "001"}}));
    ASSERT_TRUE(db->insert(u"dvimat", {{"counter", doc}, {"id", first}, {"kodmat", "1"}}));
    ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"counter", doc}, {"id", first}}));
    ASSERT_TRUE(db->insert(u"RF_ZayvkaComm", {{"ID_Operab", first}, {"KOD_IST", 2}}));
    auto f = editor({qlonglong(*id), qlonglong(doc)});
    ASSERT_TRUE(f->putLine(line("0703", 5)));
    // No question is queued, because the document still exists and the save writes into it. The
    // sum becomes 10 + 20 + 5 = 35; operations added next to the old ones would give 65.
    EXPECT_EQ(f->save(), id);
    EXPECT_EQ(documentOf(*id), doc);
    EXPECT_EQ(numberOf(*id), "з77") << "the header of the document stays";
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE counter = ?", {doc}), 3);
    EXPECT_EQ(count("SELECT sum(sumop) FROM operab WHERE counter = ?", {doc}), 35);
    for (const char* table : {"operab_dop", "dvimat", "table_mater_zabal"}) {
        // A table name cannot be bound as a parameter, so it is put into the text; the names come
        // from the fixed list above.
        EXPECT_EQ(
            count(QStringLiteral("SELECT count(*) FROM %1 WHERE counter = ?").arg(table), {doc}), 0)
            << table;
    }
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaComm WHERE ID_Operab = ?", {first}), 0);

    // All lines deleted: the document stays without operations.
    auto g = editor({qlonglong(*id), qlonglong(doc)});
    // Every pass removes one row, and the ASSERT leaves the test when a deletion fails; otherwise
    // the loop would never end.
    while (!g->grid().empty()) {
        answers.expect("Вы уверены", ui::kAnswerYes);
        ASSERT_TRUE(g->deleteLine());
    }
    // Even without lines the request stays tied to its document and does not fall back to
    // unposted.
    EXPECT_EQ(g->save(), id);
    EXPECT_EQ(documentOf(*id), doc);
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE counter = ?", {doc}), 0);
}

TEST_F(Posting, NoLinesNoQuestionAndADeletedDocumentAsksAgain) {
    auto f = editor();
    fillRequired(*f);
    // With no lines there is nothing to post, so the save neither asks nor makes a document.
    const auto bare = f->save();
    ASSERT_TRUE(bare) << "no question was expected";
    EXPECT_EQ(documentOf(*bare), -1);

    const auto id = posted({line("0701", 10)});
    ASSERT_TRUE(id);
    const std::int64_t doc = documentOf(*id);
    // Removes the posting but leaves its id in the request's ID_Doc, pointing to nothing.
    ASSERT_TRUE(db->exec(u"DELETE FROM operab WHERE counter = ?", {doc}));
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {doc}));
    // No: the request goes back to its own lines.
    auto g = editor({qlonglong(*id), qlonglong(doc)});
    // The operations are gone, so a line has to be entered for the question about a posting to
    // come up at all.
    ASSERT_TRUE(g->putLine(line("0702", 3)));
    answers.expect("Создать проводку ?", ui::kAnswerNo);
    EXPECT_EQ(g->save(), id);
    EXPECT_EQ(documentOf(*id), -1);
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTable WHERE ID_Zayvka = ?", {*id}), 1);
    // Yes: a new document with a new number.
    ASSERT_TRUE(db->update(u"RF_Zayvka", {{"ID_Doc", doc}}, u"ID = ?", {*id}));
    auto h = editor({qlonglong(*id), qlonglong(doc)});
    ASSERT_TRUE(h->putLine(line("0702", 3)));
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    EXPECT_EQ(h->save(), id);
    // Above the old id, so the request points to a document made now and not to the deleted one.
    // Its number is "з1" again, because only documents that still exist are counted.
    EXPECT_GT(documentOf(*id), doc);
    EXPECT_EQ(numberOf(*id), "з1");
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTable WHERE ID_Zayvka = ?", {*id}), 0);
}

TEST_F(Posting, ADocumentDeletedDuringTheSaveIsNotWrittenInto) {
    const auto id = posted({line("0701", 10)});
    ASSERT_TRUE(id);
    const std::int64_t doc = documentOf(*id);
    auto f = editor({qlonglong(*id), qlonglong(doc)});
    // The hook runs inside save(), after the document was found to exist, which is why no question
    // is asked, and before anything is written. Deleting the document there plays the part of
    // another workstation at the worst moment; writing on would leave operations without a
    // document.
    f->beforeWrite = [&] {
        ASSERT_TRUE(db->exec(u"DELETE FROM operab WHERE counter = ?", {doc}));
        ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {doc}));
    };
    answers.expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(count("SELECT count(*) FROM operab"), 0);
    EXPECT_EQ(documentOf(*id), doc) << "the request as it was";
    // Saved again, it asks.
    f->beforeWrite = nullptr;
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    EXPECT_EQ(f->save(), id);
    EXPECT_NE(documentOf(*id), doc);
}

// Two workstations have one unposted request open; the first posts it. The second, and an
// editor opened from a list read before that posting, must not post the same lines again.
TEST_F(Posting, ARequestPostedElsewhereIsNotPostedTwice) {
    const std::int64_t id = request("3", QDate(2024, 4, 1));
    ASSERT_TRUE(
        db->insert(u"RF_ZayvkaTable",
                   {{"ID_Zayvka", id}, {"Razdel", "0701"}, {"EClass", "226"}, {"Sum", 10}}));
    // Both editors are opened before either saves, so both hold the request as unposted.
    auto first = editor({qlonglong(id), -1});
    auto second = editor({qlonglong(id), -1});
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    ASSERT_EQ(first->save(), id);
    const std::int64_t doc = documentOf(id);
    ASSERT_GT(doc, 0);

    // The second editor still asks, going by what it read on opening. Only after the answer does
    // the save meet the other posting, and it has to stop without adding a document.
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    answers.expect("Заявка проведена на другом рабочем месте");
    EXPECT_FALSE(second->save());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM operab"), 1);
    EXPECT_EQ(documentOf(id), doc);

    // Opened with the registry's stale "not posted": the stored posting is the one saved into.
    auto stale = editor({qlonglong(id), -1});
    // The -1 handed in is not believed: the document's id is taken from the stored request. Going
    // by the -1, the editor would ask and post the lines a second time.
    EXPECT_EQ(stale->m_iiddocum(), doc);
    EXPECT_FALSE(stale->postingDateShown());
    ASSERT_EQ(stale->lines().size(), 1u);
    EXPECT_EQ(stale->save(), id) << "no question: the request is posted";
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 1);
    // 10 and not 20: the save replaced the operation and did not add another.
    EXPECT_EQ(count("SELECT sum(sumop) FROM operab"), 10);
}

// Deleted from the registry on another workstation while open here: the save neither writes
// the request back nor leaves a posting of it in the journal.
TEST_F(Posting, ARequestDeletedElsewhereIsNeitherSavedNorPosted) {
    const std::int64_t id = request("4", QDate(2024, 4, 1));
    ASSERT_TRUE(
        db->insert(u"RF_ZayvkaTable",
                   {{"ID_Zayvka", id}, {"Razdel", "0701"}, {"EClass", "226"}, {"Sum", 10}}));
    auto f = editor({qlonglong(id), -1});
    ASSERT_TRUE(db->exec(u"DELETE FROM RF_Zayvka WHERE ID = ?", {id}));
    // The question still comes first, so the missing request is noticed only once the posting has
    // been agreed to, and whatever was written of it must be taken back.
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    answers.expect("Заявка не найдена: она удалена на другом рабочем месте.");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(count("SELECT count(*) FROM RF_Zayvka"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM operab"), 0);
}

// Another workstation saved the request, or added a line to it, while it was open here: the
// save is refused, writes nothing and keeps what was typed, where it wrote its header and
// lines over the other's. Opened again, the request saves twice in a row.
TEST_F(Posting, ARequestChangedElsewhereWhileOpenIsNotWrittenOver) {
    const std::int64_t id = request("5", QDate(2024, 4, 1));
    ASSERT_TRUE(
        db->insert(u"RF_ZayvkaTable",
                   {{"ID_Zayvka", id}, {"Razdel", "0701"}, {"EClass", "226"}, {"Sum", 10}}));
    // The second change leaves the request's own row alone, so comparing the header only would
    // miss it; the lines have to be compared as well.
    const struct {
        const char* what;
        const char* change;
    } cases[] = {
        {"the header", "UPDATE RF_Zayvka SET NOM_BO = 'БО-9' WHERE ID = ?"},
        {"a line added",
         "INSERT INTO RF_ZayvkaTable (ID_Zayvka, Razdel, EClass, Sum) VALUES (?, '0702', '310', "
         "20)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each case, so it has already read the change of the case before, and
        // each refusal comes from its own change alone.
        auto f = editor({qlonglong(id), -1});
        ASSERT_TRUE(db->exec(QString::fromUtf8(c.change), {id}));
        // Counted after the other workstation's change, so the added line is included and must
        // still be there after the refused save.
        const auto lines = count("SELECT count(*) FROM RF_ZayvkaTable");
        f->header.Name_Isp = "Сидорова";
        answers.expect("Создать проводку ?", ui::kAnswerNo);
        answers.expect("Запись изменена с другого рабочего места");
        EXPECT_FALSE(f->save());
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(text("SELECT Name_Isp FROM RF_Zayvka WHERE ID = ?", {id}), "Петрова");
        EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTable"), lines);
        EXPECT_EQ(f->header.Name_Isp, "Сидорова");
    }
    EXPECT_EQ(text("SELECT NOM_BO FROM RF_Zayvka WHERE ID = ?", {id}), "БО-9");

    auto again = editor({qlonglong(id), -1});
    again->header.Name_Isp = "Сидорова";
    answers.expect("Создать проводку ?", ui::kAnswerNo);
    ASSERT_EQ(again->save(), id);
    answers.expect("Создать проводку ?", ui::kAnswerNo);
    // The second save must take the first one's result as its starting point. Compared with the
    // state read on opening, the editor's own write would look like somebody else's change.
    EXPECT_EQ(again->save(), id);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(text("SELECT NOM_BO || Name_Isp FROM RF_Zayvka WHERE ID = ?", {id}), "БО-9Сидорова");
    // The line entered at the start and the one added by the other workstation: the editor opened
    // after both read them and wrote both back.
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTable WHERE ID_Zayvka = ?", {id}), 2);
}

TEST_F(Posting, TheOlderRegistersCommentsOfGoneOperationsGo) {
    // The table is created by the test, as the fixture's database has none; the other postings
    // here succeed without it, so its absence must not stop a save.
    ASSERT_TRUE(db->execScript(u"CREATE TABLE RF_DocumComm (ID_Operab INTEGER, COMM TEXT);"));
    document("5", QDate(2024, 2, 1), "01");
    ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()}, {"id_2", 0}}));
    // This operation has no join key yet, and still its comment has to be kept.
    const std::int64_t kept = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"RF_DocumComm", {{"ID_Operab", kept}, {"COMM", "своя"}}));
    // No operation has this id, so the comment is an orphan and goes with the next posting, even
    // though that posting concerns another document.
    ASSERT_TRUE(db->insert(u"RF_DocumComm", {{"ID_Operab", 77777}, {"COMM", "ничья"}}));
    ASSERT_TRUE(posted({line("0701", 10)}));
    EXPECT_EQ(text("SELECT group_concat(COMM) FROM RF_DocumComm"), "своя");
}

TEST_F(Posting, TheAccountChoiceMayEndThePosting) {
    // Closed without a choice: No opens the list again, Yes gives up the posting.
    chooserAnswers = {std::nullopt, std::nullopt};
    account.reset();
    auto f = editor();
    fillRequired(*f);
    ASSERT_TRUE(f->putLine(line("0701", 10)));
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    // The first refusal to choose gets the long text, the second may be matched by its last
    // sentence, since a part of the message is enough. Answering No leads to the second, empty
    // choice, and Yes then ends the posting.
    answers.expect(
        "Выберите личевой счёт на который будет создана проводка.\nПрекратить "
        "создание проводки ?",
        ui::kAnswerNo);
    answers.expect("Прекратить создание проводки ?", ui::kAnswerYes);
    const auto id = f->save();
    // Giving up the posting does not give up the request: it is saved unposted, with its line in
    // RF_ZayvkaTable.
    ASSERT_TRUE(id);
    EXPECT_EQ(documentOf(*id), -1);
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTable"), 1);
}

TEST_F(Posting, AClosedMonthOrAKindNotAllowedIsRefused) {
    // This call also creates the setting's row. Without it the UPDATE below would match nothing,
    // still succeed, and leave the month open.
    ASSERT_TRUE(session->oadm.CheckDateClosePeriod(QDate(2024, 4, 1))) << "the default stored";
    ASSERT_TRUE(
        db->exec(u"UPDATE admin SET parameter = '30.04.2024' "
                 u"WHERE kod LIKE 'date_close_period%'"));
    auto f = editor();
    fillRequired(*f);
    ASSERT_TRUE(f->putLine(line("0701", 10)));
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    // The posting date, 1 April, lies within the period closed up to 30 April.
    answers.expect("Дата 01.04.2024 находится в заблокированном периоде.");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RF_Zayvka"), 0);

    // Closed only up to 31 January, the period no longer covers 1 April, so the refusal that
    // follows can come from the rights alone.
    ASSERT_TRUE(
        db->exec(u"UPDATE admin SET parameter = '31.01.2024' "
                 u"WHERE kod LIKE 'date_close_period%'"));
    session->pub.m_kodlogin = 2;
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    answers.expect("Не хватает прав на редактирование данного типа документа !");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    // With the first login back the same editor saves, so neither refusal cost it what was typed.
    session->pub.m_kodlogin = 1;
    answers.expect("Создать проводку ?", ui::kAnswerYes);
    EXPECT_TRUE(f->save());
}

}  // namespace
}  // namespace vorn::treasury
