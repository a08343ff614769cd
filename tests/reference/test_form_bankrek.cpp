/*
 * Drives the bank requisites form through its methods, with no window shown. Tests store cards and
 * rows through RequisiteTables, turn an argument list into a BankrekCall, build the form, run
 * Init() and then act on it; results are read back from the tables, m_return_value and
 * session->pub.G_Return. A card is a bankreklist record whose bankrekb rows share its id_list, and
 * tip tells the main row (1) from the other types. Expected messages are queued in answers before
 * the call that raises them.
 */
#include "reference/form_bankrek.h"

#include "platform/paths.h"
#include "platform/xlsx/workbook.h"
#include "reference_test.h"

#include <QDir>
#include <QFile>

using namespace vorn;
using namespace vorn::reference;

namespace {

// Builds stored data and opened forms for the tests below. The data goes in through
// RequisiteTables and not through the form, so a form that is already open has to be reopened to
// take account of it.
class BankrekTest : public test::ReferenceTest {
protected:
    // Made anew at each call over the same database, so a test reads back what is stored and not a
    // copy the form holds.
    RequisiteTables tables() { return RequisiteTables(*db, session->oorg); }

    // A card with its main row; the row's key.
    std::int64_t card(const QString& name, const QString& full) {
        Requisite r;
        r.smallorg = name;
        r.org = full;
        r.inn = "7700000001";
        // 0 stands for a failed insert; the tests then fail on the first check that needs the row.
        return tables().createCard(r).value_or(0);
    }

    // Adds a row of another type to the card of an existing one: every field is copied, id_list
    // included, which keeps both on one card. The row named by like must exist, as it is
    // dereferenced at once.
    std::int64_t addRow(std::int64_t like, int tip) {
        Requisite r = *tables().read(like);
        r.tip = tip;
        // Both links are cleared so that the new row does not share the records its model points
        // to.
        r.id_org = 0;
        r.id_orgbankname = 0;
        return tables().insertRow(r).value_or(0);
    }

    // Takes argument lists that fromArgs accepts, since the call is dereferenced right after the
    // check. Refused lists are tested on BankrekCall itself.
    std::unique_ptr<form_bankrek> open(QVariantList args) {
        auto call = BankrekCall::fromArgs(args);
        EXPECT_TRUE(call);
        auto f = std::make_unique<form_bankrek>(*session, *call);
        f->Init();
        return f;
    }

    int rows(const char* table) {
        // The table's name is put into the text because SQL parameters can carry values but not
        // names.
        return int(db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table))->integer());
    }
};

// Arguments are read by place as mode, key and type. An unknown mode (5, or "2" given as text)
// refuses the whole call, while an unknown type (9, 0 or "3") falls back to the main type 1.
TEST(BankrekCall, ModesKeysAndTypes) {
    // For a list that is refused, the last three fields are fillers and are not compared.
    struct Case {
        QVariantList args;
        bool opens;
        int mode;
        std::int64_t key;
        int tip;
    } cases[] = {
        {{1, -1}, true, 1, -1, 1},
        {{4, 17, 4, 100, 200}, true, 4, 17, 4},
        {{4, 17, 9}, true, 4, 17, 1},
        {{4, 17, 0}, true, 4, 17, 1},
        {{4, 17, "3"}, true, 4, 17, 1},
        {{5, 17, 1}, false, 0, 0, 0},
        {{"2", 17, 1}, false, 0, 0, 0},
        // The older calls: a key alone is the picker of the main type, a key and "N" a new card.
        {{17}, true, 4, 17, 1},
        {{17, false, 30, 40}, true, 4, 17, 1},
        {{17, "E", 30, 40}, true, 2, 17, 1},
        {{17, "N"}, true, 2, -1, 1},
    };
    for (const Case& c : cases) {
        auto call = BankrekCall::fromArgs(c.args);
        // Compares whether the call opened before anything is read from it; an ASSERT, so a wrong
        // answer ends the test here.
        ASSERT_EQ(bool(call), c.opens);
        if (call) {
            EXPECT_EQ(call->mode, c.mode);
            EXPECT_EQ(call->key, c.key);
            EXPECT_EQ(call->tip, c.tip);
        }
    }
    // In the older form the place follows the variant, so 30 and 40 are the third and fourth
    // arguments and not the fourth and fifth.
    auto placed = BankrekCall::fromArgs({17, "E", 30, 40});
    EXPECT_EQ(placed->left.value_or(0), 30);
    EXPECT_EQ(placed->top.value_or(0), 40);
}

