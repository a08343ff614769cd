#include "shell/service_fakes.h"
#include "shell/services/cls_date.h"
#include "shell/services/cls_error.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"
#include "shell/schema/schema.h"
#include "shell/shell_fixture.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <sqlite3.h>

using namespace vorn;
using namespace vorn::shell;

namespace {

class OrgTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        vars.m_year = 2024;
        for (int code : {1, 2, 7}) {
            ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", code},
                                                {"organ", QString("Школа %1").arg(code)},
                                                {"organfull", QString("МБОУ Школа %1").arg(code)},
                                                {"inn", "12345678" + QString::number(code)},
                                                {"glava", "075"},
                                                {"statadm", code == 2 ? "" : "907"},
                                                {"kodadm", code == 1 ? "" : "908"},
                                                {"fl_sel", code == 2}}));
        }
        vars.m_kodorg = 1;
    }
    std::int64_t count(const QString& table) {
        return db->scalar("SELECT count(*) FROM " + table)->integer();
    }

    test::Org org{*db, vars, date, ui};
};

TEST_F(OrgTest, RequisitesAreASnapshotOfTheCurrentOrganisation) {
    ASSERT_TRUE(org.FillValues());
    EXPECT_EQ(org.GetCur_organ(), "Школа 1");
    EXPECT_EQ(org.GetCur_inn(), "123456781");
    EXPECT_EQ(org.GetCur_glava(), "075");
    vars.m_kodorg = 99;  // no such organisation: the previous requisites stay
    EXPECT_FALSE(org.FillValues());
    EXPECT_EQ(org.GetCur_organfull(), "МБОУ Школа 1");
}

TEST_F(OrgTest, ConsolidationTexts) {
    struct Case {
        int mode;
        int kodorg;
        const char* list;
        const char* where;
        int bound;
    } cases[] = {
        {1, 12, "12", " = ?", 12},
        {2, 1, "1,2,7", "", -1},
        {3, 1, "2", " in (select c_tab from konfigb where (fl_sel))", -1},
        {0, 1, "", "", -1},
    };
    for (const auto& c : cases) {
        vars.m_kodorg = c.kodorg;
        org.SetConsolidate(c.mode);
        EXPECT_EQ(org.GetConsolidate(), c.mode);
        EXPECT_EQ(org.GetConsolidateString(), c.list) << c.mode;
        OrgCondition w = org.get_where_string();
        EXPECT_EQ(w.sql, c.where) << c.mode;
        EXPECT_EQ(w.args.empty() ? -1 : w.args[0].integer(), c.bound);
    }
    // The conditions work as written in a query.
    vars.m_kodorg = 7;
    for (int mode : {1, 3}) {
        org.SetConsolidate(mode);
        OrgCondition w = org.get_where_string();
        EXPECT_EQ(db->scalar("SELECT c_tab FROM konfigb WHERE c_tab" + w.sql, w.args)->integer(),
                  mode == 1 ? 7 : 2);
    }
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET fl_sel = 0"));
    org.SetConsolidate(3);
    EXPECT_EQ(org.GetConsolidateString(), "");
}

