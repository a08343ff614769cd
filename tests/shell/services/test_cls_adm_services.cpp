#include "shell/schema/schema.h"
#include "shell/service_fakes.h"
#include "shell/services/cls_adm.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "shell/shell_fixture.h"
#include "support/testsupport.h"

#include <QHash>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::shell;
using vorn::test::Adm;

namespace {

class AdmTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        vars.m_kodorg = 5;
        vars.m_year = 2024;
        vars.m_computername = "BUH-1";
        vars.m_kodlogin = 3;
        vars.m_username = "Иванова";
        adm.setClock([] { return QDateTime(QDate(2024, 3, 16), QTime(9, 5, 7)); });
    }
    std::int64_t count(const QString& table, const QString& where = "1") {
        return db->scalar("SELECT count(*) FROM " + table + " WHERE " + where)->integer();
    }

    Adm adm{*db, vars, date, ui};
};

TEST_F(AdmTest, CursorNamesRunOnAcrossPrefixes) {
    EXPECT_EQ(adm.GetNameCursor("tmp_m_analb_"), "tmp_m_analb_1");
    EXPECT_EQ(adm.GetNameCursor(), "cur_2");
    EXPECT_EQ(adm.GetNameCursor(""), "cur_3");
}

TEST_F(AdmTest, TheCacheHoldsTheOrganisationsAndTheYearsRows) {
    ASSERT_TRUE(db->exec(u"INSERT INTO spanalb (c_org, kod) VALUES (5, '01'), (6, '01')"));
    ASSERT_TRUE(db->exec(u"INSERT INTO analb (kodan, c_an) VALUES ('0001', 1), ('0002', 2)"));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO schetab (sch, fl_year) VALUES ('101', 2024), ('101', 2023)"));
    // Off: the journal opens nothing and every name stays the table.
    adm.OpenSprCache();
    EXPECT_EQ(vars.m_gl_analb, "analb");
    EXPECT_EQ(vars.m_gl_schetab, "schetab");

    adm.SetCacheSpr(true);
    adm.OpenSprCache();
    EXPECT_TRUE(vars.m_gl_spanalb.startsWith("tmp_m_spanalb_"));
    EXPECT_TRUE(vars.m_gl_analb.startsWith("tmp_m_analb_"));
    EXPECT_TRUE(vars.m_gl_statan.startsWith("tmp_m_statan_"));
    EXPECT_EQ(count(vars.m_gl_spanalb), 1);
    EXPECT_EQ(count(vars.m_gl_analb), 1);
    EXPECT_EQ(count(vars.m_gl_schetab), 1);
    EXPECT_FALSE(db->exec("INSERT INTO " + vars.m_gl_schetab + " (sch) VALUES ('999')"));
    EXPECT_FALSE(db->exec("DELETE FROM " + vars.m_gl_analb));
    EXPECT_EQ(errors.size(), 2u);
    errors.clear();
    // A row added while the cache is open is seen after the rebuild under the same name.
    QString name = vars.m_gl_schetab;
    ASSERT_TRUE(db->exec(u"INSERT INTO schetab (sch, fl_year) VALUES ('102', 2024)"));
    EXPECT_TRUE(adm.ReloadTmpTables("schetab", false));
    EXPECT_EQ(vars.m_gl_schetab, name);
    EXPECT_EQ(count(name), 2);

    adm.CloseSprCache();
    EXPECT_EQ(vars.m_gl_schetab, "schetab");
    EXPECT_EQ(vars.m_gl_enumerate, "table_enumerate");
    EXPECT_FALSE(db->cursorExists(name));
    // Without a cursor open, a rebuild without a new name would hide the real table.
    EXPECT_FALSE(adm.ReloadTmpTables("schetab", false));
    EXPECT_FALSE(db->cursorExists("schetab"));
    EXPECT_FALSE(adm.ReloadTmpTables("materspr", true));
}

TEST_F(AdmTest, ClosedPeriodAtItsBoundary) {
    adm.params["date_close_period5"] = "31.03.2024";
    test::ScriptedAnswers ui;
    ui.expect("Дата 31.03.2024 находится в заблокированном периоде.");
    EXPECT_FALSE(adm.CheckDateClosePeriod(QDate(2024, 3, 31)));
    EXPECT_TRUE(adm.CheckDateClosePeriod(QDate(2024, 4, 1)));
    ASSERT_TRUE(db->exec(u"INSERT INTO documents (datdok) VALUES ('2024-03-01'), ('2024-04-02')"));
    ui.expect("Дата 01.03.2024");
    EXPECT_FALSE(adm.CheckDateClosePeriod(std::int64_t(1)));
    EXPECT_TRUE(adm.CheckDateClosePeriod(std::int64_t(2)));
    // A document that does not exist has the empty date, which is in every closed period.
    ui.expect("Дата  находится в заблокированном периоде.");
    EXPECT_FALSE(adm.CheckDateClosePeriod(std::int64_t(99)));
    EXPECT_EQ(ui.shown().back().caption, " Информация");

    adm.params["date_close_period5"] = "";
    EXPECT_TRUE(adm.CheckDateClosePeriod(QDate(1990, 1, 1)));
    // Missing: the default is stored and closes everything up to 1 January 2001.
    vars.m_kodorg = 6;
    ui.expect("Дата 01.01.2001");
    EXPECT_FALSE(adm.CheckDateClosePeriod(QDate(2001, 1, 1)));
    EXPECT_EQ(adm.params.value("date_close_period6"), "01/01/01");
    EXPECT_TRUE(adm.CheckDateClosePeriod(QDate(2001, 1, 2)));
}

