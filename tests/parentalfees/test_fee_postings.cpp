// The postings of parental fees: the account panel's checks, the accrual, write-off and
// payment postings as the rows they write, the refusals before anything is written, a line
// posted by another workstation while the window was open, and a write that fails.

#include "posting_fixture.h"

#include "platform/db/database.h"
#include "support/write_faults.h"

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

class FeePostings : public test::PostingFixture {
protected:
    using Accrual = form_rod_plata_nachisl_doc;
    using Payment = form_rod_plata_viplata_doc;

    // An accrual or write-off window opened on a record, the budget kind "2" chosen.
    std::unique_ptr<Accrual> accrual(const QVariantList& args) {
        auto form = std::make_unique<Accrual>(*session, *ledger);
        EXPECT_TRUE(form->Init(args));
        form->budget = budgetOf(*form, "2");
        return form;
    }
    std::unique_ptr<Payment> payment(const QVariantList& args, int place) {
        auto form = std::make_unique<Payment>(*session, *ledger);
        EXPECT_TRUE(form->Init(args));
        form->budget = budgetOf(*form, "2");
        form->choosePlace(place);
        return form;
    }
};

// --- the account panel --------------------------------------------------------------------

TEST_F(FeePostings, TheAccountChecksMarkNameAndPrepareTheCodeFields) {
    AccountPanel panel(*db, session->pub, session->oadm, session->ui(),
                       AccountPanel::Flavour::Accrual);
    session->oadm.InsertParameter("default_istk_", "000 08 02 01 00 03 0000 510", 5, 2024);
    struct Case {
        const char* account;
        AccountPanel::Side side;
        const char* message;  // the user's own entry: its message, or none
        const char* label;
        bool wrong;
        const char* type;  // the kind the side ends with
        bool typeWrong;
        bool codeEnabled;
        const char* code;
    };
    const Case cases[] = {
        {"205 81 560", AccountPanel::Debit, nullptr,
         "Увеличение дебиторской задолженности по невыясненным поступлениям", false, "Д", false,
         true, "000 3 03 02030 03 0000 180"},
        // No default kind: the debit side tests its empty kind, which marks it.
        {"201 34 510", AccountPanel::Debit, nullptr, "Поступления средств в кассу учреждения",
         false, "", true, false, ""},
        {"999 99 999", AccountPanel::Debit, "Счет введен неверно.", "  НЕВЕРНЫЙ СЧЕТ !!!", true, "",
         false, false, ""},
        {"", AccountPanel::Credit, "Счет введен неверно.", "  НЕВЕРНЫЙ СЧЕТ !!!", true, "", false,
         false, ""},
        {"205 00 000", AccountPanel::Credit, "На итоговые позиции разносить НЕЛЬЗЯ !",
         "  ИТОГОВАЯ ПОЗИЦИЯ !!!", true, "", false, false, ""},
        // The credit side leaves an empty kind alone when the account gives none.
        {"201 34 510", AccountPanel::Credit, nullptr, "Поступления средств в кассу учреждения",
         false, "", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        panel.side[c.side] = {};
        panel.side[c.side].account = c.account;
        if (c.message) {
            answers.expect(c.message);
        }
        panel.accountLeft(c.side, true);
        EXPECT_TRUE(answers.finished());
        const auto& s = panel.side[c.side];
        EXPECT_EQ(s.accountLabel, c.label);
        EXPECT_EQ(s.accountWrong, c.wrong);
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.typeWrong, c.typeWrong);
        EXPECT_EQ(s.codeEnabled, c.codeEnabled);
        EXPECT_EQ(s.code, c.code);
    }
    // "И" on the credit side takes the organisation's source code and is checked at once.
    panel.side[AccountPanel::Credit] = {};
    panel.side[AccountPanel::Credit].type = "И";
    panel.typeLeft(AccountPanel::Credit, true);
    EXPECT_EQ(panel.side[AccountPanel::Credit].code, "000 08 02 01 00 03 0000 510");
    EXPECT_EQ(panel.side[AccountPanel::Credit].codeMask, AccountPanel::kSourceMask);
    EXPECT_EQ(panel.side[AccountPanel::Credit].codeLength, 27);
    EXPECT_FALSE(panel.side[AccountPanel::Credit].codeWrong);
    // A code the book lacks, and a summary code, each with its message.
    panel.side[AccountPanel::Credit].type = "Д";
    panel.side[AccountPanel::Credit].code = "000 1 11 11111 11 1111 111";
    answers.expect("Раздел введен неверно.\nнажмите F1 или F2 для выбора из справочника");
    panel.codeLeft(AccountPanel::Credit, true);
    EXPECT_TRUE(panel.side[AccountPanel::Credit].codeWrong);
    answers.expect("На итоговые позиции разносить НЕЛЬЗЯ !");
    panel.pickCode(AccountPanel::Credit, "000 3 00 00000 00 0000 000");
    EXPECT_TRUE(panel.side[AccountPanel::Credit].codeWrong);
    // Leaving the panel checks everything again and says nothing.
    panel.side[AccountPanel::Debit].account = "999";
    panel.panelLeft();
    EXPECT_TRUE(panel.side[AccountPanel::Debit].accountWrong);
    EXPECT_TRUE(panel.side[AccountPanel::Credit].codeWrong);
    EXPECT_TRUE(answers.finished());
}

