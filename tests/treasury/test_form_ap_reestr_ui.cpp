/*
 * Drives the register window against a test database: each test opens a form_ap_reestr on a stored
 * or a new register, builds an ApReestrDialog over it, works the widgets and compares the form's
 * header, the session's return value or the stored rows. The form has to be opened before the
 * dialog is built and has to outlive it, since the dialog is handed a reference. The selection and
 * schedule windows are replaced by callbacks that return at once, so no test waits for a user.
 */
#include "treasury/schedules/form_ap_reestr_ui.h"

#include "impossible_dates.h"
#include "schedule_fixture.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup and prints a QString in a failure as
// readable text; it has to stand in the global namespace, where QString is.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

class RegisterWindow : public test::ScheduleDatabase {
protected:
    // An empty list opens a new register, a list that starts with a key the stored one.
    // EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value.
    std::unique_ptr<form_ap_reestr> opened(const QVariantList& args) {
        auto f = std::make_unique<form_ap_reestr>(*session, nullptr);
        EXPECT_TRUE(
            f->open(form_ap_reestr::arguments(args),
                    {[](grids::form_select_any2&) { return grids::SelectAny2Result{}; }, {}}));
        return f;
    }
    std::unique_ptr<ApReestrDialog> window(form_ap_reestr& f) {
        return std::make_unique<ApReestrDialog>(
            f, *session, nullptr, [](QDialog& d) { return d.exec(); },
            [this](const QVariantList& args) -> std::optional<int> {
                scheduleArgs.push_back(args);
                return std::nullopt;
            });
    }
    std::vector<QVariantList> scheduleArgs;
};

TEST_F(RegisterWindow, ShowsTheHeaderAndKeepsWhatIsTyped) {
    const auto id = reestr("4", QDate(2024, 2, 1));
    line(schedule(id, "1", QDate(2024, 2, 2)), 1, "901", 5);
    auto f = opened({qlonglong(id), false});
    auto w = window(*f);
    EXPECT_EQ(w->windowTitle(), "Редактирование:Реестра расходного расписания...");
    EXPECT_EQ(w->pages->tabText(0), "Реестр расходного расписания");
    EXPECT_EQ(w->pages->tabText(1), "Расходные расписания");
    EXPECT_EQ(w->txtNOM_R_RR->text(), "4");
    // The register was given 1 February; 2 February and 901 come from its one schedule and that
    // schedule's line.
    EXPECT_EQ(w->DATE_UTV_R_R->m_getdata(), QDate(2024, 2, 2));
    EXPECT_EQ(w->txtKOD_PPP->text(), "901");
    EXPECT_EQ(w->ID_TOFK->m_NameOrg->text(), form_ap_reestr::kNoTreasuryBody);
    EXPECT_TRUE(w->chkCut->isChecked());
    EXPECT_EQ(w->schedules->state().model().rowCount(), 1);
    // Empty boxes the register needs are marked; a filled one is not.
    EXPECT_FALSE(w->txtDOL_ISP->styleSheet().isEmpty());
    EXPECT_TRUE(w->txtNAME_BUD->styleSheet().isEmpty());

    w->txtKOD_PPP->setText("903");
    w->txtDOL_ISP->insert("Бухгалтер");
    EXPECT_TRUE(w->txtDOL_ISP->styleSheet().isEmpty());
    w->DATE_POD_RR->m_setdata(shell::XValue(QDate(2024, 2, 5)));
    w->schedules->m_BAdd->click();
    ASSERT_EQ(scheduleArgs.size(), 1u);
    EXPECT_EQ(scheduleArgs[0][0].toString(), "903") << "the code as shown, not yet saved";
    w->cmdSave->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const RegisterHeader stored = *readRegister(*db, id);
    EXPECT_EQ(stored.KOD_PPP, "903");
    EXPECT_EQ(stored.DOL_ISP, "Бухгалтер");
    EXPECT_EQ(stored.DATE_POD_RR, QDate(2024, 2, 5));
    EXPECT_EQ(session->pub.G_Return, id);
}

// A paste longer than what a box of the header keeps is refused whole: the box kept its start
// and the register was saved with a name or a position cut without a word.
TEST_F(RegisterWindow, ATextPastedLongerThanItsBoxIsRefusedWhole) {
    auto f = opened({qlonglong(reestr("4", QDate(2024, 2, 1))), false});
    auto w = window(*f);
    // Pastes through the clipboard and Ctrl+V, so that the box handles it as a user's key press,
    // which setText would not do.
    const auto pasted = [](QLineEdit* box, const QString& text) {
        box->clear();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return box->text();
    };
    for (auto [box, room] : {std::pair{w->txtNAME_BUD, 254}, std::pair{w->txtDOL_RUK, 100},
                             std::pair{w->txtNAME_ISP, 50}}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // With a room of 50, 51 letters leave the box empty and 50 arrive in full. The letter
        // takes two bytes in UTF-8, so the room counts characters.
        EXPECT_EQ(pasted(box, QString(room + 1, u'ж')), "");
        EXPECT_EQ(pasted(box, QString(room, u'ж')), QString(room, u'ж'));
    }
}

TEST_F(RegisterWindow, AParticipantFillsAnEmptyAccountAndTakesTheFocus) {
    ASSERT_TRUE(db->insert(u"bankrekb", {{"org", "Школа"}, {"lnrs", "03456"}, {"tip", 5}}));
    const auto school = db->lastInsertId();
    auto f = opened({});
    auto w = window(*f);
    w->show();
    w->ID_UBP->m_set_org(qlonglong(school));
    EXPECT_EQ(w->txtLS_UBP->text(), "03456");
    EXPECT_EQ(w->ID_UBP->m_NameOrg->text(), "Школа");
    EXPECT_EQ(f->header.ID_UBP, school);
}

TEST_F(RegisterWindow, CancelRemovesTheNewRegister) {
    auto f = opened({});
    // A new register has its key before any save, so a schedule can already hang on it; cancelling
    // therefore has to delete rows, not just drop what was typed.
    const auto id = f->id();
    line(schedule(id, "1", QDate(2024, 3, 10)), 1, "901", 5);
    auto w = window(*f);
    w->cmdCancel->click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 0);
}

// Ctrl+S and Ctrl+P leave the focus in the date box: a date typed with a short year, which the
// box takes only when it is left, is what the register holds, not the date before.
TEST_F(RegisterWindow, CtrlSTakesTheDateTypedLast) {
    auto f = opened({qlonglong(reestr("4", QDate(2024, 2, 1)))});
    auto w = window(*f);
    w->show();
    // A box gets the keyboard focus only in an active window, and the test rests on the focus
    // staying in the date box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->DATE_R_RR->m_Date->setFocus();
    w->DATE_R_RR->m_Date->selectAll();
    QTest::keyClicks(w->DATE_R_RR->m_Date, "01.02.23");
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(f->header.DATE_R_RR, QDate(2023, 2, 1));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(RegisterWindow, ItsDatePanelsSayADateDoesNotExist) {
    auto f = opened({qlonglong(reestr("4", QDate(2024, 2, 1)))});
    auto w = window(*f);
    test::ScriptedAnswers answers;
    EXPECT_EQ(test::silentOnImpossibleDates(*w, answers), QStringList());
}

}  // namespace
}  // namespace vorn::treasury
