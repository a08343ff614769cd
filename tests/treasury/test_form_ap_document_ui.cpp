/*
 * Checks the schedule's window against a real form and a test database: what it shows on opening,
 * how its switches and boxes change the totals, and what printing, saving, Ctrl+S and cancelling
 * leave in the tables. opened() gives a form over a stored or a new schedule, and window() wraps
 * it in the dialog. The printing and the line editor are replaced by callbacks that record their
 * arguments, so no second dialog comes up. Several tests aim at text that is pasted, typed last or
 * longer than its box, since that could be lost or cut on the way to the row.
 */
#include "treasury/schedules/form_ap_document_ui.h"

#include "impossible_dates.h"
#include "schedule_fixture.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <ostream>

// Stands in the global namespace, where argument-dependent lookup for QString finds it, and lets
// failed comparisons print readable text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

class ScheduleWindow : public test::ScheduleDatabase {
protected:
    // The print callback is optional; a test that does not print leaves it null. The selection
    // callback answers with a default result, so opening never waits for a choice.
    std::unique_ptr<form_ap_document> opened(const QVariantList& args,
                                             form_ap_document::PrintSchedule print = nullptr) {
        auto f = std::make_unique<form_ap_document>(*session, std::move(print));
        EXPECT_TRUE(
            f->open(form_ap_document::arguments(args, "075"),
                    {[](grids::form_select_any2&) { return grids::SelectAny2Result{}; }, {}}));
        return f;
    }
    // The form is held by reference and must live longer than the window. The callback for lines
    // stores what the line editor would have been opened with and returns nothing, as if no line
    // had been entered.
    std::unique_ptr<ApDocumentDialog> window(form_ap_document& f) {
        return std::make_unique<ApDocumentDialog>(
            f, *session, nullptr, [](QDialog& d) { return d.exec(); },
            [this](const QVariantList& args) -> std::optional<int> {
                lineArgs.push_back(args);
                return std::nullopt;
            },
            nullptr);
    }
    std::vector<QVariantList> lineArgs;
};

