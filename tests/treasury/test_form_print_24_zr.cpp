/*
 * Runs the cash request of a treasury document against a test database: opening, building the
 * lines, composing the purpose, saving, templates and the list of basis documents. A request is
 * opened from a document key. Opening finds the stored request or starts a new one with key -1,
 * and links the document's postings to lines. The grids are attached afterwards by describeLines
 * or describeBasis followed by Init on the panel, and the purpose is composed only once the lines
 * are loaded there. Many tests open a second object on the same document, so what they check has
 * gone through the database.
 */
#include "treasury/requests/form_print_24_zr.h"
#include "treasury/requests/form_print_24_zr_documosn.h"

#include "changed_elsewhere.h"
#include "request_fixture.h"
#include "shell/services/xvalue.h"

namespace vorn::treasury {
namespace {

using test::RequestDatabase;

class CashRequest : public RequestDatabase {
protected:
    // Each call builds a fresh object and runs Init on it, so a second call for the same key sees
    // only what the first one left in the database or the settings.
    std::unique_ptr<form_print_24_zr> open(std::int64_t key, bool tmp = false,
                                           const QString& number = {}, const QDate& date = {},
                                           const QString& account = {}) {
        auto f = std::make_unique<form_print_24_zr>(*session);
        f->Init(key, tmp, number, date, account);
        return f;
    }
    // Counts the lines of the whole table, not of one request, which is enough while a test works
    // with a single document.
    std::int64_t lines() { return count(QStringLiteral("SELECT count(*) FROM ZR_DocumTable")); }
};

TEST_F(CashRequest, ANewRequestTakesTheDocumentAndTheContractAndBuildsItsLines) {
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "013"}, {"kod", "02"}, {"im", "Реестр"}}));
    const auto kind = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"table_dogovors",
                           {{"c_org", 5}, {"sved_bo_flag", true}, {"sved_bo_num", "BO-77"}}));
    const auto contract = db->lastInsertId();
    // The register's kind is stored as a key into table_enumerate. The request shows the code of
    // that row, here 02, not the key.
    ASSERT_TRUE(db->insert(u"table_dogovors_dop",
                           {{"c_dogovor", contract}, {"numreestr", "R-1"}, {"c_vidreestr", kind}}));
    ASSERT_TRUE(db->update(u"documents", {{"c_dogovor", contract}}, u"counter = ?", {counter}));
    const auto op = posting({});
    posting({.schd = "031"});  // financing: no line

    // Outside the temporary mode the number, date and account passed in are ignored. The
    // document's own 17, 12.03.2024 and 03234643 win over 99, 2020 and "other".
    auto f = open(counter, false, "99", QDate(2020, 1, 1), "other");
    EXPECT_EQ(f->m_n_ID(), -1);
    EXPECT_EQ(f->G_Return(), -1);
    EXPECT_TRUE(f->offersTemplates());
    EXPECT_EQ(f->m_cNom_ZR(), "17");
    EXPECT_EQ(f->m_dDate_ZR(), QDate(2024, 3, 12));
    EXPECT_EQ(f->m_cLS_UBP_PAY(), "03234643");
    EXPECT_EQ(f->header.NOM_BO, "BO-77");
    EXPECT_EQ(f->header.NOM_REESTR, "R-1");
    EXPECT_EQ(f->header.VID_REESTR, "02");
    EXPECT_EQ(f->header.DATE_ISP, QDate(2024, 3, 15));
    // The text reads as line type, payer code and additional class. The code is 075, 0701,
    // 0110012345, 611 and 241 run together, and 123 is the posting's statdop.
    EXPECT_EQ(lineOf(op), "10|07507010110012345611241|123");
    EXPECT_EQ(lines(), 1);
    // Only the posting that got a line is summed; the financing one adds nothing.
    EXPECT_EQ(f->m_SUM_DOC, Money::fromWhole(100));
}

TEST_F(CashRequest, APickedObligationBringsItsContractsRegisterOrClearsIt) {
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "013"}, {"kod", "03"}, {"im", "Реестр"}}));
    const auto kind = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"table_dogovors",
                           {{"c_org", 5}, {"sved_bo_flag", true}, {"sved_bo_num", "BO-1"}}));
    const auto registered = db->lastInsertId();
    ASSERT_TRUE(
        db->insert(u"table_dogovors_dop",
                   {{"c_dogovor", registered}, {"numreestr", " R-9 "}, {"c_vidreestr", kind}}));
    ASSERT_TRUE(db->insert(u"table_dogovors",
                           {{"c_org", 5}, {"sved_bo_flag", true}, {"sved_bo_num", "BO-2"}}));
    const auto bare = db->lastInsertId();

    auto f = open(counter);
    f->takeObligation(registered, "BO-1", true);
    EXPECT_EQ(f->header.NOM_BO, "BO-1");
    EXPECT_EQ(f->header.NOM_REESTR, "R-9");
    EXPECT_EQ(f->header.VID_REESTR, "03");
    // The header keeps the number trimmed, while m_numreestr carries one blank after it, because
    // it is put straight in front of the purpose text.
    EXPECT_EQ(f->m_numreestr, "R-9 ");
    // A contract without register data, or none chosen, leaves no stale register behind.
    f->takeObligation(bare, "BO-2", true);
    EXPECT_EQ(f->header.NOM_REESTR, "");
    EXPECT_EQ(f->header.VID_REESTR, "");
    EXPECT_EQ(f->m_numreestr, "");
    // The contract has a register number, but the last argument switches its use in the purpose
    // off, so the leading piece becomes empty.
    f->takeObligation(registered, "BO-1", false);
    EXPECT_EQ(f->m_numreestr, "");
    // Key 0 means that no contract was chosen. The typed number is still taken and the register is
    // cleared.
    f->takeObligation(0, "typed", true);
    EXPECT_EQ(f->header.NOM_BO, "typed");
    EXPECT_EQ(f->header.NOM_REESTR, "");
}

