// The launch form: its folders per organisation, year and workstation, the options stored as
// they change, the autonomous box, the dispatch by year and the refusals before a run.

#include "reporting/plan_rules.h"
#include "reporting_test.h"

namespace vorn::test {
namespace {

using reporting::form_call_vesko;
using Variant = form_call_vesko::Variant;

class FormCallVeskoTest : public ReportingTest {
protected:
    QString local(const QString& name) { return session->oorg.GetLocalSettings(name, QString()); }
    QString admin(const QString& kod) {
        const auto v = db->scalar(u"SELECT parameter FROM admin WHERE kod = ?", {kod});
        return v ? v->text() : QStringLiteral("<none>");
    }
    const QString current = QStringLiteral("rkdb_m_2024_7701234567");
};

TEST_F(FormCallVeskoTest, ANewOrganisationGetsTheDefaultFolders) {
    auto f = form();
    const QString home = form_call_vesko::defaultProgramFolder();
    EXPECT_TRUE(home.endsWith(QStringLiteral("VornPlus/")));
    EXPECT_EQ(f->txtPath, home);
    EXPECT_EQ(admin("path_to_vorn_5"), home);
    EXPECT_EQ(f->txtPathDB, home + "Rk2024/");
    EXPECT_EQ(local(current), home + "Rk2024/");
    EXPECT_TRUE(menu.locked());
    f->Destroy();
    EXPECT_FALSE(menu.locked());
}

// Where the database folder comes from, first found wins, and what is stored for 2024.
struct FolderCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> workstation;  // settings before
    const char* vodb;                                              // path_to_vodb_5, or none
    const char* shown;                                             // txtPathDB
    const char* stored;  // under the current name afterwards
};

class FolderSources : public FormCallVeskoTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderSources, FirstFoundWins) {
    const FolderCase& c = GetParam();
    for (const auto& [name, value] : c.workstation) {
        ASSERT_TRUE(
            session->oorg.SetLocalSettings(QString::fromUtf8(name), QString::fromUtf8(value)));
    }
    if (c.vodb) {
        session->oadm.InsertParameter("path_to_vodb_5", c.vodb);
    }
    auto f = form();
    EXPECT_EQ(f->txtPathDB, QString::fromUtf8(c.shown));
    EXPECT_EQ(local(current), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderSources,
    ::testing::Values(
        FolderCase{"Current",
                   {{"rkdb_m_2024_7701234567", "E:\\RK\\Rk2024\\"}},
                   nullptr,
                   "E:\\RK\\Rk2024\\",
                   "E:\\RK\\Rk2024\\"},
        FolderCase{"ByOrganisationCode",
                   {{"rkdb_m_2024_5", "E:\\ORG\\Rk2024\\"}},
                   nullptr,
                   "E:\\ORG\\Rk2024\\",
                   "E:\\ORG\\Rk2024\\"},
        FolderCase{"FromAdmin", {}, "F:\\VODB\\2024\\", "F:\\VODB\\2024\\", "F:\\VODB\\2024\\"},
        FolderCase{"PreviousYear",
                   {{"rkdb_m_2023_7701234567", "D:\\REP\\Rk2023\\"}},
                   nullptr,
                   "D:\\REP\\Rk2024\\",
                   "D:\\REP\\Rk2024\\"},
        FolderCase{"PreviousYearWithoutSeparator",
                   {{"rkdb_m_2023_7701234567", "D:\\REP\\Rk2023"}},
                   nullptr,
                   "D:\\REP\\Rk2024\\",
                   "D:\\REP\\Rk2024\\"},
        FolderCase{"OldYearRewritten",
                   {{"rkdb_m_2024_7701234567", "C:\\VornPlus\\Rk2011\\"}},
                   nullptr,
                   "C:\\VornPlus\\Rk2024\\",
                   "C:\\VornPlus\\Rk2024\\"},
        FolderCase{"YearNotInTheListKept",
                   {{"rkdb_m_2024_7701234567", "C:\\X\\2019\\"}},
                   nullptr,
                   "C:\\X\\2019\\",
                   "C:\\X\\2019\\"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormCallVeskoTest, AFolderOfAnotherYearIsRefusedByTheRun) {
    ASSERT_TRUE(session->oorg.SetLocalSettings(current, "C:\\X\\2019\\"));
    auto f = form();
    answers.expect(reporting::refusalYear(2024));
    EXPECT_EQ(f->cmdRun_Click(), Variant::Current);
    EXPECT_TRUE(answers.finished());
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].text, "Месячный можно вызвать только находясь в 2024-м году");
    EXPECT_EQ(answers.shown()[0].caption, " Ошибка");
    EXPECT_EQ(answers.shown()[0].flags, ui::kIconStop);
}

TEST_F(FormCallVeskoTest, ATaxOfficeManagerGivesTheSuffix) {
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET imrk = ' УФНС по району ' WHERE c_tab = 5"));
    ASSERT_TRUE(session->oorg.FillValues());
    auto f = form();
    EXPECT_EQ(f->currentDbKey(2024), "rkdb_m_2024_7701234567_по району");
    EXPECT_EQ(local("rkdb_m_2024_7701234567_по району"), f->txtPathDB);
    EXPECT_EQ(local(current), "");
    f->save_path_db("G:\\OWN\\2024\\");
    EXPECT_EQ(local("rkdb_m_2024_7701234567_по району"), "G:\\OWN\\2024\\");
    f->save_path_db("");
    EXPECT_EQ(local("rkdb_m_2024_7701234567_по району"), "G:\\OWN\\2024\\");
}

TEST_F(FormCallVeskoTest, TheFolderDialogsStoreWhatIsChosen) {
    session->oadm.InsertParameter("path_to_vorn_ 5", "old");
    session->oadm.InsertParameter("path_to_vorn_6", "other");
    auto f = form();
    EXPECT_EQ(f->txtPath, "old");
    answers.answerDialog("/opt/rk");
    EXPECT_TRUE(f->cmdPath_Click());
    EXPECT_EQ(f->txtPath, "/opt/rk/");
    EXPECT_EQ(admin("path_to_vorn_ 5"), "/opt/rk/");
    EXPECT_EQ(admin("path_to_vorn_6"), "other");
    answers.answerDialog("");
    EXPECT_FALSE(f->cmdPath_Click());
    EXPECT_EQ(f->txtPath, "/opt/rk/");
    answers.answerDialog("/srv/Rk2024/");
    EXPECT_TRUE(f->cmdPathDB_Click());
    EXPECT_EQ(local(current), "/srv/Rk2024/");
    // Typed: only once the box was made editable, stored as typed.
    f->txtPathDB_LostFocus(" /typed/2024 ");
    EXPECT_EQ(local(current), "/srv/Rk2024/");
    f->txtPathDB_DblClick();
    f->txtPathDB_LostFocus(" /typed/2024 ");
    EXPECT_EQ(local(current), "/typed/2024");
}

// A database folder longer than its setting holds is refused with a message, not stored cut
// short; one that fits exactly is stored whole.
TEST_F(FormCallVeskoTest, AFolderTooLongToStoreIsRefused) {
    auto f = form();
    const QString fits = QLatin1Char('/') + QString(252, u'a') + QLatin1Char('/');
    const QString tooLong = QLatin1Char('/') + QString(253, u'b') + QLatin1Char('/');
    f->txtPathDB_DblClick();
    f->txtPathDB_LostFocus(fits);
    EXPECT_EQ(local(current), fits);
    answers.expect("Путь длиннее 254 символов и не может быть сохранён");
    f->txtPathDB_LostFocus(tooLong);
    EXPECT_EQ(local(current), fits);
    EXPECT_EQ(f->txtPathDB, tooLong);  // what was typed stays whole in the box
    answers.expect("Путь длиннее 254 символов и не может быть сохранён");
    answers.answerDialog(tooLong);
    EXPECT_FALSE(f->cmdPathDB_Click());
    EXPECT_EQ(local(current), fits);
    EXPECT_EQ(f->txtPathDB, tooLong);
    EXPECT_TRUE(answers.finished());
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[0].caption, " Внимание");
}

