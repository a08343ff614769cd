// The line editor of a cash-withdrawal request over the request editor's working list.

#include "cash_withdrawal_fixture.h"
#include "treasury/cashrequests/form_rf_add_zayvka_table.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using treasury::form_rf_add_zayvka_table;
using Part = form_rf_add_zayvka_table::Part;
using Colour = form_rf_add_zayvka_table::Colour;

// Keeps one request editor per test and opens line editors over its working list. What one line
// editor saves is visible to the next and to request->lines(), without saving the request itself.
class LineEditor : public CashWithdrawalDatabase {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the script below already uses db.
        CashWithdrawalDatabase::SetUp();
        // Some rows are here to be filtered out: kind 3 belongs to 2023, recipient 0709000003 has
        // no name, and 0709000004 belongs to organisation 6. Section 0100 is marked as a total,
        // which can be looked up but not used. Clearing vidbudb first makes the kind indexes
        // certain: 0 is kind 1 and 1 is kind 2.
        ASSERT_TRUE(db->execScript(uR"(
            DELETE FROM vidbudb;
            INSERT INTO tsp1n (razdel, im, fl_itog, fl_year) VALUES
                ('0100', 'Общегосударственные вопросы', 1, 2024),
                ('0709', 'Другие вопросы образования', 0, 2024);
            INSERT INTO tsp12 (cstat, im, fl_itog, fl_year) VALUES
                ('0210000590', 'Обеспечение деятельности', 0, 2024);
            INSERT INTO tsp13 (vrash, im, fl_itog, fl_year) VALUES ('244', 'Закупка', 0, 2024);
            INSERT INTO tsp14 (stat, im, fl_itog, fl_year) VALUES
                ('225', 'Работы', 0, 2024), ('226', 'Услуги', 0, 2024);
            INSERT INTO vidbudb (vidb, im, ppp, fl_year) VALUES
                ('1', 'Местный', '', 2024), ('2', 'Областной', '812', 2024),
                ('3', 'Прошлого года', '', 2023);
            INSERT INTO sprpodrb (c_org, fl_year, kod, pnorg2, pnsch2, cPPP, cstat, vrash) VALUES
                (5, 2024, '0709000001', 'Гимназия', '03111', '', '0210000590', '244'),
                (5, 2024, '0709000002', 'Школа искусств', '03222', '076', '0210000590', '244'),
                (5, 2024, '0709000003', '', '03333', '', '', ''),
                (6, 2024, '0709000004', 'Чужая школа', '03444', '', '', '');
        )"));
        request = editor();
    }

    // No arguments add a line, {-1, id} edits the line with that id, and {-1, id, true} starts a
    // new line as its copy. The editor is returned even when open() fails, so a test can inspect
    // it.
    std::unique_ptr<form_rf_add_zayvka_table> lineEditor(const QVariantList& args = {}) {
        auto f = std::make_unique<form_rf_add_zayvka_table>(*session, request->linesCursor());
        opened = f->open(args);
        return f;
    }
    // A line the save accepts: the first recipient, its parts, kind 1, 100.00.
    static void fill(form_rf_add_zayvka_table& f) {
        // The recipient brings chapter, section, article and kind but no economic class, so the
        // class is set separately. Choosing the budget kind then supplies the accounts: row 0 with
        // class 226 ends up with debit 210 03 560 and credit 304 05 226.
        f.pickRecipient(0);
        f.setPart(Part::EClass, "226");
        f.chooseKind(0);
        f.sum = Money::fromStored(100);
    }
    QStringList shownTexts() const {
        QStringList out;
        for (const auto& s : answers.shown()) {
            out << s.text;
        }
        return out;
    }

    // Owns the working list the line editors write to, so it has to exist before lineEditor() is
    // called.
    std::unique_ptr<treasury::form_rf_add_platp> request;
    // The result of the latest open(); another call of lineEditor() overwrites it.
    bool opened = false;
};

TEST_F(LineEditor, TheListsHoldTheYearsKindsAndTheOrganisationsRecipientsWithFinancing) {
    auto f = lineEditor();
    ASSERT_TRUE(opened);
    ASSERT_EQ(f->kinds().size(), 2u);
    EXPECT_EQ(f->kinds()[1].shown(), "2-Областной");
    ASSERT_EQ(f->recipients().size(), 2u);
    EXPECT_EQ(f->recipients()[1].pnorg2, "Школа искусств");
    EXPECT_EQ(f->caption(), "Добавление строки...");
    // The organisation's own chapter is there before a recipient or a kind is chosen.
    EXPECT_EQ(f->part(Part::Chapter), "075");
    EXPECT_EQ(f->sources()[0], "1 - средства бюджета");
}

