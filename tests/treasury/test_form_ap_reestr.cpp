/*
 * Drives the register editor without its window, through header fields and commands, and compares
 * the results with the rows in the database. A new or copied register is a real row from the
 * moment of opening, so the tests follow what becomes of it on save, print, cancel and destruction
 * of the editor. Other tests cover conflicts with changes made behind the editor's back and the
 * schedules page, whose buttons hand argument lists on to the schedule editor. The fixture
 * supplies a fixed day, records printed ids and counts how often the template list is offered.
 */
#include "treasury/schedules/form_ap_reestr.h"

#include "changed_elsewhere.h"
#include "schedule_fixture.h"
#include "treasury/schedules/form_ap_document.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_grid_panel.h"
#include "ui/panels/panel_windows.h"

namespace vorn::treasury {
namespace {

class RegisterEditor : public test::ScheduleDatabase {
protected:
    // The konfigb row has to be there before FillValues reads the organisation's values. A new
    // register is later expected to take its code 075 and the two signatory parameters from here.
    void SetUp() override {
        ScheduleDatabase::SetUp();
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", kOrg}, {"glava", "075"}}));
        ASSERT_TRUE(session->oorg.FillValues());
        ASSERT_TRUE(session->oorg.SetParamAdmins("DOL_RUK_UBP", "Директор"));
        ASSERT_TRUE(session->oorg.SetParamAdmins("NAME_RUK_UBP", "Иванов И.И."));
    }
    // The editor is returned even when open refuses, so a test has to look at opened, which holds
    // the outcome of the latest call only. The callbacks capture the fixture and therefore must
    // not outlive it.
    std::unique_ptr<form_ap_reestr> editor(const QVariantList& args) {
        auto f = std::make_unique<form_ap_reestr>(
            *session, [this](std::int64_t id) { printed.push_back(id); }, [this] { return today; });
        opened = f->open(form_ap_reestr::arguments(args), chooser());
        return f;
    }
    // Stands in for the template list: it counts the showing and returns an empty result, so no
    // template is applied. The second callback is left empty.
    TemplateDialogs chooser() {
        return {[this](grids::form_select_any2&) {
                    ++listsShown;
                    return grids::SelectAny2Result{};
                },
                {}};
    }
    // A schedule with a line, as the schedule editor would add it under the register.
    void addSchedule(std::int64_t reg) {
        line(schedule(reg, "1", QDate(2024, 3, 10)), 1, "901", 5);
    }