TEST_F(ScheduleWindow, PrintWritesTheScheduleAndClosesOnlyWhenItPrinted) {
    const auto reg = reestr("1", QDate(2024, 3, 1));
    const auto id = schedule(reg, "7", QDate(2024, 3, 5));
    ASSERT_TRUE(session->oorg.SetParamAdmins("AP_Reestr_Del", "F", 0));
    std::vector<QString> calls;
    // The callback below captures this flag by reference, so changing it between the two clicks
    // switches the answer from not printed to printed.
    bool printed = false;
    QString cutSeen;
    auto f = opened({"901", qlonglong(reg), qlonglong(id), false},
                    [&](std::int64_t schedule, const QString& variant) {
                        calls.push_back(QString::number(schedule) + "/" + variant);
                        // The setting is read inside the callback, at the moment of printing: the
                        // box has to be stored before the print starts, and looking at it
                        // afterwards would not show that.
                        cutSeen = session->oorg.GetParamAdmins("AP_Reestr_Del", {}, 0);
                        return printed;
                    });
    auto w = window(*f);
    EXPECT_EQ(w->cmdPrint->text(), "Печать");
    EXPECT_EQ(w->m_PrintDel->text(), "\"Резать\" печатную форму");
    EXPECT_FALSE(w->m_PrintDel->isChecked());
    w->m_PrintDel->setChecked(true);
    w->txtNOM_RR->setText("8");
    // The list left or the settings chosen: written, and the editor stays.
    w->cmdPrint->click();
    EXPECT_EQ(calls, (std::vector<QString>{QString::number(id) + "/"}));
    EXPECT_EQ(cutSeen, "T") << "the print cuts as the box shows it";
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum WHERE ID = ? AND NOM_RR = '8'", {id}), 1);
    EXPECT_NE(w->result(), QDialog::Accepted);
    printed = true;
    // Now the callback reports success, and the same button closes the dialog as accepted.
    w->cmdPrint->click();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(ScheduleWindow, ShowsTheTotalsAndFollowsTheSwitches) {
    const auto reg = reestr("1", QDate(2024, 3, 1));
    const auto id = schedule(reg, "7", QDate(2024, 3, 5));
    // The sums 10, 4 and 1 belong to kinds 1, 2 and 3, so a wrong sum in the totals shows which
    // kind was missed or counted twice.
    line(id, 1, "90107010000000000111226", 10);
    line(id, 2, "90107010000000000111226", 4);
    line(id, 3, "90107010000000000111226", 1);
    ASSERT_TRUE(db->exec(u"UPDATE AP_Docum SET Enable_POF = 1 WHERE ID = ?", {id}));
    auto f = opened({"901", qlonglong(reg), qlonglong(id), false});
    auto w = window(*f);
    EXPECT_EQ(w->windowTitle(), "Редактирование:Расходного расписания...");
    // The first page is the general one, so the lines of kind 1 to 3 are on pages 1 to 3, while
    // the arrays lines and chkEnable count the same kinds from 0.
    EXPECT_EQ(w->pages->count(), 4);
    EXPECT_EQ(w->pages->tabText(3), "Предельные объёмы финансирования");
    EXPECT_EQ(w->txtNOM_RR->text(), "7");
    EXPECT_EQ(w->lines[0]->state().model().rowCount(), 1);
    EXPECT_EQ(w->lines[0]->m_BCopy->text(), "Скопировать в ...");
    // sums[3] is the total row: 10 + 4 + 1 makes 15,00 for the first year. The first plan year has
    // 5 + 2 = 7,00, half of the first two lines, and the financing line adds nothing there.
    EXPECT_EQ(w->sums[3][0]->text().trimmed(), "15,00");
    EXPECT_EQ(w->sums[3][1]->text().trimmed(), "7,00");
    EXPECT_EQ(w->cmdPosting->text(), "Создать проводку");
    EXPECT_TRUE(w->chkRASP_SCH->isChecked());

    // Switching the first kind off takes its 10 out of the total, 15 - 10 = 5, and disables its
    // page; its line stays in the table.
    w->chkEnable[0]->setChecked(false);
    EXPECT_FALSE(w->pages->widget(1)->isEnabled());
    EXPECT_EQ(w->sums[0][0]->text().trimmed(), "0,00");
    EXPECT_EQ(w->sums[3][0]->text().trimmed(), "5,00");
    // The change of text alone is enough to clear the check box, without the account box being
    // left.
    w->txtLS_UBP->setText("02111");
    EXPECT_FALSE(w->chkRASP_SCH->isChecked());

    // The second panel passes its own kind, 2, and the schedule's id, but no line id, which is
    // what asks the line editor for a new line.
    w->lines[1]->m_BAdd->click();
    ASSERT_EQ(lineArgs.size(), 1u);
    EXPECT_EQ(lineArgs[0], (QVariantList{"901", 2, "10", qlonglong(id)}));
    w->cmdSave->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum WHERE ID = ? AND NOT Enable_BA AND "
                    "LS_UBP = '02111' AND NOT RASP_SCH",
                    {id}),
              1);
}

TEST_F(ScheduleWindow, CancelRemovesANewSchedule) {
    const auto reg = reestr("1", QDate(2024, 3, 1));
    // A register id alone asks for a new schedule. It has an id as soon as it is opened, which
    // lets a line be put under it before any save; cancelling must therefore delete the lines as
    // well as the schedule.
    auto f = opened({qlonglong(reg)});
    line(f->m_id_edit, 1, "901", 3);
    auto w = window(*f);
    w->cmdCancel->click();
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 0);
}

