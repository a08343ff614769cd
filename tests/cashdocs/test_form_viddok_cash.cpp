// The cash receipt and disbursement order windows without their widgets: the opening from the
// caller's values, the organisation and a stored row; the account check; the save; the
// identity document's templates and the statement switch.

#include "cashdocs/cash/form_viddok_cash.h"
#include "documents/editor_fixture.h"
#include "documents/editor_print.h"
#include "shell/services/session.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::CashKind;
using cashdocs::CashOrder;
using cashdocs::form_viddok_cash;

// These tests work on form_viddok_cash directly, with no widgets: open() builds the object and
// runs Init, the test changes the public `shown` fields as a user would change the boxes, and then
// calls the same commands as the window. Results are read back from the order's table through
// readCashOrder. SetUp provides organisation 5 and a few accounts of the working year 2024.
// Messages and questions are answered by `answers`, where each one has to be announced before the
// call that raises it.
class CashWindow : public EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 5},
                                            {"organfull", "МБОУ Школа № 1"},
                                            {"okpo", "12345678"},
                                            {"inn", "7100000001"},
                                            {"rukfio", "Сидоров С.С."},
                                            {"dolg", "Директор"},
                                            {"glavfio", "Петрова А.А."},
                                            {"kassirfio", "Кассирова К.К."}}));
        // The session reads the organisation's row here, so the row has to be inserted first.
        ASSERT_TRUE(session->oorg.FillValues());
        for (const char* sch : {"201 34 610", "208 12 560", "201 34 510"}) {
            ASSERT_TRUE(
                db->insert(u"schetab", {{"fl_year", 2024}, {"sch", sch}, {"imsch", "Счет"}}));
        }
        // This account exists only in 2023. It lets the tests tell an account of another year from
        // one of the working year.
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2023}, {"sch", "208 11 560"}}));
        // The tests use this positive number as the key of a stored document. Orders opened
        // without a document get negative keys.
        doc = 77;
    }

    // An empty counter stands for a document that has not been written yet. This name hides the
    // open() of the base class, so a test that needs the editor must call EditorDatabase::open()
    // in full.
    form_viddok_cash open(CashKind kind, std::optional<std::int64_t> counter,
                          const documents::PlatPor& v = {}) {
        form_viddok_cash f(*session, kind);
        f.Init(counter, v);
        return f;
    }

    // Puts a row straight into the order's table, past the window's own save. The row gets the key
    // `doc`, so the next open() with `doc` finds it as the stored order.
    void storeRow(const char* table, const std::vector<std::pair<QString, db::Value>>& values) {
        auto all = values;
        all.insert(all.begin(), {"counter", qlonglong(doc)});
        ASSERT_TRUE(db->insert(QString::fromLatin1(table), all));
    }

    static documents::PlatPor caller() {
        documents::PlatPor v;
        v.m_PlatPor_ndp = "15";
        v.m_PlatPor_ddp = QDate(2024, 3, 5);
        // The amount is negative on purpose: the order shows and stores it without the sign, as
        // 1234.50.
        v.m_PlatPor_sumpl = Money::fromDouble(-1234.5);
        v.m_PlatPor_schd = "208 12 560";
        v.m_PlatPor_schk = "201 34 610";
        v.m_PlatPor_give = "Иванов И.И.";
        return v;
    }

    std::int64_t doc = 0;
    ScriptedAnswers answers;
};