TEST_F(OrgTest, SubdivisionsAndClassificationNames) {
    auto podr = [&](const char* kod, const char* cstat, const char* vrash, int means, bool def) {
        ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 1},
                                             {"fl_year", 2024},
                                             {"kod", kod},
                                             {"org", QString("Отдел ") + kod},
                                             {"cstat", cstat},
                                             {"vrash", vrash},
                                             {"id_means", means},
                                             {"fl_def", def}}));
    };
    podr("0701000002", "0110000000", "611", 2, false);
    podr("0701000001", "0110000000", "611", 2, true);
    podr("0702000001", "0110000000", "611", 1, false);
    podr("0701000003", "0110000000", "611", 1, false);
    ASSERT_TRUE(
        db->exec(u"INSERT INTO table_enumerate (gr, kod) VALUES ('010', 'A'), ('010', 'B')"));
    EXPECT_EQ(org.Get_kod_podrazd("0701", "0110000000", "611"), "0701000003");  // lowest means
    EXPECT_EQ(org.Get_kod_podrazd("0701", "0110000000", "611", 1, true), "          ");
    EXPECT_EQ(org.Get_kod_podrazd("0701", "0110000000", "611", 1, true, "B"), "          ");
    EXPECT_EQ(org.Get_kod_podrazd(" 0702 ", "0110000000 ", "611", 1, true, "A"), "0702000001");
    EXPECT_EQ(org.Get_kod_podrazd("0701", "0110000000", "612"), "");
    EXPECT_EQ(org.Get_kod_podrazd("07%", "0110000000", "611"), "");  // the section is no pattern
    EXPECT_EQ(org.Get_podrazd_def(), "0701000001");
    EXPECT_EQ(org.Get_podr_description("0702000001"), "Отдел 0702000001");
    EXPECT_EQ(org.Get_podrazd_param("0702000001", "vrash").text(), "611");
    EXPECT_EQ(org.Get_podrazd_param("", "vrash", 3).text(), "   ");
    EXPECT_EQ(org.Get_podrazd_param("9999999999").text(), "");

    ASSERT_TRUE(
        db->exec(u"INSERT INTO tsp12 (cstat, im, fl_year) VALUES ('0110000000', 'Old', "
                 u"2023), ('0110000000', 'Программа', 2024)"));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO tsp1n (razdel, im, fl_year) VALUES ('0701', 'Дошкольное', "
                 u"2024)"));
    EXPECT_EQ(org.Get_razdel_description("0110000000", 4), "Программа");
    EXPECT_EQ(org.Get_razdel_description("0701"), "Дошкольное");
    EXPECT_EQ(org.Get_razdel_description("0701", 9), "Дошкольное");
    EXPECT_EQ(org.Get_razdel_description("0702"), "");
}

TEST_F(OrgTest, StoragePlaceCheck) {
    ASSERT_TRUE(
        db->exec(u"INSERT INTO mestxr (c_org, kod, im, podrazd) VALUES (1, '01', ' Склад ', "
                 u"''), (1, '02', 'Кухня', '0701000001'), (1, '03', 'Гараж', '0701000002')"));
    ASSERT_TRUE(db->exec(u"INSERT INTO mol (c_xr, kodmol, im) VALUES (2, '001', 'Петров')"));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO sprpodrb (c_org, fl_year, kod, cstat, vrash) VALUES "
                 u"(1, 2024, '0701000001', '0110000000', '611'), "
                 u"(1, 2024, '0701000002', '0110000', '611')"));
    EXPECT_EQ(org.Get_mol_param("02", "001").text(), "Петров");
    EXPECT_EQ(org.Get_mol_param("02", "").text(), "");
    EXPECT_EQ(org.Get_mestxr_param("03", "podrazd").text(), "0701000002");

    test::ScriptedAnswers ui;
    ui.expect(
        "К Складу Склад не привязано подразделение !\rПерейдите в \"Материалы / Места "
        "хранения и МОЛ\" и выберите подразделение.");
    EXPECT_FALSE(org.Check_Podrazdel("01"));
    EXPECT_EQ(ui.shown().back().flags, ui::kOk | ui::kIconStop);
    EXPECT_EQ(ui.shown().back().caption, " Ошибка");
    EXPECT_TRUE(org.Check_Podrazdel("02"));
    ui.expect(
        "Коды Целевой статьи или Вида расходов - не соответствуют классификатору текущего "
        "года !");
    EXPECT_FALSE(org.Check_Podrazdel("03"));  // seven characters while the year wants ten
}