TEST_F(FeePostings, APlaceFillsTheFieldsExactlyAndLeavesAnEmptyKindUnmarked) {
    AccountPanel panel(*db, session->pub, session->oadm, session->ui(),
                       AccountPanel::Flavour::Payment);
    // The food defaults: an empty debit kind whose account gives none either.
    panel.fill({"105 32 340", "205 81 660", "", "", "Д", "000 3 03 02030 03 1000 180"});
    const auto& d = panel.side[AccountPanel::Debit];
    const auto& k = panel.side[AccountPanel::Credit];
    EXPECT_EQ(panel.values(), (std::array<QString, 6>{"105 32 340", "205 81 660", "", "", "Д",
                                                      "000 3 03 02030 03 1000 180"}));
    EXPECT_FALSE(d.typeWrong);
    EXPECT_FALSE(d.codeWrong);
    EXPECT_TRUE(d.codeEnabled);
    EXPECT_TRUE(k.codeEnabled);
    EXPECT_EQ(k.codeMask, AccountPanel::kIncomeMask);
    EXPECT_FALSE(k.codeWrong);
    EXPECT_TRUE(answers.finished());
}

TEST_F(FeePostings, ThePickListsOfferPairsOfTheOtherSideAndOpenOnTheTypedCode) {
    AccountPanel panel(*db, session->pub, session->oadm, session->ui(),
                       AccountPanel::Flavour::Accrual);
    panel.side[AccountPanel::Debit].account = "205 81 560";
    panel.side[AccountPanel::Credit].account = "401 10 18";
    const auto pairs = panel.accountList(AccountPanel::Credit, false);
    EXPECT_EQ(pairs.headings, (QStringList{"Дебет", "Кредит", "Наименование"}));
    EXPECT_EQ(pairs.title, " Выберите счет; Выбор: ПрКнМыш, Enter");
    ASSERT_GE(pairs.rows.size(), 3u);
    QStringList credits;
    for (const auto& r : pairs.rows) {
        EXPECT_EQ(r[0], "205 81 560");
        credits << r[1];
    }
    QStringList sorted = credits;
    sorted.sort();
    EXPECT_EQ(credits, sorted);
    EXPECT_EQ(pairs.rows[std::size_t(pairs.start)][1], "401 10 180");
    EXPECT_EQ(pairs.valueColumn, 1);
    // The full list is the chart; a kind that is neither of the two has no code list.
    EXPECT_EQ(panel.accountList(AccountPanel::Credit, true).headings,
              (QStringList{"Счет", "Наименование"}));
    panel.side[AccountPanel::Debit].type = "X";
    EXPECT_FALSE(panel.codeList(AccountPanel::Debit, false));
    panel.pickType(AccountPanel::Debit, "Д");
    EXPECT_EQ(panel.codeList(AccountPanel::Debit, false)->rows.size(), 2u);
    EXPECT_EQ(panel.codeList(AccountPanel::Debit, true)->rows.size(), 3u);
}