// Covers both cards a type 4 picker can meet: one that already has such a row, and one with a main
// row alone.
TEST_F(BankrekTest, ThePickerStandsOnTheRowOfTheTypeOrMakesIt) {
    const std::int64_t withFour = card("Первая", "ООО Первая");
    const std::int64_t four = addRow(withFour, 4);
    const std::int64_t onlyMain = card("Вторая", "ООО Вторая");

    // The key passed is the main row's, yet the form must stand on the type 4 row of the same
    // card.
    auto f = open({4, qint64(withFour), 4});
    EXPECT_EQ(f->requisites().currentKey(), four);
    ASSERT_TRUE(f->choose());
    EXPECT_EQ(f->m_return_value, four);
    EXPECT_EQ(session->pub.G_Return, four);
    // Two rows of the first card and one of the second: choosing a row that exists adds nothing.
    EXPECT_EQ(rows("bankrekb"), 3);

    // With no type 4 row on the card its main row stands in the list instead. The new row is made
    // by choose(), not by opening the form.
    auto g = open({4, qint64(onlyMain), 4});
    EXPECT_EQ(g->requisites().currentKey(), onlyMain);
    EXPECT_EQ(g->requisites().value("tipname").text(), "Основной");
    ASSERT_TRUE(g->choose());
    const std::int64_t made = *g->m_return_value;
    EXPECT_NE(made, onlyMain);
    // The new row has the type asked for but takes its card, full name and INN from the main row.
    const Requisite m = *tables().read(made);
    EXPECT_EQ(m.tip, 4);
    EXPECT_EQ(m.id_list, tables().read(onlyMain)->id_list);
    EXPECT_EQ(m.org, "ООО Вторая");
    EXPECT_EQ(m.inn, "7700000001");

    // Now that the card has its own type 4 row, the main row no longer stands in for it, hence the
    // -1.
    auto again = open({4, qint64(onlyMain), 4});
    EXPECT_EQ(again->requisites().currentKey(), made);
    EXPECT_EQ(again->requisites().rowOf(onlyMain), -1);
    EXPECT_EQ(again->requisites().count(), 2);  // the rows of type 4 of both cards
}

// The cards are made in the order Бета, Альфа, so finding Альфа first shows sorting by full name
// and not by time of entry.
TEST_F(BankrekTest, ThePickerOfTheMainTypeListsMainRowsByFullName) {
    const std::int64_t b = card("Б", "Бета");
    const std::int64_t a = card("А", "Альфа");
    // A row of another type on the first card; the count of 2 below proves that it is left out.
    addRow(a, 4);
    auto f = open({17});
    ASSERT_EQ(f->m_mode(), 4);
    ASSERT_EQ(f->requisites().count(), 2);
    f->requisiteRowChanged(0);
    EXPECT_EQ(f->requisites().currentKey(), a);
    f->requisiteRowChanged(1);
    EXPECT_EQ(f->requisites().currentKey(), b);
    // Type 9 is not known and becomes 1, so the picker lists main rows and can stand on b.
    auto typed = open({4, qint64(b), 9});
    EXPECT_EQ(typed->m_tip(), 1);
    EXPECT_EQ(typed->requisites().currentKey(), b);
}