    // The editor gets its day from here and not from the system clock, which keeps the expected
    // default dates constant.
    QDate today{2024, 3, 20};
    std::vector<std::int64_t> printed;
    int listsShown = 0;
    bool opened = false;
};

TEST_F(RegisterEditor, ANewRegisterStartsFromTheDefaultsAndIsWrittenAtOnce) {
    reestr("12", QDate(2024, 1, 9), kOrg + 1);
    auto f = editor({});
    ASSERT_TRUE(opened);
    EXPECT_EQ(f->mode(), form_ap_reestr::Mode::New);
    EXPECT_EQ(f->caption(), "Создание:Реестра расходного расписания...");
    EXPECT_EQ(listsShown, 1) << "a new register offers the templates at once";
    const RegisterHeader& h = f->header;
    // The stored register has number 12, so the new one gets 12 + 1 = 13.
    EXPECT_EQ(h.NOM_R_RR, "13");
    // Today is 20 March in the fixture: the register is dated ten days earlier, 10 March, and
    // DATE_UTV_R_R falls one day after that, 11 March.
    EXPECT_EQ(h.DATE_R_RR, QDate(2024, 3, 10));
    EXPECT_EQ(h.DATE_UTV_R_R, QDate(2024, 3, 11));
    EXPECT_EQ(h.DATE_POD_RR, QDate(2024, 3, 10));
    EXPECT_EQ(h.DATE_POD_RR_ISP, QDate(2024, 3, 10));
    EXPECT_EQ(h.DOL_RUK, "Директор");
    EXPECT_EQ(h.NAME_RUK, "Иванов И.И.");
    EXPECT_EQ(h.KOD_PPP, "075");
    EXPECT_EQ(h.ID_TOFK, kNoRequisites);
    // The row is already in the table, yet it stays pending until a save; a pending register is
    // removed when the editor is left.
    EXPECT_TRUE(f->pending());
    EXPECT_EQ(*readRegister(*db, f->id()), h);
    EXPECT_EQ(count("SELECT ID_Org FROM AP_Reestr WHERE ID = ?", {f->id()}), kOrg);
}

TEST_F(RegisterEditor, ANumberPastTheFieldIsNotWrittenCut) {
    // The new register is written as it opens: cut to its thirteen places, the next number of
    // 9999999999999 would be 1000000000000, which another register may hold.
    test::ScriptedAnswers answers;
    reestr("1000000000000", QDate(2024, 1, 9));
    reestr("9999999999999", QDate(2024, 1, 10));
    // Queued before the editor is created, because the message appears during opening. The window
    // still opens, with the number left empty for the user to fill in.
    answers.expect("Следующий номер 10000000000000 не помещается в поле номера");
    auto f = editor({});
    ASSERT_TRUE(opened);
    EXPECT_EQ(f->header.NOM_R_RR, "");
    EXPECT_EQ(
        db->scalar(u"SELECT count(*) FROM AP_Reestr WHERE NOM_R_RR = '1000000000000'")->integer(),
        1);
    EXPECT_TRUE(answers.finished());
}

TEST_F(RegisterEditor, LeftUnsavedTheRegisterGoesWithItsSchedules) {
    auto f = editor({});
    // The schedule is written straight to the database, so the removal has to go by what is stored
    // under the register: its schedules and their lines as well as its own row.
    addSchedule(f->id());
    f->cmdCancel();
    f->close();
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 0);
}

TEST_F(RegisterEditor, SaveAndPrintKeepTheRegister) {
    {
        // The block destroys the editor before the count below, which shows that a saved register
        // outlives its window. The spaces typed around the budget's name are trimmed on the way to
        // the table.
        auto f = editor({});
        f->header.NAME_BUD = "  Бюджет района ";
        ASSERT_TRUE(f->cmdSave());
        EXPECT_EQ(session->pub.G_Return, f->id());
    }
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr WHERE NAME_BUD = 'Бюджет района'"), 1);
    std::int64_t id = 0;
    {
        auto f = editor({});
        addSchedule(f->id());
        // Printing without an earlier cmdSave has to store the register too; otherwise it would
        // still be pending and vanish with the editor, leaving the printed id without a row.
        ASSERT_TRUE(f->cmdPrint());
        id = f->id();
    }
    EXPECT_EQ(printed, std::vector<std::int64_t>{id});
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum WHERE ID_Reestr = ?", {id}), 1);
}

// The registry lists a register under the month of its date, or of its signing date without
// one: with both cleared it would stand in no month's list.
TEST_F(RegisterEditor, ARegisterIsNotSavedWithoutADateTheRegistryListsItBy) {
    const auto id = reestr("4", QDate(2024, 3, 1));
    auto f = editor({qlonglong(id)});
    ASSERT_TRUE(opened);
    f->header.DATE_R_RR = QDate();
    f->header.DATE_POD_RR = QDate();
    test::ScriptedAnswers answers;
    // One message is for the save and one for the print, as both commands make the same check.
    for (int i = 0; i < 2; ++i) {
        answers.expect("Введите дату реестра или дату подписания");
    }
    EXPECT_FALSE(f->cmdSave());
    EXPECT_FALSE(f->cmdPrint());
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(
        count("SELECT count(*) FROM AP_Reestr WHERE ID = ? AND DATE_R_RR = '2024-03-01'", {id}), 1);
    // The signing date alone is enough: DATE_R_RR is still empty here and the save goes through.
    f->header.DATE_POD_RR = QDate(2024, 3, 2);
    EXPECT_TRUE(f->cmdSave());
}

TEST_F(RegisterEditor, ARegisterDeletedOnAnotherWorkstationIsNotSaved) {
    const auto id = reestr("4", QDate(2024, 3, 1));
    auto f = editor({qlonglong(id)});
    ASSERT_TRUE(opened);
    // Plain SQL past the editor plays the part of the other workstation.
    ASSERT_TRUE(db->exec(u"DELETE FROM AP_Reestr WHERE ID = ?", {id}));
    test::ScriptedAnswers answers;
    for (int i = 0; i < 2; ++i) {
        answers.expect("Реестр расходных расписаний не найден: он удален на другом рабочем месте.");
    }
    EXPECT_FALSE(f->cmdSave());
    EXPECT_FALSE(f->cmdPrint());
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(printed.empty());
    // The refused save must not bring the deleted register back as a new row.
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr"), 0);
}

// What another workstation saved to the register while this editor had it open is not
// written over: the save and the print are refused and the boxes keep what was typed. The
// window's own saves one after another go through, a new register's among them.
TEST_F(RegisterEditor, ARegisterChangedOnAnotherWorkstationWhileOpenIsNotWrittenOver) {
    const auto id = reestr("4", QDate(2024, 3, 1));
    auto f = editor({qlonglong(id)});
    ASSERT_TRUE(opened);
    // The other workstation changes TEL_ISP while this editor changes NOM_R_RR. The save is
    // refused all the same: the conflict is judged for the register as a whole and not field by
    // field.
    ASSERT_TRUE(db->exec(u"UPDATE AP_Reestr SET TEL_ISP = '22-33' WHERE ID = ?", {id}));
    f->header.NOM_R_RR = "5";
    const auto stored = [&] {
        return db->scalar(u"SELECT NOM_R_RR || '/' || TEL_ISP FROM AP_Reestr WHERE ID = ?", {id})
            ->text();
    };
    {
        test::ScriptedAnswers answers;
        answers.expect(test::kChangedElsewhere).expect(test::kChangedElsewhere);
        EXPECT_FALSE(f->cmdSave());
        EXPECT_FALSE(f->cmdPrint());
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(stored(), "4/22-33");
    EXPECT_EQ(f->header.NOM_R_RR, "5");

    // Nothing is queued here, so none of the saves below is expected to ask or report anything.
    // The register is opened anew and starts from the row with 22-33 in it, which is why that
    // value survives both writes.
    test::ScriptedAnswers answers;
    auto again = editor({qlonglong(id)});
    again->header.NOM_R_RR = "5";
    ASSERT_TRUE(again->cmdSave());
    again->header.NOM_R_RR = "6";
    EXPECT_TRUE(again->cmdPrint());
    EXPECT_EQ(stored(), "6/22-33");
    auto fresh = editor({});
    ASSERT_TRUE(opened);
    fresh->header.DATE_R_RR = QDate(2024, 3, 2);
    EXPECT_TRUE(fresh->cmdSave());
    // A second save straight after the first: the editor must compare with what it wrote last, or
    // it would take its own change for somebody else's.
    fresh->header.NOM_R_RR = "77";
    EXPECT_TRUE(fresh->cmdSave());
    EXPECT_TRUE(answers.finished());
}

TEST_F(RegisterEditor, EditShowsTheRowAndAMissingOneOpensANewRegister) {
    const auto id = reestr("4", QDate(2024, 2, 1));
    {
        // The arguments are the id, the print switch and the copy switch, in that order; those
        // left off count as not set.
        auto f = editor({qlonglong(id), false});
        EXPECT_EQ(f->mode(), form_ap_reestr::Mode::Edit);
        EXPECT_EQ(f->caption(), "Редактирование:Реестра расходного расписания...");
        EXPECT_EQ(f->header.NOM_R_RR, "4");
        EXPECT_EQ(f->header.NAME_BUD, "Бюджет города");
        EXPECT_FALSE(f->pending());
        EXPECT_EQ(listsShown, 0);
    }
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr"), 1) << "an edited register stays";
    // No register has this id, for instance because it was deleted since the list was shown. The
    // editor falls back to a new register and offers the templates.
    auto f = editor({qlonglong(id + 100), false});
    EXPECT_EQ(f->mode(), form_ap_reestr::Mode::New);
    EXPECT_EQ(listsShown, 1);
}

TEST_F(RegisterEditor, ACopyTakesTheSchedulesAndCancelledLeavesOnlyTheSource) {
    const auto source = reestr("12", today.addDays(-10));
    addSchedule(source);
    addSchedule(source);
    {
        auto f = editor({qlonglong(source), false, true});
        ASSERT_TRUE(opened);
        EXPECT_EQ(f->caption(), "Копирование:Реестра расходного расписания...");
        // The copy keeps the number 12 but is dated today, and its schedules take today's date as
        // well.
        EXPECT_EQ(f->header.DATE_R_RR, today);
        EXPECT_EQ(f->header.NOM_R_RR, "12");
        EXPECT_NE(f->id(), source);
        EXPECT_EQ(count("SELECT count(*) FROM AP_Docum WHERE ID_Reestr = ? AND DATE_FORM_RR = ?",
                        {f->id(), QDate(2024, 3, 20)}),
                  2);
        // Two lines belong to the source and two to the copy; cancelling takes the copy's away and
        // leaves the source with its two.
        EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 4);
        f->cmdCancel();
    }
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum WHERE ID_Reestr = ?", {source}), 2);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 2);
}

TEST_F(RegisterEditor, PrintModeOpensNothing) {
    const auto id = reestr("4", QDate(2024, 2, 1));
    auto f = editor({qlonglong(id), true});
    // The print callback runs inside open, which then reports false: the id is printed, no window
    // is to be shown and no new register is written.
    EXPECT_FALSE(opened);
    EXPECT_EQ(printed, std::vector<std::int64_t>{id});
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr"), 1);
}

TEST_F(RegisterEditor, TheCutSwitchIsReadAtOpeningAndStoredAtClosing) {
    const auto stored = [&] { return session->oorg.GetParamAdmins("AP_Reestr_Del", "?", 0); };
    {
        auto f = editor({});
        EXPECT_TRUE(f->cutPrint);
        // Neither save nor cancel is called: the switch is stored when the editor goes away at the
        // end of the block, and the next editor starts from it.
        f->cutPrint = false;
    }
    EXPECT_EQ(stored(), "F");
    auto f = editor({});
    EXPECT_FALSE(f->cutPrint);
}

TEST_F(RegisterEditor, AParticipantFillsOnlyAnEmptyAccount) {
    ASSERT_TRUE(db->insert(u"bankrekb", {{"org", "Школа"}, {"lnrs", "03456"}, {"tip", 5}}));
    const auto school = db->lastInsertId();
    auto f = editor({});
    // The result tells whether the account was filled in. It is true while LS_UBP is empty and
    // takes 03456, and false once an account typed by hand is there to be kept.
    EXPECT_TRUE(f->participantChosen(school));
    EXPECT_EQ(f->header.LS_UBP, "03456");
    f->header.LS_UBP = "02999";
    EXPECT_FALSE(f->participantChosen(school));
    EXPECT_EQ(f->header.LS_UBP, "02999");
    // An id of -1 means no participant: the link is reset to kNoRequisites.
    EXPECT_FALSE(f->participantChosen(-1));
    EXPECT_EQ(f->header.ID_UBP, kNoRequisites);
}

// The panel's functions need a PanelWindows to be constructed. This one opens nothing: there is no
// progress window, and a choice from a list gives 0.
class NoWindows : public panels::PanelWindows {
public:
    std::unique_ptr<panels::ProgressWindow> openProgress(const shell::XValue&, const shell::XValue&,
                                                         const shell::XValue&) override {
        return nullptr;
    }
    int chooseFromList(const panels::ListArray&, const shell::XValue&, const shell::XValue&,
                       const shell::XValue&) override {
        return 0;
    }
};

TEST_F(RegisterEditor, TheSchedulesPageListsOpensAndDeletes) {
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", kOrg}, {"koddok", "24"}}));
    const auto posting = db->lastInsertId();
    auto f = editor({});
    // Added first but numbered 2 and dated a day later, so it is listed second: row 1 of the panel
    // is this schedule, the one with the posting.
    const auto later = schedule(f->id(), "2", QDate(2024, 3, 12), posting);
    line(later, 1, "901", 5);
    line(schedule(f->id(), "1", QDate(2024, 3, 11)), 1, "901", 5);
    NoWindows windows;
    panels::ad_main_functions functions(*db, session->pub, windows);
    panels::GridPanelState panel(*db, session->pub, functions, session->ui());
    std::vector<QVariantList> opened;
    // Takes the place of the schedule editor and only records the arguments it would be opened
    // with. This local opened hides the fixture's flag of the same name.
    f->describeSchedules(panel, [&](const QVariantList& args) -> std::optional<int> {
        opened.push_back(args);
        return std::nullopt;
    });
    panel.m_button_visible(QStringLiteral("init добавить редактировать копировать отчёт удалить"));
    ASSERT_TRUE(panel.Init());
    EXPECT_EQ(panel.headers(), QStringList({"№", "Проводка", "Номер", "Дата", "Сумма БА",
                                            "Сумма ЛБО", "Сумма ПОФ"}));
    ASSERT_EQ(panel.model().rowCount(), 2);
    EXPECT_EQ(panel.model().value(0, "NOM_RR").text(), "1");
    EXPECT_EQ(panel.model().value(1, "provodka").text(), "Проведена");
    EXPECT_FALSE(panel.isEnabled(panels::GridPanelState::Save));

    // The code as the screen shows it, saved or not.
    f->header.KOD_PPP = "903";
    // Add comes before a row is picked and passes only the code and the register. The other
    // buttons act on the row made current by rowChanged.
    panel.clicked(panels::GridPanelState::Add);
    panel.rowChanged(1);
    panel.clicked(panels::GridPanelState::Edit);
    panel.clicked(panels::GridPanelState::Copy);
    panel.clicked(panels::GridPanelState::Report);
    const QVariant reg = qlonglong(f->id());
    const QVariant sch = qlonglong(later);
    ASSERT_EQ(opened.size(), 4u);
    // Edit and copy begin with the code typed on screen, 903, and not the 075 the register started
    // with. The report's list has no code, so the schedule's id stands second there and third in
    // the others.
    EXPECT_EQ(opened[0], (QVariantList{"903", reg}));
    EXPECT_EQ(opened[1], (QVariantList{"903", reg, sch, false}));
    EXPECT_EQ(opened[2], (QVariantList{"903", reg, sch, false, true}));
    EXPECT_EQ(opened[3], (QVariantList{reg, sch, true}));
    // What the schedule editor makes of them: the copy opens a copy of the schedule, not its
    // print, and the edit and the report stay what they are.
    const auto as = [](const QVariantList& args) {
        return form_ap_document::arguments(args, QStringLiteral("075"));
    };
    EXPECT_TRUE(as(opened[1]).id == later && !as(opened[1]).print && !as(opened[1]).copy);
    EXPECT_TRUE(as(opened[2]).id == later && !as(opened[2]).print && as(opened[2]).copy);
    EXPECT_TRUE(as(opened[3]).id == later && as(opened[3]).print);

    test::ScriptedAnswers answers;
    answers.expect("Вы уверены", ui::kAnswerYes);
    panel.rowChanged(1);
    panel.clicked(panels::GridPanelState::Delete);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum WHERE ID = ?", {later}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table WHERE ID_Docum = ?", {later}), 0);
    // The line left belongs to the other schedule. The posting's document also stays: deleting a
    // schedule removes its lines but not the documents row it refers to.
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE counter = ?", {posting}), 1);
    EXPECT_EQ(panel.model().rowCount(), 1);
}

}  // namespace
}  // namespace vorn::treasury
