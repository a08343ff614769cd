/*
 * Checks the account rules of cls_Error, which rewrite account codes such as "101 34 310": three
 * digits, a group of two, and a last part of three, the KOSGU part. Most tests are tables of input
 * and expected code; rules that depend on the working year get it through in(), which sets the
 * shared vars before the call. The database tests cover the chart lookup in schetab and
 * Modify_Cstat, a conversion that strips blanks from a set of columns and records its completion
 * in admin.
 */
#include "shell/services/cls_error.h"
#include "shell/schema/schema.h"
#include "shell/services/public_vars.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::shell;

namespace {

class AccountRules : public ::testing::Test {
protected:
    // The rule's result in a working year.
    cls_Error& in(int year) {
        vars.m_year = year;
        return error;
    }
    QTemporaryDir dataDir;
    std::unique_ptr<db::Database> db = test::freshDatabase(dataDir.path());
    PublicVars vars;
    cls_Error error{*db, vars, ui::installedOne()};
};

TEST_F(AccountRules, CodesOfTheEarlierChartInThe2011Chart) {
    // Usually the account stays and the group changes: "101 09 310" becomes "101 38 310". For 402
    // 01 the last part decides: 410 leads to group 10, 510 to group 20, and 910 leaves the code as
    // it is. Three-digit accounts are mapped whole, and "069 01" loses its second part on the way
    // to "009". A code without a rule comes back unchanged, while an empty one gives "000".
    const std::pair<const char*, const char*> cases[] = {
        {"", "000"},
        {"101 01 310", "101 11 310"},
        {"101 09 310", "101 38 310"},
        {"104 12 411", "104 59 411"},
        {"105 01 340", "105 31 340"},
        {"105 06 340", "105 36 340"},
        {"106 03 310", "106 13 310"},
        {"205 10 560", "205 81 560"},
        {"206 18 560", "206 91 560"},
        {"208 24 660", "208 73 660"},
        {"302 01 730", "302 11 730"},
        {"206 25 560", "206 25 560"},  // no new group for it
        {"207 02 540", "207 11 540"},
        {"301 01 710", "301 11 710"},
        {"401 01 172", "401 10 172"},
        {"401 01 211", "401 20 211"},
        {"401 03 000", "401 30 000"},
        {"402 01 410", "402 10 410"},
        {"402 01 510", "402 20 510"},
        {"402 01 910", "402 01 910"},
        {"402 03 000", "402 30 000"},
        {"061", "021"},
        {"065", "005"},
        {"069 01", "009"},
        {"060", "060"},
        {"209 01 560", "209 01 560"},
        {"101 01 310 ", "101 11 310"},  // trailing blanks do not count
    };
    for (const auto& [from, to] : cases) {
        EXPECT_EQ(error.change_sch_2011(from), QString::fromUtf8(to)) << from;
    }
}

// One call of get_sch_os_amort. The side is D, K or empty, and kod is an item code that matters
// for 104 59, where one account stands for several asset accounts.
struct AmortCase {
    int year;
    const char* sch;
    const char* side;
    const char* kod;
    const char* expected;
};

TEST_F(AccountRules, DepreciationAndAssetAccountsByYear) {
    // Two years are turning points. From 2018 the depreciation part ends in 1, as in 410 against
    // 411, and several 108 groups keep their own number. From 2021 account 102 31 keeps its group
    // instead of going to 39, and 104 39 leads to 103 30 instead of 102 30. An empty side puts 000
    // in the last part. Accounts without a counterpart give "" or "000" depending on the group, as
    // 108 95 and 108 56 show, so a caller has to expect both.
    const AmortCase cases[] = {
        // An asset account gives its depreciation account, whatever the side.
        {2020, "101 34 310", "K", "", "104 34 411"},
        {2017, "101 34 310", "K", "", "104 34 410"},
        {2018, "101 34 310", "D", "", "104 34 411"},
        {2020, "108 52 310", "", "", "104 52 000"},
        {2017, "108 52 310", "D", "", "104 58 410"},
        {2018, "108 52 310", "D", "", "104 52 411"},
        {2017, "108 51 310", "K", "", "104 51 410"},
        {2018, "108 51 310", "K", "", "104 51 411"},
        {2017, "108 54 310", "K", "", "104 59 420"},
        {2018, "108 54 310", "K", "", "104 54 421"},
        {2017, "108 91 310", "K", "", "104 59 411"},
        {2020, "108 92 310", "K", "", "104 59 411"},
        {2020, "108 95 310", "K", "", ""},
        {2020, "108 56 310", "K", "", "000"},
        {2017, "102 31 320", "K", "", "104 39 420"},
        {2018, "102 31 320", "K", "", "104 39 421"},
        {2020, "102 31 320", "K", "", "104 39 421"},
        {2021, "102 31 320", "K", "", "104 31 421"},
        {2020, "111 64 352", "K", "", "104 64 452"},
        {2020, "111 44 351", "D", "", "104 44 451"},
        // A depreciation account gives its asset account, the part by the side.
        {2020, "104 34 411", "D", "", "101 34 310"},
        {2020, "104 34 411", "K", "", "101 34 410"},
        {2020, "104 34 411", "", "", "101 34 000"},
        {2020, "104 44 451", "D", "", "111 44 351"},
        {2020, "104 64 452", "K", "", "111 64 452"},
        {2020, "104 51 411", "D", "", "108 51 310"},
        {2017, "104 52 411", "D", "", "108 50 310"},
        {2018, "104 52 411", "D", "", "108 52 310"},
        {2017, "104 54 421", "D", "", "108 50 320"},
        {2018, "104 54 421", "K", "", "108 54 420"},
        {2017, "104 58 411", "D", "", "108 52 310"},
        {2018, "104 58 411", "D", "", "108 58 310"},
        {2018, "104 59 411", "D", "", "108 91 310"},
        {2018, "104 59 411", "D", "10102001", "108 91 310"},
        {2018, "104 59 411", "D", "20101", "108 92 310"},
        {2017, "104 59 411", "D", "20101", "108 54 320"},
        {2020, "104 50 411", "D", "", "000"},
        {2020, "104 94 411", "D", "", "101 94 310"},
        {2020, "104 39 421", "D", "", "102 30 320"},
        {2020, "104 39 421", "K", "", "102 30 420"},
        {2021, "104 39 421", "D", "", "103 30 330"},
        {2021, "104 39 421", "K", "", "103 30 430"},
        {2020, "104 3D 421", "K", "", "102 3D 420"},
        {2020, "104 3N 421", "D", "", "102 3N 320"},
    };
    for (const auto& c : cases) {
        // For 104 59 411 in 2018 the item code 20101 selects 108 92, while 10102001 or no code
        // selects 108 91. In 2017 the code 20101 leads to 108 54 320 instead.
        EXPECT_EQ(in(c.year).get_sch_os_amort(c.sch, c.side, c.kod), QString::fromUtf8(c.expected))
            << c.year << " " << c.sch << " " << c.side << " " << c.kod;
    }
}

TEST_F(AccountRules, ItemDirectoryPrefixesByYear) {
    // The results are prefixes of differing length, from "101" to "101 02", not complete accounts.
    // Depreciation accounts are traced to their asset first: 104 12 gives "101 02". The year
    // matters at the edges: 104 59 changes from "102 00" to "101" in 2018, and 102 31 and 111 64
    // both become "102 00" in 2021. A bare "105" still yields a usable prefix, "105 0".
    const std::tuple<int, const char*, const char*> cases[] = {
        {2020, "104 12 411", "101 02"}, {2020, "104 51 411", "101"},
        {2020, "104 58 411", "101"},    {2020, "104 54 421", "102 00"},
        {2017, "104 59 411", "102 00"}, {2018, "104 59 411", "101"},
        {2020, "104 39 421", "102 00"}, {2020, "104 3R 421", "102 00"},
        {2020, "106 31 310", "101"},    {2020, "106 32 310", "102 00"},
        {2020, "106 33 310", "103"},    {2020, "106 34 310", "105"},
        {2020, "106 3I 310", "102 00"}, {2020, "106 35 310", "106 05"},
        {2020, "107 31 310", "101"},    {2020, "107 33 310", "105"},
        {2020, "107 32 310", "107 02"}, {2020, "108 51 310", "101"},
        {2020, "108 52 310", "101"},    {2020, "108 54 310", "102 00"},
        {2020, "108 55 310", "103"},    {2020, "108 56 310", "105"},
        {2020, "102 31 320", "102 01"}, {2021, "102 31 320", "102 00"},
        {2020, "111 64 352", "111 04"}, {2021, "111 64 352", "102 00"},
        {2020, "105 36 340", "105 06"}, {2020, "105", "105 0"},
        {2020, "104", "101 0"},
    };
    for (const auto& [year, sch, expected] : cases) {
        EXPECT_EQ(in(year).get_sch_materspr(sch), QString::fromUtf8(expected))
            << year << " " << sch;
    }
}

TEST_F(AccountRules, TurningAnAccountToASide) {
    // The third value is a KOSGU part to put in place of 000, which only some accounts accept: 401
    // 20 takes 241, 401 30 ignores it. For 210 02 both steps apply, the given 510 being inserted
    // and then turned to the credit side as 610. The side sets the first digit, so 302 11 has 8 on
    // debit and 7 on credit, while 104 34 gets 411 on either side.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"021", "D", "241", "021"},
        {"401 20 000", "D", "241", "401 20 241"},
        {"401 20 000", "D", "", "401 20 000"},
        {"401 30 000", "D", "241", "401 30 000"},
        {"502 11 000", "K", "226", "502 11 226"},
        {"109 60 000", "D", "211", "109 60 211"},
        {"304 05 000", "D", "211", "304 05 211"},
        {"210 02 000", "K", "510", "210 02 610"},
        {"104 34 411", "D", "", "104 34 411"},
        {"104 34 311", "K", "", "104 34 411"},
        {"101 34 410", "D", "", "101 34 310"},
        {"101 34 310", "K", "", "101 34 410"},
        {"206 31 660", "D", "", "206 31 560"},
        {"206 31 560", "K", "", "206 31 660"},
        {"302 11 730", "D", "", "302 11 830"},
        {"302 11 830", "K", "", "302 11 730"},
        {"401 20 211", "K", "", "401 20 211"},
    };
    for (const auto& [sch, side, kosgu, expected] : cases) {
        EXPECT_EQ(error.convert_sch_dk(sch, side, kosgu), QString::fromUtf8(expected))
            << sch << " " << side << " " << kosgu;
    }
}