TEST_F(BankrekTest, TheEditorAloneMakesACardOrCancels) {
    // With "N" the key 17 is dropped, as the table of calls above shows, so it need not name a
    // row.
    auto f = open({17, "N"});
    // Editing, adding and returning all at once: this form opens straight into a new card and
    // closes itself after the save.
    ASSERT_TRUE(f->flag_edit && f->flag_addnew && f->flag_return);
    f->shown.smallorg = "Новая";
    // Longer than the 254 characters the name columns hold. The table keeps the first 254 while
    // read() must still give all 300.
    f->shown.org = QString(300, QLatin1Char('н'));
    ASSERT_TRUE(f->save());
    EXPECT_TRUE(f->closed());
    const std::int64_t key = *f->m_return_value;
    EXPECT_EQ(session->pub.G_Return, key);
    const Requisite r = *tables().read(key);
    EXPECT_EQ(r.tip, 1);
    EXPECT_EQ(r.org, QString(300, QLatin1Char('н')));
    // Both the card's name_full and the row's org hold the cut name, so neither column alone is
    // the whole one.
    auto full = db->scalar(u"SELECT name_full FROM bankreklist WHERE id = ?", {r.id_list});
    EXPECT_EQ(full->text(), QString(254, QLatin1Char('н')));
    EXPECT_EQ(db->scalar(u"SELECT org FROM bankrekb WHERE c_tab = ?", {key})->text(),
              QString(254, QLatin1Char('н')));

    // A cancel must also replace the key that the previous form left in G_Return; -1 there and an
    // empty m_return_value mean nothing was chosen.
    auto g = open({17, "N"});
    g->cancel();
    EXPECT_TRUE(g->closed());
    EXPECT_FALSE(g->m_return_value);
    EXPECT_EQ(session->pub.G_Return, -1);
    // The one card is the one saved by the first form.
    EXPECT_EQ(rows("bankreklist"), 1);
}

// A change made in list mode may touch the edited fields and nothing else: type, card and own mark
// have to come through the save.
TEST_F(BankrekTest, AChangeKeepsTheTypeCardAndMarkAndListModesReturnMinusOne) {
    const std::int64_t main = card("Орг", "Организация");
    const std::int64_t three = addRow(main, 3);
    // Organisation 7 is not the working one, so the box shows unticked although the row does carry
    // a mark.
    ASSERT_TRUE(tables().setOwnMark(three, 7));
    auto f = open({1, qint64(three)});
    f->requisiteRowChanged(f->requisites().rowOf(three));
    // Makes sure the edit that follows lands on the type 3 row and not on the card's main row.
    ASSERT_EQ(f->shown.c_tab, three);
    EXPECT_FALSE(f->chkOrgDef);  // marked for another organisation
    f->change();
    f->shown.inn = "5000000000";
    ASSERT_TRUE(f->save());
    const Requisite r = *tables().read(three);
    EXPECT_EQ(r.tip, 3);
    EXPECT_EQ(r.id_list, tables().read(main)->id_list);
    // Saving with the box unticked must not wipe a mark that belongs to somebody else.
    EXPECT_EQ(r.org_def, 7);
    EXPECT_EQ(r.inn, "5000000000");
    // Mode 1 is a list and not a picker, so a save there hands no key back to the caller.
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_FALSE(f->flag_edit);
}

TEST_F(BankrekTest, AnUnmarkedRowIsNotOursWhenNoOrganisationIsChosen) {
    const std::int64_t row = card("Без отметки", "Без отметки");
    // Set before the form opens. An unmarked row has org_def 0, which equals the missing
    // organisation's code, and a bare comparison of the two would tick the box.
    session->pub.m_kodorg = 0;
    auto f = open({1, qint64(row)});
    ASSERT_EQ(f->shown.c_tab, row);
    EXPECT_EQ(f->shown.org_def, 0);
    EXPECT_FALSE(f->chkOrgDef);
}

// An organisation has one marked row: ticking the box on another card writes 5 there and clears
// the old row's mark in the same save.
TEST_F(BankrekTest, TickingOurOrganisationMovesItsMark) {
    const std::int64_t old = card("Старая", "Старая");
    const std::int64_t now = card("Новая", "Новая");
    ASSERT_TRUE(tables().setOwnMark(old, 5));
    auto f = open({1, qint64(now)});
    ASSERT_EQ(f->shown.c_tab, now);
    f->change();
    f->chkOrgDef = true;
    ASSERT_TRUE(f->save());
    EXPECT_EQ(tables().read(old)->org_def, 0);
    EXPECT_EQ(tables().read(now)->org_def, 5);
}