TEST_F(FormCallVeskoTest, OptionsAreStoredAsTheyChange) {
    session->oadm.InsertParameter("otch_speed_up", "1");
    auto f = form();
    EXPECT_TRUE(f->chkSpeedUp);
    f->setSpeedUp(false);
    EXPECT_EQ(admin("otch_speed_up"), "0");
    f->setLimFromAssig(true);
    EXPECT_EQ(admin("500_lim_from_assig"), "1");
    f->setNextAssigFromCurrent(true);
    EXPECT_EQ(admin("500_next_assig_from_current"), "1");
    f->setAutonomnoeOrg(true);
    EXPECT_EQ(admin("autonomnoe_org24_5"), "1");
    EXPECT_TRUE(f->chk5Plan);
    f->click5Prov();
    EXPECT_TRUE(f->chk5Prov);
    EXPECT_FALSE(f->chk5Plan);
    EXPECT_FALSE(f->chkLimFromAssigEnabled);
    EXPECT_EQ(admin("check_for_plan"), "0");
    EXPECT_EQ(f->Label11, "Казенному плану счетов");
}

TEST_F(FormCallVeskoTest, PlanFromPostingsAtOpening) {
    session->oadm.InsertParameter("check_for_plan", "0");
    session->oadm.InsertParameter("2011_plan_sch_", "3", true, true);
    auto f = form();
    EXPECT_TRUE(f->chk5Prov);
    EXPECT_FALSE(f->chk5Plan);
    EXPECT_FALSE(f->chkLimFromAssigEnabled);
    EXPECT_EQ(f->Label11, "Автономному плану счетов");
    EXPECT_FALSE(f->chkOldRun);
}