TEST_F(AccountRules, SettingTheFirstDigitOfTheKosguPart) {
    // Only the first digit of the last part is replaced, and an empty side makes it 0: "206 31
    // 560" gives "206 31 060". Accounts 304 05 and 401 20 keep their part, as does a code that has
    // none. Empty input is the exception to plain copying, since it returns ten blanks, the length
    // of a full code.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "D", "          "},           {"021", "D", "021"},
        {"205 11 000", "D", "205 11 500"}, {"209 30 000", "K", "209 30 600"},
        {"206 31 560", "", "206 31 060"},  {"301 11 000", "D", "301 11 800"},
        {"303 02 000", "K", "303 02 700"}, {"304 02 000", "D", "304 02 800"},
        {"304 05 226", "D", "304 05 226"}, {"101 34 000", "D", "101 34 300"},
        {"111 44 000", "K", "111 44 400"}, {"108 51 310", "", "108 51 010"},
        {"401 20 211", "D", "401 20 211"},
    };
    for (const auto& [sch, side, expected] : cases) {
        EXPECT_EQ(error.Modify_SCH_KOSGU(sch, side), QString::fromUtf8(expected)) << sch << side;
    }
}

TEST_F(AccountRules, KosguPartOfInventoryAccountsByYear) {
    // A last part other than 000 is returned as it stands, even against the side: 101 34 310 on
    // credit gives 310. For inventory with no part the credit side gives 440 and anything else
    // 340. From 2019 the group adds the last digit, so 105 36 becomes 346 or 446; a bare "105" has
    // no group and stays at 440 in 2020.
    const std::tuple<int, const char*, const char*, const char*> cases[] = {
        {2020, "", "D", "000"},           {2020, "101 34 310", "K", "310"},
        {2020, "101 34", "K", "000"},     {2020, "105", "K", "440"},
        {2020, "105", "", "340"},         {2018, "105 36 000", "D", "340"},
        {2019, "105 36 000", "D", "346"}, {2019, "105 36 000", "", "346"},
        {2018, "105 36 000", "K", "440"}, {2020, "105 36 000", "K", "446"},
        {2020, "108 56 000", "D", "346"},
    };
    for (const auto& [year, sch, side, expected] : cases) {
        EXPECT_EQ(in(year).Get_105_KOSGU(sch, side), QString::fromUtf8(expected))
            << year << " " << sch << " " << side;
    }
}

