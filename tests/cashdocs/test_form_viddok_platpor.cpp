/*
 * Checks the payment order form without a window, against a database the fixture fills with a
 * bank, two counterparties, a document and the reference rows the form reads. A test builds the
 * form through open(), which runs Init, then edits `shown` and the few values held beside it,
 * calls the form's handlers or cmdSave, and reads the tplat row back. An order is stored under its
 * document's counter, so a second one for the same document is an overwrite. Messages the form
 * raises are scripted in `answers` before the call that raises them. The last tests take the same
 * form through the document editor's print command and through payment templates.
 */
#include "cashdocs/payment/form_viddok_platpor.h"
#include "documents/editor_fixture.h"
#include "documents/editor_print.h"
#include "shell/services/propis.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::form_viddok_platpor;
using cashdocs::PlatPorValues;
using cashdocs::Side;

// Holds the keys of the rows it inserts, so that tests name the school, the supplier and the
// document without knowing their numbers.
class PaymentWindow : public EditorDatabase {
protected:
    void SetUp() override {
        // The base goes first: the inserts below work through the inherited db. A failed ASSERT
        // here ends the setup, and gtest then skips the test body.
        EditorDatabase::SetUp();
        ASSERT_TRUE(db->insert(
            u"table_bank",
            {{"im", "Отделение Тула"}, {"bik", "047003001"}, {"korsch", "40102810445370000059"}}));
        // insert() is checked only for success, so the key is read back as the highest one. That
        // holds only until the next insert into the same table, which is why `school` is read
        // before the supplier goes in.
        bank = db->scalar(u"SELECT max(c_tab) FROM table_bank")->integer();
        ASSERT_TRUE(db->insert(u"bankrekb", {{"tip", 1},
                                             {"org", "МБОУ Школа № 1"},
                                             {"nrs", "03234643700000006600"},
                                             {"lnrs", "20736Ц12340"},
                                             {"inn", "7100000001"},
                                             {"kpp", "710001001"},
                                             {"c_bank", bank}}));
        school = db->scalar(u"SELECT max(c_tab) FROM bankrekb")->integer();
        // The supplier has c_bank 0, that is no bank. Tests rely on this to see bank boxes left
        // alone when it is chosen; one that needs it to have a bank updates the row itself.
        ASSERT_TRUE(db->insert(u"bankrekb", {{"tip", 1},
                                             {"org", "ООО Поставщик"},
                                             {"nrs", "40702810000000000001"},
                                             {"inn", "7100000009"},
                                             {"kpp", "710009009"},
                                             {"c_bank", 0}}));
        supplier = db->scalar(u"SELECT max(c_tab) FROM bankrekb")->integer();
        // Number "15" is what the form offers when the caller gives none. c_org 5 is the same
        // organisation that the tests pass to insertPaymentOrder.
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 5)}, {"koddok", "21"}, {"numdok", "15"}}));
        doc = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        // fl_def marks "02" as the default for field 101. store() writes "08" there, so a test can
        // tell the default from a stored code.
        ASSERT_TRUE(
            db->insert(u"table_plp_kods", {{"gr_var", "101"}, {"kod", "02"}, {"fl_def", 1}}));
        // Two codes of the year 2024, of which only this one carries fl_user. The short list of
        // field 104 therefore has one entry and the full list two.
        ASSERT_TRUE(db->insert(u"tsp2n", {{"razdel", "000 1 13 02995 05 0000 130"},
                                          {"im", "Прочие доходы"},
                                          {"fl_year", 2024},
                                          {"fl_user", 1}}));
        ASSERT_TRUE(db->insert(
            u"tsp2n",
            {{"razdel", "000 2 02 15001 05 0000 150"}, {"im", "Дотации"}, {"fl_year", 2024}}));
    }

    // A stored order of the document, the payer linked to the school's requisites.
    void store(Money sum = Money::fromDouble(500)) {
        // Number 99 and the date of 1 February differ from the document's 15 and 5 March, so the
        // value shown tells which source it came from.
        cashdocs::PaymentOrder o;
        o.ndp = "99";
        o.ddp = QDate(2024, 2, 1);
        o.sumpl = sum;
        o.org = "Школа (как записано)";
        o.c_tab_org = school;
        // This bank and its code disagree with the bank that the school's requisites point to,
        // which makes it visible which of the two the form shows.
        o.imbank = "Старый банк";
        o.mfo = "000000000";
        o.orgp = "Поставщик";
        o.imbankp = "Банк получателя";
        o.mfop = "044525225";
        // A kind of dispatch that the form's list does not have: it opens as index 0 and is
        // written back empty.
        o.vpl = "Бандеролью";
        o.n101 = "08";
        // A failed ASSERT in a helper returns from the helper alone. The calling test goes on,
        // with the failure recorded.
        ASSERT_TRUE(cashdocs::insertPaymentOrder(*db, doc, 5, o));
    }

    // Leaving `v` out passes no number, date or amount, so Init falls back on the stored order,
    // the document or the defaults.
    form_viddok_platpor open(std::optional<std::int64_t> counter, PlatPorValues v = {}) {
        form_viddok_platpor f(*session);
        f.Init(counter, v);
        return f;
    }

    std::int64_t bank = 0, school = 0, supplier = 0, doc = 0;
    // An expectation may be a fragment of the message, and its second argument is the answer
    // given. finished() tells whether what was scripted has been asked.
    ScriptedAnswers answers;
};