TEST_F(LineEditor, ALineNotInTheListClosesTheEditorAtOnce) {
    session->pub.G_Return = -1;
    answers.expect("Редактируемая строка не найдена");
    // The working list is still empty, so id 99 cannot be found. open() returns false, and
    // G_Return keeps the value for nothing saved.
    auto f = lineEditor({-1, 99});
    EXPECT_FALSE(opened);
    EXPECT_EQ(f->m_iidedit(), form_rf_add_zayvka_table::kNotFound);
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_TRUE(answers.finished());
}

TEST_F(LineEditor, ACopyAddsASecondLineAndLeavesTheFirst) {
    auto first = lineEditor();
    fill(*first);
    first->purpose = "Хозяйственные нужды";
    const auto id = first->save();
    ASSERT_TRUE(id);
    // The new id is handed over twice, as the result of save() and in G_Return.
    EXPECT_EQ(session->pub.G_Return, *id);

    // The copy loads the first line's fields but not its identity: the caption is that of adding,
    // and save() gives a new id.
    auto copy = lineEditor({-1, qlonglong(*id), true});
    ASSERT_TRUE(opened);
    EXPECT_EQ(copy->caption(), "Добавление строки...");
    EXPECT_EQ(copy->recipientText(), "Гимназия");
    copy->sum = Money::fromStored(50);
    const auto second = copy->save();
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *id);
    const auto lines = request->lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Sum, Money::fromStored(100));
    EXPECT_EQ(lines[1].Sum, Money::fromStored(50));
    // Apart from the sum, which was changed before saving, both lines must agree in the fields
    // checked here.
    for (const auto& l : lines) {
        EXPECT_EQ(l.cKodOrg, "0709000001");
        EXPECT_EQ(l.Razdel, "0709");
        EXPECT_EQ(l.Statia, "0210000590");
        EXPECT_EQ(l.EClass, "226");
        EXPECT_EQ(l.SchK, "304 05 226");
        EXPECT_EQ(l.SchD, "210 03 560");
        EXPECT_EQ(l.KodFin, "1");
        EXPECT_EQ(l.PURPOSE, "Хозяйственные нужды");
    }
}

TEST_F(LineEditor, AnEditUpdatesItsLineInAllFields) {
    auto first = lineEditor();
    fill(*first);
    const auto id = first->save();
    ASSERT_TRUE(id);
    auto edit = lineEditor({-1, qlonglong(*id)});
    EXPECT_EQ(edit->caption(), "Редактирование строки...");
    edit->setPart(Part::EClass, "225");
    // source is an index into the list of sources counted from zero, while the stored KOD_IST
    // counts from one: 2 becomes 3.
    edit->source = 2;
    edit->symbol = "12";
    // An edit returns the id it was opened with, and the list still has one line.
    ASSERT_EQ(edit->save(), id);
    const auto lines = request->lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].EClass, "225");
    EXPECT_EQ(lines[0].SchK, "304 05 225");
    EXPECT_EQ(lines[0].KOD_IST, 3);
    EXPECT_EQ(lines[0].CHECK_KAS, "12");
}