// --- the accrual and the write-off --------------------------------------------------------

TEST_F(FeePostings, AccrualsAndAWriteOffWriteTheirRows) {
    // The accrual of March: 1 950.00, number 13 after 7 and 12а, the item 0011 made.
    auto march = accrual({1});
    EXPECT_EQ(march->amount(), Money::fromDouble(1950));
    march->setMeans(3);
    EXPECT_TRUE(march->cmdSave());
    EXPECT_GT(march->written, 0);
    // February's accrual on the same account finds the item; the group of another accrual
    // on an account whose kind has no items gets 0001.
    auto february = accrual({2, QVariant(), "Начисления"});
    EXPECT_TRUE(february->cmdSave());
    session->oorg.SetParamAdmins("РП_Н_К", "401 10 183");
    auto other = accrual({3});
    EXPECT_EQ(other->panel.side[AccountPanel::Credit].account, "401 10 183");
    EXPECT_TRUE(other->cmdSave());
    // No analytics on the credit account: none looked up, none made.
    session->oorg.SetParamAdmins("РП_Н_К", "401 10 189");
    ASSERT_TRUE(db->exec(u"UPDATE RP_Nachisl SET ID_Provodka = -1 WHERE ID = 3"));
    auto plain = accrual({3});
    EXPECT_TRUE(plain->cmdSave());
    // The write-off of batch 1: its two unposted write-offs, -750.50.
    session->oorg.SetParamAdmins("РП_Н_К", "401 10 180");
    auto writeOff = accrual({1, QVariant(), "Списание"});
    EXPECT_EQ(writeOff->amount(), Money::fromDouble(-750.50));
    EXPECT_TRUE(writeOff->cmdSave());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(test::goldenDiff("parentalfees/posting/accruals.txt", listing().toUtf8()), "");
}

TEST_F(FeePostings, AnItemCodePastItsFieldIsNotMadeCut) {
    // After an item coded with all ten places the next code has eleven: the item would be
    // kept under the first ten, 1000000000, which another item may hold.
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO analb (c_an, kodan, im) VALUES (7, '1000000000', 'Питание'),
            (7, '9999999999', 'Прочие доходы');
    )"));
    auto march = accrual({1});
    march->setMeans(3);
    answers.expect("Код новой статьи аналитики 10000000000 не помещается в поле кода");
    EXPECT_FALSE(march->cmdSave());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE counter > 46"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM analb WHERE kodan = '1000000000'"), 1);
}

TEST_F(FeePostings, APostedAccrualShowsItsDocumentAndNothingLeftIsSaid) {
    ASSERT_TRUE(db->exec(u"UPDATE RP_Nachisl SET ID_Provodka = 41 WHERE ID = 1"));
    Accrual posted(*session, *ledger);
    EXPECT_FALSE(posted.Init({1}));
    EXPECT_EQ(editorOpened, (std::vector<std::int64_t>{41}));
    // Write-offs all posted, or a mode of another word: nothing opens.
    ASSERT_TRUE(db->exec(u"UPDATE RP_ViplateList SET ID_Nachisl = 44 WHERE Tip = 'с'"));
    answers.expect("Не найдено не проведённых записей");
    Accrual none(*session, *ledger);
    EXPECT_FALSE(none.Init({1, QVariant(), "Списание"}));
    Accrual odd(*session, *ledger);
    EXPECT_FALSE(odd.Init({2, QVariant(), "Прочее"}));
    Accrual missing(*session, *ledger);
    EXPECT_FALSE(missing.Init({99}));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 7);
}

// --- the payments --------------------------------------------------------------------------