TEST_F(PaymentWindow, OpeningTakesTheCallersValuesBeforeTheStoredOnes) {
    // An empty optional means the caller gave nothing, which for the amount differs in form but
    // not in result from a given zero. In the last case Money() is passed over a stored order of
    // 500, and 500 is shown; without a stored order the amount stays zero.
    const struct {
        bool stored;
        std::optional<QString> ndp;
        std::optional<QDate> ddp;
        std::optional<Money> sum;
        QString number;
        QDate date;
        Money amount;
    } cases[] = {
        // No row: the document's number, the working date, no amount.
        {false, {}, {}, {}, "15", QDate(2024, 3, 15), Money()},
        {false, "А-1", QDate(2024, 3, 1), Money(), "А-1", QDate(2024, 3, 1), Money()},
        // A row: its number is never shown; an amount of 0 gives the stored one.
        {true, {}, {}, {}, "15", QDate(2024, 2, 1), Money::fromDouble(500)},
        {true, "16", QDate(2024, 3, 6), Money::fromDouble(12.5), "16", QDate(2024, 3, 6),
         Money::fromDouble(12.5)},
        {true, "16", QDate(2024, 3, 6), Money(), "16", QDate(2024, 3, 6), Money::fromDouble(500)},
    };
    for (const auto& c : cases) {
        // The cases share one document, so the order left by the previous case has to go, or a
        // case with stored == false would still find a row.
        ASSERT_TRUE(db->exec(u"DELETE FROM tplat"));
        if (c.stored) {
            store();
        }
        const auto f = open(doc, {c.ndp, c.ddp, c.sum});
        SCOPED_TRACE(c.number.toStdString());
        // flag_edit records that a row was found on opening, whatever values the caller passed
        // over it.
        EXPECT_EQ(f.flag_edit, c.stored);
        EXPECT_EQ(f.shown.ndp, c.number);
        EXPECT_EQ(f.shown.ddp, c.date);
        EXPECT_EQ(f.shown.sumpl, c.amount);
        // The words must belong to the amount finally shown, not to the caller's or the stored
        // one, so they are derived here from the expected amount.
        EXPECT_EQ(f.txtSumProp, shell::propis(c.amount, true));
        EXPECT_EQ(f.focus, form_viddok_platpor::Focus::Payer);
    }
}