TEST_F(LineEditor, TheTargetArticleHasTheWidthOfTheYear) {
    // The article has ten characters in 2016 and 2024 and seven in 2015. A longer entry is cut as
    // it is set: in 2015, 0210000590 becomes 0210000. A shorter one is kept and refused at the
    // save, as seven characters are in 2016.
    struct Case {
        int year;
        const char* typed;
        const char* kept;
        bool refused;
    } cases[] = {
        {2016, "0210000", "0210000", true},
        {2024, "0210000590", "0210000590", false},
        {2015, "0210000590", "0210000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        session->pub.m_year = c.year;
        // Recipients are listed by year, so the seeded rows move along with the session's year;
        // otherwise there would be no row 0 to pick.
        ASSERT_TRUE(db->exec(u"UPDATE sprpodrb SET fl_year = ?", {c.year}));
        auto f = lineEditor();
        f->setPart(Part::Article, c.typed);
        EXPECT_EQ(f->part(Part::Article), c.kept);
        if (c.refused) {
            f->pickRecipient(0);
            // Picking the recipient replaced the article with its own 0210000590, so the short one
            // has to be typed again.
            f->setPart(Part::Article, c.typed);
            answers.expect("Код по КЦСР должен равняться 10 символам");
            EXPECT_FALSE(f->save());
            EXPECT_EQ(f->focus(), form_rf_add_zayvka_table::Focus::Article);
        }
    }
    EXPECT_TRUE(answers.finished());
}

TEST_F(LineEditor, ACreditOf30405FollowsTheEconomicClass) {
    // A credit beginning with 304 05 takes the class as its last group, whether one is already
    // there or not. Another account, such as 302 11 730, is left alone.
    struct Case {
        const char* credit;
        const char* eclass;
        const char* after;
    } cases[] = {
        {"304 05 226", "225", "304 05 225"},
        {"304 05", "226", "304 05 226"},
        {"302 11 730", "225", "302 11 730"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credit);
        auto f = lineEditor();
        f->credit = c.credit;
        f->setPart(Part::EClass, c.eclass);
        EXPECT_EQ(f->credit, c.after);
    }
    // An incomplete class leaves it until the box is left.
    auto f = lineEditor();
    f->credit = "304 05 226";
    f->setPart(Part::EClass, "22");
    EXPECT_EQ(f->credit, "304 05 226");
}

TEST_F(LineEditor, TheAccountsAreRememberedPerKindAndOrganisation) {
    auto fresh = lineEditor();
    // With no class entered yet the default credit is the bare 304 05; setting the class completes
    // it.
    fresh->chooseKind(1);
    EXPECT_EQ(fresh->debit, "210 03 560");
    EXPECT_EQ(fresh->credit, "304 05");
    fresh->setPart(Part::EClass, "226");
    EXPECT_EQ(fresh->credit, "304 05 226");

    auto first = lineEditor();
    fill(*first);
    first->chooseKind(1);
    first->debit = "201 11 510";
    first->credit = "304 05 226";
    ASSERT_TRUE(first->save());

    auto next = lineEditor();
    // The class is set before the kind, so the remembered credit 304 05 226 must be adjusted to
    // the current class and come out as 304 05 225. The remembered debit is taken as it is.
    next->setPart(Part::EClass, "225");
    next->chooseKind(1);
    EXPECT_EQ(next->debit, "201 11 510");
    EXPECT_EQ(next->credit, "304 05 225");
    // The accounts were saved under the other kind, so this one still offers the default.
    next->chooseKind(0);
    EXPECT_EQ(next->debit, "210 03 560");

    // Same kind, different organisation: the accounts remembered for the first must not appear.
    session->pub.m_kodorg = 6;
    auto other = lineEditor();
    other->chooseKind(1);
    EXPECT_EQ(other->debit, "210 03 560");
    EXPECT_EQ(other->credit, "304 05");
}

TEST_F(LineEditor, ASaveRefusedByTheSectionCheckHasRememberedItsAccounts) {
    auto f = lineEditor();
    fill(*f);
    f->chooseKind(1);
    f->debit = "201 34 510";
    // 9999 is not in the section dictionary, so the save stops there, after the accounts have been
    // recorded.
    f->setPart(Part::Section, "9999");
    answers.expect("Раздел введен неверно.");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->focus(), form_rf_add_zayvka_table::Focus::Section);
    EXPECT_EQ(f->colour(Part::Section), Colour::Wrong);
    // A refused check is an ordinary outcome and does not raise the error flag.
    EXPECT_FALSE(f->m_Error);
    EXPECT_TRUE(request->lines().empty());
    // The parameter name ends in the code of the kind, not its index: chooseKind(1) selected kind
    // 2.
    EXPECT_EQ(session->oorg.cGetParamAdmins("ZV_Дебет_2"), "201 34 510");
    EXPECT_EQ(session->oorg.cGetParamAdmins("ZV_Кредет_2"), "304 05 226");
}