// Opened from the card of another organisation than the working one, the box stands for the
// card's organisation: ticking it moves that organisation's mark and leaves the working one
// its own requisites. A card not saved yet has no code to mark.
TEST_F(BankrekTest, TheBoxOfAnotherOrganisationsCardMarksThatOrganisation) {
    const std::int64_t working = card("Своя", "Своя");
    const std::int64_t cards = card("Прежняя", "Прежняя");
    const std::int64_t chosen = card("Выбранная", "Выбранная");
    ASSERT_TRUE(tables().setOwnMark(working, 5));
    ASSERT_TRUE(tables().setOwnMark(cards, 8));
    // The argument list used here carries no organisation, so it is set on the parsed call before
    // the form is built from it.
    auto openFor = [this](std::int64_t key, int organisation) {
        auto call = BankrekCall::fromArgs({4, qint64(key), 1});
        call->organisation = organisation;
        auto f = std::make_unique<form_bankrek>(*session, *call);
        f->Init();
        return f;
    };

    auto f = openFor(chosen, 8);
    ASSERT_TRUE(f->ownMarkable());
    // The three rows differ by mark: 8 is the card's organisation and shows ticked, 5 is the
    // working one and does not, and the chosen row has no mark yet.
    f->requisiteRowChanged(f->requisites().rowOf(cards));
    EXPECT_TRUE(f->chkOrgDef) << "the card's organisation's own row";
    f->requisiteRowChanged(f->requisites().rowOf(working));
    EXPECT_FALSE(f->chkOrgDef) << "the working organisation's row is not the card's";
    f->requisiteRowChanged(f->requisites().rowOf(chosen));
    f->change();
    f->chkOrgDef = true;
    ASSERT_TRUE(f->save());
    EXPECT_EQ(tables().read(chosen)->org_def, 8);
    EXPECT_EQ(tables().read(cards)->org_def, 0);
    // The mark of 8 has moved from cards to chosen, while 5 stays where it was.
    EXPECT_EQ(tables().read(working)->org_def, 5);

    // With organisation 0 the box is ticked from code, past ownMarkable(), and the save still must
    // not move a mark: chosen keeps the 8 it got above.
    auto g = openFor(chosen, 0);
    EXPECT_FALSE(g->ownMarkable());
    g->requisiteRowChanged(g->requisites().rowOf(chosen));
    g->change();
    g->chkOrgDef = true;
    ASSERT_TRUE(g->save());
    EXPECT_EQ(tables().read(cards)->org_def, 0);
    EXPECT_EQ(tables().read(chosen)->org_def, 8);
    EXPECT_EQ(tables().read(working)->org_def, 5);
}

// A name too long for its column is kept in a separate record that the row points to by id_org,
// and the form remembers that link as ID_Org.
TEST_F(BankrekTest, ANewEntryGetsItsOwnOverflowRecord) {
    const QString longName(280, QLatin1Char('д'));
    const std::int64_t shownRow = card("Длинная", longName);
    auto f = open({1, qint64(shownRow)});
    ASSERT_EQ(f->ID_Org, tables().read(shownRow)->id_org);
    f->newEntry();
    // The link has to be dropped for a new entry. If it stayed, saving the new 290-letter name
    // would write over the record of the row shown before.
    EXPECT_EQ(f->ID_Org, 0);
    f->shown.smallorg = "Другая";
    f->shown.org = QString(290, QLatin1Char('е'));
    ASSERT_TRUE(f->save());
    EXPECT_EQ(tables().read(shownRow)->org, longName);
    EXPECT_EQ(f->shown.org, QString(290, QLatin1Char('е')));
}

// The code is taken from the sixth to tenth digits of the account: 40102 81044 5370000059 gives
// 81044.
TEST_F(BankrekTest, LeavingTheAccountFillsAnEmptyCode) {
    auto f = open({1, -1});
    f->newEntry();
    f->shown.nrs = "40102810445370000059";
    f->leaveAccount();
    EXPECT_EQ(f->shown.kod_bp, "81044");
    // The second account has 89999 in those places, so 12345 staying put shows that a code already
    // filled in is not replaced.
    f->shown.kod_bp = "12345";
    f->shown.nrs = "40102899999370000059";
    f->leaveAccount();
    EXPECT_EQ(f->shown.kod_bp, "12345");
}