TEST(DelDoubleSpace, RunsOfBlanksBecomeOne) {
    EXPECT_EQ(cls_Error::del_double_space("Иванов   Иван"), "Иванов Иван");
    // Blanks at either end are shortened to one as well, not trimmed away.
    EXPECT_EQ(cls_Error::del_double_space(" Петров  Пётр     Ильич "), " Петров Пётр Ильич ");
    EXPECT_EQ(cls_Error::del_double_space("  "), " ");
    EXPECT_EQ(cls_Error::del_double_space(""), "");
}

// Rules that read the database.
class AccountRulesOnDatabase : public AccountRules {
protected:
    void SetUp() override {
        // Only the open database is required here. Each test creates the tables it needs, because
        // a missing schetab is itself one of the cases.
        ASSERT_TRUE(db);
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return, which a function
    // with a result would not compile with.
    void addChart(int year, const QString& sch) {
        ASSERT_TRUE(db->exec(u"INSERT INTO schetab (sch, fl_year) VALUES (?, ?)", {sch, year}));
    }
};

TEST_F(AccountRulesOnDatabase, AMissingKosguPartComesFromTheWorkingYearsChart) {
    ASSERT_TRUE(
        db->exec(u"CREATE TABLE schetab (c_tab INTEGER PRIMARY KEY, sch TEXT, fl_year INTEGER)"));
    addChart(2020, "304 06 000");
    // Guards against taking the first row found: for 2020 the rule must pick 730, the lowest part
    // other than 000.
    addChart(2020, "304 06 880");  // stored first, but not first in code order
    addChart(2020, "304 06 730");
    addChart(2019, "304 06 560");
    addChart(2020, "302 11 000");
    // The chart supplies 730, and the debit side then turns its first digit to 8. For 2019 the
    // only part is 560, which the credit side turns into 660.
    EXPECT_EQ(in(2020).convert_sch_dk("304 06 000", "D"), "304 06 830");
    EXPECT_EQ(in(2020).convert_sch_dk("304 06 000", "K"), "304 06 730");
    EXPECT_EQ(in(2019).convert_sch_dk("304 06 000", "K"), "304 06 660");
    // No rows exist for 2021, so the 000 has to stay; 302 11 stays too, since its only row in the
    // chart carries 000 itself.
    EXPECT_EQ(in(2021).convert_sch_dk("304 06 000", "D"), "304 06 000");
    EXPECT_EQ(in(2020).convert_sch_dk("302 11 000", "D"), "302 11 000");
    // Accounts that take the given part do not look at the chart.
    addChart(2020, "401 20 211");
    EXPECT_EQ(in(2020).convert_sch_dk("401 20 000", "D"), "401 20 000");
}

TEST_F(AccountRulesOnDatabase, WithoutAChartThePartStaysZero) {
    // Installs the handler so that the failing query sets the flag, and returns false so that no
    // box opens during the test.
    ErrorHandlerScope scope(*db, error, [] { return false; });
    EXPECT_EQ(in(2020).convert_sch_dk("304 06 000", "D"), "304 06 000");
    EXPECT_TRUE(error.GetFlag());  // the missing table reached the handler
}

// The target-article columns, each with a code written before the conversion.
class TargetArticleConversion : public AccountRulesOnDatabase {
protected:
    struct Column {
        const char* table;
        const char* column;
    };
    // The tests also use this list by index: entry 0 is tsp12 and entry 1 is operab. UV_DocumTable
    // stands here twice because two of its columns are converted.
    static constexpr Column kColumns[] = {
        {"tsp12", "cstat"},
        {"operab", "cstat"},
        {"ostatb", "cstat"},
        {"budb", "cstat"},
        {"sprpodrb", "cstat"},
        {"table_dogovors_cena", "cstat"},
        {"log_operab", "cstat"},
        {"RF_DocumTable", "statia"},
        {"RF_ZayvkaTable", "statia"},
        {"UV_DocumTable", "urstbk_statia"},
        {"UV_DocumTable", "urstbk_change_statia"},
    };

