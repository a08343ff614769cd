// The windows of the internal moves: the registry lists its rows under the 15 headers and a
// header click reorders it; the header step's "Далее   ->" reads the boxes.

#include "materials/materials_forms_ui.h"
#include "materials/movement/form_opermat_move_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/forms/form_changedate.h"
#include "shell/services/menu_lock.h"
#include "shell/shelltest.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/filter_controls_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace vorn::materials {
namespace {

// Writes a picture of the window only when VORN_SHOT names a folder, and otherwise doesn't even
// show it. The result of the save is not checked, so a missing folder costs the picture and never
// fails the test that asked for it.
void shoot(QWidget& w, const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w.show();
        // The grab comes after the wait so that the window system has had a chance to show the
        // window first.
        QTest::qWaitForWindowExposed(&w);
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

// Gives each test two March 2024 moves of organisation 1, both from 101 34 320 to debit 101 34 310
// under budget kind 1. The tests count rows against exactly this set: move 1 carries item B on 9
// March, move 2 item A on 2 March.
class MoveWindows : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 1;
        session->pub.m_year = 2024;
        session->pub.m_kodlogin = 1;
        // The period the registry opens with follows this working date: 15 March makes it start on
        // 1 March, which is checked after the refused date below.
        session->odate.SetCurDate(QDate(2024, 3, 15));
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        ASSERT_TRUE(db->insert(u"mestxr", {{"c_tab", 1}, {"c_org", 1}, {"kod", "01"},
                                           {"im", "Склад 1"}}));
        // c_xr is the c_tab of the place above, while the material lines further down name the
        // place by its code "01".
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", 1}, {"kodmol", "001"}, {"im", "Иванов"}}));
        int n = 0;
        // The later date is written first, so the opening order (B, A) and the order by date (A,
        // B) differ and a header click has a visible effect.
        for (auto [date, item] : {std::pair{QDate(2024, 3, 9), "B"}, {QDate(2024, 3, 2), "A"}}) {
            ASSERT_TRUE(db->insert(u"documents", {{"c_org", 1}, {"koddok", "90"},
                                                  {"numdok", QString::number(++n)},
                                                  {"datdok", date}, {"soder", "перемещение"}}));
            // Read straight after its insert, because the next insert replaces the last id. This
            // counter ties the operation and the lines to the document; the operation's own id,
            // read below, ties the lines to the operation.
            const std::int64_t counter = db->lastInsertId();
            ASSERT_TRUE(db->insert(u"operab", {{"counter", counter}, {"schd", "101 34 310"},
                                               {"schk", "101 34 320"}, {"vidb", "1"}}));
            const std::int64_t id = db->lastInsertId();
            // A move is a pair of lines, 20 and 30, with the same quantity and sum. Two moves
            // therefore store four lines, yet the registry is expected to show two rows, one for
            // each move.
            for (const char* oper : {"20", "30"}) {
                ASSERT_TRUE(db->insert(u"dvimat", {{"counter", counter}, {"id", id},
                                                   {"oper", oper}, {"kodmat", item},
                                                   {"kodxr", "01"}, {"kodmol", "001"},
                                                   {"kolm", 2}, {"summ", 15.5}}));
            }
        }
    }
    test::ScriptedAnswers answers;
    shell::Blokirovka lock;
};

TEST_F(MoveWindows, TheRegistryShowsItsRowsAndAHeaderClickOrdersThem) {
    // The form is declared outside the block and the window inside it, so the lock found released
    // at the end was released by the window going away while the form was still alive.
    form_opermat_move form(*session, lock, {});
    {
        OpermatMoveWindow window(form, *session);
        QTableWidget* grid = window.grdOperMat;
        ASSERT_EQ(grid->columnCount(), 15);
        EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), "МОЛ  к.");
        // The chooser starts on the default budget kind.
        EXPECT_EQ(form.filter.vidbs, QStringList{"1"});
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(0, 7)->text(), "B");
        EXPECT_EQ(grid->item(0, 9)->text(), "Склад 1");
        EXPECT_EQ(grid->item(0, 11)->text(), "15.50");
        // The header's signal is emitted directly, so the sort handler runs without the window
        // being shown or a mouse position worked out.
        emit grid->horizontalHeader()->sectionClicked(0);
        EXPECT_EQ(grid->item(0, 7)->text(), "A");
        EXPECT_EQ(grid->item(0, 0)->text(), "02.03.2024");
        EXPECT_TRUE(lock.locked());
        shoot(window, "form_opermat_move");
    }
    EXPECT_FALSE(lock.locked());
}