// Goes through the possible ends of deleteRow(): refused before the question, answered no, refused
// after a yes, and done.
TEST_F(BankrekTest, DeletesAreRefusedForTheLastMainRowAndForUsedRows) {
    const std::int64_t main = card("Орг", "Организация");
    const std::int64_t four = addRow(main, 4);
    auto f = open({1, qint64(main)});
    ASSERT_EQ(f->shown.c_tab, main);
    // This is the card's one main row, so the refusal comes at once and no question is queued. The
    // type 4 row beside it does not count.
    answers.expect("Удаление запрещено, так как данные являются основного типа !");
    f->deleteRow();
    EXPECT_TRUE(tables().read(main));

    // With a second main row the question follows.
    const std::int64_t second = addRow(main, 1);
    // Opened again because the second main row was written past the form.
    f = open({1, qint64(main)});
    answers.expect("Вы действительно хотите удалить запись?", ui::kAnswerNo);
    f->deleteRow();
    EXPECT_TRUE(tables().read(main));

    // A row that a payment order names as payee.
    ASSERT_TRUE(db->insert(u"tplat", {{"counter", 1}, {"c_tab_orgp", four}}));
    // Whether a row is used elsewhere is told after the yes, so two messages are queued, in the
    // order in which they appear.
    f->requisiteRowChanged(f->requisites().rowOf(four));
    answers.expect("Вы действительно хотите удалить запись?", ui::kAnswerYes);
    answers.expect("Удаление запрещено, так как данные используются в других документах !");
    f->deleteRow();
    EXPECT_TRUE(tables().read(four));

    // Also a main row, but main remains on the card and nothing names second, so this delete goes
    // through.
    f->requisiteRowChanged(f->requisites().rowOf(second));
    answers.expect("Вы действительно хотите удалить запись?", ui::kAnswerYes);
    f->deleteRow();
    EXPECT_FALSE(tables().read(second));
    // After the delete the list still stands on a row, so the form is not left without a current
    // key.
    EXPECT_TRUE(f->requisites().currentKey());
}

// Another workstation deletes the card's other main row, or names the row in a payment
// order, while the question is open: the delete is refused all the same, and the card keeps
// a main row.
TEST_F(BankrekTest, ADeleteRefusedByWhatHappenedWhileTheQuestionWasOpenLeavesTheRow) {
    const std::int64_t main = card("Орг", "Организация");
    const std::int64_t second = addRow(main, 1);
    auto f = open({1, qint64(main)});
    ASSERT_EQ(f->shown.c_tab, main);
    // Arms a one-off change by another workstation: sql runs with key when the question appears,
    // that is, after the form has decided to ask and before it gets the yes.
    auto meanwhile = [this](const QString& sql, std::int64_t key) {
        answers.onMessage = [this, sql, key](const QString& text) {
            if (text.startsWith(u"Вы действительно")) {
                answers.onMessage = nullptr;  // once only
                EXPECT_TRUE(db->exec(sql, {key}));
            }
        };
    };
    // When the question is asked the card has two main rows and main may go. By the time of the
    // yes it is the last one, so the check has to be made again at the delete itself.
    meanwhile("DELETE FROM bankrekb WHERE c_tab = ?", second);
    answers.expect("Вы действительно хотите удалить запись?", ui::kAnswerYes)
        .expect("Удаление запрещено, так как данные являются основного типа !");
    f->deleteRow();
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(tables().read(main));
    // A refusal has to end the transaction it was found in; left open, it would hold up later
    // writes.
    EXPECT_FALSE(db->inTransaction());

    // The same race with the other rule: the row is free when the question is asked and named by a
    // payment order when the answer comes.
    const std::int64_t four = addRow(main, 4);
    f = open({1, qint64(main)});
    f->requisiteRowChanged(f->requisites().rowOf(four));
    meanwhile("INSERT INTO tplat (counter, c_tab_orgp) VALUES (1, ?)", four);
    answers.expect("Вы действительно хотите удалить запись?", ui::kAnswerYes)
        .expect("Удаление запрещено, так как данные используются в других документах !");
    f->deleteRow();
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(tables().read(four));
}

