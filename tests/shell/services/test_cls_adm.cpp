#include "platform/paths.h"
#include "shell/services/cls_adm.h"
#include "shell/shell_fixture.h"

#include <QFile>
#include <QProcess>

#include <functional>

#include <unistd.h>

using namespace vorn;
using namespace vorn::shell;

namespace {

class AdmParameters : public test::ShellFixture {
protected:
    void store(const QString& kod, const QString& value) {
        ASSERT_TRUE(db->insert(u"admin", {{"kod", kod}, {"parameter", value}}));
    }
    cls_Adm adm{*db, vars, date, ui};
};

TEST_F(AdmParameters, KeysAreComposedFromNameYearAndOrganisation) {
    struct Case {
        const char* name;
        KeyPart organisation;
        KeyPart year;
        const char* stored;
    } cases[] = {
        {"mask_cstat", false, 2024, "mask_cstat24_"},
        {"date_close_period", 5, false, "date_close_period5"},
        {"default_istk_", 5, 2024, "default_istk_24_5"},
        {"def_vidb_with_org", true, true, "def_vidb_with_org24_5"},  // the current ones
        {"flag_logpass", 0, 0, "flag_logpass"},                      // 0 is no suffix
    };
    for (const auto& c : cases) {
        EXPECT_EQ(adm.SelectParameter(c.name, c.organisation, c.year, "d"), "d");
    }
    EXPECT_EQ(adminRows(),
              QStringList({"mask_cstat24_=d", "date_close_period5=d", "default_istk_24_5=d",
                           "def_vidb_with_org24_5=d", "flag_logpass=d"}));
}

TEST_F(AdmParameters, TheFirstMatchingRowInStorageOrderWins) {
    for (const char* kod : {"par55", "par5", "Par5", "par_old", "def_24_55", "def_24_5", "def_23_5",
                            "def_24_", "plain_longer", "plain"}) {
        store(kod, kod);
    }
    struct Case {
        const char* name;
        int organisation;
        int year;
        const char* value;
    } cases[] = {
        {"par", 5, 0, "par5"},  // 5 is compared whole: "55" does not match
        {"par", 55, 0, "par55"},
        {"par", 0, 0, "par55"},  // no suffix: every key that begins with the name
        {"Par", 5, 0, "Par5"},   // case counts
        {"def_", 5, 2024, "def_24_5"},
        {"def_", 55, 2024, "def_24_55"},
        {"def_", 0, 2024, "def_24_55"},  // a year alone matches every organisation of it
        {"def_", 0, 2023, "def_23_5"},
        {"plain", 0, 0, "plain_longer"},  // a longer name stored first wins
    };
    for (const auto& c : cases) {
        EXPECT_EQ(adm.SelectParameter(c.name, c.organisation, c.year, "none"), c.value)
            << c.name << " " << c.organisation << " " << c.year;
    }
    EXPECT_EQ(adminRows().size(), 10);  // every read found its row; nothing was added
}

TEST_F(AdmParameters, AMissingKeyIsStoredWithTheFirstReadersDefault) {
    EXPECT_EQ(adm.SelectParameter("flag_logpass", false, false, "0"), "0");
    EXPECT_EQ(adm.SelectParameter("flag_logpass", false, false, "1"), "0");
    EXPECT_EQ(adm.SelectParameter("empty_one"), "");
    EXPECT_EQ(adminRows(), QStringList({"flag_logpass=0", "empty_one="}));
}

TEST_F(AdmParameters, UpdateChangesEveryMatchingRowAndAddsNothing) {
    adm.UpdateParameter("never_read", "x");
    EXPECT_TRUE(adminRows().isEmpty());
    EXPECT_EQ(adm.SelectParameter("never_read", false, false, "default"), "default");

    store("twice5", "a");
    store("twice5", "b");
    store("twice55", "c");
    adm.UpdateParameter("twice", "new", 5);
    adm.UpdateParameter("rounded", 2.5);  // not stored: never read
    adm.InsertParameter("number", 1234.5, false, 2024);
    adm.UpdateParameter("number", -7.5, false, 2024);
    EXPECT_EQ(adminRows(), QStringList({"never_read=default", "twice5=new", "twice5=new",
                                        "twice55=c", "number24_=-8"}));
}

TEST_F(AdmParameters, TheTargetArticleMaskIsAYearlyParameter) {
    struct Case {
        QVariant got;
        QVariant want;
    } cases[] = {
        {adm.GetBKParam("size", "cstat", 2015), 7},
        {adm.GetBKParam("size", "cstat", 2016), 10},
        {adm.GetBKParam("size", 2, 0), 10},  // the working year 2024
        {adm.GetBKParam("size", "sch", 2024), 8},
        {adm.GetBKParam("size", 6, 2024), 17},
        {adm.GetBKParam("mask", 3, 2024), "XXX X XX XXXXX XX XXXX XXX"},
        {adm.GetBKParam("mask", "ist_with_adm", 2024), "XXX XX XX XX XX XX XXXX XXX"},
        {adm.GetBKParam("size", "kbk", 2024), 0},
        {adm.GetBKParam("mask", "kbk", 2024), ""},
        {adm.GetBKParam("mask", 7, 2024), ""},
        {adm.GetBKParam("mask", "cstat", 2013), "XXX XX XX"},
        {adm.GetBKParam("mask", "cstat", 2015), "XX X XXXX"},
        {adm.GetBKParam("mask", "cstat", 0), "XX X XX XXXXX"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.want.toString().toStdString();
    }
    EXPECT_EQ(adminRows(), QStringList({"mask_cstat13_=XXX XX XX", "mask_cstat15_=XX X XXXX",
                                        "mask_cstat24_=XX X XX XXXXX"}));
    adm.UpdateParameter("mask_cstat", "XXXXXXX", false, 2015);
    EXPECT_EQ(adm.GetBKParam("mask", "cstat", 2015), "XXXXXXX");
    EXPECT_EQ(adm.GetBKParam("size", "cstat", 2015), 7);  // the size never follows the mask
}

TEST_F(AdmParameters, AUsersColumnIsReadAndAnUnknownColumnIsRefused) {
    ASSERT_TRUE(db->insert(u"table_logins", {{"kod", "admin"}, {"pas", "x"}, {"Field1", ""}}));
    ASSERT_TRUE(
        db->insert(u"table_logins", {{"kod", "kassa"}, {"pas", "y"}, {"Field1", ",01,21,   "}}));
    EXPECT_EQ(adm.SelParamLogin("Field1", 2), ",01,21,");
    EXPECT_EQ(adm.SelParamLogin("field1", 2), ",01,21,");
    EXPECT_EQ(adm.SelParamLogin("kod", 1), "admin");
    EXPECT_EQ(adm.SelParamLogin("Field1", 9), "");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(adm.SelParamLogin("kod FROM table_logins; --", 1), "");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].number, 1806);
}