// In this mode the arguments are the source, since key -5 names no stored document. The account is
// trimmed, and the postings come from tmpEdit instead of operab.
TEST_F(CashRequest, TemporaryModeKeepsTheArgumentsAndReadsTheWorkingList) {
    workingList();
    ASSERT_TRUE(
        db->exec(u"INSERT INTO tmpEdit (tmpEdit_id, schd, schk, sumop, razdel, stat, "
                 u"ID_ZR_Doc) VALUES (1, '401 20 241', '201 11 610', 250.5, '0701', "
                 u"'241', -1)"));
    auto f = open(-5, true, "3", QDate(2024, 3, 5), " 40102810 ");
    EXPECT_EQ(f->m_cNom_ZR(), "3");
    EXPECT_EQ(f->m_cLS_UBP_PAY(), "40102810");
    EXPECT_EQ(f->m_c_dogovor(), 0);
    // The row was inserted with the link -1. A positive link shows that opening built a line for
    // it.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tmpEdit WHERE ID_ZR_Doc > 0")), 1);
    // Money counts in hundredths here: 250.5 becomes 25050 units.
    EXPECT_EQ(f->m_SUM_DOC, Money::fromUnits(25050));
}

// Each case stores some columns of a request, opens it and checks the header that results. The
// name of the case goes into the trace, so a failure tells which row of the table it belongs to.
TEST_F(CashRequest, AStoredRequestOpensAsItsFieldsSay) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, db::Value>> stored;
        std::function<void(const form_print_24_zr&)> expect;
    };
    // Columns a case leaves out show the defaults. A stored mode is not always taken literally: 3
    // opens as page 1, while 2 stays 2.
    const std::vector<Case> cases = {
        {"mode 3 opens the basis page",
         {{"Mode_Doc", 3}},
         [](const form_print_24_zr& f) { EXPECT_EQ(f.header.Mode_Doc, 1); }},
        {"mode 2 the tax page",
         {{"Mode_Doc", 2}},
         [](const form_print_24_zr& f) { EXPECT_EQ(f.header.Mode_Doc, 2); }},
        {"a VAT typed by hand clears the automatic VAT",
         {{"Sum_NDS", 12.34}, {"FL_Upd_NDS", "T"}},
         [](const form_print_24_zr& f) {
             // The flag column says T, yet the automatic VAT ends up off. The stored sum other
             // than zero decides, because a save with the automatic VAT on writes zero there.
             EXPECT_FALSE(f.header.m_Upd_NDS);
             EXPECT_EQ(f.header.SUM_V_NDS, Money::fromUnits(1234));
         }},
        {"the automatic VAT as stored",
         {{"FL_Upd_NDS", "F"}},
         [](const form_print_24_zr& f) { EXPECT_FALSE(f.header.m_Upd_NDS); }},
        {"a purpose equal to the own text hides the codes",
         {{"PURPOSE", "Оплата"}, {"PURPOSE_2", "Оплата"}},
         [](const form_print_24_zr& f) {
             EXPECT_FALSE(f.header.ZR_Purpose_KBK);
             EXPECT_EQ(f.m_purpose, "Оплата");
         }},
        {"a composed purpose shows them",
         {{"PURPOSE", "(07507010110012345611241) Оплата"}, {"PURPOSE_2", "Оплата"}},
         [](const form_print_24_zr& f) { EXPECT_TRUE(f.header.ZR_Purpose_KBK); }},
        {"empty codes keep the lists' defaults",
         {},
         [](const form_print_24_zr& f) {
             // Two of these lists start on a code of their own, 0 and 1, and an empty column must
             // not blank them. The other two start empty.
             EXPECT_EQ(f.header.VID_PL, "0");
             EXPECT_EQ(f.header.KOD_INCOME, "");
             EXPECT_EQ(f.header.KOD_IST_KBK, "1");
             EXPECT_EQ(f.header.OSN_PLAT, "");
         }},
        {"stored codes and flags",
         {{"VID_PL", "3"},
          {"KOD_INCOME", "2"},
          {"KOD_IST_KBK", "4"},
          {"TYPE_AP", "1"},
          {"TYPE", "2"},
          {"KDOH", "18210102010011000110"},
          {"UBP_PAY", 4},
          {"Vne_bud", true}},
         [](const form_print_24_zr& f) {
             EXPECT_EQ(f.header.VID_PL, "3");
             EXPECT_EQ(f.header.KOD_INCOME, "2");
             EXPECT_EQ(f.header.KOD_IST_KBK, "4");
             EXPECT_TRUE(f.header.TYPE_AP);
             // The type is stored as the text 1 or 2, and 2 reads as true. A request saved with
             // the flag untouched has 1 in that column.
             EXPECT_TRUE(f.header.TYPE);
             EXPECT_EQ(f.header.KDOH, "182 1 01 02010 01 1000 110");
             EXPECT_EQ(f.header.UBP_PAY, 4);
             EXPECT_TRUE(f.header.Vne_bud);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The request of the previous case must go first. Opening keeps the first request of a
        // document and deletes later ones, so without this the new values would not be seen.
        ASSERT_TRUE(db->exec(u"DELETE FROM ZR_Docum"));
        const auto id = request(c.stored);
        auto f = open(counter);
        EXPECT_EQ(f->m_n_ID(), id);
        EXPECT_FALSE(f->offersTemplates());
        c.expect(*f);
    }
}

TEST_F(CashRequest, HandEditedCodesAreRebuiltOnlyWhenTheSettingAllows) {
    const auto op = posting({});
    const auto id = request();
    ASSERT_TRUE(db->insert(u"ZR_DocumTable", {{"TYPE_KBK_PAY", "10"}, {"KBK_PAY", "HAND"}}));
    const auto line = db->lastInsertId();
    // Despite its name, the posting's ID_ZR_Doc holds the key of a line in ZR_DocumTable and not
    // the key of the request.
    ASSERT_TRUE(db->update(u"operab", {{"ID_ZR_Doc", line}}, u"id = ?", {op}));
    for (const char* edit : {"T", "F"}) {
        SCOPED_TRACE(edit);
        setting("Fl_KBK_Edit", edit);
        // The round before has rebuilt the line, so the hand-written code is put back before
        // opening again.
        ASSERT_TRUE(db->update(u"ZR_DocumTable", {{"KBK_PAY", "HAND"}}, u"ID = ?", {line}));
        auto f = open(counter);
        EXPECT_EQ(f->m_n_ID(), id);
        // With T the opening leaves the line alone, and its additional class stays empty as
        // inserted. With F the same opening writes the code and the class afresh.
        EXPECT_EQ(lineOf(op), QString(edit) == "T" ? "10|HAND|" : "10|07507010110012345611241|123");
        // "Обновить КБК" and the off-budget switch rebuild whatever the setting says.
        ASSERT_TRUE(db->update(u"ZR_DocumTable", {{"KBK_PAY", "HAND"}}, u"ID = ?", {line}));
        f->updateLines();
        EXPECT_EQ(lineOf(op), "10|07507010110012345611241|123");
        // The off-budget code keeps the first three digits and the last three and has zeros
        // between them. The switch lives in the header until a save, so the next round opens with
        // the full code again.
        f->setVneBud(true);
        EXPECT_EQ(lineOf(op), "10|07500000000000000000241|123");
    }
}

// An error told earlier in the session, and still flagged, must not let a rebuild that fails
// now keep the lines it wrote before the failure.
TEST_F(CashRequest, ARebuildStoppedHalfWayLeavesTheLinesAsTheyWere) {
    const auto first = posting({});
    // The two postings differ only in their additional class, which lets the trigger below pick
    // out the second line.
    const auto second = posting({.statdop = "456"});
    request();
    auto f = open(counter);
    ASSERT_EQ(lineOf(first), "10|07507010110012345611241|123");
    ASSERT_EQ(lineOf(second), "10|07507010110012345611241|456");
    // Changes the source of both lines, so a rebuild has something to write to each and an
    // untouched line can be told from a rewritten one.
    ASSERT_TRUE(db->exec(u"UPDATE operab SET statdop = '789'"));
    session->oerror.ErrorGenerate(1, QStringLiteral("earlier"), {}, {}, 0, false);
    // Makes sure the old error is still flagged when the rebuild starts. Without it the test would
    // not show that the rebuild judges its own failure and not the earlier one.
    ASSERT_TRUE(session->oerror.GetFlag());
    // The trigger aborts the update of the line whose old class is 456, so that one write fails
    // inside the rebuild while the other line's write is let through.
    ASSERT_TRUE(
        db->exec(QStringLiteral("CREATE TEMP TRIGGER refuse_second BEFORE UPDATE ON "
                                "main.ZR_DocumTable WHEN OLD.ADD_Klass_PAY = '456' BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END")));
    f->updateLines();
    // The first line was free to take 789, so finding 123 here means that the rebuild works as a
    // unit and is taken back whole.
    EXPECT_EQ(lineOf(first), "10|07507010110012345611241|123");
    EXPECT_EQ(lineOf(second), "10|07507010110012345611241|456");
    ASSERT_TRUE(db->exec(u"DROP TRIGGER temp.refuse_second"));
    // With the trigger gone and the error flag not cleared by the test, the same call brings both
    // lines to 789.
    f->updateLines();
    EXPECT_EQ(lineOf(first), "10|07507010110012345611241|789");
    EXPECT_EQ(lineOf(second), "10|07507010110012345611241|789");
}

// The document of 12 March: its operations and lines stay as they are while March is closed,
// whatever opens the request or asks for the lines again.
TEST_F(CashRequest, ADocumentOfTheClosedPeriodKeepsItsOperationsLinksAndLines) {
    const QString closed =
        "Дата 12.03.2024 находится в заблокированном периоде.\r\rДля "
        "изменения информации обратитесь к Администратору Системы.";
    test::ScriptedAnswers answers;
    const auto op = posting({});
    request();
    // The document is of 12.03.2024. A period closed until 31.03 covers it, and one closed until
    // 29.02 does not, so the same steps are run on both sides of the bound.
    for (const char* until : {"31.03.2024", "29.02.2024"}) {
        SCOPED_TRACE(until);
        const bool isClosed = QString(until) == "31.03.2024";
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'date_close_period%'"));
        session->oadm.InsertParameter("date_close_period", until, true);
        // Links and lines are removed so that opening has work to do. In the open period it builds
        // the line, and in the closed one it must leave both tables as they are.
        ASSERT_TRUE(db->exec(u"UPDATE operab SET ID_ZR_Doc = 0"));
        ASSERT_TRUE(db->exec(u"DELETE FROM ZR_DocumTable"));
        auto f = open(counter);
        auto p = panel();
        int edits = 0;
        // The editor given to the panel only counts its calls, which later proves that a refused
        // edit does not get as far as opening it.
        f->describeLines(
            *p,
            [&](std::int64_t, std::int64_t, bool, const QString&) -> std::optional<std::int64_t> {
                ++edits;
                return std::nullopt;
            });
        ASSERT_TRUE(p->Init());
        if (!isClosed) {
            EXPECT_EQ(lineOf(op), "10|07507010110012345611241|123");
            continue;
        }
        EXPECT_EQ(lines(), 0);
        EXPECT_EQ(count("SELECT ID_ZR_Doc FROM operab WHERE id = ?", {op}), 0);
        // The message is scripted before each of the three acts that ask for a change: the
        // rebuild, the off-budget switch and the edit of a row. Opening the request and loading
        // the panel have no message scripted for them.
        answers.expect(closed);
        f->updateLines();
        answers.expect(closed);
        f->setVneBud(true);
        answers.expect(closed);
        p->rowChanged(0);
        p->clicked(panels::GridPanelState::Edit);
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(edits, 0);
        EXPECT_EQ(lines(), 0);
        EXPECT_EQ(count("SELECT ID_ZR_Doc FROM operab WHERE id = ?", {op}), 0);
    }
}

// A posting with 031 on the debit side or 000 on the credit side gets no line. The grid still
// lists both rows, with line key -1 and a blank code, and the sum is zero instead of 100.
TEST_F(CashRequest, ADocumentOfFinancingOnlyHasNoLineAndNoSum) {
    posting({.schd = "031", .sum = 40});
    posting({.schk = "000", .sum = 60});
    auto f = open(counter);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(f->m_SUM_DOC, Money());
    auto p = panel();
    f->describeLines(*p, {});
    ASSERT_TRUE(p->Init());
    ASSERT_EQ(p->model().rowCount(), 2);
    EXPECT_EQ(p->model().value(0, "line_id").integer(), -1);
    EXPECT_EQ(p->model().value(0, "kbk_pay_view").text().trimmed(), "");
    EXPECT_EQ(f->firstPayerCode().trimmed(), "");
}

TEST_F(CashRequest, TheLinesPageSumsTheLinedRowsAndComputesTheVat) {
    posting({.sum = 400});
    // The second posting carries an income code and "Д", which gives it a line of type 20 with
    // that code instead of the expense code of type 10.
    const auto second =
        posting({.sum = 200, .andopd = "Д", .kodandopd = "182 1 01 02010 01 1000 110"});
    ASSERT_TRUE(db->exec(u"DELETE FROM ZR_Docum"));
    request({{"Stavka_NDS", 20}});
    auto f = open(counter);
    auto p = panel();
    f->describeLines(*p, {});
    ASSERT_TRUE(p->Init());
    ASSERT_EQ(p->model().rowCount(), 2);
    EXPECT_EQ(p->headers().join('|'),
              "№|Код по БК плательщика|Код по БК получателя|Сумма|Назначение платежа|Примечание");
    EXPECT_EQ(p->model().value(0, "kbk_pay_view").text(),
              session->oorg.ViewKBK("07507010110012345611241", "123", "10"));
    EXPECT_EQ(p->model().value(1, "kbk_pay_view").text(),
              session->oorg.ViewKBK("18210102010011000110", "123", "20"));
    EXPECT_EQ(f->firstPayerCode(), session->oorg.ViewKBK("07507010110012345611241", "123", "10"));
    EXPECT_EQ(f->m_SUM_DOC, Money::fromWhole(600));
    // The VAT is contained in the sum: 600 * 20 / 120 = 100.
    EXPECT_EQ(f->header.SUM_V_NDS, Money::fromWhole(100));

    // "Удалить" takes the line, the operation keeps its stale link and leaves the sum.
    test::ScriptedAnswers answers;
    answers.expect(panels::GridPanelState::kConfirm, ui::kAnswerYes);
    p->rowChanged(1);
    p->clicked(panels::GridPanelState::Delete);
    EXPECT_EQ(lineOf(second), "");
    EXPECT_EQ(f->m_SUM_DOC, Money::fromWhole(400));
    // With 400 left the VAT is 400 * 20 / 120 = 66.67, which is 6667 units after rounding.
    EXPECT_EQ(f->header.SUM_V_NDS, Money::fromUnits(6667));
    // "Обновить КБК" gives it a line again.
    ASSERT_TRUE(p->m_buton_print && p->m_buton_print());
    EXPECT_EQ(lineOf(second), "20|18210102010011000110|123");
    EXPECT_EQ(f->m_SUM_DOC, Money::fromWhole(600));

    // A VAT typed by hand stays.
    f->header.m_Upd_NDS = false;
    f->header.SUM_V_NDS = Money::fromWhole(5);
    // With the automatic VAT off, refreshTotals leaves the amount alone; otherwise it would put
    // 100 back.
    f->refreshTotals();
    EXPECT_EQ(f->header.SUM_V_NDS, Money::fromWhole(5));
}

// The editor receives the posting's key, the line's key, the temporary flag and the purpose as
// shown. The key it returns is the row the grid then stands on.
TEST_F(CashRequest, TheEditorOfALineGetsTheRowAndTheGridStandsOnWhatItGaveBack) {
    const auto first = posting({});
    const auto second = posting({});
    auto f = open(counter);
    f->m_purpose = "Оплата";
    auto p = panel();
    std::vector<QString> calls;
    f->describeLines(
        *p,
        [&](std::int64_t posting, std::int64_t line, bool tmp,
            const QString& purpose) -> std::optional<std::int64_t> {
            // The line's key is reduced to whether it is positive, so the expected text does not
            // depend on key values.
            calls.push_back(
                QStringLiteral("%1 %2 %3 %4").arg(posting).arg(line > 0).arg(tmp).arg(purpose));
            return posting;
        });
    ASSERT_TRUE(p->Init());
    p->rowChanged(1);
    p->clicked(panels::GridPanelState::Edit);
    ASSERT_EQ(calls.size(), 1u);
    // The purpose the box shows: composed from the first line with the own words.
    EXPECT_EQ(calls[0], QStringLiteral(
                            "%1 1 0 075-0701-0110012345-611-123=200,00 л/с 03234643 Оплата НДС нет")
                            .arg(second));
    EXPECT_EQ(p->current().key(), second);
    EXPECT_NE(first, second);
}

TEST_F(CashRequest, SaveInsertsThenUpdatesAndReturnsTheKey) {
    posting({});
    auto f = open(counter);
    CashRequestHeader& h = f->header;
    h.UBP_PAY = 3;
    h.ID_RCP = 4;
    h.VID_PL = "3";
    h.KOD_IST_KBK = "2";
    h.KOD_INCOME = "5";
    h.TYPE_AP = true;
    h.Stavka_NDS = Money::fromWhole(20);
    h.KDOH = "182 1 01 02010 01 1000 110";
    h.m_PURPOSE = "(075) Оплата";
    f->m_purpose = "Оплата";
    h.Mode_Doc = 3;
    h.DOL_RUK = " Директор ";
    // The argument true marks the save that precedes a print. It inserts the row and sets the key
    // and G_Return, but makes no template.
    const auto key = f->cmdSave(true);
    ASSERT_TRUE(key);
    EXPECT_GT(*key, 0);
    EXPECT_EQ(f->m_n_ID(), *key);
    EXPECT_EQ(f->G_Return(), *key);
    auto row = db->query(u"SELECT * FROM ZR_Docum WHERE ID = ?", {*key}).value();
    ASSERT_EQ(row.size(), 1u);
    const auto r = row[0];
    EXPECT_EQ(r["ID_Docum"].integer(), counter);
    EXPECT_EQ(r["UBP_PAY"].integer(), 3);
    EXPECT_EQ(r["VID_PL"].text(), "3");
    EXPECT_EQ(r["KOD_INCOME"].text(), "5");
    EXPECT_EQ(r["TYPE_AP"].text(), "1");
    EXPECT_EQ(r["TYPE"].text(), "1");
    EXPECT_EQ(r["FL_Upd_NDS"].text(), "T");
    // While the VAT is automatic its sum is stored as zero. Opening relies on this to tell a
    // calculated VAT from a typed one.
    EXPECT_EQ(r["Sum_NDS"].money(), Money());
    // The code is stored without the blanks that the header shows between its groups.
    EXPECT_EQ(r["KDOH"].text(), "18210102010011000110");
    EXPECT_EQ(r["PURPOSE"].text(), "(075) Оплата");
    EXPECT_EQ(r["PURPOSE_2"].text(), "Оплата");
    EXPECT_EQ(r["Mode_Doc"].integer(), 3);
    EXPECT_EQ(r["DOL_RUK"].text(), "Директор");

    // A second save updates the same row; a hand-typed VAT is stored.
    h.m_Upd_NDS = false;
    h.SUM_V_NDS = Money::fromUnits(999);
    // Without the argument this is the closing save. It must find the row inserted above by its
    // key and update it, and so return the same key.
    EXPECT_EQ(f->cmdSave(), key);
    // Payer and recipient chosen: the closing save made its template.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Template_Docum")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum")), 1);
    // The helper returns a whole number, so the sum is turned into hundredths in the query.
    EXPECT_EQ(count(QStringLiteral("SELECT round(Sum_NDS * 100) FROM ZR_Docum")), 999);
    // Saving refuses nothing: no payer, no recipient.
    auto empty = open(counter);
    EXPECT_EQ(empty->m_n_ID(), *key);
}

TEST_F(CashRequest, ARequestDeletedOnAnotherWorkstationIsNotSaved) {
    posting({});
    // A first object stores the request and is gone at the end of the statement. The one opened
    // next starts from a stored row.
    const auto key = open(counter)->cmdSave(true);
    ASSERT_TRUE(key);
    auto f = open(counter);
    ASSERT_EQ(f->m_n_ID(), *key);
    ASSERT_TRUE(db->exec(u"DELETE FROM ZR_Docum WHERE ID = ?", {*key}));
    test::ScriptedAnswers answers;
    answers.expect("Заявка на кассовый расход не найдена: она удалена на другом рабочем месте.");
    // An empty result is the refusal. The row is not inserted again under its old key, as the
    // count below shows.
    EXPECT_EQ(f->cmdSave(true), std::nullopt);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum")), 0);
}

// Two workstations open the request of one document: the other's save is not written over by
// this one's later save, which is refused and keeps what was typed. This window's own saves,
// and the basis it takes into the header, go through one after another.
TEST_F(CashRequest, AChangeMadeElsewhereWhileOpenIsNotWrittenOver) {
    posting({});
    const auto key = open(counter)->cmdSave(true);
    ASSERT_TRUE(key);
    auto f = open(counter);
    ASSERT_EQ(f->m_n_ID(), *key);
    // A direct update stands for the other workstation. It touches a column this window does not
    // change, and that is enough for the save to be refused.
    ASSERT_TRUE(db->exec(u"UPDATE ZR_Docum SET NOM_BO = '77' WHERE ID = ?", {*key}));
    f->header.NAME_RUK = "Петров";
    test::ScriptedAnswers answers;
    answers.expect(test::kChangedElsewhere);
    EXPECT_EQ(f->cmdSave(true), std::nullopt);
    EXPECT_TRUE(answers.finished());
    // The other side's 77 is there and the name is still empty, so nothing of the refused save
    // reached the row.
    EXPECT_EQ(
        db->scalar(u"SELECT NOM_BO || '/' || NAME_RUK FROM ZR_Docum WHERE ID = ?", {*key})->text(),
        "77/");
    EXPECT_EQ(f->header.NAME_RUK, "Петров");

    auto g = open(counter);
    EXPECT_EQ(g->header.NOM_BO, "77");
    g->header.NAME_RUK = "Петров";
    ASSERT_EQ(g->cmdSave(true), key);
    g->header.NAME_RUK = "Сидоров";
    // A save must also renew what the window remembers of the row. Otherwise this second one would
    // take the first for a change made elsewhere and be refused.
    EXPECT_EQ(g->cmdSave(true), key);
    EXPECT_EQ(
        db->scalar(u"SELECT NOM_BO || '/' || NAME_RUK FROM ZR_Docum WHERE ID = ?", {*key})->text(),
        "77/Сидоров");
}

// The journal of another workstation deletes the document while its new request is open
// here: the request is refused with a message instead of being stored for no document.
TEST_F(CashRequest, ANewRequestOfADocumentDeletedElsewhereMeanwhileIsNotSaved) {
    posting({});
    auto f = open(counter);
    ASSERT_EQ(f->m_n_ID(), -1);
    // The request has key -1, so there is no stored row of its own to compare. It is the document
    // that has to be looked up again before the insert.
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {counter}));
    f->header.NAME_RUK = "Петров";
    test::ScriptedAnswers answers;
    answers.expect("Документ удален с другого рабочего места. Запись не произведена.");
    EXPECT_EQ(f->cmdSave(true), std::nullopt);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum")), 0);
    // The refused save leaves the request new, with what was typed still in the header.
    EXPECT_EQ(f->m_n_ID(), -1);
    EXPECT_EQ(f->header.NAME_RUK, "Петров");
}

