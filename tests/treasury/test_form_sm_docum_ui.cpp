/*
 * Plays the user in the real windows for a statement and its lines, setting boxes and clicking
 * buttons, then checks colours, enabled boxes, totals and stored rows. The line window is opened
 * by openStatementLine, whose last argument receives the dialog and gives its result, so no test
 * waits for a person. The statement window is built directly over a form_sm_docum that must be
 * opened first and must outlive it. The form holds the data and the dialog shows it, so closing
 * the window has to reach the form's save or cancel.
 */
#include "treasury/statements/form_sm_docum_ui.h"

#include "impossible_dates.h"
#include "treasury_documents_fixture.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/budget_code_ui.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace vorn::treasury {
namespace {

// Stores one statement for the line windows to belong to and keeps the last window's caption for
// the tests.
class EstimateStatementWindows : public test::TreasuryDocuments {
protected:
    void SetUp() override {
        // Comes first, because the insert below needs the database that the base fixture sets up.
        TreasuryDocuments::SetUp();
        ASSERT_TRUE(db->insert(u"MS_Docum", {{"ID_Org", kOrg}, {"NOM_SM", "3"}}));
        statement = db->lastInsertId();
    }
    // The line window as the statement's pages open it; `act` plays the user.
    std::optional<int> line(const QVariantList& args,
                            const std::function<void(StatementLineDialog&)>& act) {
        // The arguments are the kind, the statement and, for an existing line, its key. The result
        // is the saved line's key, or nothing.
        return openStatementLine(*session, args, nullptr, [&](QDialog& d) {
            auto& dialog = static_cast<StatementLineDialog&>(d);
            // Copied while the dialog is alive, since the caption is checked after it has closed.
            caption = dialog.windowTitle();
            act(dialog);
            return dialog.result();
        });
    }
    // Setting the index from code does not make Qt send `activated`, which it keeps for a user's
    // choice, so the signal is sent by hand. Position 0 is no code type and 1 is expenses.
    static void chooseType(controls::m_kod_bk* kbk, int position) {
        kbk->m_Tip_KBK->setCurrentIndex(position);
        emit kbk->m_Tip_KBK->activated(position);
    }