TEST_F(FeePostings, PaymentsWriteTheirRowsByPlace) {
    // Batch 1 at the cash desk: a payment and a refund of one child, 200.00 on two lines,
    // numbered after last year's 250.
    auto batch = payment({" 1 ", "", "", "Группа"}, 0);
    EXPECT_EQ(batch->m_Name, "Групповая проводка на 2 детей");
    EXPECT_EQ(batch->amount(), Money::fromDouble(200));
    EXPECT_EQ(batch->date, QDate(2024, 3, 11));
    EXPECT_TRUE(batch->cmdSave());
    // The registry line of batch 2 alone at the cash desk: the child by name, the parent
    // pays.
    auto single = payment({" 6 ", "", "б"}, 0);
    EXPECT_EQ(single->m_Name, "Петрова Анна");
    EXPECT_TRUE(single->cmdSave());
    // The bank and the food posting: kinds 21 and 38, no receipt order.
    ASSERT_TRUE(db->exec(u"UPDATE RP_ViplateList SET ID_Nachisl = -1 WHERE ID IN (1, 6)"));
    auto bank = payment({" 1 ", "Иванов Пётр Ильич"}, 1);
    EXPECT_EQ(bank->m_Name, "Иванов Пётр Ильич");
    EXPECT_TRUE(bank->cmdSave());
    auto food = payment({" 6 "}, 2);
    EXPECT_TRUE(food->cmdSave());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(test::goldenDiff("parentalfees/posting/payments.txt", listing().toUtf8()), "");
}

TEST_F(FeePostings, MarkedLinesOfWhichSomeArePostedPostTheRestAndWriteOffsNever) {
    auto form = payment({" 1  3  5  6 ", "Иванов Пётр Ильич"}, 1);
    EXPECT_EQ(form->selection().ids, (std::vector<std::int64_t>{1, 6}));
    EXPECT_EQ(form->amount(), Money::fromDouble(750));
    EXPECT_TRUE(form->cmdSave());
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID_Nachisl > 44"), 2);
    EXPECT_EQ(count("SELECT ID_Nachisl FROM RP_ViplateList WHERE ID = 5"), 44);
    // A single write-off line, and a list of nothing left to post.
    Payment writeOff(*session, *ledger);
    EXPECT_FALSE(writeOff.Init({" 3 ", "", "с"}));
    answers.expect("Отмеченные записи уже проведены");
    Payment posted(*session, *ledger);
    EXPECT_FALSE(posted.Init({" 1  6 ", ""}));
    // An opening balance whose link is not above 0 is no payment: neither as batch 0 (an
    // empty upper panel) nor by its own key.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, "
                 u"Summa) VALUES (8, 0, 1, -1, -40)"));
    for (const QVariantList& args : {QVariantList{" 0 ", "", "", "Группа"}, QVariantList{" 8 "}}) {
        answers.expect("Отмеченные записи уже проведены");
        Payment opening(*session, *ledger);
        EXPECT_FALSE(opening.Init(args));
    }
    EXPECT_TRUE(answers.finished());
}