TEST_F(FormCallVeskoTest, TheTypeChangeInvertsTheAutonomousBoxUntilItsMonth) {
    session->oadm.InsertParameter("date_change_plan", "15.03.24", true, true);
    for (auto [month, ticked] : {std::pair{2, true}, {3, true}, {4, false}}) {
        session->odate.SetCurDate(QDate(2024, month, 10));
        auto f = form();
        EXPECT_EQ(f->chkAutonomnoeOrg, ticked) << month;
        EXPECT_EQ(admin("autonomnoe_org24_5"), ticked ? "1" : "0") << month;
        f->Destroy();
    }
}

TEST_F(FormCallVeskoTest, TheCurrentRunReachesTheStepsAfterTheJoin) {
    pair("302 11 730", "201 11 510", "");
    post({.schd = "302 11 730", .schk = "201 11 510"});
    session->oorg.SetLocalSettings(current, dbFolder);
    auto f = form();
    f->setSpeedUp(true);
    f->kinds().set_vidb("*");
    std::vector<int> shownLists;
    f->showList = [&](const reporting::ConsistencyList& l) { shownLists.push_back(l.number); };
    std::optional<reporting::RunValues> got;
    f->afterJoin = [&](const reporting::RunValues& v, const reporting::SourceSets& s) {
        got = v;
        EXPECT_TRUE(s.cursors);
        EXPECT_TRUE(db->cursorExists(s.s_operab));
        return true;
    };
    answers.expect("пустой журнал операций");
    EXPECT_EQ(f->cmdRun_Click(), Variant::Current);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(answers.shown()[0].caption, " Информация");
    EXPECT_EQ(shownLists, std::vector<int>{1});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->reportMonth, 6);
    EXPECT_EQ(got->reportQuarter, 2);
    EXPECT_EQ(got->endBound, QDate(2024, 7, 1));
    EXPECT_EQ(got->kinds.size(), 7);
    EXPECT_FALSE(db->cursorExists(f->sources.s_operab));
    EXPECT_TRUE(db->cursorExists(QStringLiteral("tmp_cursor_gl10")));
}

TEST_F(FormCallVeskoTest, TheRunFormsThePlanEntriesByTheFormsOptions) {
    // An allocation row of 300 in the third quarter, taken back by 100 after June, and a limit
    // row of 999: with "Лимиты из Ассигнований" the limit entries take the allocation's 200.
    for (const char* table : {"budb", "limb"}) {
        ASSERT_TRUE(db->insert(QString::fromLatin1(table),
                               {{"c_org", 5},
                                {"data", QDate(2024, 1, 1)},
                                {"fl_what", "R"},
                                {"vidb", "1"},
                                {"razdel", "0702"},
                                {"stat", "211"},
                                {"sum3", table == QLatin1String("budb") ? 300 : 999},
                                {"year2", 40},
                                {"id_means", 0}}));
    }
    const auto row = db->scalar(u"SELECT c_tab FROM budb")->integer();
    ASSERT_TRUE(db->insert(u"budb_history", {{"c_budb", row},
                                             {"date_oper", QDate(2024, 7, 2)},
                                             {"field_izm", "sum3"},
                                             {"sum_izm", 100}}));
    ASSERT_TRUE(
        db->exec(u"UPDATE vidbudb SET vbrefer = '1', prik = '191' WHERE fl_year = 2024 "
                 u"AND vidb = '1'"));
    session->oadm.InsertParameter("date_change_plan", "01.07.2024", true, true);
    session->oorg.SetLocalSettings(current, dbFolder);
    auto f = form();
    f->kinds().set_vidb("1");
    f->click5Plan();
    f->setLimFromAssig(true);
    bool reached = false;
    f->afterJoin = [&](const reporting::RunValues&, const reporting::SourceSets&) {
        // After step 10: the union is there for the assembly.
        reached = db->cursorExists(QLatin1String(reporting::kPlanUnion));
        return true;
    };
    EXPECT_EQ(f->cmdRun_Click(), Variant::Current);
    EXPECT_TRUE(reached);
    EXPECT_EQ(count("SELECT count(*) FROM tmp_cursor_gl11 WHERE nd = '501 15 211' AND gsum = 200"),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM tmp_cursor_gl12 WHERE nd = '503 25 211' AND gsum = 40"),
              1);
    EXPECT_EQ(f->plan.changeDate, QDate(2024, 7, 1));
    EXPECT_EQ(f->otchetnost.changeDate, QDate(2024, 7, 1));
    EXPECT_EQ(f->otchetnost.endDate, QDate(2024, 7, 1));
    EXPECT_EQ(f->otchetnost.inn, "7701234567");
    EXPECT_TRUE(f->otchetnost.planType);
    // The type changes in July, after the report month: the box is ticked, the autonomous
    // rule set ran, and a kind of prik 191 keeps the "503" pair of the next year.
    EXPECT_TRUE(f->chkAutonomnoeOrg);
    EXPECT_TRUE(f->otchetnost.autonomous);
}

