// The code fields of the editor's panel in the window: a subdivision typed short fills the
// classification beside it, an absent purpose code is told and kept; the lookups put their
// choice into the field and validate it, and the captions' double clicks empty theirs.

#include "documents/form_enteroper_ui.h"
#include "editor_fixture.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_text_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

using namespace vorn;
using namespace vorn::documents;

namespace {

// Puts a single subdivision into the editor's database, for organisation 5 in 2024, and gives the
// tests a way to finish typing in a box. The expectations below spell out this row's values: code
// 0709000000, the name, cstat 0220000590 and vrash 244. A change to the row has to be carried into
// them, and a second subdivision would break the lookup test that takes the sole row with OK.
class CodeFieldsWindow : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        storeFirstStartParameters();
        ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                             {"fl_year", 2024},
                                             {"kod", "0709000000"},
                                             {"org", "школа"},
                                             {"cstat", "0220000590"},
                                             {"vrash", "244"}}));
    }

    // QLineEdit::setText does not emit editingFinished, so the signal is emitted by hand to start
    // the validation that leaving the box would start. The focus itself does not move. Pending
    // events are then processed, so that whatever the validation has queued is done before the
    // caller checks.
    void leave(QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->editingFinished();
        QApplication::processEvents();
    }
};

TEST_F(CodeFieldsWindow, ASubdivisionFillsTheClassificationAndAWrongPurposeCodeStays) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.cmdDokNew->click();
    ASSERT_TRUE(form.panelOpen());
    // Two digits are padded with eight zeros to the ten of a full code. The inserted row is
    // 0709000000, so 0700000000 matches nothing: the code is kept on the panel while the section
    // stays empty.
    leave(w.txtPodr, "07");
    EXPECT_EQ(w.txtPodr->text(), "0700000000");  // typed short: padded
    EXPECT_EQ(form.panel.podrazd, "0700000000");
    EXPECT_EQ(form.panel.razdel, "");  // no such subdivision
    // Padded the same way, "0709" becomes 0709000000 and finds the row. The section then equals
    // the code's first four digits, and the other two boxes take the row's cstat and vrash.
    leave(w.txtPodr, "0709");
    EXPECT_EQ(w.txtPodr->text(), "0709000000");
    EXPECT_EQ(w.Cls_text_fkr1->get_value(), "0709");
    EXPECT_EQ(w.Cls_text_kcsr1->get_value(), "0220000590");
    EXPECT_EQ(w.Cls_text_kvr1->get_value(), "244");

    // The message has to be announced before the box is left, because the validation shows it at
    // once. The code is refused in words only: "99" remains in the box for the user to correct,
    // and the name beside it is empty.
    answers.expect("Статья введена неверно.");
    leave(w.txtStDop, "99");
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(w.txtStDop->text(), "99");
    EXPECT_EQ(w.lblStDop->text(), "");
}

// The subdivision's name beside its box is that of the operation on the panel: a new
// operation shows none, a listed one its own, not the one typed last.
TEST_F(CodeFieldsWindow, ThePanelShowsTheNameOfItsOwnSubdivision) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    // The same label is read after every step, so a name left over from the previous operation
    // would show up in the checks.
    QLabel* name = w.Cls_text_podr1->Cls_text1->Label2;
    // The income code that the credit account takes when none is typed.
    session->oadm.parameter("default_doh_172_", "100 1 14 02053 05 0000 410", 5, 2024);
    w.cmdDokNew->click();
    // Both accounts are validated before the subdivision is typed. The credit account ends in 172,
    // as does the name of the parameter stored above, which supplies the income code that this
    // test never types.
    for (auto [account, code] :
         {std::pair{w.Cls_text_schD, "201 11 510"}, std::pair{w.Cls_text_schK, "401 10 172"}}) {
        leave(account->Cls_text1->Base_text1, code);
    }
    leave(w.txtPodr, "0709");
    EXPECT_EQ(name->text(), "школа");
    w.txtSum->setValue({100, 2});
    w.cmdProvSave->click();
    // A refused save must end the test here, since selecting row 0 further down needs the row to
    // exist.
    ASSERT_EQ(w.grdProv->model()->rowCount(), 1);

    // The subdivision's name is still on the label from the saved operation when the new one
    // opens, so an empty text proves that opening a panel clears it.
    w.cmdDokNew->click();
    EXPECT_EQ(w.txtPodr->text(), "");
    EXPECT_EQ(name->text(), "");
    // The empty new operation is given up first; selecting the row then puts the stored operation
    // on the panel, and its name has to be found again from its code.
    w.cmdProvCancel->click();
    w.grdProv->selectRow(0);
    EXPECT_EQ(w.txtPodr->text(), "0709000000");
    EXPECT_EQ(name->text(), "школа");
}