// Ctrl+S leaves the focus in the date box: a date typed with a short year, which the box
// takes only when it is left, is what the schedule holds, not the date before.
TEST_F(ScheduleWindow, CtrlSTakesTheDateTypedLast) {
    const auto reg = reestr("1", QDate(2024, 3, 1));
    const auto id = schedule(reg, "7", QDate(2024, 3, 5));
    auto f = opened({"901", qlonglong(reg), qlonglong(id), false});
    auto w = window(*f);
    w->show();
    // Key events go to the focused box only when the window is active, so the test waits for that
    // before it types.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->DATE_FORM_RR->m_Date->setFocus();
    // The old date is selected so that the typing replaces it. The short form 01.02.24 has to be
    // read as 1 February 2024.
    w->DATE_FORM_RR->m_Date->selectAll();
    QTest::keyClicks(w->DATE_FORM_RR->m_Date, "01.02.24");
    // The key goes to the window and the box never loses the focus, so the save must take over the
    // pending text itself before it writes.
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(f->header.DATE_FORM_RR, QDate(2024, 2, 1));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ScheduleWindow, ItsDatePanelsSayADateDoesNotExist) {
    const auto reg = reestr("1", QDate(2024, 3, 1));
    const auto id = schedule(reg, "7", QDate(2024, 3, 5));
    auto f = opened({"901", qlonglong(reg), qlonglong(id), false});
    auto w = window(*f);
    test::ScriptedAnswers answers;
    // The helper tries the window's date panels and returns a list; an empty one is the passing
    // result.
    EXPECT_EQ(test::silentOnImpossibleDates(*w, answers), QStringList());
    EXPECT_EQ(f->header.DATE_FORM_RR, QDate(2024, 3, 5)) << "the date before stays";
}

// A paste longer than what a box keeps is refused whole: the note or the account kept its start
// and the schedule was saved with it cut without a word.
TEST_F(ScheduleWindow, ATextPastedLongerThanItsBoxIsRefusedWhole) {
    const auto reg = reestr("1", QDate(2024, 3, 1));
    auto f =
        opened({"901", qlonglong(reg), qlonglong(schedule(reg, "7", QDate(2024, 3, 5))), false});
    auto w = window(*f);
    // The box is emptied first, so what it returns comes from this paste alone and an empty result
    // means the paste was refused.
    const auto pasted = [](QLineEdit* box, const QString& text) {
        box->clear();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return box->text();
    };
    // The note keeps 254 characters and the account 20. One more than that must leave the box
    // empty, while exactly that many must go in whole.
    for (auto [box, room] : {std::pair{w->txtNOTE_RR, 254}, std::pair{w->txtLS_UBP, 20}}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(pasted(box, QString(room + 1, u'7')), "");
        EXPECT_EQ(pasted(box, QString(room, u'7')), QString(room, u'7'));
    }
}

// The request number box takes three characters typed, but a number it is given, the posting's
// or one stored longer, is shown whole and written back whole, not cut to what typing takes.
TEST_F(ScheduleWindow, ARequestNumberLongerThanTheBoxTakesIsShownAndKeptWhole) {
    const auto reg = reestr("1", QDate(2024, 3, 1));
    const auto stored = schedule(reg, "7", QDate(2024, 3, 5));
    // The number is written straight into the row because typing into the box could not produce
    // five characters.
    ASSERT_TRUE(db->exec(u"UPDATE AP_Docum SET NOM_PP = '12345' WHERE ID = ?", {stored}));
    ASSERT_TRUE(db->insert(
        u"documents",
        {{"datdok", QDate(2024, 3, 5)}, {"koddok", "24"}, {"numdok", "р1234"}, {"c_org", kOrg}}));
    // The last argument links the schedule to the document just inserted. It has to be read before
    // schedule() inserts its own row, and as an argument it is.
    const auto posted = schedule(reg, "8", QDate(2024, 3, 5), db->lastInsertId());
    {
        auto f = opened({"901", qlonglong(reg), qlonglong(stored), false});
        auto w = window(*f);
        // A maximum length set on a QLineEdit also cuts text given by setText(), so the limit of
        // three must not reach numbers that come from the database.
        EXPECT_EQ(w->txtNOM_PP->text(), "12345");
        w->cmdSave->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_EQ(db->scalar(u"SELECT NOM_PP FROM AP_Docum WHERE ID = ?", {stored})->text(),
                  "12345");
    }
    auto f = opened({"901", qlonglong(reg), qlonglong(posted), false});
    auto w = window(*f);
    EXPECT_EQ(w->txtNOM_PP->text(), "р1234");
    // The schedule takes its shown number from the linked posting. After this click the save
    // writes that number into NOM_PP, all five characters of it.
    w->chkNOM_PP->click();
    w->cmdSave->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(db->scalar(u"SELECT NOM_PP FROM AP_Docum WHERE ID = ?", {posted})->text(), "р1234");
}

}  // namespace
}  // namespace vorn::treasury