// Deleting a card takes all its rows, so a reference to any one of them, here the type 4 row, must
// keep the whole card.
TEST_F(BankrekTest, ACardThatAContractNamesStaysWithAllItsRows) {
    const std::int64_t main = card("Подрядчик", "Подрядчик");
    const std::int64_t four = addRow(main, 4);
    ASSERT_TRUE(db->insert(u"table_dogovors", {{"c_brek", four}}));
    const std::int64_t other = card("Свободная", "Свободная");
    auto f = open({1, qint64(main)});
    // The question about a card has a space before its question mark and the one about a single
    // row has none; the texts tell the two deletes apart.
    answers.expect("Вы действительно хотите удалить запись ?", ui::kAnswerYes);
    answers.expect("Удаление запрещено, так как данные используются в других документах !");
    f->m_buton_delete();
    // All three rows remain, main among them, although the contract names just the type 4 row.
    EXPECT_EQ(rows("bankrekb"), 3);

    // Moves by the card's id_list, not by the row's c_tab: cards() and requisites() are keyed
    // differently.
    f->cardRowChanged(f->cards().rowOf(tables().read(other)->id_list));
    answers.expect("Вы действительно хотите удалить запись ?", ui::kAnswerYes);
    f->m_buton_delete();
    EXPECT_EQ(rows("bankrekb"), 2);
    EXPECT_EQ(f->cards().count(), 1);
    // With the current card gone, the form has to move to the one that is left.
    EXPECT_EQ(f->m_id_org(), tables().read(main)->id_list);
}

TEST_F(BankrekTest, ARowAPowerOfAttorneyNamesIsRefusedInItsOwnWords) {
    // As supplier of one power of attorney, and a card whose row is its payer while a
    // payment order names it too: the attorney's refusal wins over the general one.
    const std::int64_t supplier = card("Поставщик", "Поставщик");
    // The supplier is named through a type 4 row and the payer further down through a main row, so
    // both link columns of doveren3 are tried.
    const std::int64_t supplierFour = addRow(supplier, 4);
    ASSERT_TRUE(db->insert(u"doveren3", {{"c_org", 1}, {"c_tab_orgp", supplierFour}}));
    const std::int64_t payer = card("Плательщик", "Плательщик");
    ASSERT_TRUE(db->insert(u"tplat", {{"counter", 1}, {"c_tab_org", payer}}));
    ASSERT_TRUE(db->insert(u"doveren3", {{"c_org", 1}, {"c_tab_org", payer}}));

    // First the path that deletes one row; the payer is then tried through the button that deletes
    // the whole card.
    auto f = open({1, qint64(supplier)});
    f->requisiteRowChanged(f->requisites().rowOf(supplierFour));
    answers.expect("Вы действительно хотите удалить запись?", ui::kAnswerYes);
    answers.expect("Данный код разнесен в Доверенностях !!!");
    f->deleteRow();
    EXPECT_TRUE(tables().read(supplierFour));

    f = open({1, qint64(payer)});
    answers.expect("Вы действительно хотите удалить запись ?", ui::kAnswerYes);
    answers.expect("Данный код разнесен в Доверенностях !!!");
    f->m_buton_delete();
    EXPECT_TRUE(tables().read(payer));
    // The supplier's two rows and the payer's one: neither refusal removed anything.
    EXPECT_EQ(rows("bankrekb"), 3);
}