// An editor window on a new document with an operation open on its panel.
class LookupWindow : public CodeFieldsWindow {
protected:
    // The order matters: the form is initialised before the window is built on it, and the window
    // is active before the new operation is opened, so that the focus set from then on is real.
    void SetUp() override {
        CodeFieldsWindow::SetUp();
        form = std::make_unique<form_enteroper>(*session);
        ASSERT_TRUE(form->Init());
        w = std::make_unique<EnterOperDialog>(*form, *session);
        w->show();
        w->activateWindow();
        // Without an active window QApplication::focusWidget() gives no box of this window, and
        // the tests that check the focus would fail for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->cmdDokNew->click();
        ASSERT_TRUE(form->panelOpen());
    }
    // The window was built on the form and the session, so it goes first, then the form, and the
    // database last. Left to the members' own destructors, both would outlive the base class's
    // TearDown.
    void TearDown() override {
        w.reset();
        form.reset();
        CodeFieldsWindow::TearDown();
    }
    // An account control wraps a line edit two levels down; typed text, key presses and
    // editingFinished all belong to that inner box.
    static QLineEdit* box(controls::cls_text_sch* account) {
        return account->Cls_text1->Base_text1;
    }
    void doubleClick(QWidget* label) {
        QTest::mouseDClick(label, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Declared before the form and the window, so it exists before SetUp builds them and is
    // destroyed after them.
    test::ScriptedAnswers answers;
    std::unique_ptr<form_enteroper> form;
    std::unique_ptr<EnterOperDialog> w;
};

TEST_F(LookupWindow, AnAccountPicksAmongTheCorrespondencesOfTheOtherSideAndIsValidatedAtOnce) {
    // The credit side is filled and validated first: a known other side is what makes the debit's
    // lookup offer correspondences instead of the chart of accounts.
    w->Cls_text_schK->set_value("302 26 730");
    emit box(w->Cls_text_schK)->editingFinished();
    std::optional<controls::RecordLookupRequest> asked;
    // Stands in for the modal window and keeps the request for the checks. The form's checks are
    // expected to be on while this lookup is open, unlike in the chart lookup tested below.
    w->chooseRecord = [&](const controls::RecordLookupRequest& r) -> std::optional<db::Value> {
        asked = r;
        EXPECT_TRUE(form->fl_Valid);
        return r.book.save_value;  // the row the window stood on
    };
    // The account is typed short on purpose. With 302 26 730 on the credit side, the row the
    // lookup stands on for "401" gives the debit 401 20 226, which is then written in full into
    // the box.
    box(w->Cls_text_schD)->setText("401");
    QTest::keyClick(box(w->Cls_text_schD), Qt::Key_F1);
    // Ends the test when the key opened no lookup, since the optional is dereferenced next.
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->book.save_caption, "Выберите Дебет");
    EXPECT_EQ(w->Cls_text_schD->get_value(), "401 20 226");
    // The validation ran: the extra code's variant of the account, and the pair rules.
    EXPECT_EQ(w->Cls_text_dohD->get_variant(), "Р");
    EXPECT_TRUE(form->open.debitExtra);

    // Cancelled: nothing changes.
    w->chooseRecord = [](const controls::RecordLookupRequest&) -> std::optional<db::Value> {
        return std::nullopt;
    };
    QTest::keyClick(box(w->Cls_text_schD), Qt::Key_F1);
    EXPECT_EQ(w->Cls_text_schD->get_value(), "401 20 226");

    // With VORN_SHOT the screen is saved there while the correspondences' window is open.
    if (const QByteArray shot = qgetenv("VORN_SHOT"); !shot.isEmpty()) {
        // The editor's own picture is taken before the hook is replaced, and goes to a separate
        // file with .editor.png added to the name.
        w->resize(1200, 720);
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(shot + ".editor.png")));
        // Here the hook opens the real window instead of giving a ready answer. The function
        // passed to it replaces the modal loop: it shows the dialog, waits until it is exposed,
        // saves the whole screen and returns 0, the value of QDialog::Rejected, so nobody has to
        // close the window.
        w->chooseRecord = [&](const controls::RecordLookupRequest& r) {
            grids::RecordLookupWindow window(*session, w.get(), nullptr, [&](QDialog& d) {
                d.show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
                QApplication::processEvents();
                EXPECT_TRUE(w->screen()->grabWindow(0).save(QString::fromLocal8Bit(shot)));
                return 0;
            });
            return window.choose(r);
        };
        // A short account again, so that F1 has something to search by; the picture is the purpose
        // and the resulting account is not checked.
        box(w->Cls_text_schD)->setText("40");
        QTest::keyClick(box(w->Cls_text_schD), Qt::Key_F1);
    }
}

