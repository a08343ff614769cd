/*
 * Checks the refund request editor from opening to saving, against the rows of ZV_Docum. A form
 * opens as a new request, an edit or a copy; the tests set its shown values in place of typing,
 * call cmdSave() or cmdCancel(), and compare what is stored. cmdSave() gives the row's key, or
 * nothing when it refuses, and its true argument keeps the window open so that later saves go to
 * the same row. A message expected from a refused save is queued in ScriptedAnswers before the
 * call. The last test leaves the editor aside and runs the start check on an older table.
 */
#include "treasury/refunds/form_zv_docum.h"

#include "changed_elsewhere.h"
#include "shell/maintenance/start_check.h"
#include "shell/services/cls_error.h"
#include "treasury/refunds/refund_print.h"
#include "treasury/registries/registry_lists.h"
#include "treasury_documents_fixture.h"

namespace vorn::treasury {
namespace {

class RefundRequestEditor : public test::TreasuryDocuments {
protected:
    std::unique_ptr<form_zv_docum> editor(const shell::XValue& key = {}, bool copy = false) {
        auto f = std::make_unique<form_zv_docum>(*session);
        f->open(key, copy);
        return f;
    }
    std::int64_t request(const std::vector<std::pair<QString, db::Value>>& values, int org = kOrg) {
        auto row = values;
        row.push_back({"ID_Org", org});
        // A date is supplied unless the caller gave one, because the editor refuses to save a
        // request that has neither a request date nor a signing date. The name is compared letter
        // for letter, so a caller has to spell it DATE_ZV.
        if (std::none_of(row.begin(), row.end(),
                         [](const auto& v) { return v.first == "DATE_ZV"; })) {
            row.push_back({"DATE_ZV", kDate});
        }
        EXPECT_TRUE(db->insert(u"ZV_Docum", row));
        return db->lastInsertId();
    }

