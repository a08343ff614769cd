/*
 * Drives the analytic item's edit form without its window: a test fills the text fields, leaves
 * the code field, saves or closes, then checks the form's answer against the stored analb row.
 * Items belong to a kind in spanalb and kinds to an organisation, so the fixture first inserts the
 * kinds that the forms look up. Called by key, the form answers with the row's key in
 * m_return_value; called with a code and a name, it answers in the caller's AnalitikaEditVars and
 * leaves m_return_value empty. Expected messages are queued in answers before the save that shows
 * them. With ANALITIKA_EDIT_PEER_PATH defined, a peer also works on the same database folder.
 */
#include "reference/form_analitika_edit.h"
#include "reference_test.h"
#include "support/peer.h"
#include "support/write_faults.h"

#include <gtest/gtest.h>

using namespace vorn;
using reference::AnalitikaEditCall;
using reference::AnalitikaEditVars;
using reference::form_analitika_edit;

namespace {

class AnalitikaEdit : public test::ReferenceTest {
protected:
    void SetUp() override {
        ReferenceTest::SetUp();
        kind03 = kind("03", 5);
        kind04 = kind("04", 5);
        // Its key is not kept. A form that looked a kind up by code alone could pick this row, and
        // the check of c_an against kind03 would then fail.
        kind("03", 6);  // another organisation's kind of the same code
    }

    // The code doubles as the name. The key is read back as the highest c_tab, so nothing else may
    // insert a kind in between.
    std::int64_t kind(const char* kod, int org) {
        EXPECT_TRUE(db->insert(u"spanalb", {{"kod", kod}, {"im", kod}, {"c_org", org}}));
        return db->scalar(u"SELECT max(c_tab) FROM spanalb")->integer();
    }

    // Every item gets ved "123" and c_brek 7, so a test can tell whether a save kept, or a close
    // left alone, a value it did not type.
    std::int64_t item(std::int64_t kind, const char* kod, const char* im, const char* okato = "") {
        EXPECT_TRUE(db->insert(u"analb", {{"c_an", kind},
                                          {"kodan", kod},
                                          {"im", im},
                                          {"okato", okato},
                                          {"ved", "123"},
                                          {"c_brek", 7}}));
        return db->scalar(u"SELECT max(c_tab) FROM analb")->integer();
    }

    // The dictionary's call: OKTMO never required.
    std::unique_ptr<form_analitika_edit> byKey(const char* an, std::int64_t id = 0) {
        auto f = std::make_unique<form_analitika_edit>(*session,
                                                       AnalitikaEditCall::ofDictionary(an, id));
        // Init runs before the form is handed out, so a test finds the proposed code or the stored
        // values already in the fields.
        f->Init();
        return f;
    }

    std::int64_t kind03 = 0, kind04 = 0;
};

TEST_F(AnalitikaEdit, ProposedCodes) {
    EXPECT_EQ(byKey("03")->txtKod, "0001");
    for (const char* k : {"0001", "0002", "0003", "0004", "0005"}) {
        item(kind03, k, k);
    }
    EXPECT_EQ(byKey("03")->txtKod, "0006");
    // One item coded 0012 gives 0013: the proposal follows the highest code. Counting the rows
    // would give 0002.
    item(kind04, "0012", "x");
    EXPECT_EQ(byKey("04")->txtKod, "0013");
}

TEST_F(AnalitikaEdit, CodeRuleOnLeavingTheField) {
    // Spaces are trimmed first, then the code is padded with zeros or cut to four characters: " 12
    // " becomes "12" and then "0012", while "123456" keeps its first four.
    struct Case {
        const char *typed, *kept;
    } cases[] = {{"7", "0007"}, {" 12 ", "0012"}, {"123456", "1234"}, {"0042", "0042"}};
    auto f = byKey("03");
    for (const Case& c : cases) {
        f->txtKod = c.typed;
        f->leaveKod();
        EXPECT_EQ(f->txtKod, c.kept) << c.typed;
    }
    // An existing item's code is never touched.
    const auto id = item(kind03, "7", "семь");
    auto g = byKey("03", id);
    EXPECT_FALSE(g->kodEnabled());
    g->leaveKod();
    EXPECT_EQ(g->txtKod, "7");
}

TEST_F(AnalitikaEdit, NewItemIsWrittenAndUniqueWithinItsKind) {
    // The same code under kind 04 comes first, so the save of 0012 under kind 03 passes only if
    // uniqueness is checked within the kind.
    item(kind04, "0012", "другой вид");
    auto f = byKey("03");
    f->txtKod = "12";
    f->leaveKod();
    f->txtIm = " Первый ";
    ASSERT_TRUE(f->cmdOk());
    ASSERT_TRUE(f->m_return_value);
    auto row =
        db->query(u"SELECT kodan, im, c_an FROM analb WHERE c_tab = ?", {*f->m_return_value});
    ASSERT_TRUE(row && row->size() == 1);
    EXPECT_EQ((*row)[0]["kodan"].text(), "0012");
    EXPECT_EQ((*row)[0]["im"].text(), "Первый");
    EXPECT_EQ((*row)[0]["c_an"].integer(), kind03);

    // The loop does not call leaveKod, so the save itself has to see that "0012 " equals the
    // stored 0012 and that "Первый  " equals the stored name despite the trailing spaces.
    struct Case {
        const char *kod, *im, *message;
        form_analitika_edit::Field focus;
    } refusals[] = {
        {"0012 ", "Другое", "Такой код уже существует !!!", form_analitika_edit::Field::Kod},
        {"0013", "Первый  ", "Такое наименование уже существует !!!",
         form_analitika_edit::Field::Im},
        {"", "Другое", "КОД должен быть заполнен !!!", form_analitika_edit::Field::Kod},
        {"0013", "  ", "Наименование должно быть заполнено !!!", form_analitika_edit::Field::Im},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.message);
        auto g = byKey("03");
        g->txtKod = c.kod;
        g->txtIm = c.im;
        answers.expect(c.message);
        EXPECT_FALSE(g->cmdOk());
        EXPECT_EQ(g->focus(), c.focus);
        EXPECT_EQ(g->txtKod, c.kod);  // the typed values stay
        EXPECT_EQ(g->txtIm, c.im);
        EXPECT_FALSE(g->m_return_value);
    }
    // One row is the item of kind 04 and the other the item saved above; none of the four refusals
    // wrote anything.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM analb")->integer(), 2);
    // Letter case counts.
    auto h = byKey("03");
    h->txtKod = "0014";
    h->txtIm = "первый";
    EXPECT_TRUE(h->cmdOk());
}