// Ctrl+Del reads the registry's filters with the focus still in a period box: a date typed
// there that does not exist is refused with the box's message before anything is asked or
// read again.
TEST_F(MoveWindows, KeysRefuseAnImpossibleDateStillTypedInThePeriod) {
    form_opermat_move form(*session, lock, {});
    OpermatMoveWindow window(form, *session);
    // Qt gives keyboard focus only inside an active window, so the window is shown, exposed and
    // activated before the period box asks for the focus.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_EQ(window.grdOperMat->rowCount(), 2);
    QLineEdit* from = window.findChild<controls::cls_daterange*>()->txtDateBegin->BASE_TEXT1;
    from->setFocus();
    // setText leaves the focus in the box, so nothing has yet made the box commit or check the
    // date when the key arrives.
    from->setText("31.02.2024");
    // Queued before the key press, since the message is raised and answered while the key is being
    // handled.
    answers.expect("Такой даты нет: 31.02.2024");
    QTest::keyClick(&window, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(answers.finished());
    // The filter still holds the first day of March: the refused text has not replaced it, in part
    // or whole.
    EXPECT_EQ(form.filter.from, QDate(2024, 3, 1));
    EXPECT_EQ(window.grdOperMat->rowCount(), 2);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM documents")->integer(), 2);
}

// Presses the same button three times: with an impossible date, with no date, and with everything
// filled in. Only the third press may reach the line editor.
TEST_F(MoveWindows, TheStepsNextReadsTheBoxes) {
    // The year's chart is reduced to one group with two accounts below it, so the pair the step
    // picks is known: 101 34 310, the lower, as debit and 101 34 320 as credit.
    ASSERT_TRUE(db->exec(u"DELETE FROM schetab WHERE fl_year = 2024"));
    for (const char* sch : {"101 34 000", "101 34 310", "101 34 320"}) {
        ASSERT_TRUE(db->insert(u"schetab", {{"sch", sch}, {"fl_year", 2024}}));
    }
    shell::cls_Document doc(*db);
    doc.Set_d_koddok("90");
    doc.Set_d_datdok(QDate(2024, 3, 15));
    doc.Set_o_vidb("2");
    std::vector<int> modes;
    // Stands in for the line editor: notes the mode it was opened in and returns nullopt, which is
    // the editor closed without saving, so this test needs no lines.
    form_opermat_signature form(*session, doc,
                                [&](const shell::cls_Document&, int mode,
                                    const std::vector<documents::MaterialLine>&)
                                    -> std::optional<std::vector<documents::MaterialLine>> {
                                    modes.push_back(mode);
                                    return std::nullopt;
                                });
    OpermatSignatureDialog dialog(form, *session);
    // The number and the content take no more than the journal stores: longer ones would be
    // cut there.
    QTest::keyClicks(dialog.txtNumber, QString(31, QLatin1Char('7')));
    // 31 digits are typed and 30 stay.
    EXPECT_EQ(dialog.txtNumber->text().size(), 30);
    dialog.txtNumber->setText("17");
    dialog.txtContent->clear();
    QTest::keyClicks(dialog.txtContent, QString(255, QLatin1Char('a')));
    EXPECT_EQ(dialog.txtContent->text().size(), 254);
    dialog.txtContent->setText(QStringLiteral("перемещение"));
    // A date that does not exist is refused, not put right or reread as another.
    dialog.txtDate->BASE_TEXT1->setText("31.02.2024");
    answers.expect("Такой даты нет: 31.02.2024");
    dialog.findChild<QPushButton*>("cmdNext")->click();
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(modes.empty());
    // An empty box has a message of its own, different from the one for a date that does not
    // exist, and it too stops the step before the editor.
    dialog.txtDate->BASE_TEXT1->clear();
    answers.expect("Введите дату");
    dialog.findChild<QPushButton*>("cmdNext")->click();
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(modes.empty());
    dialog.txtDate->set_value(QDate(2024, 3, 15));
    // The account is still empty at both refusals above, which shows that the date is judged
    // before the account.
    dialog.Cls_text_sch1->set_value("101 34 000");
    shoot(dialog, "form_opermat_signature");
    dialog.findChild<QPushButton*>("cmdNext")->click();
    // One entry after three presses: neither refused press opened the editor.
    EXPECT_EQ(modes, std::vector<int>{5});
    EXPECT_EQ(doc.Get_d_numdok(), "17");
    // The box was given the group 101 34 000, but the document receives the account below it.
    EXPECT_EQ(doc.Get_o_schd(), "101 34 310");
    // The dialog ends as accepted even though the editor returned nothing, because the step is
    // finished either way.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The registry stays open while the toolbar chooses another organisation: the place chooser
// lists that one's places, all of them chosen, and the list is its moves; a place chosen for
// the former organisation no longer narrows it.
TEST_F(MoveWindows, TheRegistryFollowsAnotherOrganisationChosenUnderIt) {
    ASSERT_TRUE(
        db->insert(u"mestxr", {{"c_tab", 2}, {"c_org", 2}, {"kod", "05"}, {"im", "Гараж"}}));
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 2},
                                          {"koddok", "90"},
                                          {"numdok", "3"},
                                          {"datdok", QDate(2024, 3, 4)},
                                          {"soder", "перемещение"}}));
    const std::int64_t counter = db->lastInsertId();
    ASSERT_TRUE(db->insert(
        u"operab",
        {{"counter", counter}, {"schd", "101 34 310"}, {"schk", "101 34 320"}, {"vidb", "1"}}));
    const std::int64_t id = db->lastInsertId();
    // The move of organisation 2 carries item C at place 05, neither of which occurs in
    // organisation 1, so a row seen later tells whose it is.
    for (const char* oper : {"20", "30"}) {
        ASSERT_TRUE(db->insert(u"dvimat", {{"counter", counter},
                                           {"id", id},
                                           {"oper", oper},
                                           {"kodmat", "C"},
                                           {"kodxr", "05"},
                                           {"kolm", 1},
                                           {"summ", 3}}));
    }
    shell::FormRegistry registry;
    QWidget main;
    // The dialog runner answers Rejected at once, so a dialog opened through it would not wait for
    // a user.
    registerMoveForms(
        registry, *session, main, [](QDialog&) { return int(QDialog::Rejected); }, lock);
    ASSERT_TRUE(registry.open(QStringLiteral("form_opermat_move")));
    auto* w = main.findChild<OpermatMoveWindow*>(QStringLiteral("form_opermat_move"));
    ASSERT_TRUE(w);
    auto* places = w->findChild<controls::cls_xrmol*>();
    ASSERT_TRUE(places);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // signal is emitted by hand on the next line.
    places->cboXr->setCurrentIndex(1);
    emit places->cboXr->activated(1);
    w->findChild<QPushButton*>(QStringLiteral("lblApply"))->click();
    // Both moves lie at place 01, so the narrowed list still has two rows. The narrowing would
    // show after the change of organisation: with 01 kept, the move at 05 would be missing.
    ASSERT_EQ(w->grdOperMat->rowCount(), 2);

    // The session is changed first, since the refresh reads the organisation from it.
    session->pub.m_kodorg = 2;
    shell::prog_orgrefresh({w}, w);
    // "*" stands for all places, so the choice of 01 has been dropped.
    EXPECT_EQ(places->place(), "*");
    // The entry for all places and the one place of organisation 2.
    ASSERT_EQ(places->cboXr->count(), 2);
    EXPECT_EQ(places->cboXr->itemText(1), " 05");
    ASSERT_EQ(w->grdOperMat->rowCount(), 1);
    EXPECT_EQ(w->grdOperMat->item(0, 7)->text(), "C");
    // Another working date of the same organisation keeps the place chosen.
    places->cboXr->setCurrentIndex(1);
    emit places->cboXr->activated(1);
    w->findChild<QPushButton*>(QStringLiteral("lblApply"))->click();
    shell::prog_orgrefresh({w}, w);
    EXPECT_EQ(places->place(), "05");
    EXPECT_EQ(w->grdOperMat->rowCount(), 1);
    w->close();
    // Lets what the close has queued run while the registry, the lock and the main window still
    // exist.
    QApplication::processEvents();
}

}  // namespace
}  // namespace vorn::materials