TEST_F(AdmParameters, AParameterWrittenByOneProgramIsReadByAnotherAtOnce) {
    auto peer = [&](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(PARAM_PEER_PATH), QStringList{data.path(), program.path()} + args);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(adm.SelectParameter("excel_fast", false, false, "0"), "0");
    adm.UpdateParameter("excel_fast", "1");
    EXPECT_EQ(peer({"get", "excel_fast", "0"}), "1");
    peer({"set", "excel_fast", "2"});
    EXPECT_EQ(adm.SelectParameter("excel_fast", false, false, "0"), "2");
    // The other program's first read of a key stores it for everyone.
    EXPECT_EQ(peer({"get", "spr_grid_view", "3"}), "3");
    EXPECT_EQ(adm.SelectParameter("spr_grid_view", false, false, "9"), "3");
}

class AdmWorkstation : public test::ShellFixture {
protected:
    cls_Adm adm{*db, vars, date, ui};
};

TEST_F(AdmWorkstation, AMissingTableIsMadeWithItsOneRowAndTheKeyAdded) {
    ASSERT_FALSE(QFile::exists(local_settings::path()));
    EXPECT_EQ(adm.SelectParameterLocSet("cache_tables", 0, 0, "0"), "0");
    EXPECT_EQ(localRows(), QStringList({"path_to_db|dat\\|T|", "cache_tables|0|F|"}));
    EXPECT_EQ(adm.SelectParameterLocSet("cache_tables", 0, 0, "1"), "0");
    EXPECT_EQ(localRows().size(), 2);
}