TEST_F(AdmTest, ClosedPeriodIsReadInEveryFormItIsStoredIn) {
    test::ScriptedAnswers ui;
    // The short date text that the program writes, and the forms with points of older rows.
    for (const char* stored : {"31/03/24", "31.03.24", "31.03.2024", " 31/03/2024 "}) {
        SCOPED_TRACE(stored);
        adm.params["date_close_period5"] = stored;
        EXPECT_EQ(adm.ClosedPeriodDate(), QDate(2024, 3, 31));
        ui.expect("Дата 31.03.2024 находится в заблокированном периоде.");
        EXPECT_FALSE(adm.CheckDateClosePeriod(QDate(2024, 3, 31)));
        EXPECT_TRUE(adm.CheckDateClosePeriod(QDate(2024, 4, 1)));
    }
    // The empty date as its text: nothing is closed but the empty date.
    adm.params["date_close_period5"] = "  /  /  ";
    EXPECT_TRUE(adm.CheckDateClosePeriod(QDate(1990, 1, 1)));

    // The reading that stores nothing: a missing row stays missing, with the same default.
    vars.m_kodorg = 8;
    EXPECT_EQ(adm.StoredClosedPeriodDate(), QDate(2001, 1, 1));
    EXPECT_FALSE(adm.params.contains("date_close_period8"));
    adm.params["date_close_period8"] = "15/02/24";
    EXPECT_EQ(adm.StoredClosedPeriodDate(), QDate(2024, 2, 15));
}

TEST_F(AdmTest, OpenYearNeedsFiftyAccountsAndFiftyCorrespondences) {
    auto fill = [&](const char* table, int n, int year) {
        for (int i = 0; i < n; ++i) {
            // A pair is one row in its year: each its own.
            ASSERT_TRUE(db->insert(
                QString::fromLatin1(table),
                {{"fl_year", year},
                 {qstrcmp(table, "korschb") == 0 ? "schd" : "sch", QString::number(i)}}));
        }
    };
    fill("schetab", 49, 2024);
    fill("schetab", 60, 2023);
    fill("korschb", 50, 2024);
    test::ScriptedAnswers ui;
    ui.expect("Заполните справочники КБК на текущий год.");
    EXPECT_FALSE(adm.CheckOpenYear());
    EXPECT_EQ(ui.shown().back().caption, " Ошибка");
    EXPECT_FALSE(adm.CheckOpenYear(2024, true));  // quiet
    fill("schetab", 1, 2024);
    EXPECT_TRUE(adm.CheckOpenYear());
    EXPECT_FALSE(adm.CheckOpenYear(2023, true));  // the chart alone is not enough
}

TEST_F(AdmTest, CodeHelpers) {
    EXPECT_EQ(adm.ModifyKodOnMask("12345", std::nullopt, "XXX XX XXX"), "123 45");
    EXPECT_EQ(adm.ModifyKodOnMask("12345678901", std::nullopt, "XXX XX XXX"), "123 45 678901");
    EXPECT_EQ(adm.ModifyKodOnMask("12345", std::nullopt, ""), "12345");
    adm.masks[2] = "XX-XX";
    EXPECT_EQ(adm.ModifyKodOnMask("1234", 2, "XXX XX XXX"), "12-34");

    EXPECT_EQ(CodeHelpers::ReplaceSymbols("a", "ab", "bc"), "c");
    EXPECT_EQ(CodeHelpers::ReplaceSymbols("401.20-271_1", "-_, .", ""), "401202711");
    EXPECT_EQ(CodeHelpers::ReplaceSymbols("[ООО], Лес", "[],", "() "), "(ООО)  Лес");

    const QString code = "000 1 17 05040 04 0000 130";  // characters 18-20 without blanks
    struct Case {
        const char* vidb;
        const char* kosgu;
    } cases[] = {{"", "130"}, {"1", "130"}, {"2", "131"}, {"4", "131"}, {"5", "130"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CodeHelpers::GetDohKosgu(code, c.vidb), c.kosgu) << c.vidb;
    }
    EXPECT_EQ(CodeHelpers::GetDohKosgu("00011705040040000180", "5"), "152");
    EXPECT_EQ(CodeHelpers::GetDohKosgu("00011705040040000180", "6"), "162");
    EXPECT_EQ(CodeHelpers::GetDohKosgu("", "2"), "");

    EXPECT_EQ(CodeHelpers::GetStrGroupAmort(1), "Первая группа");
    EXPECT_EQ(CodeHelpers::GetStrGroupAmort(10), "Десятая группа");
    EXPECT_EQ(CodeHelpers::GetStrGroupAmort(11), "");
    EXPECT_EQ(CodeHelpers::GetStrGroupAmort(std::nullopt), "");
    EXPECT_EQ(CodeHelpers::GetStrMetodAmort(2), "100% при вводе в экспл.");
    EXPECT_EQ(CodeHelpers::GetStrMetodAmort(0), "");
}