// Refused its transaction by a busy database, a new item is not written: the user, told, saves
// it again and it is stored once, not refused as a code already there.
TEST_F(AnalitikaEdit, ANewItemRefusedItsTransactionIsNotWritten) {
    auto f = byKey("03");
    f->txtKod = "12";
    f->leaveKod();
    f->txtIm = "Первый";
    {
        // The refusal lasts as long as this object. It ends at the closing brace, which lets the
        // same form's next save through.
        test::BeginRefused busy(*db, QStringLiteral(DB_PEER_PATH));
        ASSERT_TRUE(busy.ready());
        answers.expect("");  // what the error handler tells of the busy database
        EXPECT_FALSE(f->cmdOk());
    }
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM analb")->integer(), 0);
    // Nothing is typed again here, so the failed save must have left the code and the name in the
    // form.
    ASSERT_TRUE(f->cmdOk());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM analb WHERE kodan = '0012'")->integer(), 1);
}

TEST_F(AnalitikaEdit, ChangeByKeyKeepsCodeAndHiddenFields) {
    const auto id = item(kind04, "0001", "Иванов", "45000000");
    // This item exists to hold the name that the second form below is refused for.
    item(kind04, "0002", "Петров");
    auto f = byKey("04", id);
    EXPECT_FALSE(f->okatoShown());
    EXPECT_TRUE(f->dolgnostShown());
    EXPECT_EQ(f->okatoLabel(), "Долж-ть");
    f->txtDolgnost = "бухгалтер";
    ASSERT_TRUE(f->cmdOk());  // the name unchanged always passes
    EXPECT_EQ(f->m_return_value, id);
    // Kind 04 hides okato, so the save must carry the stored 45000000 through unchanged instead of
    // writing an empty field over it.
    auto row = db->query(u"SELECT kodan, okato, ved, dolgnost FROM analb WHERE c_tab = ?", {id});
    EXPECT_EQ((*row)[0]["kodan"].text(), "0001");
    EXPECT_EQ((*row)[0]["okato"].text(), "45000000");
    EXPECT_EQ((*row)[0]["ved"].text(), "123");
    EXPECT_EQ((*row)[0]["dolgnost"].text(), "бухгалтер");

    auto g = byKey("04", id);
    g->txtIm = "Петров";
    answers.expect("Такое наименование уже существует !!!");
    EXPECT_FALSE(g->cmdOk());

    auto h = byKey("04", id);
    h->txtIm = "Сидоров";
    // Clearing changes only the form. Closed without cmdOk, the row keeps the c_brek of 7 it was
    // inserted with.
    h->clearBankRequisite();
    h->cmdClose();
    EXPECT_FALSE(h->m_return_value);
    EXPECT_EQ(db->scalar(u"SELECT c_brek FROM analb WHERE c_tab = ?", {id})->integer(), 7);
}

