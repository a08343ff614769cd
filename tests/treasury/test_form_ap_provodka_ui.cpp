/*
 * Runs the posting window against a test database: it creates a posting from one schedule, reopens
 * it for a rebuild and checks the refusal of a bad date. In each test form_ap_provodka is opened
 * first and the dialog is then built over it. Results are read from the widgets, from
 * session->pub.G_Return and from rows counted in documents and operab.
 */
#include "treasury/schedules/form_ap_provodka_ui.h"

#include "impossible_dates.h"
#include "schedule_fixture.h"
#include "ui/panels/m_date_panel_ui.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <ostream>

// Lives in the global namespace because GoogleTest finds PrintTo through the namespace of its
// argument, and QString is global. With it a failed comparison shows readable text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

class PostingWindow : public test::ScheduleDatabase {
protected:
    // The base SetUp goes first: session and db are used right after it. The window's account list
    // is expected to offer the one table_rsch row at index 0.
    void SetUp() override {
        ScheduleDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        doc = schedule(reestr("1", QDate(2024, 3, 1)), "12", QDate(2024, 3, 4));
        ASSERT_TRUE(db->insert(
            u"table_rsch",
            {{"c_org", kOrg}, {"rsch", "03123456789"}, {"im", "Лицевой счёт учреждения"}}));
        const auto l = line(doc, 3, "07507020210000590244226", 12.5);
        ASSERT_TRUE(db->update(u"AP_Docum_Table", {{"Enable", true}}, u"ID = ?", {l}));
    }
    std::int64_t doc = 0;
    test::ScriptedAnswers answers;
};

TEST_F(PostingWindow, ANewPostingIsWrittenFromTheControlsAndARebuildKeepsTheHeaderLocked) {
    form_ap_provodka f(*session);
    // The second argument is the posting's counter: -1 starts a new posting, while the rebuild
    // below passes the counter of the saved one.
    ASSERT_TRUE(f.open({QStringLiteral("AP"), -1, qlonglong(doc)}));
    ApProvodkaDialog w(f, *session, nullptr);
    EXPECT_EQ(w.windowTitle(), "Создание: Проводки расходного расписания...");
    EXPECT_TRUE(w.txtNumber->isEnabled());
    EXPECT_EQ(w.txtPrefix->text(), "р");
    EXPECT_EQ(w.txtNumber->text(), "1");
    EXPECT_TRUE(w.optDistribution->isChecked());
    EXPECT_EQ(w.cmbAccount->currentIndex(), -1) << "no account chosen before";
    EXPECT_FALSE(w.cmbAccount->styleSheet().isEmpty()) << "an empty choice is highlighted";
    w.cmbAccount->setCurrentIndex(0);
    EXPECT_TRUE(w.cmbAccount->styleSheet().isEmpty());
    // With both kinds chosen, the schedule's single line is written as two operab rows.
    w.optBoth->setChecked(true);
    w.cmdSave->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Copied at once, as G_Return is shared by the whole session and the second window works on
    // the same one.
    const int counter = session->pub.G_Return;
    ASSERT_GT(counter, 0);
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE counter = ? AND numdok = 'р1' AND "
                    "rsch = '03123456789'",
                    {counter}),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE counter = ?", {counter}), 2);

    form_ap_provodka again(*session);
    ASSERT_TRUE(again.open({QStringLiteral("AP"), counter, qlonglong(doc)}));
    ApProvodkaDialog r(again, *session, nullptr);
    EXPECT_EQ(r.windowTitle(), "Редактирование: Проводки расходного расписания...");
    EXPECT_EQ(r.cmbAccount->currentIndex(), 0) << "the account chosen last";
    // The casts give the braced list one element type; pointers to different widget classes would
    // not deduce.
    for (QWidget* locked : {static_cast<QWidget*>(r.m_date), static_cast<QWidget*>(r.txtPrefix),
                            static_cast<QWidget*>(r.txtNumber), static_cast<QWidget*>(r.txtSuffix),
                            static_cast<QWidget*>(r.cmbAccount)}) {
        EXPECT_FALSE(locked->isEnabled());
    }
    EXPECT_TRUE(r.cmbBudget->isEnabled());
    r.cmdCancel->click();
    EXPECT_EQ(r.result(), QDialog::Rejected);
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE counter = ?", {counter}), 2);
}

TEST_F(PostingWindow, AnEmptyDateKeepsTheWindowOpen) {
    form_ap_provodka f(*session);
    ASSERT_TRUE(f.open({QStringLiteral("AP"), -1, qlonglong(doc)}));
    ApProvodkaDialog w(f, *session, nullptr);
    w.m_date->m_setdata(QDate());
    // The answer is queued before the click, since the message comes up while the click is being
    // handled.
    answers.expect("Введите дату проводки");
    w.cmdSave->click();
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    EXPECT_TRUE(answers.finished());
}

TEST_F(PostingWindow, ItsDatePanelSaysADateDoesNotExist) {
    form_ap_provodka f(*session);
    ASSERT_TRUE(f.open({QStringLiteral("AP"), -1, qlonglong(doc)}));
    ApProvodkaDialog w(f, *session, nullptr);
    EXPECT_EQ(test::silentOnImpossibleDates(w, answers), QStringList());
    // After the impossible dates the panel holds the schedule's own date, 4 March, again.
    EXPECT_EQ(w.m_date->m_getdata(), QDate(2024, 3, 4));
}

}  // namespace
}  // namespace vorn::treasury