// Init fills the fields in layers, a later one replacing an earlier one. The number always comes
// from the caller, and the amount comes from the stored row only when it is not zero.
TEST_F(CashWindow, OpeningTakesTheCallerThenTheOrganisationThenTheStoredRow) {
    struct Case {
        const char* what;
        // Tells whether a row is put in the table before the opening; storedSum counts only when
        // it is.
        bool stored;
        double storedSum;
        const char* ddp;  // the date shown
        const char* debet;
        const char* give;
        double sum;
    } cases[] = {
        {"no stored row", false, 0, "2024-03-05", "208 12 560", "Иванов И.И.", 1234.5},
        // The stored row wins even with its empty texts; its zero amount does not.
        {"a stored row", true, 0, "", "", "", 1234.5},
        {"a stored amount", true, 99.99, "", "", "", 99.99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the row of the previous case would still be there, and its key is the same.
        ASSERT_TRUE(db->exec(u"DELETE FROM table_viddok_rko"));
        if (c.stored) {
            // The row has no date, accounts or recipient, so those fields must come out empty
            // although the caller gave them.
            storeRow("table_viddok_rko",
                     {{"ndp", "99"}, {"sumpl", c.storedSum}, {"osnov", "Аванс"}});
        }
        const form_viddok_cash f = open(CashKind::Disbursement, doc, caller());
        EXPECT_EQ(f.m_Edit, c.stored);
        EXPECT_EQ(f.shown.ndp, "15");  // never the stored number
        // An empty text parses to an invalid date, which equals the invalid date the form shows
        // when the stored row has none.
        EXPECT_EQ(f.shown.ddp, QDate::fromString(c.ddp, Qt::ISODate));
        EXPECT_EQ(f.shown.debet, c.debet);
        EXPECT_EQ(f.shown.give, c.give);
        EXPECT_EQ(f.shown.sumpl, Money::fromDouble(c.sum));
        // The expected words come from the same function, so this checks which amount was put into
        // words, not the wording.
        EXPECT_EQ(f.txtSumProp, form_viddok_cash::amountWords(Money::fromDouble(c.sum)));
        EXPECT_EQ(f.shown.osnov, c.stored ? "Аванс" : "");
    }
    // The disbursement's organisation: its own requisites when it has them, else its full
    // name without a key; the head and his post for the print.
    form_viddok_cash none = open(CashKind::Disbursement, doc);
    // Key 0 means that no requisites row belongs to the organisation, so the name shown is the
    // full name from its settings.
    EXPECT_EQ(none.orgRequisites, 0);
    EXPECT_EQ(none.orgShown, "МБОУ Школа № 1");
    EXPECT_EQ(none.m_PlatPor_dolg, "Директор");
    EXPECT_EQ(none.txtRukOrg, "Сидоров С.С.");
    // org_def ties the requisites row to organisation 5. The form looks for it while opening,
    // hence the new form below.
    ASSERT_TRUE(
        db->insert(u"bankrekb", {{"tip", 1}, {"org", "Школа (реквизиты)"}, {"org_def", 5}}));
    const form_viddok_cash own = open(CashKind::Disbursement, doc);
    EXPECT_NE(own.orgRequisites, 0);
    EXPECT_EQ(own.orgShown, "Школа (реквизиты)");
    const form_viddok_cash receipt = open(CashKind::Receipt, doc, caller());
    // The last case of the loop left a row with this key in the disbursement's table. The receipt
    // must not take it for its own.
    EXPECT_FALSE(receipt.m_Edit);  // the other order's table
    EXPECT_EQ(receipt.txtNaimOrg, "МБОУ Школа № 1");
    EXPECT_EQ(receipt.txtGiveKass, "Кассирова К.К.");
    EXPECT_EQ(receipt.txtINN, "7100000001");
}

TEST_F(CashWindow, ACallerWithoutOperationsLeavesTheBoxesEmptyAndNoCounterIsAKeyOfThisRun) {
    documents::PlatPor v;
    v.m_PlatPor_ndp = "3";
    const form_viddok_cash f = open(CashKind::Receipt, std::nullopt, v);
    // A negative key cannot be the key of a stored document, so an order saved under it does not
    // mix with theirs.
    EXPECT_LT(f.dok_counter, 0);
    EXPECT_NE(f.dok_counter, -1);
    EXPECT_TRUE(f.shown.debet.isEmpty());
    EXPECT_TRUE(f.shown.kredit.isEmpty());
    EXPECT_TRUE(f.shown.give.isEmpty());
    EXPECT_FALSE(f.shown.ddp.isValid());
    EXPECT_EQ(f.txtSumProp, "Ноль рублей");
    // A counter of 0 is treated like a missing one: it also gets a negative key other than -1.
    const std::int64_t zero = open(CashKind::Receipt, 0, v).dok_counter;
    EXPECT_LT(zero, 0);
    EXPECT_NE(zero, -1);
}

// accountLeft answers whether the focus may leave an account box. Blanks around the account are
// ignored, but the start of an account is not enough: "201 34" is refused although "201 34 610"
// exists.
TEST_F(CashWindow, AnAccountMustBeOneOfTheWorkingYearWholeAndTheListStandsOnIt) {
    form_viddok_cash f = open(CashKind::Receipt, doc);
    const struct {
        const char* text;
        bool passes;
    } cases[] = {
        {"201 34 610", true}, {" 208 12 560 ", true}, {"", false},
        {"   ", false},       {"201 34", false},      {"208 11 560", false},  // another year's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.passes) {
            answers.expect("Счет введен неверно.\nнажмите F1 для выбора из справочника");
        }
        EXPECT_EQ(f.accountLeft(c.text), c.passes);
        EXPECT_TRUE(answers.finished());
    }
    ASSERT_FALSE(answers.shown().empty());
    // The caption begins with a blank, and the comparison is exact.
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    // While the list is open the check stands aside.
    f.m_Valid = false;
    EXPECT_TRUE(f.accountLeft("нет такого"));
    const auto list = f.accounts();
    const int at = form_viddok_cash::accountStart(list, "208 12 560");
    ASSERT_LT(at, int(list.size()));
    // 0 is also the answer for an account that is not found, so only a position above 0 proves
    // that the account was found.
    EXPECT_GT(at, 0);
    EXPECT_EQ(list[std::size_t(at)].sch, "208 12 560");
    // A partial account is not searched for by its beginning; the list then stands on its first
    // row.
    EXPECT_EQ(form_viddok_cash::accountStart(list, "208 12"), 0);
    EXPECT_TRUE(std::none_of(list.begin(), list.end(),
                             [](const auto& a) { return a.sch == u"208 11 560"; }));
}