    void SetUp() override {
        AccountRulesOnDatabase::SetUp();
        // Modify_Cstat keeps its marker in admin, so this table is taken from the real catalogue,
        // while the others are reduced to the columns the conversion touches.
        ASSERT_TRUE(db->exec(shell::schema::catalog().find(u"admin")->createSql()));
        for (const char* t : {"tsp12", "operab", "ostatb", "budb", "sprpodrb",
                              "table_dogovors_cena", "log_operab"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE %1 (c_tab INTEGER PRIMARY KEY, "
                                                "cstat TEXT)")
                                     .arg(t)));
        }
        for (const char* t : {"RF_DocumTable", "RF_ZayvkaTable"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE %1 (c_tab INTEGER PRIMARY KEY, "
                                                "statia TEXT)")
                                     .arg(t)));
        }
        ASSERT_TRUE(
            db->exec(u"CREATE TABLE UV_DocumTable (c_tab INTEGER PRIMARY KEY, urstbk_statia "
                     u"TEXT, urstbk_change_statia TEXT)"));
        for (const auto& c : kColumns) {
            // One code with blanks and one without, so the test sees both the change and that a
            // clean code passes through unaltered.
            write(c, "01 2 00 12345");
            write(c, "0120012346");
        }
    }
    // Fills a single column and leaves the rest NULL. For UV_DocumTable this makes separate rows
    // for each of its two columns.
    void write(const Column& c, const QString& code) {
        ASSERT_TRUE(db->exec(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.table, c.column), {code}));
    }
    // Returns the column's codes in the order they were written. NULLs are left out because in
    // UV_DocumTable they are only the rows written for the other column.
    QStringList codes(const Column& c) {
        QStringList out;
        auto rows =
            db->query(QStringLiteral("SELECT %2 FROM %1 WHERE %2 IS NOT NULL ORDER BY c_tab")
                          .arg(c.table, c.column));
        for (const auto& r : *rows) {
            out << r[0].text();
        }
        return out;
    }
    // An empty list means that the marker row is absent, which differs from a row holding "0", an
    // attempt that did not finish. More than one entry would reveal a duplicated marker.
    QStringList marker() {
        QStringList out;
        auto rows = db->query(u"SELECT parameter FROM admin WHERE kod = ?", {"modify_cstat_2016"});
        for (const auto& r : *rows) {
            out << r[0].text();
        }
        return out;
    }
};