// The source has an overlong name, so a copy that shared its overflow record would damage it on
// save.
TEST_F(BankrekTest, ACopyOpensForChangeAndTheExitWaitsForTheEdit) {
    const std::int64_t main = card("Орг", QString(300, QLatin1Char('к')));
    auto f = open({1, qint64(main)});
    f->copy();
    ASSERT_TRUE(f->flag_edit);
    // The copy is a stored row with its own key as soon as copy() returns, and the form stands on
    // it in edit state.
    const std::int64_t copy = *f->requisites().currentKey();
    EXPECT_NE(copy, main);
    // Leaving during an edit is refused with a message, and the form must remain open for the save
    // that follows.
    answers.expect("Завершите процесс редактирования");
    EXPECT_FALSE(f->cmdExit());
    EXPECT_FALSE(f->closed());
    f->shown.org = "Копия";
    ASSERT_TRUE(f->save());
    // The copy's new short name must not reach the 300-letter name of the row it was made from.
    EXPECT_EQ(tables().read(main)->org, QString(300, QLatin1Char('к')));
    EXPECT_TRUE(f->cmdExit());
    EXPECT_TRUE(f->closed());
    EXPECT_EQ(session->pub.G_Return, -1);
}

// The card's names are edited through its main row: one save writes them to bankreklist and ends
// both flag_redact and flag_edit.
TEST_F(BankrekTest, TheCardEditNeedsAMainRowAndRenamesTheCard) {
    const std::int64_t main = card("Старое", "Старое полное");
    auto f = open({1, qint64(main)});
    f->m_buton_edit();
    ASSERT_TRUE(f->flag_redact && f->flag_edit);
    f->shown.smallorg = "Новое";
    f->shown.org = "Новое полное";
    ASSERT_TRUE(f->save());
    auto card = db->query(u"SELECT name, name_full FROM bankreklist");
    EXPECT_EQ((*card)[0][0].text(), "Новое");
    EXPECT_EQ((*card)[0][1].text(), "Новое полное");
    EXPECT_FALSE(f->flag_redact);

    // Every row becomes type 4, which leaves the card without a main row. The form is opened after
    // this so that it sees the change.
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET tip = 4"));
    auto g = open({1, qint64(main)});
    answers.expect("Нет данных основного типа! Редактирование запрещено.");
    g->m_buton_edit();
    EXPECT_FALSE(g->flag_edit);
}

TEST_F(BankrekTest, TheReportHasALinePerRequisiteRow) {
    // The report is filled into a template looked for under the program's folder, so the test puts
    // the real one there first.
    QDir(prog.path()).mkpath("templates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/spr_template_bankrek.xlsx"),
                            prog.file("templates/spr_template_bankrek.xlsx")));
    // Three rows on the first card and one on the second make four report lines.
    const std::int64_t first = card("Первая", "Первая");
    addRow(first, 3);
    addRow(first, 4);
    card("Вторая", "Вторая");
    auto f = open({1, -1});
    ASSERT_TRUE(f->m_buton_print());
    QDir out(prog.file("Выходные Формы"));
    // A wildcard, because the front part of the output file's name is not fixed here.
    const QStringList made = out.entryList({"*spr_template_bankrek.xlsx"}, QDir::Files);
    ASSERT_EQ(made.size(), 1);
    QString error;
    auto wb = xlsx::Workbook::open(out.filePath(made[0]), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(1, 1), "Справочник Банковских реквизитов");
    QStringList names;
    // Lines start at row 5, so four of them end at row 8. Row 9 is read as well, and its empty
    // text proves that there is no fifth.
    for (int row = 5; row <= 9; ++row) {
        names << s.text(row, 2);
    }
    EXPECT_EQ(names, QStringList({"Вторая", "Первая", "Первая", "Первая", ""}));
}

// A full name longer than its column is printed as it was typed, not as the column's start.
TEST_F(BankrekTest, TheReportGivesALongNameWhole) {
    QDir(prog.path()).mkpath("templates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/spr_template_bankrek.xlsx"),
                            prog.file("templates/spr_template_bankrek.xlsx")));
    // 254 letters and 9 more make 263, so a report printed from the column would lose "ополнение".
    const QString longName = QString(254, QLatin1Char('д')) + QStringLiteral("ополнение");
    card("Короткая", "Короткое имя");
    card("Длинная", longName);
    auto f = open({1, -1});
    ASSERT_TRUE(f->m_buton_print());
    QDir out(prog.file("Выходные Формы"));
    const QStringList made = out.entryList({"*spr_template_bankrek.xlsx"}, QDir::Files);
    ASSERT_EQ(made.size(), 1);
    QString error;
    auto wb = xlsx::Workbook::open(out.filePath(made[0]), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    xlsx::Sheet s = wb->sheet(1);
    // Short names would put Длинная first. The lines go by full name, where capital К sorts before
    // small д.
    EXPECT_EQ(QStringList({s.text(5, 2), s.text(6, 2)}), QStringList({"Короткое имя", longName}));
}