// One order goes through its whole life here: refused without a number, stored, opened again, kept
// on No, overwritten on Yes, and finally saved after its row has gone. Both kinds take the same
// path, and only their table and abbreviation differ.
TEST_F(CashWindow, SaveRefusesAnEmptyNumberAsksBeforeOverwritingAndStoresTheBoxes) {
    for (CashKind kind : {CashKind::Receipt, CashKind::Disbursement}) {
        const auto& t = cashdocs::traitsOf(kind);
        SCOPED_TRACE(t.table.toStdString());
        documents::PlatPor v = caller();
        // A number of blanks alone counts as no number.
        v.m_PlatPor_ndp = "  ";
        form_viddok_cash f = open(kind, doc, v);
        answers.expect(QStringLiteral("Введите номер %1 !!!").arg(t.abbreviation));
        EXPECT_FALSE(f.cmdSave());
        // The form has no widgets, so it records which box the window should put the cursor in.
        EXPECT_EQ(f.focus, form_viddok_cash::Focus::Number);
        f.shown.ndp = "15";
        f.shown.kredit = "неверный";  // the save checks no account
        f.shown.own = "паспорт";
        ASSERT_TRUE(f.cmdSave());
        auto stored = cashdocs::readCashOrder(*db, t, doc);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->kredit, "неверный");
        EXPECT_EQ(stored->own, "паспорт");
        // The caller's -1234.50 has been stored without its sign.
        EXPECT_EQ(stored->sumpl, Money::fromDouble(1234.5));
        // The organisation is not among the boxes; the save takes it from the session. A plain
        // select is enough, as the table holds a single row.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT c_org FROM %1").arg(t.table))->integer(), 5);

        form_viddok_cash again = open(kind, doc, caller());
        // m_Edit is set because the row saved above was found. It is what makes the save ask
        // before writing.
        ASSERT_TRUE(again.m_Edit);
        again.shown.osnov = "Командировка";
        const QString question = QStringLiteral(
                                     "%1 за номером \"15\" уже имеется в банке данных "
                                     "!!!\r\rПерезаписать с имеющимися данными ???")
                                     .arg(t.abbreviation);
        answers.expect(question, ui::kAnswerNo);
        EXPECT_FALSE(again.cmdSave());
        // After the No the stored text is still the empty one from the first save.
        EXPECT_EQ(cashdocs::readCashOrder(*db, t, doc)->osnov, "");
        answers.expect(question, ui::kAnswerYes);
        EXPECT_TRUE(again.cmdSave());
        EXPECT_EQ(cashdocs::readCashOrder(*db, t, doc)->osnov, "Командировка");
        // The Yes updates the row already there and does not add a second one.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t.table))->integer(), 1);

        // A row that went away while the window was open (deleted on another workstation)
        // is not brought back: the save says so, writes nothing and keeps the boxes.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(t.table)));
        again.shown.osnov = "Хозрасходы";
        // Two answers are queued in the order they come: the question first, since the form still
        // believes its row exists, then the message that it does not.
        answers.expect(question, ui::kAnswerYes);
        answers.expect("Запись удалена с другого рабочего места. Запись не произведена.");
        EXPECT_FALSE(again.cmdSave());
        EXPECT_FALSE(cashdocs::readCashOrder(*db, t, doc));
        EXPECT_EQ(again.shown.osnov, "Хозрасходы");
        EXPECT_TRUE(answers.finished());
    }
}