TEST_F(PaymentWindow, AStoredRowShowsItsNamesTheLinkedBankAndAnUnknownKindAsEmpty) {
    store();
    const auto f = open(doc);
    EXPECT_EQ(f.shown.org, "Школа (как записано)");  // not the requisites' name
    // The payer's requisites name a bank, which replaces what was stored.
    EXPECT_EQ(f.shown.imbank, "Отделение Тула");
    EXPECT_EQ(f.shown.mfo, "047003001");
    EXPECT_EQ(f.shown.knrs, "40102810445370000059");
    // The payee is linked to nothing and keeps its stored bank.
    EXPECT_EQ(f.shown.imbankp, "Банк получателя");
    EXPECT_EQ(f.shown.mfop, "044525225");
    // "Бандеролью" matches no entry of the list, and index 0 stands for no kind.
    EXPECT_EQ(f.vplIndex, 0);
    EXPECT_EQ(f.shown.n101, "08");  // the stored code over the default
    // store() sets no term, and an absent date gives an empty box rather than some default day.
    EXPECT_TRUE(f.txtSrok.isEmpty());
}

// A stored order's payee whose requisites have since moved to another bank: while they still
// hold the order's account, the bank of that account follows the reference books (a new name
// or BIC of the same bank); once they hold another account, the order keeps the bank it was
// written for beside its own account, and never prints one bank's BIC with another's account.
TEST_F(PaymentWindow, AStoredOrderKeepsTheBankOfItsAccountWhenTheRequisitesMovedOn) {
    // The second case is the edge: an order stored without an account contradicts nothing, so it
    // follows the requisites to their present bank. In the third the accounts differ, and both the
    // bank's name and its BIC stay as stored.
    const struct {
        const char* requisitesAccount;
        const char* storedAccount;
        const char* bankName;
        const char* bik;
    } cases[] = {
        {"40702810000000000001", "40702810000000000001", "Отделение Тула", "047003001"},
        {"40702810000000000001", "", "Отделение Тула", "047003001"},
        {"40702810999999999999", "40702810000000000001", "Банк получателя", "044525225"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requisitesAccount + std::string(" / ") + c.storedAccount);
        ASSERT_TRUE(db->exec(u"DELETE FROM tplat"));
        // Gives the supplier the bank it lacks after SetUp, and the account of the case.
        ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET nrs = ?, c_bank = ? WHERE c_tab = ?",
                             {QString::fromUtf8(c.requisitesAccount), bank, supplier}));
        cashdocs::PaymentOrder o;
        o.ddp = QDate(2024, 2, 1);
        o.sumpl = Money::fromDouble(500);
        o.orgp = "Поставщик";
        o.c_tab_orgp = supplier;
        o.nrsp = QString::fromUtf8(c.storedAccount);
        o.imbankp = "Банк получателя";
        o.mfop = "044525225";
        o.knrsp = "30101810400000000225";
        ASSERT_TRUE(cashdocs::insertPaymentOrder(*db, doc, 5, o));
        const auto f = open(doc);
        // The account shown is the stored one in each case, even when it is empty: only the bank
        // follows the requisites.
        EXPECT_EQ(f.shown.nrsp, QString::fromUtf8(c.storedAccount));
        EXPECT_EQ(f.shown.imbankp, QString::fromUtf8(c.bankName));
        EXPECT_EQ(f.shown.mfop, QString::fromUtf8(c.bik));
    }
}

TEST_F(PaymentWindow, NoCounterWorksOnAKeyOfItsOwnAndANewOrderTakesTheDefaults) {
    // No counter and a counter of 0 both mean that there is no document yet. Each form then gets a
    // negative key below -1, and the two keys differ, so two unsaved orders cannot land on the
    // same row.
    const auto a = open(std::nullopt);
    const auto b = open(0);
    EXPECT_LT(a.dok_counter, -1);
    EXPECT_LT(b.dok_counter, -1);
    EXPECT_NE(a.dok_counter, b.dok_counter);
    EXPECT_TRUE(a.shown.ndp.isEmpty());
    EXPECT_EQ(a.shown.n101, "02");
    EXPECT_FALSE(a.flag_edit);
    // A document that does not exist has no number, which the save refuses.
    auto c = open(123456);
    answers.expect("Введите номер ПлП !!!");
    EXPECT_FALSE(c.cmdSave());
    EXPECT_EQ(count("tplat"), 0);
}