TEST_F(AdmWorkstation, TheGeneralLayoutAndBothColumnsWork) {
    EXPECT_EQ(adm.SelectParameterLocSet("win_", 5, 2024, "a"), "a");
    EXPECT_EQ(adm.SelectParameterLocSet("win_", 55, 2024, "b", 2), "b");
    EXPECT_EQ(adm.SelectParameterLocSet("win_", 5, 2024, "z"), "a");
    EXPECT_EQ(adm.SelectParameterLocSet("win_", 55, 2024, "z", 2), "b");
    adm.UpdateParameterLocSet("win_", "c", 5, 2024);
    adm.UpdateParameterLocSet("win_", "d", 55, 2024, 2);
    adm.UpdateParameterLocSet("never_read", "x");
    EXPECT_EQ(localRows(), QStringList({"path_to_db|dat\\|T|", "win_24_5|c|F|", "win_24_55||F|d"}));
    // The default database folder is a stored Windows path, turned into ours where used.
    EXPECT_EQ(paths::local(adm.SelectParameterLocSet("path_to_db")), program.path() + "/dat/");
}

TEST_F(AdmWorkstation, ADamagedTableGoesToTheHandlerAndTheDefaultIsUsed) {
    QFile f(local_settings::path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a table at all, but long enough to hold a header");
    f.close();
    EXPECT_EQ(adm.SelectParameterLocSet("cache_tables", 0, 0, "0"), "0");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].number, 2091);
    EXPECT_TRUE(errors[0].message.contains("table_local_settings.dbf"));
    EXPECT_EQ(test::readFile(local_settings::path()).left(3), "not");  // left as it was
}

// The database folder dialog reads the workstation switches before any database, and so any
// handler, exists: a table that fails then must leave the defaults, not end the program.
TEST_F(AdmWorkstation, WithNoHandlerAFailingTableLeavesTheDefault) {
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"not a table",
         [] {
             ASSERT_TRUE(test::writeFile(local_settings::path(),
                                         "not a table at all, but long enough to hold a header"));
         }},
        {"no field varname",
         [] {
             dbf::Error e;
             ASSERT_TRUE(
                 dbf::Table::create(local_settings::path(),
                                    {dbf::Field::C("name", 60), dbf::Field::C("varvalue", 254)},
                                    {{"help_enabled", "0"}}, &e))
                 << e.text().toStdString();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(local_settings::path());
        c.make();
        const QByteArray before = test::readFile(local_settings::path());
        WorkstationSettings alone({});
        EXPECT_EQ(alone.SelectParameterLocSet("help_enabled", 0, 0, "1"), "1");
        alone.UpdateParameterLocSet("help_enabled", "0");
        alone.InsertParameterLocSet("errlog_enabled", "1");
        EXPECT_EQ(test::readFile(local_settings::path()), before);
    }
}

TEST_F(AdmWorkstation, AStoredValueIsReadFromATableThatCannotBeWritten) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "whoever runs as root can write any file";
    }
    EXPECT_EQ(adm.SelectParameterLocSet("cache_tables", 0, 0, "1"), "1");
    ASSERT_TRUE(QFile::setPermissions(local_settings::path(), QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_EQ(adm.SelectParameterLocSet("cache_tables", 0, 0, "0"), "1");
    EXPECT_TRUE(errors.empty());
}

}  // namespace