TEST_F(CashRequest, CancelAfterAPrintedSaveLeavesTheHeaderAndGReturnMinusOne) {
    posting({});
    auto f = open(counter);
    const auto key = f->cmdSave(true);
    ASSERT_TRUE(key);
    // Cancelling only resets the result handed to the caller. The request written for the print
    // and its line stay in the database.
    f->cmdCancel();
    EXPECT_EQ(f->G_Return(), -1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum WHERE ID = ?"), {*key}), 1);
    EXPECT_EQ(lines(), 1);
}

TEST_F(CashRequest, DuplicatesOfAWrittenDocumentAreReducedToTheFirst) {
    const auto first = request({{"NOM_BO", "1"}});
    const auto second = request({{"NOM_BO", "2"}});
    // Gives the duplicate a dependent row, so that removing the request without its basis
    // documents would be noticed.
    ASSERT_TRUE(db->insert(u"ZR_DocumTableDokumOsn", {{"ID_ZR_Docum", second}, {"VID_OSN", "x"}}));
    auto f = open(counter);
    EXPECT_EQ(f->m_n_ID(), first);
    EXPECT_EQ(f->header.NOM_BO, "1");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_DocumTableDokumOsn")), 0);
}

TEST_F(CashRequest, NoDocumentKeyNeverFindsAnotherPendingRequest) {
    // Requests of the shared keys of old, and another run's unsaved key.
    for (std::int64_t k : {std::int64_t(0), std::int64_t(-1), std::int64_t(-777)}) {
        ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID_Docum", k}, {"NOM_BO", "чужая"}}));
    }
    for (std::int64_t k : {std::int64_t(0), std::int64_t(-1), std::int64_t(-778)}) {
        SCOPED_TRACE(k);
        auto f = open(k, true);
        EXPECT_EQ(f->m_n_ID(), -1);
        EXPECT_EQ(f->header.NOM_BO, "");
    }
    // The three foreign requests are still there: opening neither removed them as duplicates nor
    // stored one of its own.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum")), 3);
    // Its own unsaved key finds its own.
    auto own = open(-777, true);
    EXPECT_GT(own->m_n_ID(), 0);
    EXPECT_EQ(own->header.NOM_BO, "чужая");
}

TEST_F(CashRequest, TheOptionBoxesKeepTheirStateForTheNextOpening) {
    {
        // The inner block ends the first form before the second is opened. Neither a save nor a
        // cancel is called, so the two switches have to be kept when the form goes away.
        auto f = open(counter);
        EXPECT_TRUE(f->header.m_Upd_NDS);
        EXPECT_TRUE(f->header.ZR_Purpose_KBK);
        f->header.m_Upd_NDS = false;
        f->header.ZR_Purpose_KBK = false;
    }
    auto again = open(counter);
    EXPECT_FALSE(again->header.m_Upd_NDS);
    EXPECT_FALSE(again->header.ZR_Purpose_KBK);
}

TEST_F(CashRequest, ThePurposeFollowsTheLinesAndItsSettingsOutliveTheEditor) {
    posting({.sum = 600});
    setting("AP_KBK_Templates", "(<КБК>)");
    // The VAT template splits the amount into whole units and hundredths: for 600 at 20 percent
    // the VAT is 100, which gives 100-00.
    setting("m_NDS_Templates", "НДС <НДС_Сумма_Ц>-<НДС_Сумма_К>");
    {
        auto f = open(counter);
        EXPECT_EQ(f->purposeSettings.AP_Mask_10, PurposeSettings::kMask10From2016);
        // Without the lines loaded the purpose is left as it was.
        EXPECT_FALSE(f->m_update_purpose());
        f->m_purpose = "Оплата";
        f->header.Stavka_NDS = Money::fromWhole(20);
        auto p = panel();
        f->describeLines(*p, {});
        ASSERT_TRUE(p->Init());
        EXPECT_EQ(f->m_KBK, "(075-0701-0110012345-611)");
        EXPECT_EQ(f->m_NDS, "НДС 100-00");
        // The parts are the code, the own words and the VAT, joined by single blanks.
        EXPECT_EQ(f->header.m_PURPOSE, "(075-0701-0110012345-611) Оплата НДС 100-00");
        // The register number leads only while its switch is on, and only when there is one.
        f->header.NOM_REESTR = " R-5 ";
        f->setRegisterNumberInPurpose(true);
        EXPECT_EQ(f->header.m_PURPOSE, "R-5 (075-0701-0110012345-611) Оплата НДС 100-00");
        // The switch is still on, but without a number there is neither a number nor its
        // separating blank in front of the purpose.
        f->header.NOM_REESTR.clear();
        f->setRegisterNumberInPurpose(true);
        EXPECT_EQ(f->m_numreestr, "");
        // The length the box will have once the typed words are taken.
        EXPECT_EQ(f->composedLength("  Оплата за май "),
                  QString("(075-0701-0110012345-611) Оплата за май НДС 100-00").size());
        EXPECT_EQ(f->composedLength(""), QString("(075-0701-0110012345-611)  НДС 100-00").size());
        f->header.ZR_Purpose_KBK = false;
        EXPECT_TRUE(f->m_update_purpose());
        // Without the codes the purpose is the own words alone; the VAT part goes as well.
        EXPECT_EQ(f->header.m_PURPOSE, "Оплата");
        // Changed directly on the object just before it is destroyed. The next form reads it back,
        // so the settings are written without a save of the request.
        f->purposeSettings.m_NDS_Not_Templates = "Без НДС";
    }
    auto again = open(counter);
    EXPECT_EQ(again->purposeSettings.AP_KBK_Templates, "(<КБК>)");
    EXPECT_EQ(again->purposeSettings.m_NDS_Not_Templates, "Без НДС");
    EXPECT_TRUE(again->purposeSettings.m_NDS_Enable);
}

TEST_F(CashRequest, ATemplateKeepsItsDatesAsDaysFromTheRequestsDate) {
    // Moves the document to 10 March, the day from which the template's dates are counted.
    ASSERT_TRUE(
        db->update(u"documents", {{"datdok", QDate(2024, 3, 10)}}, u"counter = ?", {counter}));
    auto f = open(counter);
    f->header.DATE_ISP = QDate(2024, 3, 15);
    f->header.DATE_OSN = QDate();
    f->header.UBP_PAY = 3;
    f->header.Stavka_NDS = Money::fromWhole(20);
    f->header.KDOH = "182 1 01 02010 01 1000 110";
    f->m_purpose = "(БО 12) Оплата аренды";
    // The proposed name leaves out the bracketed part at the start of the purpose. The purpose
    // itself goes into the template unchanged, brackets included.
    EXPECT_EQ(f->proposedName(), "Оплата аренды");
    const auto key = f->storeTemplate(std::nullopt, f->proposedName());
    ASSERT_TRUE(key);
    // 15 March is stored as 5 days after 10 March. An empty date is stored as -100, the number
    // reserved for no date.
    EXPECT_EQ(count(QStringLiteral("SELECT DATE_ISP FROM ZR_Template_Docum WHERE ID = ?"), {*key}),
              5);
    EXPECT_EQ(count(QStringLiteral("SELECT DATE_OSN FROM ZR_Template_Docum WHERE ID = ?"), {*key}),
              -100);

    ASSERT_TRUE(
        db->insert(u"documents", {{"c_org", 5}, {"koddok", "24"}, {"datdok", QDate(2024, 3, 20)}}));
    const auto other = db->lastInsertId();
    auto g = open(other);
    EXPECT_TRUE(g->applyTemplate(*key));
    EXPECT_EQ(g->_ID_Template, *key);
    // The same 5 days are added to the other document's date: 20 March becomes 25 March.
    EXPECT_EQ(g->header.DATE_ISP, QDate(2024, 3, 25));
    EXPECT_FALSE(g->header.DATE_OSN.isValid());
    EXPECT_EQ(g->header.UBP_PAY, 3);
    EXPECT_EQ(g->header.KDOH, "182 1 01 02010 01 1000 110");
    EXPECT_EQ(g->m_purpose, "(БО 12) Оплата аренды");
    // Storing the template left its use count at zero, and applying it made it one.
    EXPECT_EQ(count(QStringLiteral("SELECT Rang FROM ZR_Template_Docum WHERE ID = ?"), {*key}), 1);
    // A date exactly 100 days before the request's is no date.
    g->header.DATE_ISP = QDate(2024, 3, 20).addDays(-100);
    const auto back = g->storeTemplate(*key);
    ASSERT_TRUE(back);
    EXPECT_EQ(count(QStringLiteral("SELECT DATE_ISP FROM ZR_Template_Docum WHERE ID = ?"), {*key}),
              -100);
    // Storing a template is no save of the request, so the caller still gets -1.
    EXPECT_EQ(g->G_Return(), -1);
    // A template that is gone changes nothing.
    EXPECT_FALSE(g->applyTemplate(9999));
    EXPECT_EQ(g->header.UBP_PAY, 3);
}

TEST_F(CashRequest, TheClosingSaveMakesOneTemplateAndThenFollowsIt) {
    posting({});
    auto f = open(counter);
    auto p = panel();
    f->describeLines(*p, {});
    // The lines are loaded before the save because the template takes its code from the first of
    // them.
    ASSERT_TRUE(p->Init());
    f->m_purpose = "Оплата по договору поставки бумаги";
    // Without a recipient no template.
    f->header.UBP_PAY = 3;
    EXPECT_TRUE(f->cmdSave());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Template_Docum")), 0);
    // A template needs both a payer and a recipient. With the recipient added, the next closing
    // save makes one.
    f->header.ID_RCP = 4;
    const auto key = f->cmdSave();
    ASSERT_TRUE(key);
    EXPECT_EQ(f->G_Return(), *key);
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Template_Docum")), 1);
    const auto made = db->query(u"SELECT ID, NAME, KBK, Rang FROM ZR_Template_Docum").value();
    // The name is the first 20 characters of the purpose, cut in the middle of a word if need be.
    EXPECT_EQ(made[0][1].text(), "Оплата по договору п");
    EXPECT_EQ(made[0][2].text(), f->firstPayerCode().trimmed());
    EXPECT_EQ(made[0][3].integer(), 0);
    // The save of another editor of the same payer, recipient and code makes none...
    auto again = open(counter);
    again->header.ID_RCP = 4;
    auto p2 = panel();
    again->describeLines(*p2, {});
    ASSERT_TRUE(p2->Init());
    // Forgets any applied template, so the save has to find the existing one by payer, recipient
    // and code, and makes no second.
    again->_ID_Template = 0;
    EXPECT_TRUE(again->cmdSave());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Template_Docum")), 1);
    // ...and one applied is overwritten at the save, its name kept, its use counted.
    ASSERT_TRUE(again->applyTemplate(made[0][0].integer()));
    again->header.NOM_BO = "BO-2";
    EXPECT_EQ(again->cmdSave(), key);
    const auto after = db->query(u"SELECT NAME, Rang, NOM_BO FROM ZR_Template_Docum").value();
    EXPECT_EQ(after[0][0].text(), "Оплата по договору п");
    // Applying counts one use and the closing save another, which makes two.
    EXPECT_EQ(after[0][1].integer(), 2);
    EXPECT_EQ(after[0][2].text(), "BO-2");
    // The save before a print makes no template.
    auto printed = open(counter);
    // Payer and recipient are new to the templates, so a closing save could make one here. Only
    // the argument true holds it back.
    printed->header.UBP_PAY = 8;
    printed->header.ID_RCP = 9;
    EXPECT_TRUE(printed->cmdSave(true));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Template_Docum")), 1);
}

TEST_F(CashRequest, TheTemplatesButtonCarriesOutThePickersAnswer) {
    posting({});
    // A new request opens the picker before its lines have codes.
    std::vector<QString> asked;
    // Built by hand and not through open(), because Init itself calls the opening picker and the
    // picker must be set before that.
    auto f = std::make_unique<form_print_24_zr>(*session);
    f->openingPicker = [&asked](std::int64_t standOn, const QString& kbk, const QString&) {
        asked.push_back(QStringLiteral("%1 [%2]").arg(standOn).arg(kbk));
        return shell::XValue(0);
    };
    f->Init(counter);
    // The picker was asked exactly once, with no template to stand on and an empty code, although
    // the document has a posting.
    EXPECT_EQ(asked, std::vector<QString>{"0 []"});
    f->m_purpose = "Аренда";
    // The kind of the answer chooses the action: a text stores a new template under that name, a
    // negative key overwrites that template, a positive key applies it, and zero lets go of the
    // current one.
    const auto picker = [](shell::XValue answer) {
        return [answer](std::int64_t, const QString&, const QString&) { return answer; };
    };
    f->m_Templates(picker(shell::XValue(QStringLiteral("Моя"))));
    const std::int64_t made = f->_ID_Template;
    ASSERT_GT(made, 0);
    f->header.NOM_BO = "77";
    f->m_Templates(picker(shell::XValue(-double(made))));
    EXPECT_EQ(count(QStringLiteral("SELECT Rang FROM ZR_Template_Docum WHERE ID = ?"), {made}), 1);
    // Clears the number so that the 77 found afterwards can only come from the template, which the
    // negative key has just overwritten.
    f->header.NOM_BO.clear();
    f->m_Templates(picker(shell::XValue(double(made))));
    EXPECT_EQ(f->header.NOM_BO, "77");
    f->m_Templates(picker(shell::XValue(0)));
    EXPECT_EQ(f->_ID_Template, 0);
    // A name of blanks only is no name, so no second template appears.
    f->m_Templates(picker(shell::XValue(QStringLiteral("  "))));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Template_Docum")), 1);
    EXPECT_EQ(f->G_Return(), -1);
}

// Adds a basis editor that works without a window. It opens the real basis form, fills in the kind
// and a number, and saves. The counter tells whether the request called it at all.
class BasisList : public CashRequest {
protected:
    // The basis editor of the request writing a row of the given kind.
    form_print_24_zr::OpenBasis editor(const char* kind) {
        return [this, kind](std::int64_t request, std::optional<std::int64_t> row,
                            bool copy) -> std::optional<std::int64_t> {
            ++opened;
            form_print_24_zr_documosn f(*db, session->oorg, session->ui());
            // A form that does not open gives an empty result, the same answer as an editor closed
            // without saving.
            if (!f.open(request, row, copy)) {
                return std::nullopt;
            }
            f.vid = QString::fromUtf8(kind);
            f.nom = "1";
            return f.cmdSave();
        };
    }
    // Reads the stored rows by place and then by key, so rows with equal places come in the order
    // of their insertion.
    QStringList rows(std::int64_t request) {
        const auto found = db->query(
            u"SELECT VID_OSN FROM ZR_DocumTableDokumOsn WHERE "
            u"ID_ZR_Docum = ? ORDER BY Num_Sort, ID",
            {request});
        QStringList out;
        for (const auto& r : found.value()) {
            out << r[0].text();
        }
        return out;
    }
    int opened = 0;
};

TEST_F(BasisList, AFurtherDocumentJoinsTheHeadersOwnAndTheLastOneGoesBack) {
    const auto id = request({{"VID_OSN", "Договор"}, {"NOM_OSN", "7"}});
    auto f = open(counter);
    auto p = panel();
    f->describeBasis(*p, editor("Счёт"));
    ASSERT_TRUE(p->Init());
    EXPECT_FALSE(f->basisListShown());
    // The header already holds one document. Adding another moves the header's own into the list
    // first, so two rows appear and the list is shown.
    f->addBasisDocument(editor("Счёт"));
    EXPECT_EQ(rows(id), (QStringList{"Договор", "Счёт"}));
    EXPECT_TRUE(f->basisListShown());
    f->addBasisDocument(editor("Акт"));
    EXPECT_EQ(rows(id), (QStringList{"Договор", "Счёт", "Акт"}));
    // Down to one row: it goes into the header and into the stored request.
    test::ScriptedAnswers answers;
    for (int i = 0; i < 2; ++i) {
        answers.expect(panels::GridPanelState::kConfirm, ui::kAnswerYes);
        // Row 0 is deleted twice: first "Договор", then "Счёт". "Акт" is left, moves into the
        // header, and the list becomes empty.
        p->rowChanged(0);
        p->clicked(panels::GridPanelState::Delete);
    }
    EXPECT_EQ(rows(id), QStringList{});
    EXPECT_FALSE(f->basisListShown());
    EXPECT_EQ(f->header.VID_OSN, "Акт");
    EXPECT_EQ(db->scalar(u"SELECT VID_OSN FROM ZR_Docum WHERE ID = ?", {id})->text(), "Акт");
    // What the window wrote into the header itself is no other workstation's change.
    EXPECT_EQ(f->cmdSave(true), id);
    EXPECT_TRUE(answers.finished());
}

TEST_F(BasisList, AFirstDocumentUnderAnEmptyHeaderStaysInTheHeader) {
    const auto id = request();
    auto f = open(counter);
    auto p = panel();
    f->describeBasis(*p, {});
    ASSERT_TRUE(p->Init());
    // With nothing in the header the new document takes that place itself. A list is only needed
    // from the second document on.
    f->addBasisDocument(editor("Счёт"));
    EXPECT_EQ(rows(id), QStringList{});
    EXPECT_EQ(f->header.VID_OSN, "Счёт");
    EXPECT_EQ(db->scalar(u"SELECT VID_OSN FROM ZR_Docum WHERE ID = ?", {id})->text(), "Счёт");
    test::ScriptedAnswers answers;
    EXPECT_EQ(f->cmdSave(true), id);
    EXPECT_TRUE(answers.finished());
}

TEST_F(BasisList, MovesSwapPlacesAndAnUnsavedRequestDoesNothing) {
    const auto id = request();
    // The places are 5, 7 and 7. The first pair can be exchanged, while the tie of the last two is
    // settled by their keys alone.
    for (const auto& [kind, sort] : {std::pair{"А", 5}, std::pair{"Б", 7}, std::pair{"В", 7}}) {
        ASSERT_TRUE(db->insert(u"ZR_DocumTableDokumOsn",
                               {{"ID_ZR_Docum", id}, {"VID_OSN", kind}, {"Num_Sort", sort}}));
    }
    auto f = open(counter);
    EXPECT_TRUE(f->basisListShown());
    auto p = panel();
    f->describeBasis(*p, {});
    ASSERT_TRUE(p->Init());
    const auto key = [&](int row) { return p->model().value(row, "ID").integer(); };
    const auto b = key(1);
    // "Б" at 7 and "А" at 5 trade places, so "Б" comes first. "А" now shares 7 with "В" and stands
    // before it by its smaller key.
    f->moveBasis(b, true);
    EXPECT_EQ(rows(id), (QStringList{"Б", "А", "В"}));
    // The grid follows the moved row by its key and does not stay on the old position.
    EXPECT_EQ(p->current().key(), b);
    // Equal places exchange nothing.
    const auto c = key(2);
    f->moveBasis(c, true);
    EXPECT_EQ(rows(id), (QStringList{"Б", "А", "В"}));
    // The first row does not go up, the last not down.
    f->moveBasis(b, true);
    f->moveBasis(c, false);
    EXPECT_EQ(rows(id), (QStringList{"Б", "А", "В"}));

    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"koddok", "24"}}));
    auto fresh = open(db->lastInsertId());
    // The new document's request has no stored row to which a basis could belong, so the editor is
    // not even called.
    fresh->addBasisDocument(editor("Счёт"));
    EXPECT_EQ(opened, 0);
}