TEST_F(OrgTest, AdministratorCodes) {
    EXPECT_EQ(org.Get_kodadm(1), "000");
    EXPECT_EQ(org.Get_kodadm(2), "908");
    EXPECT_EQ(org.Get_istadm(42), "000");
    ASSERT_TRUE(
        db->exec(u"INSERT INTO vidbudb (vidb, ppp, fl_year) VALUES ('1', '', 2024), "
                 u"('2', '874', 2024)"));
    EXPECT_EQ(org.Get_statadm(1, "2"), "874");
    EXPECT_EQ(org.Get_statadm(1, "1"), "907");  // an empty ppp falls back on the organisation
    EXPECT_EQ(org.Get_statadm(2, "1"), "000");  // and an empty one of that on "000"
    EXPECT_EQ(org.Get_statadm(), "907");        // the stored default kind "1"
    EXPECT_EQ(org.params.value("def_vidb_with_org24_1"), "1");

    ASSERT_TRUE(
        db->exec(u"INSERT INTO table_rsch (c_org, rsch, im_org) VALUES (1, "
                 u"'40102810', ' Школа на счете ')"));
    org.FillValues();
    EXPECT_EQ(org.Get_imorg_on_rsch(" 40102810 "), "Школа на счете");
    EXPECT_EQ(org.Get_imorg_on_rsch("1"), "МБОУ Школа 1");
    EXPECT_EQ(org.GetFieldOnKonfig(2, "inn")->text(), "123456782");
    EXPECT_EQ(org.GetFieldOnKonfig(99, "inn"), std::nullopt);
}

TEST_F(OrgTest, CallersColumnNamesAreCheckedBeforeAnyStatement) {
    int statements = 0;
    sqlite3_trace_v2(
        db->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* n, void*, void*) {
            ++*static_cast<int*>(n);
            return 0;
        },
        &statements);
    QStringList errors;
    db->setErrorHandler(
        [&](const db::DbError& e, const std::source_location&) { errors << e.message; });
    EXPECT_EQ(org.GetFieldOnKonfig(1, "inn FROM konfigb; --"), std::nullopt);
    EXPECT_EQ(org.GetFieldOnMaterial(std::int64_t(1), "nosuch"), std::nullopt);
    EXPECT_EQ(org.Get_podrazd_param("0701", "\"org\"").text(), "");
    EXPECT_EQ(org.Get_mestxr_param("01", "im, podrazd").text(), "");
    EXPECT_EQ(org.GetNameOrg(1, "nosuch", 60),
              QString("Ошибка: поле с именем \"nosuch\" не НАЙДЕНО").leftJustified(60));
    EXPECT_EQ(statements, 0);
    ASSERT_EQ(errors.size(), 4);
    EXPECT_EQ(errors[0], "В таблице \"konfigb\" нет поля \"inn FROM konfigb; --\"");
    sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
}

TEST_F(OrgTest, MaterialsAndTheirBookValue) {
    ASSERT_TRUE(
        db->insert(u"materspr", {{"kod", "000000000012"}, {"immat", "Стол"}, {"cena", 1000.0}}));
    ASSERT_TRUE(db->insert(u"materspr_dop", {{"c_mat", 1}, {"prim1", "примечание"}}));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO materspr_moderniz (c_mat, doc_date, sum_up) VALUES "
                 u"(1, '2024-02-01', 100.1), (1, '2024-05-01', 200.2)"));
    EXPECT_EQ(org.GetFieldOnMaterial(QString("000000000012"))->text(), "Стол");
    EXPECT_EQ(org.GetFieldOnMaterial(std::int64_t(1), "prim1", 2)->text(), "примечание");
    EXPECT_EQ(org.GetFieldOnMaterial(QString("nothing")), std::nullopt);
    EXPECT_EQ(org.GetBalansCenaOnDate(std::int64_t(1), QDate(2024, 1, 1)), Money::fromUnits(69970));
    EXPECT_EQ(org.GetBalansCenaOnDate(QString("000000000012"), QDate(2024, 3, 31)),
              Money::fromUnits(79980));
    EXPECT_EQ(org.GetBalansCenaOnDate(std::int64_t(1), QDate(2024, 6, 1)),
              Money::fromUnits(100000));
    EXPECT_EQ(org.GetBalansCenaOnDate(std::int64_t(1), QDate(2024, 3, 31), Money::fromUnits(50000)),
              Money::fromUnits(29980));
    // Without a date: on the working date, whatever the computer's clock says.
    date.SetCurDate(QDate(2024, 3, 31));
    EXPECT_EQ(org.GetBalansCenaOnDate(std::int64_t(1)), Money::fromUnits(79980));
}