TEST_F(PaymentWindow, ACounterpartyFillsItsSideAndOneWithoutBankKeepsTheBankBoxes) {
    auto f = open(doc);
    // Text typed before the choice, which the requisites must replace.
    f.shown.inn = "typed";
    f.counterpartyChosen(Side::Payer, school);
    EXPECT_EQ(f.shown.org, "МБОУ Школа № 1");
    EXPECT_EQ(f.shown.inn, "7100000001");
    EXPECT_EQ(f.shown.kpp, "710001001");
    EXPECT_EQ(f.shown.nrs, "03234643700000006600");
    EXPECT_EQ(f.shown.lsch, "20736Ц12340");
    EXPECT_EQ(f.shown.mfo, "047003001");
    EXPECT_EQ(f.shown.c_tab_org, school);

    // The supplier has no bank, so its tax number is filled in while the bank typed by hand
    // survives.
    f.shown.imbankp = "Банк вручную";
    f.shown.mfop = "111";
    f.counterpartyChosen(Side::Payee, supplier);
    EXPECT_EQ(f.shown.innp, "7100000009");
    EXPECT_EQ(f.shown.imbankp, "Банк вручную");
    EXPECT_EQ(f.shown.mfop, "111");

    // A list closed without a choice refills from the counterparty held.
    f.shown.kpp = "typed";
    f.shown.org = "typed";
    f.counterpartyChosen(Side::Payer, 0);
    EXPECT_EQ(f.shown.kpp, "710001001");
    EXPECT_EQ(f.shown.org, "МБОУ Школа № 1");
}

TEST_F(PaymentWindow, Field104WarnsOfACodeOfNoneOfTheYearsAndKeepsIt) {
    auto f = open(doc);
    // The comparison leaves out the first three digits: "075 1 13 ... 130" passes because "000 1
    // 13 ... 130" is a code of 2024. The last case differs from it only in its final digit, 131
    // against 130, and is warned about.
    const struct {
        const char* text;
        bool warns;
    } cases[] = {{"", true},
                 {"075 1 13 02995 05 0000 130", false},  // another administrator
                 {"000 2 02 15001 05 0000 150", false},  // not marked, still a code of the year
                 {"000 1 13 02995 05 0000 131", true}};
    for (const auto& c : cases) {
        f.shown.n104 = c.text;
        if (c.warns) {
            answers.expect("Раздел введен неверно.\nнажмите F1 или F2 для выбора из справочника");
        }
        // Leaving the field only warns; the text stays as typed, whichever way the check went.
        f.n104Left();
        EXPECT_EQ(f.shown.n104, c.text);
        EXPECT_TRUE(answers.finished()) << c.text;
    }
    // While its list is open the box is not checked.
    f.m_Valid_Plpor = false;
    f.shown.n104 = "";
    f.n104Left();

    EXPECT_EQ(f.n104Codes(false).size(), 1u);
    const auto all = f.n104Codes(true);
    ASSERT_EQ(all.size(), 2u);
    // The list opens at the first code beginning with what was typed, leading blanks aside: " 000
    // 2" leads to the second code, index 1. Text that matches nothing and empty text both start at
    // 0.
    EXPECT_EQ(form_viddok_platpor::n104Start(all, " 000 2"), 1);
    EXPECT_EQ(form_viddok_platpor::n104Start(all, "999"), 0);
    EXPECT_EQ(form_viddok_platpor::n104Start(all, ""), 0);
}