// The flag chooses between the codes marked by the user and the full list. With true the condition
// is empty, so the book is not narrowed by the mark.
TEST_F(CashRequest, TheTaxIncomeCodeListsTheYearsMarkedOrAllCodes) {
    const auto marked = form_print_24_zr::kdohBook(*db, false);
    EXPECT_EQ(marked.save_table, "tsp2n");
    EXPECT_EQ(marked.save_field1, "razdel");
    EXPECT_TRUE(marked.save_year);
    EXPECT_EQ(marked.save_where.sql, "fl_user <> 0");
    EXPECT_EQ(marked.save_caption, " Выберите код.; Выбор: ПрКнМыш, Enter");
    EXPECT_TRUE(form_print_24_zr::kdohBook(*db, true).save_where.sql.isEmpty());
}

TEST_F(CashRequest, TheIncomeCodeOfATaxPaymentIsShownInGroups) {
    EXPECT_EQ(form_print_24_zr::kdohShown("18210102010011000110"), "182 1 01 02010 01 1000 110");
    // An empty code is shown as 26 blanks, the width of a grouped one: 20 digits and the 6 blanks
    // between the seven groups.
    EXPECT_EQ(form_print_24_zr::kdohShown(""), QString(26, ' '));
    // The way back only drops the blanks, so a code survives being shown and stored again.
    EXPECT_EQ(form_print_24_zr::kdohStored("182 1 01 02010 01 1000 110"), "18210102010011000110");
}

}  // namespace
}  // namespace vorn::treasury