TEST_F(FormCallVeskoTest, OnlyOneOrganisationIsHandedOver) {
    session->oorg.SetConsolidate(2);
    auto f = form();
    answers.expect("Выгружаем только по одной Организации !");
    EXPECT_EQ(f->cmdRun_Click(), Variant::None);
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].text,
              "Выгружаем только по одной Организации !\r\rКонсодидацию делаем в Отчетности.");
    EXPECT_EQ(answers.shown()[0].flags, ui::kIconInformation);
    EXPECT_FALSE(f->run);
}

TEST_F(FormCallVeskoTest, TheRefreshFollowsAnotherOrganisationAndYear) {
    session->oadm.InsertParameter("path_to_vorn_6", "/opt/six/");
    session->oadm.InsertParameter("call_otch_vidb_", "2", 6, 2024);
    auto f = form();
    ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 6}, {"inn", "7702000006"}}));
    session->pub.m_kodorg = 6;
    ASSERT_TRUE(session->oorg.FillValues());
    session->odate.SetCurDate(QDate(2024, 9, 3));
    f->initpath();
    f->orgrefresh();
    EXPECT_EQ(f->txtPath, "/opt/six/");
    EXPECT_EQ(f->txtPathDB, "/opt/six/Rk2024/");
    EXPECT_EQ(local("rkdb_m_2024_7702000006"), "/opt/six/Rk2024/");
    EXPECT_EQ(f->kinds().get_value(), "2");
    EXPECT_EQ(f->periodFrom, QDate(2024, 9, 1));
    EXPECT_EQ(f->periodTo, QDate(2024, 9, 30));
}

TEST_F(FormCallVeskoTest, ClosingStoresTheKindsWithoutARun) {
    auto f = form();
    f->kinds().set_vidb("v");
    f->Destroy();
    EXPECT_EQ(admin("call_otch_vidb_24_5"), "v");
    auto again = form();
    EXPECT_EQ(again->kinds().get_value(), "v");
}

// The refusals of the checks before a run, in their order.
TEST_F(FormCallVeskoTest, TheChecksBeforeTheRun) {
    using reporting::checksBeforeRun;
    const QStringList kinds{"1"};
    QString noSeparator = dbFolder;
    noSeparator.chop(1);
    EXPECT_TRUE(checksBeforeRun(*session, {noSeparator, kinds, false}).values);
    EXPECT_TRUE(checksBeforeRun(*session, {" " + dbFolder + " ", kinds, false}).values);
    const QString empty = QDir(prog.path()).filePath("EMPTY/2024/");
    ASSERT_TRUE(QDir().mkpath(empty));
    EXPECT_EQ(checksBeforeRun(*session, {empty, kinds, false}).refusal,
              "По выбранному пути Базы Данных Отчетности не найдено !!!\r\rЕсли в текущем году "
              "Отчетность расчитываете впервые - нужно сформировать Базу Отчетности.\rЗайдите с "
              "рабочего стола в Отчетность, предварительно обновив ее до последней версии.\r"
              "Сервис - выбор базы данных - перещелкните год на текущий и Применить.");
    // The year is looked for before the container.
    QString otherYear = QDir(prog.path()).filePath("OLD/Rk2023/");
    ASSERT_TRUE(QDir().mkpath(otherYear));
    QFile(otherYear + "rkbase.dbc").open(QIODevice::WriteOnly);
    EXPECT_EQ(checksBeforeRun(*session, {otherYear, kinds, false}).refusal,
              "Месячный можно вызвать только находясь в 2024-м году");
    EXPECT_EQ(checksBeforeRun(*session, {dbFolder, {}, false}).refusal,
              reporting::refusalNoKinds());
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET inn = ' 770123456 ' WHERE c_tab = 5"));
    ASSERT_TRUE(session->oorg.FillValues());
    EXPECT_EQ(checksBeforeRun(*session, {dbFolder, kinds, false}).refusal, "Заполните ИНН");
}

}  // namespace
}  // namespace vorn::test