    test::ScriptedAnswers answers;
    std::int64_t statement = 0;
    QString caption;
};

TEST_F(EstimateStatementWindows, AnIncomeLineTurnedIntoAnExpenseLine) {
    const auto id = line({QStringLiteral("Д"), qlonglong(statement)}, [](StatementLineDialog& d) {
        EXPECT_EQ(d.m_KBK->m_get_tip_kbk(QStringLiteral("C")).text(), "20");
        EXPECT_TRUE(d.m_KOD_IF->isEnabled());
        EXPECT_TRUE(d.m_NAME_IF->isEnabled());
        EXPECT_FALSE(d.m_KOD_NI->isEnabled());
        EXPECT_EQ(d.m_NOM_NR->text(), "1");
        EXPECT_EQ(d.m_PERIOD_TYPE->currentText(), "0 - месяц");
        EXPECT_EQ(d.m_PERIOD_TYPE->focusPolicy(), Qt::ClickFocus) << "skipped by the Tab key";
        d.m_KOD_IF->setText("ИФ1");
        chooseType(d.m_KBK, 1);  // "10 - расходы"
        EXPECT_FALSE(d.m_KOD_IF->isEnabled());
        // The text matters beyond display: the disabled box is still saved, and the query below
        // finds "ИФ1" in an expense line.
        EXPECT_EQ(d.m_KOD_IF->text(), "ИФ1") << "a disabled box keeps its text";
        EXPECT_TRUE(d.m_KOD_NI->isEnabled());
        // This code has 23 digits, while the stored one keeps the first 20, so the final 241 is
        // dropped.
        d.m_KBK->m_set_kbk({shell::XValue("07507020100000001611241")});
        // The value is 5000 with two decimals, that is 50.00.
        d.m_SUM_DOH->setValue(controls::ScaledNumber{5000, 2});
        d.cmdSave->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_EQ(caption, "Создание: Бюджетной росписи...");
    ASSERT_TRUE(id);
    EXPECT_EQ(text("SELECT Tip || '|' || TYPE_KBK_D || '|' || KBK_D || '|' || KOD_IF || '|' || "
                   "SUM_DOH FROM MS_Docum_Table WHERE ID = ?",
                   {*id}),
              "Р|10|07507020100000001611|ИФ1|50.0");
    // Reopened, the article that the column could not keep shows as zeros.
    line({QStringLiteral("Р"), qlonglong(statement), qlonglong(*id)}, [](StatementLineDialog& d) {
        // The stored digits are split again as 075, 0702, 0100000001 and 611.
        EXPECT_EQ(d.m_KBK->m_C_Stat->text(), "0100000001");
        EXPECT_EQ(d.m_KBK->m_Vid_R->text(), "611");
        EXPECT_EQ(d.m_KBK->m_Stat->text(), "000");
        d.cmdCancel->click();
    });
    EXPECT_EQ(caption, "Редактирование: Бюджетной росписи...");
}

TEST_F(EstimateStatementWindows, ThePeriodOfAYearIsRedAndStillSaved) {
    const auto id = line({QStringLiteral("И"), qlonglong(statement)}, [](StatementLineDialog& d) {
        EXPECT_TRUE(d.m_KOD_IF->isEnabled());
        EXPECT_TRUE(d.m_KOD_NI->isEnabled());
        EXPECT_TRUE(d.m_SUM_DOH->styleSheet().contains("#ffff80")) << "an amount of 0.00";
        // The period keeps its starting value 1, which is valid for a year, so no colour is set
        // yet.
        d.m_PERIOD_TYPE->setCurrentIndex(2);  // "2 - год"
        EXPECT_EQ(d.m_PERIOD->styleSheet(), "");
        d.m_PERIOD->setText("3");
        EXPECT_TRUE(d.m_PERIOD->styleSheet().contains("#ff0000"));
        // Zero counts as not filled in and gives yellow, not the red of a number out of range.
        d.m_PERIOD->setText("0");
        EXPECT_TRUE(d.m_PERIOD->styleSheet().contains("#ffff80"));
        d.m_PERIOD->setText("3");
        // Without a code type the line has no kind, so both groups of boxes close although the
        // window was opened from the page of sources.
        chooseType(d.m_KBK, 0);  // no code type
        EXPECT_FALSE(d.m_KOD_IF->isEnabled());
        EXPECT_FALSE(d.m_KOD_NI->isEnabled());
        d.cmdSave->click();
    });
    ASSERT_TRUE(id);
    // The brackets make the empty kind visible in the result. The red period 3 is stored as
    // entered.
    EXPECT_EQ(text("SELECT '[' || Tip || ']' || PERIOD_TYPE || '/' || PERIOD FROM MS_Docum_Table "
                   "WHERE ID = ?",
                   {*id}),
              "[]2/3");
    // An unknown kind gives no result, and the callback must not run at all.
    EXPECT_FALSE(line({QStringLiteral("Х"), qlonglong(statement)}, [](StatementLineDialog&) {
        ADD_FAILURE() << "a kind of no page opens no window";
    }));
}

TEST_F(EstimateStatementWindows, TheStatementShowsItsLinesByPageWithTheirTotals) {
    for (const auto& [kind, type, sum] :
         {std::tuple{"Д", "20", 100.25}, {"Д", "20", 0.05}, {"И", "31", 7.0}}) {
        ASSERT_TRUE(db->insert(u"MS_Docum_Table", {{"ID_Docum", statement},
                                                   {"Tip", kind},
                                                   {"TYPE_KBK_D", type},
                                                   {"KBK_D", "07501050201040000510"},
                                                   {"SUM_DOH", sum}}));
    }
    // Declared before the dialog, which refers to it, so that it is destroyed after it.
    form_sm_docum form(*session);
    ASSERT_TRUE(form.open(double(statement)));
    StatementDialog d(form, *session, nullptr, [](QDialog&) { return 0; });
    EXPECT_EQ(d.windowTitle(), "Редактирование: Сведений о сметных назначениях...");
    // The first tab is the header and three pages of lines follow, so linePanels[0] belongs to tab
    // 1.
    EXPECT_EQ(d.pages->count(), 4);
    EXPECT_EQ(d.pages->tabText(1), "Доходы");
    EXPECT_EQ(d.linePanels[0]->m_Label->text(), "Доходы:");
    EXPECT_EQ(d.linePanels[0]->state().model().rowCount(), 2);
    EXPECT_EQ(d.linePanels[1]->state().model().rowCount(), 0);
    EXPECT_EQ(d.linePanels[2]->state().model().rowCount(), 1);
    // 100.25 + 0.05 = 100.30, shown with a decimal comma both on the header page and on the line
    // page.
    EXPECT_EQ(d.m_SUM_DOH->text(), "100,30");
    EXPECT_EQ(d.pageTotals[0]->text(), "100,30");
    EXPECT_EQ(d.m_SUM_RASH->text(), "0,00");
    EXPECT_EQ(d.m_SUM_IST->text(), "7,00");
    EXPECT_FALSE(d.cmdPrint->isEnabled());
    EXPECT_EQ(d.m_NOM_SM->text(), "3");
    EXPECT_TRUE(d.m_DOL_ISP->styleSheet().contains("#ffff80"));
    d.m_NOM_SM->setText("3а");
    // The changed number is dropped and the three lines stay, because the statement was stored
    // before the window opened.
    d.cmdCancel->click();
    EXPECT_EQ(form.G_Return, -1);
    EXPECT_EQ(text("SELECT NOM_SM FROM MS_Docum WHERE ID = ?", {statement}), "3");
    EXPECT_EQ(count("SELECT count(*) FROM MS_Docum_Table"), 3);
}

TEST_F(EstimateStatementWindows, ANewStatementClosedUnsavedLeavesNothing) {
    {
        form_sm_docum form(*session);
        ASSERT_TRUE(form.open());
        StatementDialog d(form, *session, nullptr, [](QDialog&) { return 0; });
        EXPECT_EQ(d.windowTitle(), "Создание: Сведений о сметных назначениях...");
        ASSERT_TRUE(db->insert(u"MS_Docum_Table", {{"ID_Docum", form.id()}, {"Tip", "Д"}}));
        d.reject();  // the close box
        // Checked while the form still exists, so it was reject() that removed the statement and
        // not the form's destructor.
        EXPECT_EQ(count("SELECT count(*) FROM MS_Docum WHERE ID = ?", {form.id()}), 0);
    }
    EXPECT_EQ(count("SELECT count(*) FROM MS_Docum_Table"), 0);
    // The other way out: the same steps, but ended with the save button, keep the statement.
    form_sm_docum form(*session);
    ASSERT_TRUE(form.open());
    StatementDialog d(form, *session, nullptr, [](QDialog&) { return 0; });
    d.m_FIO_ISP->setText("Иванова");
    d.cmdSave->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(form.G_Return, form.id());
    EXPECT_EQ(text("SELECT FIO_ISP FROM MS_Docum WHERE ID = ?", {form.id()}), "Иванова");
}

TEST_F(EstimateStatementWindows, ItsDatePanelsSayADateDoesNotExist) {
    form_sm_docum form(*session);
    ASSERT_TRUE(form.open());
    StatementDialog d(form, *session, nullptr, [](QDialog&) { return 0; });
    // An empty list means that no date panel let an impossible date pass without a word.
    EXPECT_EQ(test::silentOnImpossibleDates(d, answers), QStringList());
}

}  // namespace
}  // namespace vorn::treasury