TEST_F(LineEditor, TheRecipientIsFoundByItsBeginningInAnyCase) {
    auto f = lineEditor();
    // Typing finds the row by the beginning of the name, and leaving the box replaces the text
    // with the full name.
    f->recipientTyped("шКОЛА");
    EXPECT_EQ(f->recipientRow(), 1);
    f->recipientLeft();
    EXPECT_EQ(f->recipientText(), "Школа искусств");
    // Found by typing: the parts stay as they were.
    EXPECT_EQ(f->part(Part::Section), "");

    // ё and е are one letter to the find.
    f->recipientTyped("ШКОЛА ИСКУССТВ");
    EXPECT_EQ(f->recipientRow(), 1);
    ASSERT_TRUE(
        db->exec(u"UPDATE sprpodrb SET pnorg2 = 'Детский сад \"Ёлочка\"' WHERE "
                 u"kod = '0709000001'"));
    // A second editor is needed because f read its recipients before the name was changed.
    auto g = lineEditor();
    g->recipientTyped("детский сад \"елоч");
    EXPECT_EQ(g->recipientRow(), 0);
    // Nothing begins this way, so the row becomes -1. Leaving the box then clears it, and the save
    // asks for a recipient.
    f->recipientTyped("Лицей");
    EXPECT_EQ(f->recipientRow(), -1);
    f->recipientLeft();
    EXPECT_EQ(f->recipientText(), "");
    answers.expect("Введите получателя средств");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->focus(), form_rf_add_zayvka_table::Focus::Recipient);
}

TEST_F(LineEditor, TheCashPlanSymbolsComeByTheirCodeInLowerCase) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO sl_slovar (tip, kod, opis) VALUES (2, 'Б1', 'вторая'), (2, 'а2', 'первая'),
            (2, '40', 'цифры прежде букв'), (1, '00', 'другой словарь');
    )"));
    // symbolQuery() gives the text that follows SELECT, so the keyword is added here.
    const auto rows = db->query("SELECT " + form_rf_add_zayvka_table::symbolQuery());
    ASSERT_TRUE(rows);
    QStringList codes;
    for (auto r : *rows) {
        codes << r[0].text();
    }
    // Sorting by raw character codes would put the capital Б before the small а; comparing in
    // lower case gives а2, then Б1. Digits come first, and the row with tip 1 is left out.
    EXPECT_EQ(codes, (QStringList{"40", "а2", "Б1"}));
}

TEST_F(LineEditor, ARecipientWithoutChapterGivesTheOrganisationsUntilAKindHasOne) {
    auto f = lineEditor();
    // A chapter that matches nothing, so that its replacement by the recipient's choice can be
    // seen.
    f->setPart(Part::Chapter, "999");
    f->pickRecipient(0);
    EXPECT_EQ(f->part(Part::Chapter), "075");
    EXPECT_EQ(f->part(Part::Section), "0709");
    EXPECT_EQ(f->part(Part::Article), "0210000590");
    EXPECT_EQ(f->part(Part::Kind), "244");
    EXPECT_EQ(f->colour(Part::Section), Colour::Complete);
    // Kind 2 has chapter 812. The recipient in row 0 has none of its own, so the kind's chapter
    // replaces the organisation's 075.
    f->chooseKind(1);
    EXPECT_EQ(f->part(Part::Chapter), "812");

    // A recipient with its own chapter keeps it.
    f->pickRecipient(1);
    EXPECT_EQ(f->part(Part::Chapter), "076");
    // The order of precedence is the recipient's chapter, then the kind's, then the
    // organisation's: 076 stays although the kind offers 812.
    f->chooseKind(1);
    EXPECT_EQ(f->part(Part::Chapter), "076");
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(LineEditor, AStoredLineKeepsItsChapter) {
    treasury::WithdrawalLine l = line("0709", 10);
    // Differs from both the recipient's 076 and the 812 of kind 2, so loading the line must not
    // run the rules that fill the chapter on a choice.
    l.Glava = "123";
    l.KodFin = "2";
    l.cKodOrg = "0709000002";
    const auto id = request->putLine(l);
    ASSERT_TRUE(id);
    auto f = lineEditor({-1, qlonglong(*id)});
    ASSERT_TRUE(opened);
    EXPECT_EQ(f->part(Part::Chapter), "123");
    EXPECT_EQ(f->kindIndex(), 1);
    EXPECT_EQ(f->recipientText(), "Школа искусств");
    EXPECT_EQ(f->debit, "210 03 560");
}

TEST_F(LineEditor, TheLookupChecksNameWhatIsWrong) {
    auto f = lineEditor();
    answers.expect("Раздел введен неверно.\rнажмите F1 или F2 для выбора из справочника");
    // The section is still empty here, and leaving it empty is refused like a wrong code.
    EXPECT_FALSE(f->leavePart(Part::Section));
    EXPECT_EQ(f->colour(Part::Section), Colour::Wrong);
    f->setPart(Part::Section, "0100");
    EXPECT_EQ(f->colour(Part::Section), Colour::Complete);
    // The colour is already Complete for 0100, but it is a total position, so leaving the box is
    // refused all the same.
    answers.expect("На итоговые позиции разносить НЕЛЬЗЯ !");
    EXPECT_FALSE(f->leavePart(Part::Section));
    f->setPart(Part::Section, "0709");
    EXPECT_TRUE(f->leavePart(Part::Section));
    // Silent while messages are off.
    f->m_StopVal = false;
    f->setPart(Part::Kind, "999");
    EXPECT_FALSE(f->leavePart(Part::Kind));
    EXPECT_EQ(f->colour(Part::Kind), Colour::Wrong);
    EXPECT_TRUE(answers.finished());
    // The third failed check added no message, though it still returned false and coloured the
    // box.
    EXPECT_EQ(answers.shown().size(), 2u);
}

TEST_F(LineEditor, AnyAmountButZeroIsTaken) {
    auto f = lineEditor();
    fill(*f);
    f->sum = Money();
    answers.expect("Введите сумму");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->focus(), form_rf_add_zayvka_table::Focus::Sum);
    // A negative amount is stored with its sign.
    f->sum = Money::fromStored(-100);
    ASSERT_TRUE(f->save());
    EXPECT_EQ(request->lines().at(0).Sum, Money::fromStored(-100));
}