TEST_F(PaymentWindow, SaveRefusesInOrderAndWritesTheGoldenRow) {
    // The checks run number, payer, payee, and the first one that fails stops the save and names
    // the box for the focus. Each gap is filled in turn to reach the next check.
    auto f = open(doc);
    // A number made of blanks counts as no number.
    f.shown.ndp = " ";
    answers.expect("Введите номер ПлП !!!");
    EXPECT_FALSE(f.cmdSave());
    EXPECT_EQ(f.focus, form_viddok_platpor::Focus::Number);
    f.shown.ndp = "15";
    answers.expect("Введите Плательщика !!!");
    EXPECT_FALSE(f.cmdSave());
    EXPECT_EQ(f.focus, form_viddok_platpor::Focus::Payer);
    f.counterpartyChosen(Side::Payer, school);
    answers.expect("Введите Получателя !!!");
    EXPECT_FALSE(f.cmdSave());
    EXPECT_EQ(f.focus, form_viddok_platpor::Focus::Payee);
    EXPECT_EQ(count("tplat"), 0);

    f.counterpartyChosen(Side::Payee, supplier);
    f.shown.sumpl = Money::fromDouble(1234.5);
    // Index 3 is "Электронно", as the template test below shows.
    f.vplIndex = 3;
    f.shown.n106 = "  ТП";
    f.shown.n104 = "000 1 13 02995 05 0000 130";
    f.shown.purpose = "Оплата по счету № 5";
    f.shown.uin = "0";
    // A term that names no day is refused, not stored as no term; the mask's points alone are
    // no term.
    for (const char* term : {"31.02.2024", "12.03.", "12.03.20"}) {
        SCOPED_TRACE(term);
        f.txtSrok = QString::fromUtf8(term);
        answers.expect("Такой даты нет");
        EXPECT_FALSE(f.cmdSave());
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(f.focus, form_viddok_platpor::Focus::Term);
        EXPECT_EQ(count("tplat"), 0);
    }
    f.txtSrok = "  .  .    ";
    ASSERT_TRUE(f.cmdSave());
    EXPECT_EQ(f.G_Return, true);

    auto rows = db->query(u"SELECT * FROM tplat");
    ASSERT_TRUE(rows && rows->size() == 1);
    // One column=value line for each column, in the order columnsOf gives them, so a column added
    // to the table shows up in the comparison as well.
    QByteArray listing;
    const db::Row r = (*rows)[0];
    for (const QString& column : db->columnsOf("tplat")) {
        QString value = r[column].text();
        // The document's key depends on the database, so it is masked, but only when it equals
        // `doc`: an order written under a wrong key still shows as a difference.
        if (column == u"counter") {
            value = r[column].integer() == doc ? "<doc>" : value;
        }
        listing += (column + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
    }
    EXPECT_EQ(goldenDiff("cashdocs/tplat_row.txt", listing), "");
}

// The order keeps six places of its number: a longer number of the document is shown whole and
// refused, never stored as its first six characters.
TEST_F(PaymentWindow, ANumberLongerThanTheOrderKeepsIsRefusedNotStoredCut) {
    ASSERT_TRUE(db->exec(u"UPDATE documents SET numdok = 'ПП-1234567' WHERE counter = ?", {doc}));
    auto f = open(doc);
    EXPECT_EQ(f.shown.ndp, "ПП-1234567");
    f.counterpartyChosen(Side::Payer, school);
    f.counterpartyChosen(Side::Payee, supplier);
    answers.expect("Номер ПлП длиннее 6 знаков: платёжное поручение его не вместит.");
    EXPECT_FALSE(f.cmdSave());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(f.focus, form_viddok_platpor::Focus::Number);
    EXPECT_EQ(count("tplat"), 0);
    // Blanks at the end do not count towards the six places: this text has seven characters and is
    // stored as "123456".
    f.shown.ndp = "123456 ";
    ASSERT_TRUE(f.cmdSave());
    EXPECT_EQ(db->scalar(u"SELECT ndp FROM tplat WHERE counter = ?", {doc})->text(), "123456");
}

TEST_F(PaymentWindow, NoToTheOverwriteQuestionKeepsEveryEdit) {
    store();
    // The caller's values win over the stored row here: number 15 instead of 99, and 7 instead of
    // 500. A row exists, so saving has to ask first.
    auto f = open(doc, {"15", QDate(2024, 3, 5), Money::fromDouble(7)});
    f.shown.orgp = "Новый получатель";
    f.txtSrok = "01.04.2024";
    answers.expect(
        "ПлП за номером \"15\" уже имеется в банке данных !!!\n\nПерезаписать с "
        "имеющимися данными ???",
        ui::kAnswerNo);
    EXPECT_FALSE(f.cmdSave());
    EXPECT_FALSE(f.G_Return);
    EXPECT_EQ(f.shown.orgp, "Новый получатель");
    EXPECT_EQ(cashdocs::readPaymentOrder(*db, doc)->orgp, "Поставщик");

    // After No the form still holds the edits and still knows of the stored row, so a second save
    // asks again and can be answered otherwise.
    answers.expect("Перезаписать", ui::kAnswerYes);
    ASSERT_TRUE(f.cmdSave());
    const auto back = cashdocs::readPaymentOrder(*db, doc);
    EXPECT_EQ(back->orgp, "Новый получатель");
    EXPECT_EQ(back->ndp, "15");
    EXPECT_EQ(back->srok, QDate(2024, 4, 1));
    EXPECT_EQ(back->sumpl, Money::fromDouble(7));
    EXPECT_EQ(back->vpl, "");  // an unknown kind is saved as none
    // Opening again shows the term as the box writes it.
    EXPECT_EQ(open(doc).txtSrok, "01.04.2024");
}

TEST_F(PaymentWindow, ThroughTheEditorEachNewDocumentKeepsItsOwnOrderUntilSavedOrCancelled) {
    session->oadm.SelectParameterLocSet(QStringLiteral("printop_enabled"), 0, 0, "0");
    session->oadm.UpdateParameterLocSet(QStringLiteral("printop_enabled"), "1");
    // The window as the editor opens it, saved with the payee the test names.
    auto windows = [this](const char* payee) {
        documents::PrintWindows w;
        // Stands in for the window that the editor would open: the form lives only inside this
        // callback and has written its order by the time it returns. `payee` is a pointer taken by
        // value and must outlive the callback, which string literals do.
        w.cash = [this, payee](const QString& form, std::int64_t counter,
                               const documents::PlatPor& v) {
            ASSERT_EQ(form, "form_viddok_platpor");
            form_viddok_platpor f(*session);
            f.Init(counter, {v.m_PlatPor_ndp, v.m_PlatPor_ddp, v.m_PlatPor_sumpl});
            f.counterpartyChosen(Side::Payer, school);
            f.shown.orgp = payee;
            ASSERT_TRUE(f.cmdSave());
        };
        return w;
    };
    auto document = [this](const char* number) {
        auto form = EditorDatabase::open();
        form->header.koddok = "21";
        form->header.numdok = number;
        form->header.datdok = QDate(2024, 3, 5);
        form->header.datecreate = QDate(2024, 3, 5);
        // A single posting of 10 makes up the document's amount, which reaches the order through
        // m_PlatPor_sumpl and is checked at the end.
        EXPECT_TRUE(form->lists().insert(posting("201 11 510", "401 10 172", 10)));
        form->refresh_list();
        return form;
    };
    auto first = document("1");
    // The document is not saved yet, so the order is written under its temporary printKey. Saving
    // the document must carry the order over to the final key, which is then read from `saved`.
    documents::EditorPrint(*first, *session, windows("Первый")).cmdPrint();
    EXPECT_EQ(cashdocs::readPaymentOrder(*db, first->printKey)->orgp, "Первый");
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(first->cmdDokSave());
    const std::int64_t saved = *first->result().m_call_form_enteroper;
    first.reset();

    auto second = document("2");
    // Were the key the same, the second order would overwrite the first one, and the count of 2
    // below would be 1.
    ASSERT_NE(second->printKey, saved);
    documents::EditorPrint(*second, *session, windows("Второй")).cmdPrint();
    EXPECT_EQ(cashdocs::readPaymentOrder(*db, second->printKey)->orgp, "Второй");
    EXPECT_EQ(count("tplat"), 2);
    // Cancelling drops the order of the unsaved document: the count falls from 2 to 1, and the one
    // left belongs to the first document.
    second->cmdDokCancel();

    const auto kept = cashdocs::readPaymentOrder(*db, saved);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->orgp, "Первый");
    EXPECT_EQ(kept->ndp, "1");
    EXPECT_EQ(kept->sumpl, Money::fromDouble(10));
    EXPECT_EQ(count("tplat"), 1);
}

