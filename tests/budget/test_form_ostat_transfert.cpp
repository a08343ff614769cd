/*
 * Runs the transfer balance form through its methods and public fields, with no window on screen,
 * and compares its cursor with the rows of ostatb_dop. A scenario enters entry mode by cmdNew or
 * cmdEdit, sets the fields of entry, and leaves it by cmdSave, cmdCancel or the form's
 * destruction. The form works on the fixture's session and database, so a test can change the
 * organisation, the toolbar lock or the table behind it. Message boxes are scripted:
 * answers.expect comes before the call that raises the message, and finished() tells whether it
 * was shown.
 */
#include "budget_test.h"

#include "budget/plan/form_ostat_transfert.h"
#include "support/testsupport.h"

#include <memory>

namespace vorn::test {
namespace {

using budget::form_ostat_transfert;
using Focus = form_ostat_transfert::Focus;

class TransferTest : public BudgetTest {
protected:
    // The base goes first because db is used right after it. The two codes inserted are the ones
    // fill() enters, so a filled entry passes the lookups and its row can take the name
    // "Субсидия".
    void SetUp() override {
        BudgetTest::SetUp();
        ASSERT_TRUE(db->insert(
            u"tsp17", {{"fl_year", kYear}, {"dkd", "100 0000 0000000001"}, {"im", "Субсидия"}}));
        ASSERT_TRUE(db->insert(u"table_stat_dop", {{"kod", "D1"}}));
    }
    // Rows the form should list from the start are inserted before this call. The form is on the
    // heap so that a test can destroy it halfway with reset() and look at the session afterwards.
    std::unique_ptr<form_ostat_transfert> window() {
        auto f = std::make_unique<form_ostat_transfert>(*session);
        f->Init();
        return f;
    }
    // An entry that saves as it stands; a test then spoils one field, so a refusal can come from
    // that field alone. The budget kind is left as Init set it.
    static void fill(form_ostat_transfert& f) {
        f.entry.sch = "202 11 000";
        f.entry.adm = "182";
        f.entry.code = "2 02 30024 04 0000 150";
        f.entry.sumo = Money::fromWhole(100);
        f.entry.dkd = "100 0000 0000000001";
        f.entry.statdop = "D1";
    }
    // Stores a row past the form, by default for the organisation and year the session works in,
    // so that the form lists it. The insert is checked by EXPECT_TRUE because the ASSERT macros
    // cannot be used in a function that returns a value.
    std::int64_t row(int org = 5, int year = 2030, const char* vidb = "1") {
        EXPECT_TRUE(db->insert(u"ostatb_dop", {{"c_org", org},
                                               {"fl_year", year},
                                               {"vidb", vidb},
                                               {"sch", "202 11 000"},
                                               {"sumo", 5.0},
                                               {"dkd", "X"},
                                               {"rasdd", "182 1"}}));
        // The highest c_tab is the row just inserted as long as keys grow with each insert.
        return db->scalar(u"SELECT max(c_tab) FROM ostatb_dop")->integer();
    }
};

TEST_F(TransferTest, TheSaveChecksInTheirOrder) {
    struct Case {
        const char* name;
        // Applied after fill(), to an entry that is otherwise complete.
        std::function<void(form_ostat_transfert&)> change;
        const char* message;  // empty: saved
        Focus focus;
        // Compared for a saved case; refused cases leave it zero.
        Money stored;
    } cases[] = {
        {"zero",
         [](auto& f) { f.entry.sumo = Money(); },
         "С нулями заносить не обязательно",
         Focus::Sum,
         {}},
        {"all kinds",
         [](auto& f) { f.vidb.choose(0); },
         "Выберите вид бюджета, на который занести данные.",
         Focus::Vidb,
         {}},
        {"a 000 account is emptied",
         [](auto& f) { f.entry.sch = "000 11 000"; },
         "Выберите счет.",
         Focus::Account,
         {}},
        {"no income code",
         [](auto& f) {
             f.entry.adm = "";
             f.entry.code = "";
         },
         "Выберите код дохода.",
         Focus::IncomeCode,
         {}},
        {"no subsidy code",
         [](auto& f) { f.entry.dkd = " "; },
         "Выберите классификацию.",
         Focus::Dkd,
         {}},
        {"negative", [](auto& f) { f.entry.sumo = Money::fromWhole(-40); }, "", Focus::Grid,
         Money::fromWhole(-40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before the form is made, so that the count of 0 or 1 below speaks of this case
        // alone.
        ASSERT_TRUE(db->exec(u"DELETE FROM ostatb_dop"));
        auto f = window();
        f->cmdNew();
        fill(*f);
        c.change(*f);
        const bool saves = !*c.message;
        if (!saves) {
            answers.expect(QString::fromUtf8(c.message));
        }
        EXPECT_EQ(f->cmdSave(), saves);
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(f->focus, c.focus);
        // A refusal keeps the entry open for correction, a save closes it.
        EXPECT_EQ(f->entryMode(), !saves);
        EXPECT_EQ(count("SELECT count(*) FROM ostatb_dop"), saves ? 1 : 0);
        if (saves) {
            ASSERT_EQ(f->cursor_ostatb_dop().size(), 1u);
            const auto& r = f->cursor_ostatb_dop()[0];
            EXPECT_EQ(r.sumo, c.stored);
            // The stored code is adm, a space and code: "182" and "2 02 30024 04 0000 150" joined.
            EXPECT_EQ(r.rasdd, "182 2 02 30024 04 0000 150");
            // Nobody typed this name: it belongs to the dkd code in tsp17.
            EXPECT_EQ(r.im, "Субсидия");
            EXPECT_EQ(f->current, 0);
        } else {
            EXPECT_EQ(answers.shown().back().caption, " Информация");
        }
    }
}

TEST_F(TransferTest, NoRowIsStoredWhileNoOrganisationIsChosen) {
    // Set before the form is made; the entry itself is complete, so the missing organisation is
    // the one reason to refuse.
    session->pub.m_kodorg = 0;
    auto f = window();
    f->cmdNew();
    fill(*f);
    answers.expect("Не выбрана рабочая организация");
    EXPECT_FALSE(f->cmdSave());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ostatb_dop")->integer(), 0);
}

TEST_F(TransferTest, TwoEqualRowsAreBothSavedAndANewRowKeepsAllButTheIncomeCode) {
    auto f = window();
    for (int i = 0; i < 2; ++i) {
        f->cmdNew();
        if (i == 0) {
            fill(*f);
        } else {
            // The second cmdNew starts from the row saved before it, with the income code blank,
            // so that code has to be entered again or the save is refused.
            EXPECT_EQ(f->entry.sch, "202 11 000");
            EXPECT_EQ(f->entry.dkd, "100 0000 0000000001");
            EXPECT_EQ(f->entry.sumo, Money::fromWhole(100));
            EXPECT_EQ(f->entry.code, "");
            f->entry.adm = "182";
            f->entry.code = "2 02 30024 04 0000 150";
        }
        ASSERT_TRUE(f->cmdSave());
    }
    EXPECT_EQ(count("SELECT count(*) FROM ostatb_dop WHERE c_org = 5 AND fl_year = 2030 AND "
                    "vidb = '1' AND id = 0 AND statdop = 'D1'"),
              2);
}

TEST_F(TransferTest, EditDeleteAndTheRowsOfOtherOrganisationsAndYears) {
    const auto a = row();
    const auto b = row();
    // These two differ in organisation or in year, so the form lists two of the four rows.
    row(6);
    row(5, 2029);
    auto f = window();
    ASSERT_EQ(f->cursor_ostatb_dop().size(), 2u);
    f->current = 1;
    ASSERT_TRUE(f->cmdEdit());
    EXPECT_EQ(f->current_c_tab, b);
    // The stored "182 1" comes back split: 182 as adm, 1 as code.
    EXPECT_EQ(f->entry.adm, "182");
    EXPECT_EQ(f->entry.code, "1");
    f->entry.sumo = Money::fromWhole(9);
    ASSERT_TRUE(f->cmdSave());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb_dop WHERE c_tab = ? AND sumo = 9", {b}), 1);
    // Zero means no stored row is being edited.
    EXPECT_EQ(f->current_c_tab, 0);
    f->current = 1;
    // After No the row stays and cmdDelete returns false.
    answers.expect("Удалить текущую строчку ???", ui::kAnswerNo);
    EXPECT_FALSE(f->cmdDelete());
    answers.expect("Удалить текущую строчку ???", ui::kAnswerYes);
    ASSERT_TRUE(f->cmdDelete());
    EXPECT_EQ(f->current, -1);  // the deleted row was the last
    ASSERT_EQ(f->cursor_ostatb_dop().size(), 1u);
    EXPECT_EQ(f->cursor_ostatb_dop()[0].c_tab, a);
    // Four rows less the deleted one: those of organisation 6 and of 2029 are untouched.
    EXPECT_EQ(count("SELECT count(*) FROM ostatb_dop"), 3);
}

// A row another workstation deleted while it was being edited here is not said to be saved:
// the entry stays open with what was typed, and nothing is written.
TEST_F(TransferTest, TheSaveOfARowDeletedElsewhereIsRefused) {
    const auto a = row();
    auto f = window();
    f->current = 0;
    ASSERT_TRUE(f->cmdEdit());
    f->entry.sumo = Money::fromWhole(9);
    // Deleted after cmdEdit, so the form still holds the row and finds out at the save.
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatb_dop WHERE c_tab = ?", {a}));
    answers.expect("Запись удалена с другого рабочего места. Запись не произведена.");
    EXPECT_FALSE(f->cmdSave());
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(f->entryMode());
    EXPECT_EQ(f->entry.sumo, Money::fromWhole(9));
    // Zero also shows that the save did not insert the row anew.
    EXPECT_EQ(count("SELECT count(*) FROM ostatb_dop"), 0);
}

TEST_F(TransferTest, EntryLocksTheHeadBarUntilSaveCancelOrClose) {
    auto f = window();
    EXPECT_TRUE(session->oadm.HeadBarEnabled());
    f->cmdNew();
    EXPECT_FALSE(session->oadm.HeadBarEnabled());
    f->cmdCancel();
    EXPECT_TRUE(session->oadm.HeadBarEnabled());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb_dop"), 0);
    f->cmdNew();
    // The session outlives the form, so a form destroyed during entry has to give its lock back or
    // the toolbar would stay disabled.
    f.reset();
    EXPECT_TRUE(session->oadm.HeadBarEnabled());
}

// The window does not lock the menu: while a row is entered, the operation editor can open
// from another window and close again. Each keeps the organisation and the date from
// changing under it, and neither gives the toolbar back for the other.
TEST_F(TransferTest, TheHeadBarStaysLockedWhileAnotherWindowStillKeepsItFixed) {
    // The lock acts as a count: false takes a hold, true gives one back, and the bar is enabled at
    // zero. In the first pass cmdNew makes 1, the editor 2 and then 1 again, still locked, and
    // cmdCancel 0.
    auto f = window();
    auto& adm = session->oadm;
    for (bool transferFirst : {true, false}) {
        SCOPED_TRACE(transferFirst ? "the editor opens over an entry"
                                   : "an entry under the editor");
        if (transferFirst) {
            f->cmdNew();
            adm.LockHeadBar(false);  // the editor opens
            adm.LockHeadBar(true);   // and closes
            EXPECT_FALSE(adm.HeadBarEnabled());
            f->cmdCancel();
        } else {
            adm.LockHeadBar(false);
            f->cmdNew();
            f->cmdCancel();
            EXPECT_FALSE(adm.HeadBarEnabled());
            adm.LockHeadBar(true);
        }
        EXPECT_TRUE(adm.HeadBarEnabled());
    }
    // A window closed in browse mode gives back nothing it does not hold.
    adm.LockHeadBar(false);
    f.reset();
    EXPECT_FALSE(adm.HeadBarEnabled());
    adm.LockHeadBar(true);
    EXPECT_TRUE(adm.HeadBarEnabled());
}

TEST_F(TransferTest, TheCodesAreWarnedAboutButKept) {
    auto f = window();
    f->cmdNew();
    // A known code raises no message; the unknown 999 after it does.
    f->leaveDkd("100 0000 0000000001");
    answers.expect("Код не соответствует классификатору !!!");
    f->leaveDkd("999");
    f->leaveStDop("D1");
    answers.expect("Статья введена неверно.\nнажмите F1 или F2 для выбора из справочника");
    f->leaveStDop("D9");
    EXPECT_TRUE(answers.finished());
    fill(*f);
    f->entry.dkd = "999";
    f->entry.statdop = "D9";
    // An unknown code is saved all the same; it is a blank dkd that cmdSave refuses.
    ASSERT_TRUE(f->cmdSave());
    ASSERT_EQ(f->cursor_ostatb_dop().size(), 1u);
    // 999 has no line in tsp17, so the row has no name.
    EXPECT_EQ(f->cursor_ostatb_dop()[0].im, "");
    f->clearCodes();
    // The mask is there on a form that has not run Init.
    EXPECT_EQ(f->entry.dkd, "");
    EXPECT_EQ(form_ostat_transfert(*session).dkdBook().save_maskkod,
              "999 9999 XXXXXXXXXX 999  XXXXXXXXXXXX XXXXXX");
}

}  // namespace
}  // namespace vorn::test