TEST_F(LookupWindow, AnAccountWithoutTheOtherSidePicksFromTheChartWithTheChecksAtRest) {
    std::optional<controls::LookupRequest> asked;
    // Starts as true, so the false expected below can only have been read inside the hook.
    bool validWhileOpen = true;
    w->chooseCode = [&](const controls::LookupRequest& r) -> std::optional<QString> {
        asked = r;
        validWhileOpen = form->fl_Valid;
        return QStringLiteral("201 11 510");
    };
    // The debit side is empty in this test, so there is nothing to correspond with; opening this
    // lookup is itself the failure.
    w->chooseRecord = [](const controls::RecordLookupRequest&) -> std::optional<db::Value> {
        ADD_FAILURE() << "the correspondences opened";
        return std::nullopt;
    };
    QTest::keyClick(box(w->Cls_text_schK), Qt::Key_F1);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->book.save_caption, " Бухгалтерские счета (Кредит)");
    EXPECT_EQ(asked->book.save_table, "schetab");
    EXPECT_FALSE(validWhileOpen);
    // The checks are off while the chart is open and must be on again afterwards, or later typing
    // would go unvalidated.
    EXPECT_TRUE(form->fl_Valid);
    EXPECT_EQ(w->Cls_text_schK->get_value(), "201 11 510");
    EXPECT_EQ(QApplication::focusWidget(), box(w->Cls_text_schK));
}

TEST_F(LookupWindow, ATerritorialAccountNarrowsItsItemsAndAnotherOneFreesThem) {
    // The filter appears with 205 51 560 and has to disappear with 201 11 510. Without that second
    // step the items of the new account would still be narrowed by the old one.
    box(w->Cls_text_schD)->setText("205 51 560");
    emit box(w->Cls_text_schD)->editingFinished();
    EXPECT_FALSE(w->Cls_text_anD->local_where.isEmpty());
    box(w->Cls_text_schD)->setText("201 11 510");
    emit box(w->Cls_text_schD)->editingFinished();
    EXPECT_TRUE(w->Cls_text_anD->local_where.isEmpty());
    EXPECT_TRUE(w->Cls_text_anK->local_where.isEmpty());
}

TEST_F(LookupWindow, AnExpenseAccountOfAnotherGroupResetsTheArticlesAdministrator) {
    // The expected administrator is asked for with the same kind, "1", that is typed into the box
    // on the next line; the two must stay equal.
    const QString byDefault = session->oorg.Get_statadm(5, "1");
    w->txtVidb->setText("1");
    w->Cls_text_ekr1->set_adm("999");
    // Validated without the field having had the focus: always another group.
    box(w->Cls_text_schD)->setText("401 20 226");
    emit box(w->Cls_text_schD)->editingFinished();
    EXPECT_EQ(w->Cls_text_ekr1->get_adm(), byDefault);
    // Guards the check above: if the default were itself "999", the test would pass without any
    // reset.
    EXPECT_NE(byDefault, "999");
}