TEST_F(OrgTest, TheOrganisationAsACounterparty) {
    ASSERT_TRUE(org.FillValues());
    ASSERT_TRUE(db->exec(u"INSERT INTO spanalb (c_org, kod) VALUES (1, '03')"));
    ASSERT_TRUE(db->exec(u"INSERT INTO analb (c_an, kodan) VALUES (1, '0001'), (1, '0007')"));
    db::Transaction t(*db);
    EXPECT_EQ(org.Get_kodan_on_bankrek(t), "0008");
    EXPECT_EQ(count("bankreklist"), 1);
    EXPECT_EQ(count("bankrekb"), 1);
    auto item = db->query(u"SELECT im, okato, ved, c_brek FROM analb WHERE kodan = '0008'");
    EXPECT_EQ((*item)[0]["im"].text(), "Школа 1");
    EXPECT_EQ((*item)[0]["ved"].text(), "075");
    EXPECT_EQ((*item)[0]["okato"].text(), "00000000000");
    EXPECT_EQ((*item)[0]["c_brek"].integer(), org.Get_org_def(1));
    EXPECT_EQ(db->scalar(u"SELECT smallorg || '/' || org || '/' || inn || '/' || id_list FROM "
                         u"bankrekb")
                  ->text(),
              "Школа 1/МБОУ Школа 1/123456781/1");
    // Found the second time, nothing more is made.
    EXPECT_EQ(org.Get_kodan_on_bankrek(t), "0008");
    EXPECT_EQ(count("analb"), 3);
    EXPECT_EQ(org.GetNameOrg(org.Get_org_def(1), "1", 10), "МБОУ Школа");
    EXPECT_EQ(org.GetNameOrg(org.Get_org_def(1), "smallorg", 9), "Школа 1  ");
    t.rollback();
    EXPECT_EQ(org.Get_kodan_on_bankrek(t), "");  // outside a transaction nothing is made
    EXPECT_EQ(count("bankrekb"), 0);
}

TEST_F(OrgTest, CounterpartyNamesAndBudgetCodesInDisplayForm) {
    EXPECT_EQ(org.GetNameOrg(0), QString(250, ' '));
    EXPECT_EQ(org.GetNameOrg(5, "org", 0), "");
    EXPECT_EQ(org.GetNameOrg(5, "org", 3), "   ");  // unknown key

    EXPECT_EQ(org.ViewKBK(""), QString(50, ' '));
    struct Case {
        const char* code;
        const char* addClass;
        const char* type;
        int sizeCstat;
        const char* shown;
    } cases[] = {
        {"90707010110000000611241", "", "10", 10, "907-0701-0110000000-611-241"},
        {"90707010110000611241", "", "10", 7, "907-0701-0110000-611-241"},
        {"90707010110000000611241", "X1", "10", 10, "907-0701-0110000000-611-241-X1"},
        {"00011302995050000130", "", "20", 10, "000 1 13 02995 05 0000 130"},
        {"00001050201050000510", "", "31", 10, "000 01 05 02 01 05 0000 510"},
    };
    for (const auto& c : cases) {
        vars.m_size_cstat = c.sizeCstat;
        QString shown = org.ViewKBK(c.code, c.addClass, c.type);
        EXPECT_EQ(shown.size(), 50);
        EXPECT_EQ(shown.trimmed(), c.shown) << c.code;
    }
    vars.m_size_cstat = 10;
    EXPECT_EQ(org.ViewKBK("90707010110000000611241", QString(40, 'A')).size(), 50);
    // The blank additional class that callers leave to the default adds no separator, and a
    // code of blanks is no code.
    EXPECT_EQ(org.ViewKBK("90707010110000000611241").trimmed(), "907-0701-0110000000-611-241");
    EXPECT_EQ(org.ViewKBK("00011302995050000130", QString(21, ' '), "20").trimmed(),
              "000 1 13 02995 05 0000 130");
    EXPECT_EQ(org.ViewKBK(QString(23, ' ')), QString(50, ' '));
}

}  // namespace