TEST_F(LineEditor, TheSaveChecksInItsOrder) {
    auto f = lineEditor();
    f->pickRecipient(0);
    // Each refusal is cured before the next save, so the messages reveal the order: class, budget
    // kind, debit, credit.
    answers.expect("Код по ЭКР должен равняться 3 символам");
    EXPECT_FALSE(f->save());
    f->setPart(Part::EClass, "226");
    answers.expect("Выберите вид бюджета");
    EXPECT_FALSE(f->save());
    f->chooseKind(0);
    f->sum = Money::fromStored(1);
    f->debit.clear();
    answers.expect("Введите дебет");
    EXPECT_FALSE(f->save());
    f->debit = "210 03 560";
    // A credit made up of a blank counts as empty.
    f->credit = " ";
    answers.expect("Введите кредит");
    EXPECT_FALSE(f->save());
    EXPECT_TRUE(answers.finished());
    // The refused saves have left nothing in the working list.
    EXPECT_TRUE(request->lines().empty());
}

TEST_F(LineEditor, TheLocalBudgetSourceStillStoresOne) {
    // Set before the editor is created, so that its list of sources is built with the setting. It
    // changes the wording of the first source, while the stored KOD_IST remains 1.
    ASSERT_TRUE(session->oorg.SetParamAdmins("ZS_KOD_IST_1", "T", 0));
    auto f = lineEditor();
    EXPECT_EQ(f->sources()[0], "1 - средства местного бюджета");
    fill(*f);
    ASSERT_TRUE(f->save());
    EXPECT_EQ(request->lines().at(0).KOD_IST, 1);
}

TEST_F(LineEditor, CancelLeavesTheListAsItWas) {
    auto first = lineEditor();
    fill(*first);
    const auto id = first->save();
    ASSERT_TRUE(id);
    auto f = lineEditor({-1, qlonglong(*id)});
    // The change lives in the editor until save(), so cancel() leaves the stored 100 alone. It
    // also resets G_Return, which still held the id from the first save.
    f->sum = Money::fromStored(5);
    f->cancel();
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_EQ(request->lines().at(0).Sum, Money::fromStored(100));
}

TEST_F(LineEditor, ARecipientRemovedInTheDictionaryEmptiesTheBox) {
    auto f = lineEditor();
    f->pickRecipient(1);
    // Emptied so that a refill would show. Reloading the recipients keeps the chosen one but must
    // not fill the parts again, or a chapter would reappear here.
    f->setPart(Part::Chapter, "");
    ASSERT_TRUE(db->exec(u"UPDATE sprpodrb SET cPPP = '' WHERE kod = '0709000002'"));
    f->recipientsChanged();
    EXPECT_EQ(f->recipientText(), "Школа искусств");
    EXPECT_EQ(f->part(Part::Chapter), "");
    // A recipient without a name drops out of the list, so the choice is lost and the box is
    // cleared.
    ASSERT_TRUE(db->exec(u"UPDATE sprpodrb SET pnorg2 = '' WHERE kod = '0709000002'"));
    f->recipientsChanged();
    EXPECT_EQ(f->recipientRow(), -1);
    EXPECT_EQ(f->recipientText(), "");
}

}  // namespace
}  // namespace vorn::test