TEST_F(PaymentWindow, ATemplateAppliedFillsTheCodesAndTheAmountAndItsOverwriteKeepsItsKey) {
    // The name has blanks around it, and "=0-00" in the purpose marks the place for the amount.
    ASSERT_TRUE(db->insert(u"plpor_sh", {{"im", " Налог "},
                                         {"vpl", "Электронно"},
                                         {"vidpl", "02"},
                                         {"opl", "5"},
                                         {"n101", "08"},
                                         {"n104", "000 1 13 02995 05 0000 130"},
                                         {"withnul", ""},
                                         {"naznplat1", "Налог =0-00 руб."}}));
    const auto key = db->scalar(u"SELECT c_tab FROM plpor_sh")->integer();
    auto f = open(doc, {"15", QDate(2024, 3, 5), Money::fromDouble(123.45)});
    f.shown.uin = "keep";
    // The name comes back trimmed, and 123.45 turns "=0-00" into "=123-45". The template holds no
    // UIN, so the one already typed is kept.
    ASSERT_TRUE(f.applyTemplate(key));
    EXPECT_EQ(f.save_template_nazn, "Налог");
    EXPECT_EQ(f.shown.purpose, "Налог =123-45 руб.");
    EXPECT_EQ(f.txtVidPl, "02");
    EXPECT_EQ(f.vplIndex, 3);
    EXPECT_FALSE(f.chkWithNul);
    EXPECT_EQ(f.shown.n101, "08");
    EXPECT_EQ(f.shown.uin, "keep");

    f.shown.opl = "3";
    answers.expect("Перезаписать изменения в шаблон \"Налог\" ??", ui::kAnswerYes);
    answers.expect("Шаблон  \"Налог\"  записан.");
    // With Yes the row under the remembered key is updated, so the callback that would supply a
    // name may return nothing and the save still succeeds. The count stays at 1.
    ASSERT_TRUE(f.saveTemplate([](const QString&) { return std::optional<QString>(); }));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM plpor_sh")->integer(), 1);
    EXPECT_EQ(db->scalar(u"SELECT opl FROM plpor_sh WHERE c_tab = ?", {key})->text(), "3");

    // No to the question names a new one; the remembered template stays.
    answers.expect("Перезаписать изменения", ui::kAnswerNo);
    answers.expect("Шаблон  \"Другой\"  записан.");
    ASSERT_TRUE(f.saveTemplate([](const QString&) { return std::optional<QString>("Другой"); }));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM plpor_sh")->integer(), 2);
    EXPECT_EQ(f.save_template_nazn, "Налог");

    // A long purpose asks before the box is left.
    f.shown.purpose = QString(200, QLatin1Char('x')) + "   ";
    EXPECT_TRUE(f.purposeLeft());
    f.shown.purpose = QString(201, QLatin1Char('x'));
    answers.expect("Длина поля примечания превышает 200 символов !!!", ui::kAnswerNo);
    EXPECT_FALSE(f.purposeLeft());
}

}  // namespace
}  // namespace vorn::test