TEST_F(AnalitikaEdit, CallByCodeAndNameRequiresOktmoAndAnswersInTheVariables) {
    item(kind03, "0003", "Район", "11");
    AnalitikaEditVars vars;
    vars.m_tmp_an = "03";
    vars.m_String_Kod = "0003";
    vars.m_String_Im = "Район";
    // With an empty call the item is found by the code and name in vars, within the kind m_tmp_an.
    // The same variables later carry the answer back.
    form_analitika_edit f(*session, {}, &vars);
    f.Init();
    EXPECT_FALSE(f.kodEnabled());
    EXPECT_TRUE(f.okatoShown());
    EXPECT_EQ(f.txtOkato, "11");
    f.txtOkato.clear();
    answers.expect("ОКАТО должно быть заполнено !!!");
    EXPECT_FALSE(f.cmdOk());
    EXPECT_FALSE(vars.m_Flag_OK);
    EXPECT_EQ(f.focus(), form_analitika_edit::Field::Okato);

    f.txtOkato = "22";
    f.txtIm = "Новый район";
    ASSERT_TRUE(f.cmdOk());
    EXPECT_TRUE(vars.m_Flag_OK);
    EXPECT_EQ(vars.m_String_Kod, "0003");
    EXPECT_EQ(vars.m_String_Im, "Новый район");
    EXPECT_EQ(vars.m_String_Okato, "22");
    EXPECT_EQ(vars.m_String_Ved, "123");
    // Still one row: the renamed item was changed in place and not added as a second one.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM analb")->integer(), 1);
    EXPECT_FALSE(f.m_return_value);
}

TEST_F(AnalitikaEdit, KindOfAnotherOrganisationOrNoneRefusesEverySave) {
    // No kind has the code 05, and the second code is blank. Code and name are both filled, so the
    // missing kind is all that is left to refuse.
    for (const char* an : {"05", "  "}) {
        SCOPED_TRACE(an);
        auto f = byKey(an);
        f->txtKod = "0001";
        f->txtIm = "x";
        answers.expect("Не определена группа аналитики !!!");
        EXPECT_FALSE(f->cmdOk());
    }
    // Kind 03 exists for organisations 5 and 6 but not for 7, so the code alone must not be enough
    // to find it.
    session->pub.m_kodorg = 7;
    auto f = byKey("03");
    f->txtKod = "0001";
    f->txtIm = "x";
    answers.expect("Не определена группа аналитики !!!");
    EXPECT_FALSE(f->cmdOk());
}

}  // namespace

#ifdef ANALITIKA_EDIT_PEER_PATH

// Two workstations proposed the same code for one kind: whichever saves second is refused,
// and the kind holds the code once.
class AnalitikaEditTwoWorkstations : public AnalitikaEdit {
protected:
    void SetUp() override {
        // The base SetUp goes first: the peer opens the folder of the database made there, and its
        // "new 03" needs the kind inserted there.
        AnalitikaEdit::SetUp();
        ASSERT_EQ(peer.ask("open " + db->folder() + " 2000 5"), "ok");
    }

    std::int64_t held(const char* kod) {
        return db->scalar(u"SELECT count(*) FROM analb WHERE c_an = ? AND kodan = ?", {kind03, kod})
            ->integer();
    }

    test::Peer peer{QStringLiteral(ANALITIKA_EDIT_PEER_PATH)};
};

// Both sides take their proposal before either saves, so both hold the same free code. The first
// round lets this side save first, the second round the peer, so the refusal is seen from both
// ends.
TEST_F(AnalitikaEditTwoWorkstations, OneCodeOfOneKindIsAddedOnce) {
    auto here = byKey("03");
    EXPECT_EQ(here->txtKod, "0001");
    EXPECT_EQ(peer.ask("new 03"), "0001");
    ASSERT_EQ(peer.ask("type 1 Первый участок"), "ok");
    here->txtIm = "Участок номер один";
    ASSERT_TRUE(here->cmdOk());
    EXPECT_EQ(peer.ask("save"), "refused Такой код уже существует !!!");
    EXPECT_EQ(held("0001"), 1);

    EXPECT_EQ(peer.ask("new 03"), "0002");
    auto again = byKey("03");
    EXPECT_EQ(again->txtKod, "0002");
    ASSERT_EQ(peer.ask("type 2 Второй участок"), "ok");
    EXPECT_EQ(peer.ask("save"), "ok");
    again->txtIm = "Участок номер два";
    answers.expect("Такой код уже существует !!!");
    EXPECT_FALSE(again->cmdOk());
    EXPECT_EQ(again->txtIm, "Участок номер два");  // kept for another try
    EXPECT_EQ(held("0002"), 1);
}

#endif