TEST_F(AdmTest, NewAnalyticCodeOfAKind) {
    ASSERT_TRUE(
        db->exec(u"INSERT INTO spanalb (c_org, kod) VALUES (5, '03'), (5, '04'), (6, '04')"));
    {
        db::Transaction t(*db);
        EXPECT_EQ(adm.NewKodAnalb(t, "04"), 1);
    }
    for (int i = 1; i <= 7; ++i) {
        ASSERT_TRUE(db->exec(u"INSERT INTO analb (kodan, c_an) VALUES (?, 1)",
                             {QString("%1").arg(i, 4, 10, QChar('0'))}));
    }
    ASSERT_TRUE(db->exec(u"INSERT INTO analb (kodan, c_an) VALUES ('0040', 3)"));
    db::Transaction t(*db);
    EXPECT_EQ(adm.NewKodAnalb(t, "03"), 8);
    EXPECT_EQ(adm.NewKodAnalb(t, "04"), 1);  // the other organisation's items do not count
    t.rollback();
    EXPECT_EQ(adm.NewKodAnalb(t, "03"), std::nullopt);  // no transaction, no number
}

TEST_F(AdmTest, LargestKeyCountsDeletedRowsAndRefusesUnknownNames) {
    EXPECT_EQ(adm.GetMaxId("table_bank", "c_tab"), 0);
    ASSERT_TRUE(db->exec(u"INSERT INTO table_bank (kod) VALUES ('01'), ('02'), ('03')"));
    ASSERT_TRUE(db->exec(u"DELETE FROM table_bank WHERE c_tab = 3"));
    EXPECT_EQ(adm.GetMaxId("table_bank", "c_tab"), 3);
    EXPECT_EQ(adm.GetMaxId("TABLE_BANK", "kod"), 2);

    EXPECT_EQ(adm.GetMaxId("table_bank", "kod) FROM table_bank; DROP TABLE table_bank; --"),
              std::nullopt);
    EXPECT_EQ(adm.GetMaxId("no_such_table", "c_tab"), std::nullopt);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].message.startsWith("В таблице \"table_bank\" нет поля"))
        << errors[0].message.toStdString();
    EXPECT_TRUE(errors[1].message.contains("no_such_table"));
    EXPECT_EQ(count("table_bank"), 2);
}

TEST_F(AdmTest, WorkstationRows) {
    EXPECT_TRUE(adm.SessionOn());
    EXPECT_TRUE(adm.SessionOn());
    vars.m_kodlogin = 4;
    EXPECT_TRUE(adm.SessionOn());
    EXPECT_EQ(count("table_network"), 2);
    EXPECT_EQ(db->scalar(u"SELECT sys_date FROM table_network LIMIT 1")->text(),
              "2024-03-16 09:05:07");
    // Another copy of the same workstation and user may have left a row of its own: the
    // exit takes every row of the pair, and only of the pair.
    ASSERT_TRUE(db->exec(u"INSERT INTO table_network (im_comp, kod_login) VALUES ('BUH-1', 4)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO table_network (im_comp, kod_login) VALUES ('BUH-2', 4)"));
    EXPECT_TRUE(adm.SessionOff());
    EXPECT_EQ(count("table_network", "kod_login = 3"), 1);
    EXPECT_EQ(count("table_network", "im_comp = 'BUH-2'"), 1);
    EXPECT_EQ(count("table_network"), 2);
}

TEST_F(AdmTest, HeadBarLockReachesItsListener) {
    std::vector<bool> seen;
    adm.setHeadBarListener([&](bool on) { seen.push_back(on); });
    adm.LockHeadBar(false);
    EXPECT_FALSE(adm.HeadBarEnabled());
    adm.LockHeadBar(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // Two windows keep the bar locked: it is free once both have let it go. A give-back while
    // nothing is held is no credit against the next lock.
    seen.clear();
    adm.LockHeadBar(true);
    adm.LockHeadBar(false);
    adm.LockHeadBar(false);
    adm.LockHeadBar(true);
    EXPECT_FALSE(adm.HeadBarEnabled());
    adm.LockHeadBar(true);
    EXPECT_TRUE(adm.HeadBarEnabled());
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, false, true}));
}

}  // namespace