// A new order of a stored document that another workstation's journal deletes while the
// window is open: the save says so and writes no row of a document that is gone.
TEST_F(CashWindow, ANewOrderOfADocumentDeletedMeanwhileIsNotStored) {
    for (CashKind kind : {CashKind::Receipt, CashKind::Disbursement}) {
        const auto& t = cashdocs::traitsOf(kind);
        SCOPED_TRACE(t.table.toStdString());
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"datdok", QDate(2024, 3, 5)},
                                              {"koddok", "01"},
                                              {"numdok", "15"}}));
        // This test needs a real document row that can be deleted, so it uses the key the database
        // gave instead of `doc`.
        const std::int64_t stored = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        form_viddok_cash f = open(kind, stored, caller());
        // The document has no order yet, so the save would be an insert and asks no question about
        // overwriting.
        ASSERT_FALSE(f.m_Edit);
        ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {stored}));
        answers.expect("Документ удален с другого рабочего места. Запись не произведена.");
        EXPECT_FALSE(f.cmdSave());
        EXPECT_TRUE(answers.finished());
        EXPECT_FALSE(cashdocs::readCashOrder(*db, t, stored));
        // The refusal leaves the boxes as the caller filled them. The caller's field is optional,
        // hence the default.
        EXPECT_EQ(f.shown.give, caller().m_PlatPor_give.value_or(QString()));
    }
}

// saveTemplate gets the function that asks for the name, so the test can play the name dialog: a
// text is a confirmed dialog and an empty optional is Esc.
TEST_F(CashWindow, TemplatesOfTheIdentityDocumentAreNamedOnceAndApplied) {
    form_viddok_cash f = open(CashKind::Disbursement, doc);
    ASSERT_TRUE(db->insert(u"desc_sh", {{"tip", "other"}, {"im", "Паспорт"}, {"strdesc", "x"}}));
    std::vector<std::optional<QString>> typed{QString("  "), std::nullopt};
    std::size_t at = 0;
    // The names are handed out one after another. Both `typed` and `at` are captured by reference,
    // so each later round has to refill the one and reset the other to 0.
    auto ask = [&](const QString&) { return typed[at++]; };
    // The window's first name dialog confirmed empty ends the command.
    answers.expect("Ничего не введено.");
    // The blanks end the command at once, so the second entry of the script is never asked for.
    EXPECT_FALSE(f.saveTemplate(ask));
    // A name taken by any owner, even with blanks around it, asks again.
    typed = {QString(" Паспорт "), QString("Паспорт РФ")};
    at = 0;
    // The template is saved with an empty text, which is what applyTemplate is tried with further
    // down.
    f.shown.own = "";
    // " Паспорт " is compared without its blanks and matches the row of type "other", so the name
    // is asked for again and "Паспорт РФ" is accepted.
    answers.expect("Такое Наименование уже существует.");
    answers.expect("Шаблон  \"Паспорт РФ\"  записан.");
    EXPECT_TRUE(f.saveTemplate(ask));
    EXPECT_TRUE(answers.finished());
    // After a name was entered in this window, an empty one asks again; Esc then ends.
    typed = {QString(""), std::nullopt};
    at = 0;
    // The same empty name ended the command in the first round. Now that a name has been entered
    // in this form, it leads to a second dialog, and the Esc there ends it.
    answers.expect("Введите хоть что-нибудь.");
    EXPECT_FALSE(f.saveTemplate(ask));
    EXPECT_TRUE(answers.finished());
    const auto key =
        db->scalar(u"SELECT c_tab FROM desc_sh WHERE tip = 'rko' AND im = 'Паспорт РФ'");
    ASSERT_TRUE(key);
    // A template with an empty text empties the box.
    f.shown.own = "паспорт 7001 123456";
    // Success is told by the return value, not by the text: a template that is found but empty
    // still returns true and clears the box.
    EXPECT_TRUE(f.applyTemplate(key->integer()));
    EXPECT_EQ(f.shown.own, "");
    // No template has this key, so the call returns false.
    EXPECT_FALSE(f.applyTemplate(key->integer() + 100));
    EXPECT_EQ(f.m_NewString, "");
}