TEST_F(BankrekTest, TheBankChosenByItsCodeFillsTheBanksBoxes) {
    ASSERT_TRUE(db->insert(
        u"table_bank",
        {{"im", "Отделение Тула"}, {"bik", "047003001"}, {"korsch", "30101810000000000001"}}));
    // Read before card() adds anything; its result is the key that the chooser below hands back.
    const std::int64_t bank = lastKey("table_bank", "c_tab");
    const std::int64_t row = card("Орг", "Организация");
    auto f = open({1, qint64(row)});
    // Stands in for the bank lookup: it gets the bank now in the row, 0 for none, and returns the
    // chosen key or nothing if the lookup is cancelled.
    f->chooseBank = [bank](std::int64_t current) -> std::optional<std::int64_t> {
        EXPECT_EQ(current, 0);
        return bank;
    };
    f->pickBank();  // view state: the chooser is disabled
    EXPECT_EQ(f->shown.c_bank, 0);
    f->change();
    f->pickBank();
    EXPECT_EQ(f->shown.c_bank, bank);
    // Choosing a key also loads the bank's record, from which the boxes are filled.
    EXPECT_EQ(f->bank().korsch, "30101810000000000001");
    ASSERT_TRUE(f->save());
    EXPECT_EQ(tables().read(row)->c_bank, bank);
    f->change();
    // Bank 0 means none and must empty the boxes rather than leave the previous bank's name in
    // them.
    f->setBank(0);
    EXPECT_EQ(f->bank().im, "");
}

TEST_F(BankrekTest, TheShortNameIsPickedFromTheItemsOfTheChosenGroup) {
    // Two groups share the code 03, one of the working organisation 5 and one of 6. The code alone
    // does not tell them apart, so the form has to look at c_org too.
    ASSERT_TRUE(db->insert(u"spanalb", {{"kod", "03"}, {"im", "Контрагенты"}, {"c_org", 5}}));
    const std::int64_t group = lastKey("spanalb", "c_tab");
    ASSERT_TRUE(db->insert(u"spanalb", {{"kod", "03"}, {"im", "Чужие"}, {"c_org", 6}}));
    const std::int64_t foreign = lastKey("spanalb", "c_tab");
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", group}, {"kodan", "17"}, {"im", "ООО Ромашка"}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", foreign}, {"kodan", "18"}, {"im", "Не наша"}}));
    auto f = open({1, -1});
    f->txtAn = "03";
    QStringList offered;
    // Takes the place of the record window. The form hands over the name of a table it has filled,
    // and the items are read from it here, during the call.
    f->sprGrid = [&](const grids::SprGridParams& p) -> std::optional<QString> {
        EXPECT_EQ(p.lTable, "tmp_cursor_an");
        EXPECT_EQ(p.m_tmp_an, "03");
        auto rows = db->query(QStringLiteral("SELECT kodan FROM %1 ORDER BY kodan").arg(p.lTable));
        if (rows) {
            for (const auto& r : *rows) {
                offered << r[0].text().trimmed();
            }
        }
        // The window answers with an item's code, and the form must find the name ООО Ромашка by
        // it.
        return QString("17");
    };
    f->pickShortName();  // view state: nothing opens
    EXPECT_TRUE(offered.isEmpty());
    // A new entry puts the form into edit state, where the same call does open the window.
    f->newEntry();
    f->pickShortName();
    EXPECT_EQ(offered, QStringList{"17"});
    EXPECT_EQ(f->shown.smallorg, "ООО Ромашка");
    EXPECT_EQ(f->shown.org, "ООО Ромашка");  // an empty full name takes it too
}

}  // namespace