    static inline const QDate kDate{2024, 3, 4};
    test::ScriptedAnswers answers;
};

// The proposal is one more than the highest leading number: 12б counts as 12 and gives 13, 0009
// counts as 9 and gives 10. The comparison is between numbers, since as texts "7" would beat "12"
// and the proposal would be 8.
TEST_F(RefundRequestEditor, NumbersCountOverTheOrganisationsRequestsOfEveryYear) {
    EXPECT_EQ(editor()->shown.NOM_ZV, "1") << "the organisation's first";
    const struct {
        std::vector<const char*> numbers;
        const char* proposed;
    } cases[] = {
        {{"7", "12"}, "13"},
        {{"А7"}, "1"},  // a number that begins with a letter counts 0
        {{"12б", "3"}, "13"},
        {{"0009"}, "10"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(db->exec(u"DELETE FROM ZV_Docum"));
        int year = 2019;
        for (const char* n : c.numbers) {
            // Each number gets a year of its own, from 2019 on, so a count that restarted with the
            // year would miss some of them.
            request({{"NOM_ZV", n}, {"DATE_ZV", QDate(year++, 5, 1)}});
        }
        // Another organisation's 500 must not raise the proposal to 501.
        request({{"NOM_ZV", "500"}}, kOrg + 1);
        EXPECT_EQ(editor()->shown.NOM_ZV, c.proposed) << c.numbers.front();
    }
}

TEST_F(RefundRequestEditor, ANewRequestTakesItsDefaults) {
    // A key that is not a number opens a new request, just as a missing key does.
    auto f = editor(shell::XValue("не число"));
    EXPECT_EQ(f->mode(), form_zv_docum::Mode::New);
    EXPECT_EQ(f->caption(), "Создание: Заявки на возврат ...");
    EXPECT_EQ(f->key(), -1);
    EXPECT_EQ(f->shown.KOD_V, "643");
    EXPECT_EQ(f->shown.GLAVA_GRS, "075");
    EXPECT_EQ(f->shown.VID_S, 1);
    EXPECT_EQ(f->shown.SEQ, 1);
    // VID_PL is a position counted from 1, hence the subtraction to index the list.
    EXPECT_EQ(form_zv_docum::kVidPl[f->shown.VID_PL - 1], "3 - электронно");
    EXPECT_FALSE(f->shown.DATE_ZV.isValid());
    EXPECT_EQ(f->shown.ID_UBP, -1);
    f->shown.DATE_ZV = kDate;
    const auto key = f->cmdSave();
    ASSERT_TRUE(key);
    EXPECT_TRUE(f->closing());
    EXPECT_EQ(f->G_Return, *key);
    // In the middle part, 113 is VID_S 1, SEQ 1 and VID_PL 3. The first two are stored as their
    // positions, but VID_PL is stored as its position less one, so position 4 is written as 3.
    EXPECT_EQ(text("SELECT ID_Org || '|' || KOD_V || '|' || VID_S || SEQ || VID_PL || '|' || "
                   "ID_UBP || '|' || GLAVA_GRS FROM ZV_Docum WHERE ID = ?",
                   {*key}),
              "5|643|113|-1|075");
    // A key that finds nothing opens a new request too.
    EXPECT_EQ(editor(shell::XValue(9999.0))->mode(), form_zv_docum::Mode::New);
}

TEST_F(RefundRequestEditor, StoredRequisitesWinOverAParticipantChangedSince) {
    const auto ubp =
        counterparty("Школа № 1", {{"lnrs", "03111"}, {"inn", "7100000001"}, {"kpp", "710001001"}});
    // The request disagrees with the participant's record on all three requisites, so what the
    // editor shows after opening reveals which of the two it read.
    const auto id = request({{"NOM_ZV", "4"},
                             {"ID_UBP", ubp},
                             {"LS_UBP", "03999"},
                             {"INN_UBP", "7199999999"},
                             {"KPP_UBP", "719901001"}});
    auto f = editor(shell::XValue(double(id)));
    EXPECT_EQ(f->mode(), form_zv_docum::Mode::Edit);
    EXPECT_EQ(f->caption(), "Редактирование: Заявки на возврат ...");
    EXPECT_EQ(f->shown.LS_UBP, "03999");
    EXPECT_EQ(f->shown.INN_UBP, "7199999999");
    // Clearing the picker keeps what it filled; picking the participant again replaces it.
    f->participantChosen(-1);
    EXPECT_EQ(f->shown.ID_UBP, -1);
    EXPECT_EQ(f->shown.KPP_UBP, "719901001");
    f->participantChosen(ubp);
    EXPECT_EQ(f->shown.LS_UBP, "03111");
    EXPECT_EQ(f->shown.INN_UBP, "7100000001");
    EXPECT_EQ(f->shown.KPP_UBP, "710001001");
    ASSERT_TRUE(f->cmdSave());
    EXPECT_EQ(text("SELECT LS_UBP || '/' || INN_UBP FROM ZV_Docum WHERE ID = ?", {id}),
              "03111/7100000001");
    EXPECT_EQ(count("SELECT count(*) FROM ZV_Docum"), 1) << "an edit updates its row";
}

TEST_F(RefundRequestEditor, TheRecipientFillsItsRequisitesAndItsBanksWhenItHasOne) {
    const auto b = bank("Отделение Тула", "047003001", "30101810000000000001");
    const auto withBank = counterparty("ООО Ромашка", {{"inn", "7101000001"},
                                                       {"kpp", "710101001"},
                                                       {"okato", "70401000000"},
                                                       {"lnrs", "05001"},
                                                       {"nrs", "40702810000000000001"},
                                                       {"c_bank", b}});
    const auto noBank = counterparty("ИП Петров", {{"inn", "710200000002"}, {"nrs", "40802"}});
    auto f = editor();
    f->recipientChosen(withBank);
    // This is a reference to the form's values, so the checks below see each later choice without
    // reading them again.
    const RefundRequest& r = f->shown;
    EXPECT_EQ(r.ID_POL, withBank);
    EXPECT_EQ(r.INN_POL + "|" + r.KPP_POL + "|" + r.OKATO_POL + "|" + r.LS_POL + "|" + r.BS_POL,
              "7101000001|710101001|70401000000|05001|40702810000000000001");
    EXPECT_EQ(r.NAME_BIC + "|" + r.BIC_BANK + "|" + r.BS_KS_BANK,
              "Отделение Тула|047003001|30101810000000000001");
    f->recipientChosen(noBank);
    // The second recipient has no KPP, and the first one's 710101001 gives way to an empty text.
    // Keeping it would mix the requisites of two recipients.
    EXPECT_EQ(r.INN_POL + "|" + r.KPP_POL + "|" + r.BS_POL, "710200000002||40802");
    EXPECT_EQ(r.NAME_BIC, "Отделение Тула") << "no bank row: the bank boxes keep their values";
    // Clearing the recipient leaves the requisites it filled, as clearing the participant does.
    f->recipientChosen(-1);
    EXPECT_EQ(r.INN_POL, "710200000002");
}

TEST_F(RefundRequestEditor, ASectionSwitchedOffKeepsItsValues) {
    auto f = editor();
    f->shown.DO_Enable = true;
    f->shown.VID_DO = "Письмо";
    f->shown.NOM_DO = "15";
    f->shown.DATE_DO = QDate(2024, 3, 1);
    // The two sections are off in different ways: this one from the first insert, the DO one only
    // in a later edit. Both saves must write the values along with the flag, so that switching a
    // section on again finds them.
    f->shown.NOM_Enable = false;
    f->shown.NOM_DOC = "88";
    f->shown.SUM_M = Money::fromUnits(1250);
    f->shown.DATE_ZV = kDate;
    const auto key = f->cmdSave();
    ASSERT_TRUE(key);
    auto again = editor(shell::XValue(double(*key)));
    again->shown.DO_Enable = false;
    ASSERT_TRUE(again->cmdSave());
    const auto stored = readRefundRequest(*db, *key);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->DO_Enable);
    EXPECT_EQ(stored->VID_DO + "|" + stored->NOM_DO, "Письмо|15");
    EXPECT_EQ(stored->DATE_DO, QDate(2024, 3, 1));
    EXPECT_FALSE(stored->NOM_Enable);
    EXPECT_EQ(stored->NOM_DOC, "88");
    EXPECT_EQ(stored->SUM_M, Money::fromUnits(1250));
}

// Positions count from 1, and 0 means nothing is chosen. VID_S and SEQ keep their stored number,
// while VID_PL is shifted by one because its list starts with an entry for 0: a stored 1 is
// position 2. Values outside the list, such as "9" or "x", become position 0, and saving then
// replaces them with "0" even if the user touched nothing.
TEST_F(RefundRequestEditor, StoredListPositionsComeBackAsTheSameEntries) {
    const struct {
        const char* vidS;
        const char* seq;
        const char* vidPl;
        int vidSPosition, seqPosition, vidPlPosition;
        const char* savedBack;  // VID_S SEQ VID_PL
    } cases[] = {
        {"2", "5", "1", 2, 5, 2, "2|5|1"},
        {"", "", "3", 0, 0, 4, "0|0|3"},   // none chosen: saved back as "0"
        {"6", "1", "", 6, 1, 1, "6|1|0"},  // an empty kind of payment is "0 - пустой"
        {"9", "x", "4", 0, 0, 5, "0|0|4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savedBack);
        const auto id = request({{"VID_S", c.vidS}, {"SEQ", c.seq}, {"VID_PL", c.vidPl}});
        auto f = editor(shell::XValue(double(id)));
        EXPECT_EQ(f->shown.VID_S, c.vidSPosition);
        EXPECT_EQ(f->shown.SEQ, c.seqPosition);
        EXPECT_EQ(f->shown.VID_PL, c.vidPlPosition);
        ASSERT_TRUE(f->cmdSave());
        EXPECT_EQ(
            text("SELECT VID_S || '|' || SEQ || '|' || VID_PL FROM ZV_Docum WHERE ID = ?", {id}),
            c.savedBack);
    }
}

TEST_F(RefundRequestEditor, ACopyIsANewRequestWithTheSameNumber) {
    const auto id = request({{"NOM_ZV", "21"},
                             {"NAZN_PL", "Возврат излишне уплаченного"},
                             {"SUM_R", 150.25},
                             {"KBK", "07507020100000001611241"}});
    // The copy has no key of its own, so cmdSave() inserts a row. It keeps number 21 where a new
    // request would be offered 22, and it already has a date, or the save would be refused.
    auto f = editor(shell::XValue(double(id)), true);
    EXPECT_EQ(f->mode(), form_zv_docum::Mode::Copy);
    EXPECT_EQ(f->caption(), "Копирование: Заявки на возврат ...");
    EXPECT_EQ(f->key(), -1);
    EXPECT_EQ(f->shown.NOM_ZV, "21");
    const auto copy = f->cmdSave();
    ASSERT_TRUE(copy);
    EXPECT_NE(*copy, id);
    // Both rows read alike, so the order in which group_concat takes them does not matter.
    EXPECT_EQ(text("SELECT group_concat(NOM_ZV || '/' || SUM_R || '/' || KBK, ';') FROM "
                   "ZV_Docum ORDER BY ID"),
              "21/150.25/07507020100000001611241;21/150.25/07507020100000001611241")
        << "an expenditure code with a ten-character target article is kept whole";
}

// "Печать" on a new request saves it and keeps the window; after the choice of the form is
// cancelled, "Записать" updates that request.
TEST_F(RefundRequestEditor, PrintingANewRequestThenSavingKeepsOneRow) {
    auto f = editor();
    f->shown.NAZN_PL = "Возврат";
    f->shown.DATE_ZV = kDate;
    // Besides returning the key, this save must leave the form tied to the new row. Otherwise the
    // second cmdSave() below would insert another request and not return the same key.
    const auto key = f->cmdSave(true);
    ASSERT_TRUE(key);
    EXPECT_FALSE(f->closing());
    int offered = 0;
    // Returning nullopt stands for a cancelled choice, which makes m_print() give false. The
    // counter shows that printing got as far as offering the forms and did not fail earlier.
    session->oorg.setListChooser(
        [&offered](const QList<QStringList>&, const QString&) -> std::optional<QString> {
            ++offered;
            return std::nullopt;
        });
    RefundPrint print(*session);
    EXPECT_FALSE(print.m_print(qlonglong(*key)));
    EXPECT_EQ(offered, 1);
    f->shown.NAZN_PL = "Возврат средств";
    EXPECT_EQ(f->cmdSave(), key);
    EXPECT_TRUE(f->closing());
    EXPECT_EQ(count("SELECT count(*) FROM ZV_Docum"), 1);
    EXPECT_EQ(text("SELECT NAZN_PL FROM ZV_Docum"), "Возврат средств");
}

TEST_F(RefundRequestEditor, ARequestDeletedOnAnotherWorkstationIsNotSaved) {
    auto f = editor();
    f->shown.DATE_ZV = kDate;
    const auto key = f->cmdSave(true);
    ASSERT_TRUE(key);
    // The row vanishes between two saves of the same form. The second save must neither report
    // success nor bring the request back as a new row, hence the final count of 0.
    ASSERT_TRUE(db->exec(u"DELETE FROM ZV_Docum WHERE ID = ?", {*key}));
    test::ScriptedAnswers answers;
    answers.expect("Заявка на возврат не найдена: она удалена на другом рабочем месте.");
    EXPECT_EQ(f->cmdSave(), std::nullopt);
    EXPECT_FALSE(f->closing());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM ZV_Docum"), 0);
}

// Another workstation's change made while the window was open is not written over: the save
// is refused and the boxes keep what was typed. The editor's own saves one after another go
// through.
TEST_F(RefundRequestEditor, AChangeMadeElsewhereWhileOpenIsNotWrittenOver) {
    const auto id = request({{"NAZN_PL", "Возврат"}});
    auto f = editor(double(id));
    // The other workstation changes NOM_ZV while the editor changes NAZN_PL. The save is refused
    // although the columns differ, so a change anywhere else in the row is not silently passed
    // over.
    ASSERT_TRUE(db->exec(u"UPDATE ZV_Docum SET NOM_ZV = '77' WHERE ID = ?", {id}));
    f->shown.NAZN_PL = "Возврат излишне уплаченного";
    answers.expect(test::kChangedElsewhere);
    EXPECT_EQ(f->cmdSave(true), std::nullopt);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(text("SELECT NOM_ZV || '/' || NAZN_PL FROM ZV_Docum WHERE ID = ?", {id}),
              "77/Возврат");
    EXPECT_EQ(f->shown.NAZN_PL, "Возврат излишне уплаченного");

    // This editor opens after the outside change and so starts from the current row. Its second
    // save goes through only if the first one renewed what the form compares against; otherwise it
    // would take its own change for someone else's.
    auto g = editor(double(id));
    g->shown.NAZN_PL = "Первый";
    ASSERT_EQ(g->cmdSave(true), id);
    g->shown.NAZN_PL = "Второй";
    EXPECT_EQ(g->cmdSave(true), id);
    EXPECT_EQ(text("SELECT NAZN_PL FROM ZV_Docum WHERE ID = ?", {id}), "Второй");
}

// The registry lists a request under the month of its date, or of its signing date without
// one; a request saved with neither stood in no month's list and could not be found again.
TEST_F(RefundRequestEditor, ARequestIsNotSavedWithoutADateTheRegistryListsItBy) {
    auto f = editor();
    answers.expect("Введите дату заявки или дату подписания");
    EXPECT_EQ(f->cmdSave(), std::nullopt);
    EXPECT_FALSE(f->closing());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM ZV_Docum"), 0);
    // The signing date alone lists it.
    f->shown.DATE_POD = QDate(2024, 3, 5);
    // The refusal leaves the form usable: the same window saves as soon as one of the two dates is
    // filled in.
    const auto key = f->cmdSave();
    ASSERT_TRUE(key);
    // The signing date, 5 March, falls within the month asked for, so the request is listed
    // although its DATE_ZV is empty.
    const auto listed = registryMaster(*db, 7, kOrg, {QDate(2024, 3, 1), QDate(2024, 3, 31)});
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->data.size(), 1u);
    // An edit that clears both dates is refused too, and the stored dates stay.
    auto again = editor(shell::XValue(double(*key)));
    // DATE_ZV was empty when the request was stored, so clearing this date leaves it with neither.
    again->shown.DATE_POD = QDate();
    answers.expect("Введите дату заявки или дату подписания");
    EXPECT_EQ(again->cmdSave(), std::nullopt);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(text("SELECT DATE_POD FROM ZV_Docum WHERE ID = ?", {*key}), "2024-03-05");
}

TEST_F(RefundRequestEditor, CancelWritesNothing) {
    auto f = editor();
    f->shown.NAZN_PL = "Возврат";
    f->cmdCancel();
    // A save puts the row's key here; -1 tells the caller that there is no request to go to.
    EXPECT_EQ(f->G_Return, -1);
    EXPECT_TRUE(f->closing());
    EXPECT_EQ(count("SELECT count(*) FROM ZV_Docum"), 0);
}

// A database of an edition before the target code, the recipient's OKATO and budget code
// gets the three columns, empty on its old rows; the code grows to its 23 characters.
TEST_F(RefundRequestEditor, AnOlderTableGetsTheUpgradeColumns) {
    ASSERT_TRUE(db->exec(u"DROP TABLE ZV_Docum"));
    ASSERT_TRUE(
        db->exec(u"CREATE TABLE ZV_Docum (ID INTEGER PRIMARY KEY AUTOINCREMENT, ID_Org INTEGER "
                 u"NOT NULL DEFAULT 0, NOM_ZV VARCHAR(15) NOT NULL DEFAULT '', KBK VARCHAR(20) "
                 u"NOT NULL DEFAULT '')"));
    // An existing row is needed to see what the added columns hold for data entered before the
    // upgrade.
    ASSERT_TRUE(db->exec(u"INSERT INTO ZV_Docum (ID_Org, NOM_ZV, KBK) VALUES (5, '3', '075')"));
    shell::PublicVars vars;
    shell::cls_Error error(*db, vars, ui::installedOne());
    ASSERT_TRUE(shell::start_check(*db, error));
    // Ordering by cid gives the table's own order, so KBK must keep its place ahead of the added
    // columns. The dflt_value column holds SQL text, which is why an empty default reads as two
    // quotes.
    auto rows = db->query(
        u"SELECT name, type, dflt_value FROM pragma_table_info('ZV_Docum') WHERE upper(name) "
        u"IN ('ADD_KLASS', 'OKATO_POL', 'KBK_RCP', 'KBK') ORDER BY cid");
    ASSERT_TRUE(rows);
    QStringList columns;
    for (const auto& r : *rows) {
        columns << r[0].text().toUpper() + " " + r[1].text() + " " + r[2].text();
    }
    EXPECT_EQ(columns, QStringList({"KBK VARCHAR(23) ''", "ADD_KLASS VARCHAR(20) ''",
                                    "OKATO_POL VARCHAR(11) ''", "KBK_RCP VARCHAR(20) ''"}));
    // In SQLite, joining anything to NULL gives NULL, so the result 3[] also shows that the new
    // columns hold empty text in the old row, not NULL.
    EXPECT_EQ(
        text("SELECT NOM_ZV || '[' || ADD_KLASS || OKATO_POL || KBK_RCP || ']' FROM ZV_Docum"),
        "3[]");
}

}  // namespace
}  // namespace vorn::treasury