TEST_F(CashWindow, TheStatementSwitchIsStoredAtOnceForTheWholeDatabase) {
    // Opening the disbursement is enough to create the parameter with its default "0".
    EXPECT_FALSE(open(CashKind::Disbursement, doc).chkVedKBK);
    EXPECT_EQ(db->scalar(u"SELECT parameter FROM admin WHERE kod = 'viddok_rko_vedkbk'")->text(),
              "0");
    form_viddok_cash f = open(CashKind::Disbursement, doc);
    f.setVedKBK(true);
    // Another organisation and another year must find the same switch, as it is not kept
    // separately for them.
    session->pub.m_kodorg = 6;
    session->pub.m_year = 2025;
    EXPECT_TRUE(open(CashKind::Disbursement, doc).chkVedKBK);
    // The pattern would also catch a key with something added to its end, so a count of 1 shows
    // that there is one switch for all.
    EXPECT_EQ(
        db->scalar(u"SELECT count(*) FROM admin WHERE kod LIKE 'viddok_rko_vedkbk%'")->integer(),
        1);
}

// An order can be printed and saved before its document is written, under the editor's temporary
// printKey. Writing the document must move the order to the real key, and cancelling must delete
// the order of that editor and no other.
TEST_F(CashWindow, ThroughTheEditorAnUnsavedOrderIsReKeyedOnSaveAndGoneOnCancel) {
    session->oadm.SelectParameterLocSet(QStringLiteral("printop_enabled"), 0, 0, "0");
    session->oadm.UpdateParameterLocSet(QStringLiteral("printop_enabled"), "1");
    documents::PrintWindows w;
    // Takes the place of the window: it opens the form the editor asks for, marks the text with
    // the document's number so that the rows can be told apart, and saves without asking, since a
    // new order has no row yet.
    w.cash = [this](const QString& form, std::int64_t counter, const documents::PlatPor& v) {
        const auto kind = cashdocs::cashKindOfForm(form);
        ASSERT_TRUE(kind);
        form_viddok_cash f(*session, *kind);
        f.Init(counter, v);
        f.shown.osnov = "Аванс " + v.m_PlatPor_ndp;
        ASSERT_TRUE(f.cmdSave());
    };
    auto document = [this](const char* number) {
        // The base class's open() gives an editor; the fixture's own gives a cash order form.
        auto form = EditorDatabase::open();
        form->header.koddok = "23";
        // Kind 23 leads the print to the disbursement order.
        form->header.numdok = number;
        form->header.datdok = QDate(2024, 3, 5);
        form->header.datecreate = QDate(2024, 3, 5);
        EXPECT_TRUE(form->lists().insert(posting("401 20 226", "302 26 730", 10)));
        form->refresh_list();
        return form;
    };
    const auto& rko = cashdocs::traitsOf(CashKind::Disbursement);
    auto first = document("1");
    documents::EditorPrint(*first, *session, w).cmdPrint();
    // The order is stored although its document is not, and printKey is what finds it.
    ASSERT_TRUE(cashdocs::readCashOrder(*db, rko, first->printKey));
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(first->cmdDokSave());
    // The editor's result carries the key that the written document received.
    const std::int64_t saved = *first->result().m_call_form_enteroper;
    first.reset();
    auto second = document("2");
    documents::EditorPrint(*second, *session, w).cmdPrint();
    // Now there are two rows: the first order under its document's key and the second under a
    // temporary one.
    EXPECT_EQ(count("table_viddok_rko"), 2);
    second->cmdDokCancel();
    const auto kept = cashdocs::readCashOrder(*db, rko, saved);
    ASSERT_TRUE(kept);
    // The row that stayed is the first document's, not merely one of the two.
    EXPECT_EQ(kept->osnov, "Аванс 1");
    EXPECT_EQ(count("table_viddok_rko"), 1);
}

}  // namespace
}  // namespace vorn::test