TEST_F(LookupWindow, PlainBoxesTakeTheirLookupsChoiceAndNameIt) {
    ASSERT_TRUE(db->insert(u"table_stat_dop", {{"kod", "12"}, {"im", "цель"}}));
    ASSERT_TRUE(db->insert(u"table_spr_koran2", {{"kod", "K2"}, {"im", "вторая"}}));
    ASSERT_TRUE(db->insert(u"table_stat_an",
                           {{"stat", "226"}, {"kod", "01"}, {"im", "услуги"}, {"fl_year", 2024}}));
    std::vector<controls::LookupRequest> asked;
    // One hook serves two boxes and tells them apart by the table asked for. The first answer
    // carries trailing spaces, and the box is expected to hold "12" without them. The requests are
    // collected in order, so the purpose code is at index 0 and the second correspondent code at
    // index 1.
    w->chooseCode = [&](const controls::LookupRequest& r) -> std::optional<QString> {
        asked.push_back(r);
        return r.book.save_table == u"table_stat_dop" ? QStringLiteral("12  ")
                                                      : QStringLiteral("K2");
    };
    std::pair<QString, QString> statAsked;
    w->chooseStatAn = [&](const QString& stat, const QString& kod) -> std::optional<QString> {
        statAsked = {stat, kod};
        return QStringLiteral("01");
    };

    QTest::keyClick(w->txtStDop, Qt::Key_F1);
    EXPECT_EQ(w->txtStDop->text(), "12");
    EXPECT_EQ(w->lblStDop->text(), "цель");

    // An expense pair, for which the economic article and its analytic articles are open.
    for (auto [account, code] :
         {std::pair(w->Cls_text_schD, "401 20 226"), std::pair(w->Cls_text_schK, "302 26 730")}) {
        box(account)->setText(code);
        emit box(account)->editingFinished();
    }
    w->Cls_text_ekr1->set_value("226");
    // The spaces around the 7 must not reach the lookup: the hook is expected to receive "226"
    // from the economic article and a bare "7".
    w->txtStAn->setText(" 7 ");
    // A disabled box does not take key presses, so a pair that failed to open it is reported here
    // and not as a lookup that never ran.
    ASSERT_TRUE(w->txtStAn->isEnabled());
    QTest::keyClick(w->txtStAn, Qt::Key_F1);
    EXPECT_EQ(statAsked, std::pair(QString("226"), QString("7")));
    EXPECT_EQ(w->txtStAn->text(), "01");
    EXPECT_EQ(w->lblStAn->text(), "услуги");

    QTest::keyClick(w->txtKorAn2, Qt::Key_F1);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].book.save_table, "table_spr_koran2");
    EXPECT_EQ(w->txtKorAn2->text(), "K2");
    // No message is expected from any of the three choices: a code picked from a lookup and
    // present in its table passes its validation silently.
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(LookupWindow, TheIncomeSectionOffersTheSubdivisionsSections) {
    // An income pair, for which the income section is open.
    for (auto [account, code] :
         {std::pair(w->Cls_text_schD, "201 11 510"), std::pair(w->Cls_text_schK, "401 10 172")}) {
        box(account)->setText(code);
        emit box(account)->editingFinished();
    }
    ASSERT_TRUE(w->txtStAn3->isEnabled());
    std::optional<controls::LookupRequest> asked;
    w->chooseCode = [&](const controls::LookupRequest& r) -> std::optional<QString> {
        asked = r;
        return QStringLiteral("0709");
    };
    QTest::keyClick(w->txtStAn3, Qt::Key_F1);
    ASSERT_TRUE(asked);
    // The filter is compared with the one the form itself builds, not with a copy of its text, so
    // a change to the condition does not need a change here.
    EXPECT_EQ(asked->book.save_where.sql, form->codeFields.incomeSectionBook().save_where.sql);
    EXPECT_EQ(w->txtStAn3->text(), "0709");
}