TEST_F(TargetArticleConversion, RemovesEveryBlankOnceAndRecordsIt) {
    error.Modify_Cstat();
    for (const auto& c : kColumns) {
        EXPECT_EQ(codes(c), QStringList({"0120012345", "0120012346"}))
            << c.table << "." << c.column;
    }
    EXPECT_EQ(marker(), QStringList({"1"}));
    // A second call changes no row.
    write(kColumns[1], "01 2 00 99999");
    // The marker is already "1", so the row added after the first run keeps its blanks.
    error.Modify_Cstat();
    EXPECT_EQ(codes(kColumns[1]), QStringList({"0120012345", "0120012346", "01 2 00 99999"}));
    EXPECT_EQ(marker(), QStringList({"1"}));
}

TEST_F(TargetArticleConversion, ADatabaseMarkedDoneIsLeftAlone) {
    // Sets the marker by hand before any run, so the blanks in tsp12 can only remain because the
    // conversion was skipped.
    ASSERT_TRUE(db->exec(u"INSERT INTO admin (kod, parameter) VALUES ('modify_cstat_2016', '1')"));
    error.Modify_Cstat();
    EXPECT_EQ(codes(kColumns[0]), QStringList({"01 2 00 12345", "0120012346"}));
}

TEST_F(TargetArticleConversion, AFailedUpdateChangesNothingAndLeavesTheMarkerAtZero) {
    // Takes away the table of the last two columns, so that the conversion fails on them while the
    // other tables are available.
    ASSERT_TRUE(db->exec(u"ALTER TABLE UV_DocumTable RENAME TO UV_DocumTable_aside"));
    {
        // The inner block removes the handler and clears the flag before the second attempt.
        ErrorHandlerScope scope(*db, error, [] { return false; });
        error.Modify_Cstat();
        EXPECT_TRUE(error.GetFlag());
    }
    // The marker row stays behind with "0" although the code changes did not take hold. It must
    // not read "1", or the next call would skip the conversion; tsp12 is checked as a table whose
    // update could have succeeded.
    EXPECT_EQ(marker(), QStringList({"0"}));
    EXPECT_EQ(codes(kColumns[0]), QStringList({"01 2 00 12345", "0120012346"}));
    // Once the table is back, the next call does the whole conversion.
    ASSERT_TRUE(db->exec(u"ALTER TABLE UV_DocumTable_aside RENAME TO UV_DocumTable"));
    error.Modify_Cstat();
    EXPECT_EQ(marker(), QStringList({"1"}));
    for (const auto& c : kColumns) {
        EXPECT_EQ(codes(c), QStringList({"0120012345", "0120012346"}))
            << c.table << "." << c.column;
    }
}

}  // namespace