TEST_F(FeePostings, APostingRolledBackIsPostedAgainToTheKopeck) {
    // Kopecks that a sum of binary fractions would lose: 0.10 + 0.20 + 1 000.07 - 0.37.
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Deti (ID, NameF, NameN, NameO, NameRod, ID_Org) VALUES
            (3, 'Сидоров', 'Олег', '', 'Сидорова Ольга', 5);
        INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (3, 1, '2024-04-01');
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip) VALUES
            (20, 3, 1, -1, 0.10, '2024-04-02', ''), (21, 3, 2, -1, 0.20, '2024-04-03', ''),
            (22, 3, 3, -1, 1000.07, '2024-04-30', 'б'), (23, 3, 1, -1, -0.37, '2024-04-09', 'в');
    )"));
    const auto sumop = [this](std::int64_t counter) {
        return db->scalar(u"SELECT sumop FROM operab WHERE counter = ?", {counter})->money();
    };
    auto first = payment({" 3 ", "", "", "Группа"}, 0);
    EXPECT_EQ(first->amount(), Money::fromUnits(100000));
    ASSERT_TRUE(first->cmdSave());
    const std::int64_t cash = first->written;
    EXPECT_EQ(sumop(cash), Money::fromUnits(100000));
    EXPECT_EQ(db->scalar(u"SELECT sumpl FROM table_viddok_pko WHERE counter = ?", {cash})->money(),
              Money::fromUnits(100000));
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID_Viplate = 3 AND ID_Nachisl = "
                    "(SELECT max(counter) FROM documents)"),
              4);

    // Rolled back: the document with its operation and receipt order gone, every line free.
    ASSERT_TRUE(ledger->rollBack({cash}));
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID_Viplate = 3 AND ID_Nachisl = -1"),
              4);
    for (const char* table : {"documents", "operab", "table_viddok_pko"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE counter = ?")
                                 .arg(QString::fromUtf8(table)),
                             {cash})
                      ->integer(),
                  0);
    }
    // Posted again, at the bank this time, the lines marked one by one: the same total, dated
    // by the latest line, numbered as if the first had never been.
    auto again = payment({" 20  21  22  23 ", ""}, 1);
    EXPECT_EQ(again->amount(), Money::fromUnits(100000));
    EXPECT_EQ(again->date, QDate(2024, 4, 30));
    ASSERT_TRUE(again->cmdSave());
    EXPECT_EQ(sumop(again->written), Money::fromUnits(100000));
    EXPECT_EQ(db->scalar(u"SELECT numdok || '|' || koddok || '|' || datdok FROM documents WHERE "
                         u"counter = ?",
                         {again->written})
                  ->text(),
              "1|21|2024-04-30");
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID_Viplate = 3 AND ID_Nachisl = "
                    "(SELECT max(counter) FROM documents)"),
              4);

    // The accrual likewise: posted, rolled back, posted again under the same number.
    auto march = accrual({1});
    ASSERT_TRUE(march->cmdSave());
    const QString number =
        db->scalar(u"SELECT numdok FROM documents WHERE counter = ?", {march->written})->text();
    ASSERT_TRUE(ledger->rollBack({march->written}, 1));
    EXPECT_EQ(count("SELECT ID_Provodka FROM RP_Nachisl WHERE ID = 1"), -1);
    auto reposted = accrual({1});
    EXPECT_EQ(reposted->amount(), Money::fromDouble(1950));
    ASSERT_TRUE(reposted->cmdSave());
    EXPECT_EQ(
        db->scalar(u"SELECT numdok FROM documents WHERE counter = ?", {reposted->written})->text(),
        number);
    EXPECT_EQ(count("SELECT ID_Provodka FROM RP_Nachisl WHERE ID = 1"), reposted->written);
    EXPECT_EQ(sumop(reposted->written), Money::fromDouble(1950));
    EXPECT_EQ(count("SELECT count(*) FROM operab"), 2);
    EXPECT_TRUE(answers.finished());
}

// --- refusals ------------------------------------------------------------------------------

TEST_F(FeePostings, ARefusedSaveWritesNothing) {
    session->oadm.InsertParameter("date_close_period", "29.02.2024", 5);
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 7}, {"kod", "u7"}, {"Field1", "01"}}));
    struct Case {
        const char* name;
        std::function<void(Accrual&)> change;
        QStringList messages;
        bool keysStored;
        bool stays;  // the window stays open
    };
    const Case cases[] = {
        {"no budget kind",
         [](Accrual& f) { f.budget = -1; },
         {"Выберите вид бюджета"},
         false,
         true},
        {"no date", [](Accrual& f) { f.date = QDate(); }, {"Выберите дату"}, true, true},
        {"a marked account",
         [](Accrual& f) { f.panel.side[AccountPanel::Debit].account = "205 00 000"; },
         {"На итоговые позиции разносить НЕЛЬЗЯ !"},
         true,
         true},
        {"a pair not in the correspondences",
         [](Accrual& f) { f.panel.side[AccountPanel::Debit].account = "201 34 510"; },
         {"Такой проводки нет в корреспонденции счетов !"},
         true,
         true},
        {"a closed month",
         [](Accrual& f) { f.date = QDate(2024, 2, 1); },
         {"заблокированном периоде"},
         true,
         true},
        {"a kind without rights",
         [this](Accrual&) { session->pub.m_kodlogin = 7; },
         {"Не хватает прав на редактирование данного типа документа !"},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'РП_Н_%'"));
        session->pub.m_kodlogin = 1;
        auto form = accrual({1});
        c.change(*form);
        for (const QString& m : c.messages) {
            answers.expect(m);
        }
        EXPECT_EQ(form->cmdSave(), !c.stays);
        EXPECT_TRUE(answers.finished()) << answers.pending().join(", ").toStdString();
        EXPECT_EQ(form->written, 0);
        EXPECT_EQ(count("SELECT count(*) FROM admin WHERE kod LIKE 'РП_Н_Д_%'") > 0, c.keysStored);
        EXPECT_EQ(count("SELECT count(*) FROM documents"), 7);
        EXPECT_EQ(count("SELECT ID_Provodka FROM RP_Nachisl WHERE ID = 1"), -1);
    }
    session->pub.m_kodlogin = 1;
    // A payment: no place; every line posted meanwhile.
    auto form = std::make_unique<Payment>(*session, *ledger);
    ASSERT_TRUE(form->Init({" 1 ", ""}));
    form->budget = budgetOf(*form, "2");
    answers.expect("Выберите приход");
    EXPECT_FALSE(form->cmdSave());
    form->choosePlace(1);
    ASSERT_TRUE(db->exec(u"UPDATE RP_ViplateList SET ID_Nachisl = 44 WHERE ID = 1"));
    answers.expect("Отмеченные записи уже проведены");
    EXPECT_FALSE(form->cmdSave());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 7);
}