// What the user did: an expense operation with its section and expense kind typed after a
// click into their boxes, saved without a subdivision; after the refusal, the subdivision's
// lookup. Neither the refusal nor the lookup's window taking the focus changes a box; the
// subdivision chosen then fills the classification as its validation does, and the operation
// is stored.
TEST_F(LookupWindow, ARefusedSaveAndTheLookupAfterItKeepWhatWasTyped) {
    for (auto [account, code] :
         {std::pair(w->Cls_text_schD, "401 20 226"), std::pair(w->Cls_text_schK, "302 26 730")}) {
        box(account)->setText(code);
        emit box(account)->editingFinished();
    }
    ASSERT_TRUE(w->Cls_text_fkr1->isEnabled());
    w->Cls_text_ekr1->set_value("226");
    QLineEdit* fkr = w->Cls_text_fkr1->Cls_text1->Base_text1;
    QLineEdit* kvr = w->Cls_text_kvr1->Cls_text1->Base_text1;
    for (auto [box, typed] : {std::pair(fkr, "0709"), std::pair(kvr, "244")}) {
        // Real clicks and key strokes are used here instead of setText, so the boxes gain and lose
        // the focus as they do under a user. The click lands two pixels from the right edge at
        // half height.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() / 2));
        QTest::keyClicks(box, typed);
    }
    w->txtSum->setValue({100000, 2});
    // Everything but the subdivision is filled in, so this is the refusal expected. The panel has
    // to stay open after it, with the focus moved to the box at fault.
    answers.expect("Введите Подразделение на Проводку");
    w->cmdProvSave->click();
    ASSERT_TRUE(form->panelOpen());
    EXPECT_EQ(QApplication::focusWidget(), w->txtPodr);
    EXPECT_EQ(fkr->text(), "0709");
    EXPECT_EQ(kvr->text(), "244");

    std::pair<QString, QString> whileOpen;
    // Runs the real lookup dialog without a modal loop. The boxes are read once the dialog is
    // active, which is when the editor has lost the focus and a handler of that loss could have
    // changed them. The button's click then sets the result that is returned.
    w->execDialog = [&](QDialog& d) -> int {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        whileOpen = {fkr->text(), kvr->text()};
        d.findChild<QPushButton*>("cmdOk")->click();  // the school, the only subdivision
        return d.result();
    };
    QTest::keyClick(w->txtPodr, Qt::Key_F1);
    EXPECT_EQ(whileOpen, std::pair(QString("0709"), QString("244")));
    EXPECT_EQ(w->txtPodr->text(), "0709000000");
    // The editor is made active again before the subdivision is validated, as it would be once the
    // lookup had closed. The choice alone filled the box; the classification is checked after
    // editingFinished.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    emit w->txtPodr->editingFinished();
    EXPECT_EQ(w->Cls_text_kcsr1->get_value(), "0220000590");
    w->cmdProvSave->click();
    ASSERT_FALSE(form->panelOpen());
    auto stored = db->query(u"SELECT razdel, podrazd, cstat, vrash FROM tmpEdit");
    ASSERT_TRUE(stored);
    // The size is checked before the row is indexed, and a second row would mean that the refused
    // save had stored something too.
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ((*stored)[0][0].text(), "0709");
    EXPECT_EQ((*stored)[0][1].text(), "0709000000");
    EXPECT_EQ((*stored)[0][3].text(), "244");
}

TEST_F(LookupWindow, TheSubsidyCaptionsEmptyBothBoxesAndTheName) {
    ASSERT_TRUE(db->insert(u"tsp17", {{"dkd", "S1"}, {"im", "субсидия"}, {"fl_year", 2024}}));
    w->txtDkd->setText("S1");
    emit w->txtDkd->editingFinished();
    EXPECT_EQ(w->lblDkd->text(), "субсидия");
    // Set without validation: this box needs only some text for the double click to remove.
    w->txtRasdd->setText("000 2 02 00000 00 0000 150");
    QLabel* caption = nullptr;
    // The caption is found by its text. If the wording changes, the pointer stays null and the
    // assertion after the loop ends the test before the click.
    for (QLabel* l : w->findChildren<QLabel*>()) {
        if (l->text() == u"по субвенциям:") {
            caption = l;
        }
    }
    ASSERT_NE(caption, nullptr);
    doubleClick(caption);
    EXPECT_EQ(w->txtDkd->text(), "");
    EXPECT_EQ(w->txtRasdd->text(), "");
    EXPECT_EQ(w->lblDkd->text(), "");
    // The panel's value is checked as well as the box, since a caption that emptied the box alone
    // would leave the old code to be saved.
    EXPECT_EQ(form->panel.dkd, "");
}

TEST_F(LookupWindow, TheTransferKindIsClearedByItsCaptionOnlyWhileItIsShown) {
    ASSERT_TRUE(
        db->insert(u"table_enumerate", {{"gr", "014"}, {"kod", "244"}, {"im", "передача"}}));
    // The row is inserted without a c_tab, so its key is read back as the highest one in the
    // table.
    const auto key = db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer();
    // The transfer box that the pair rules show in analytic article 2's place.
    controls::cls_txt_spr_enum* transfer = w->Cls_txt_spr_enum_kvr_peredacha;
    transfer->set_value(key);
    transfer->hide();
    QLabel* caption = nullptr;
    for (QLabel* l : w->findChildren<QLabel*>()) {
        if (l->text() == u"Ст. А2:") {
            caption = l;
        }
    }
    ASSERT_NE(caption, nullptr);
    doubleClick(caption);
    EXPECT_EQ(transfer->key(), key);  // hidden: the caption is analytic article 2's

    // Visible but disabled is the second state that must ignore the click. The box is then enabled
    // with nothing else changed, so the clearing that follows depends on both conditions together;
    // key 0 means no choice.
    transfer->show();
    transfer->setEnabled(false);
    doubleClick(caption);
    EXPECT_EQ(transfer->key(), key);  // closed by the pair rules

    transfer->setEnabled(true);
    doubleClick(caption);
    EXPECT_EQ(transfer->key(), 0);
}

}  // namespace