// --- another workstation, and a failure ----------------------------------------------------

TEST_F(FeePostings, ALinePostedElsewhereWhileTheWindowWasOpenIsNotPostedTwice) {
    auto form = payment({" 1  6 ", "Иванов Пётр Ильич"}, 1);
    EXPECT_EQ(form->amount(), Money::fromDouble(750));
    {
        // The second workstation posts line 6 between the opening and the save.
        auto other = db::Database::open(prog.file("dat"));
        ASSERT_TRUE(other);
        ASSERT_TRUE(
            other->exec(u"INSERT INTO documents (counter, c_org, koddok, numdok, datdok) "
                        u"VALUES (60, 5, '21', '1', '2024-03-07')"));
        ASSERT_TRUE(other->exec(u"UPDATE RP_ViplateList SET ID_Nachisl = 60 WHERE ID = 6"));
    }
    answers.expect("сумма к проведению теперь 500,00");
    EXPECT_FALSE(form->cmdSave());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT ID_Nachisl FROM RP_ViplateList WHERE ID = 6"), 60);
    EXPECT_EQ(count("SELECT ID_Nachisl FROM RP_ViplateList WHERE ID = 1"), -1);
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE counter > 46"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM operab"), 0);
}

TEST_F(FeePostings, AFailureAfterTheOperationLeavesNothing) {
    const QString before = listing();
    ledger->beforeCommit = [] { return false; };
    auto cash = payment({" 6 ", ""}, 0);
    answers.expect(
        "Во время проведения документа произошла ошибка,\nпопробуйте перезапустить "
        "программу и повторить операцию");
    EXPECT_FALSE(cash->cmdSave());
    auto march = accrual({1});
    answers.expect("Во время проведения документа произошла ошибка");
    EXPECT_TRUE(march->cmdSave());  // the accrual's window closes all the same
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(listing(), before);
    // The keys of the failed attempt stay stored.
    EXPECT_EQ(session->oorg.cGetParamAdmins("РП_Н_Д"), "205 81 560");
    EXPECT_EQ(count("SELECT count(*) FROM admin WHERE kod LIKE 'РП_Вк_%'"), 6);
}

// A payment posting, an accrual posting and the roll-back of the accrual, stopped at any row
// they write: nothing is kept, the records stay unposted (or posted), and the next try goes
// through. The accrual's window closes all the same: its document tells.
TEST_F(FeePostings, EveryPostingAndItsRollBackStoppedAtAnyWriteLeaveNothing) {
    bool finished = false;
    std::unique_ptr<Payment> p;
    auto faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            p = payment({" 1 ", "", "", "Группа"}, 0);
        },
        [&] { return p->cmdSave(); }, &finished, test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
    std::unique_ptr<Accrual> a;
    faults = test::stopAtEachWrite(
        *db, answers, [&] { a = accrual({1}); },
        [&] {
            a->cmdSave();
            return a->written > 0;
        },
        &finished, test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
    const auto counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
    faults = test::stopAtEachWrite(
        *db, answers, {}, [&] { return ledger->rollBack({counter}, 1); }, &finished,
        test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
}
}  // namespace
