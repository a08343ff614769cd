// Each case is one posting of an organisation of its own, so that a check counts only the
// posting made for it; the reference books of the year are shared by all cases.

#include "shell/checks/postingchecks.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::shell;

namespace {

struct Posting {
    const char* schd = "201 11 510";
    const char* schk = "401 10 172";
    double sumop = 100;
    const char* stat = "";
    const char* vrash = "";
    const char* razdel = "";
    const char* cstat = "";
    const char* vidb = "1";
    const char* kspad = "";
    const char* kspak = "";
    const char* andopd = "";
    const char* kodandopd = "";
    const char* andopk = "";
    const char* kodandopk = "";
    const char* statan2 = "";
    const char* koddok = "01";
    std::vector<std::pair<const char*, double>> lines = {};  // material lines: kind, value
};

struct Case {
    int check;
    int year;
    Posting p;
    int hits;
    const char* why;
};

const Case kCases[] = {
    {1, 2023, {.andopd = "И", .kodandopd = "000 01 05 02 01 11 0000 510"}, 1, "source not known"},
    {1, 2023, {.andopd = "И", .kodandopd = "123 01 05 02 01 10 9999 510"}, 0, "chars 5-18 known"},
    {2, 2023, {.andopk = "И", .kodandopk = "000 01 05 02 01 11 0000 510"}, 1, "credit source"},
    {2, 2023, {.andopk = "И", .kodandopk = "000 01 05 02 01 10 0000 510"}, 0, "known source"},
    {3, 2023, {.andopd = "Д", .kodandopd = "000 1 13 02995 11 0000 130"}, 1, "income not known"},
    {3, 2023, {.andopd = "Д", .kodandopd = "999 1 13 02995 10 5555 130"}, 0, "chars 5-17 known"},
    {4, 2023, {.andopk = "Д", .kodandopk = "000 1 13 02995 11 0000 130"}, 1, "credit income"},
    {4, 2023, {.andopk = "Д", .kodandopk = "000 1 13 02995 10 0000 130"}, 0, "an old row counts"},
    {5, 2023, {.schd = "401 20 225", .schk = "302 25 730", .stat = "226"}, 1, "group 25 is 225"},
    {5, 2023, {.schd = "401 20 225", .schk = "302 34 730", .stat = "226"}, 0, "group 34 unknown"},
    {5, 2023, {.schd = "401 20 225", .schk = "201 11 610", .stat = "226"}, 1, "not a settlement"},
    {5, 2023, {.schd = "401 20 226", .schk = "201 11 610", .stat = "226"}, 0, "KOSGU equals"},
    {5, 2015, {.schd = "402 20 225", .schk = "201 11 610", .stat = "226"}, 1, "402 20 up to 2015"},
    {5, 2016, {.schd = "402 20 225", .schk = "201 11 610", .stat = "226"}, 0, "not from 2016"},
    {6, 2023, {.schd = "201 11 510", .schk = "401 20 226", .stat = "225"}, 1, "credit side"},
    {6, 2023, {.schd = "302 25 830", .schk = "401 20 226", .stat = "225"}, 0, "group 25 is 225"},
    {7, 2023, {.schd = "206 26 560", .stat = "225"}, 1, "group 26 is 226"},
    {7, 2023, {.schd = "206 26 560", .stat = "226"}, 0, "same article"},
    {7, 2023, {.schd = "206 31 560", .stat = "310"}, 0, "group 31 is 310"},
    {8, 2023, {.schk = "208 26 660", .stat = "225"}, 1, "credit settlement"},
    {8, 2023, {.schk = "208 26 660", .stat = "226"}, 0, "same article"},
    {9, 2023, {.schk = "303 02 730", .stat = "211"}, 1, "303 02 with 211"},
    {9, 2023, {.schk = "303 05 730", .stat = "211"}, 0, "303 05 is allowed"},
    {10, 2016, {.cstat = "12345"}, 1, "short target article"},
    {10, 2016, {.cstat = "0110012345"}, 0, "ten characters"},
    {11, 2023, {.stat = "999"}, 1, "article unknown"},
    {11, 2023, {.stat = "998"}, 1, "only rows of the update count"},
    {11, 2023, {.stat = "225"}, 0, "known article"},
    {12, 2023, {.vrash = "999"}, 1, "kind unknown"},
    {12, 2023, {.vrash = "244"}, 0, "known kind"},
    {13, 2023, {.razdel = "9999"}, 1, "section unknown"},
    {13, 2023, {.razdel = "0701"}, 0, "known section"},
    {14, 2023, {.schd = "201 11 510", .schk = "401 10 173"}, 1, "pair not allowed"},
    {14, 2023, {.schd = "201 11 510", .schk = "401 10 172"}, 0, "pair allowed"},
    {14, 2023, {.schd = "201 11 510", .schk = "401 10 173", .koddok = "90"}, 0, "internal move"},
    {15, 2023, {.schd = "502 21 226", .schk = "502 22 226"}, 0, "fifth character not compared"},
    {15, 2023, {.schd = "502 21 226", .schk = "502 22 227"}, 1, "KOSGU differs"},
    {15, 2023, {.schd = "502 21 226", .schk = "502 22 227", .koddok = "90"}, 0, "internal move"},
    {16, 2023, {.schd = "302 25 730", .kspad = ""}, 1, "kind differs from chart"},
    {16, 2023, {.schd = "302 25 730", .kspad = "01"}, 0, "kind as in chart"},
    {16, 2023, {.schd = "302 99 730"}, 0, "account not in chart"},
    {16, 2023, {.schd = "302 25 730", .schk = "401 30 172"}, 0, "401 30 left out"},
    {17, 2023, {.schk = "303 05 730", .kspak = ""}, 2, "account twice in chart"},
    {17, 2023, {.schk = "303 05 730", .kspak = "02"}, 0, "kind as in chart"},
    {18, 2023, {.schd = "201 11 660"}, 1, "debit KOSGU 66"},
    {18, 2023, {.schd = "201 11 510"}, 0, "debit KOSGU 51"},
    {19, 2023, {.schk = "206 31 560"}, 1, "credit KOSGU 56"},
    {19, 2023, {.schk = "401 10 172"}, 0, "credit KOSGU 17"},
    {20, 2016, {.schd = "402 20 244", .vrash = "111"}, 1, "402 20 tail is not the kind"},
    {20, 2016, {.schd = "402 20 244", .vrash = "244"}, 0, "402 20 tail is the kind"},
    {20, 2016, {.schd = "402 20 244", .vrash = "111", .andopd = "Р"}, 0, "extra code given"},
    {21, 2016, {.schd = "210 02 180", .schk = "205 82 660", .sumop = -5}, 1, "negative"},
    {21, 2016, {.schd = "210 02 180", .schk = "205 82 660", .sumop = 0}, 0, "zero"},
    {21, 2016, {.schd = "210 02 180", .schk = "205 82 660", .sumop = 5}, 0, "positive"},
    {22, 2017, {.schd = "401 20 226", .stat = "226", .vrash = "244"}, 1, "pair not in pril5"},
    {22, 2017, {.schd = "401 20 225", .stat = "225", .vrash = "244"}, 0, "pair in pril5"},
    {25, 2019, {.schd = "205 31 560", .schk = "401 10 172", .vidb = "4"}, 1, "subsidy via 401 10"},
    {25, 2019, {.schd = "205 31 560", .schk = "401 10 172", .vidb = "2"}, 0, "budget kind 2"},
    {26, 2020, {.vrash = "244", .razdel = "0104"}, 1, "pair not in pril6"},
    {26, 2020, {.vrash = "244", .razdel = "0701"}, 0, "pair in pril6"},
    {27, 2021, {.schd = "105 36 446", .schk = "401 10 172"}, 1, "debit KOSGU of a credit"},
    {27, 2021, {.schd = "105 36 346", .schk = "401 10 172"}, 0, "debit KOSGU fits"},
    {27, 2021, {.schd = "105 36 446", .schk = "401 10 172", .koddok = "90"}, 0, "internal move"},
    {28, 2021, {.schd = "401 20 241", .schk = "101 34 310"}, 1, "credit KOSGU of a debit"},
    {28, 2021, {.schd = "401 20 241", .schk = "101 34 410"}, 0, "credit KOSGU fits"},
    {29, 2022, {.schd = "401 20 241", .schk = "101 34 410"}, 1, "transfer without kind"},
    {29, 2022, {.schd = "401 20 241", .schk = "101 34 410", .statan2 = "805"}, 0, "kind given"},
    {29, 2022, {.schd = "401 20 241", .schk = "201 11 610"}, 0, "not a transfer"},
    {30, 2022, {.schd = "401 20 241", .schk = "101 34 410", .statan2 = "806"}, 1, "wrong kind"},
    {30, 2022, {.schd = "401 20 241", .schk = "101 34 410", .statan2 = "805"}, 0, "allowed kind"},
    {31, 2023, {.sumop = 100, .lines = {{"20", 100}, {"30", 60}}}, 1, "issues do not add up"},
    {31, 2023, {.sumop = 100, .lines = {{"20", 40}, {"20", 60}, {"30", 100}}}, 0, "both add up"},
    {31, 2023, {.sumop = 100, .koddok = "90", .lines = {{"20", 1}}}, 0, "internal move"},
    {32, 2023, {.schd = "401 20 272", .schk = "105 36 440"}, 1, "inventory without lines"},
    {32, 2023, {.schd = "401 20 272", .schk = "105 36 440", .lines = {{"30", 100}}}, 0, "lines"},
    {32, 2023, {.schd = "401 20 272", .schk = "105 36 440", .sumop = 0}, 0, "zero amount"},
    {32, 2023, {.schd = "106 11 340", .schk = "201 11 610"}, 0, "debit 106"},
    {32, 2023, {.schd = "304 06 730", .schk = "106 11 440"}, 0, "304 06 against 106"},
    {32, 2023, {.schd = "401 20 272", .schk = "105 36 440", .koddok = "90"}, 0, "internal move"},
};

class PostingChecksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        db = test::freshDatabase(dir->path()).release();
        db->setCatalog(&schema::catalog());
        ASSERT_TRUE(schema::catalog().createMissing(*db));
        // A pair twice in a year, as a database of an earlier build held it before its start
        // removed the repeats: the check of repeated pairs must still list it.
        ASSERT_TRUE(db->exec(u"DROP INDEX korschb_year_pair"));
        ASSERT_TRUE(db->exec(u"CREATE INDEX korschb_year_pair ON korschb (fl_year, schd, schk)"));
        db::Transaction t(*db);
        for (int year : {2015, 2016, 2017, 2019, 2020, 2021, 2022, 2023}) {
            seedReferenceBooks(year);
        }
        for (std::size_t i = 0; i < std::size(kCases); ++i) {
            post(int(i) + 1, kCases[i].year, kCases[i].p);
        }
        ASSERT_TRUE(t.commit());
    }
    static void TearDownTestSuite() {
        delete db;
        delete dir;
    }

    static void seedReferenceBooks(int y) {
        auto ins = [](const char* table, std::vector<std::pair<QString, db::Value>> v) {
            ASSERT_TRUE(db->insert(QString::fromUtf8(table), v));
        };
        ins("tsp15", {{"razdel", "000 01 05 02 01 10 0000 510"}, {"fl_year", y}});
        ins("tsp2n",
            {{"razdel", "000 1 13 02995 10 0000 130"}, {"ret_urn", "old"}, {"fl_year", y}});
        for (const char* s : {"211", "225", "226", "241", "272", "310"}) {
            ins("tsp14", {{"stat", s}, {"ret_urn", "vorn"}, {"fl_year", y}});
        }
        ins("tsp14", {{"stat", "998"}, {"ret_urn", "old"}, {"fl_year", y}});
        for (const char* v : {"111", "244", "611"}) {
            ins("tsp13", {{"vrash", v}, {"ret_urn", "vorn"}, {"fl_year", y}});
        }
        ins("tsp1n", {{"razdel", "0701"}, {"ret_urn", "vorn"}, {"fl_year", y}});
        ins("pril5", {{"stat", "225"}, {"vrash", "244"}, {"fl_year", y}});
        ins("pril6", {{"razdel", "0701"}, {"vrash", "244"}, {"fl_year", y}});
        for (auto [d, k] : {std::pair{"201 11 510", "401 10 172"},
                            {"502 11 226", "502 12 226"},
                            {"101 34 310", "304 06 730"},
                            {"101 34 310", "304 06 730"}}) {
            ins("korschb", {{"schd", d}, {"schk", k}, {"fl_year", y}});
        }
        for (auto [s, an] : {std::pair{"302 25 730", "01"},
                             {"303 05 730", "02"},
                             {"303 05 730", "02"},
                             {"401 10 172", ""},
                             {"206 31 560", ""},
                             {"101 34 310", ""},
                             {"101 34 410", ""},
                             {"105 36 440", ""},
                             {"201 11 610", ""}}) {
            ins("schetab", {{"sch", s}, {"an", an}, {"fl_year", y}});
        }
    }

    static void post(int org, int year, const Posting& p) {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", QDate(year, 6, 15)},
                                              {"koddok", p.koddok},
                                              {"numdok", QString::number(org)}}));
        const auto counter = static_cast<long long>(db->lastInsertId());
        ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"sumop", p.sumop},
                                           {"schd", p.schd},
                                           {"schk", p.schk},
                                           {"stat", p.stat},
                                           {"vrash", p.vrash},
                                           {"razdel", p.razdel},
                                           {"cstat", p.cstat},
                                           {"vidb", p.vidb},
                                           {"kspad", p.kspad},
                                           {"kspak", p.kspak},
                                           {"andopd", p.andopd},
                                           {"kodandopd", p.kodandopd},
                                           {"andopk", p.andopk},
                                           {"kodandopk", p.kodandopk},
                                           {"statan2", p.statan2}}));
        const auto id = static_cast<long long>(db->lastInsertId());
        for (auto [kind, value] : p.lines) {
            ASSERT_TRUE(db->insert(
                u"dvimat", {{"counter", counter}, {"id", id}, {"oper", kind}, {"summ", value}}));
        }
    }

    void expectEveryCase(PostingChecks::Walk walk);

    static inline QTemporaryDir* dir = nullptr;
    static inline db::Database* db = nullptr;
    PublicVars vars;
    cls_Error rules{*db, vars, ui::installedOne()};
};

// Each way of reaching the postings selects the same rows.
TEST_F(PostingChecksTest, EachCheckCatchesWhatItMustAndNothingElse) {
    for (auto walk : {PostingChecks::Walk::Postings, PostingChecks::Walk::Documents}) {
        SCOPED_TRACE(walk == PostingChecks::Walk::Postings ? "postings first" : "documents first");
        expectEveryCase(walk);
    }
}

void PostingChecksTest::expectEveryCase(PostingChecks::Walk walk) {
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        PostingChecks checks(*db, rules, int(i) + 1, c.year);
        checks.setWalk(walk);
        auto n = checks.count(c.check);
        ASSERT_TRUE(n) << "check " << c.check << ": " << c.why;
        EXPECT_EQ(*n, c.hits) << "check " << c.check << ": " << c.why;
        auto rows = checks.rows(c.check);
        ASSERT_TRUE(rows);
        EXPECT_EQ(int(rows->size()), c.hits) << "listing of check " << c.check << ": " << c.why;
        if (c.hits > 0) {
            EXPECT_EQ(rows->columns.size(), 30);
            EXPECT_EQ((*rows)[0]["numdok"].text(), QString::number(i + 1));
            EXPECT_EQ((*rows)[0]["meanstype"].text(), QString(60, ' '));
        }
        checks.dropMaterialSets();
    }
}

TEST_F(PostingChecksTest, DuplicatedReferenceRowsAreListedWithTheirNumber) {
    PostingChecks checks(*db, rules, 1, 2023);
    EXPECT_EQ(checks.count(23), 1);
    auto pairs = checks.rows(23);
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 1u);
    EXPECT_EQ((*pairs)[0]["num"].integer(), 2);
    EXPECT_EQ((*pairs)[0]["schd"].text(), "101 34 310");
    EXPECT_EQ((*pairs)[0]["id"].integer(), 0);
    auto accounts = checks.rows(24);
    ASSERT_TRUE(accounts);
    ASSERT_EQ(accounts->size(), 1u);
    EXPECT_EQ((*accounts)[0]["sch"].text(), "303 05 730");
    EXPECT_EQ((*accounts)[0]["num"].integer(), 2);
    PostingChecks empty(*db, rules, 1, 2024);  // a year without reference books
    EXPECT_EQ(empty.count(23), 0);
    EXPECT_EQ(empty.count(24), 0);
}

TEST_F(PostingChecksTest, EachCheckRunsFromItsFirstYear) {
    const std::map<int, int> firstYears = {{10, 2016}, {20, 2016}, {21, 2016}, {22, 2017},
                                           {25, 2019}, {26, 2020}, {27, 2021}, {28, 2021},
                                           {29, 2022}, {30, 2022}, {31, 2023}, {32, 2023}};
    ASSERT_EQ(PostingChecks::catalogue().size(), 32u);
    for (const auto& c : PostingChecks::catalogue()) {
        auto it = firstYears.find(c.number);
        const int from = it == firstYears.end() ? 0 : it->second;
        EXPECT_EQ(c.fromYear, from) << c.number;
        PostingChecks before(*db, rules, 1, from == 0 ? 2014 : from - 1);
        EXPECT_EQ(before.runs(c.number), from == 0) << c.number;
        if (from != 0) {
            EXPECT_FALSE(before.count(c.number)) << c.number;
        }
        EXPECT_TRUE(PostingChecks(*db, rules, 1, std::max(from, 2015)).runs(c.number));
    }
}

TEST_F(PostingChecksTest, OnlyTheOrganisationAndYearAreChecked) {
    // The first case's posting hits check 1 in 2023; another organisation or year sees nothing.
    EXPECT_EQ(PostingChecks(*db, rules, 1, 2023).count(1), 1);
    EXPECT_EQ(PostingChecks(*db, rules, 1, 2022).count(1), 0);
    EXPECT_EQ(PostingChecks(*db, rules, 999, 2023).count(1), 0);
}

TEST_F(PostingChecksTest, TheTextsOfTheListAreThoseOfTheCatalogue) {
    const PostingCheck* c30 = PostingChecks::find(30);
    ASSERT_TRUE(c30);
    EXPECT_EQ(c30->warning, " предупреждение !");
    EXPECT_EQ(PostingChecks::find(29)->warning, " ошибки !!!");
    EXPECT_EQ(PostingChecks::find(25)->descript, " Субсидии проводим через счет \"401 40\"");
    EXPECT_EQ(PostingChecks::find(16)->title, PostingChecks::find(16)->descript);
    EXPECT_EQ(PostingChecks::find(20)->title, " Счет 402 20 сформирован не верно");
    EXPECT_EQ(PostingChecks::find(23)->listingKind, 1);
    EXPECT_EQ(PostingChecks::find(24)->listingKind, 2);
    EXPECT_EQ(PostingChecks::find(1)->listingKind, 0);
    EXPECT_FALSE(PostingChecks::find(33));
}

TEST_F(PostingChecksTest, TheMaterialSetsStayForTheListingUntilDropped) {
    const int org = 1 + int(std::find_if(std::begin(kCases), std::end(kCases),
                                         [](const Case& c) { return c.check == 31; }) -
                            std::begin(kCases));
    PostingChecks checks(*db, rules, org, 2023);
    EXPECT_EQ(checks.count(31), 1);
    EXPECT_TRUE(db->cursorExists(PostingChecks::kSumDvimat));
    auto set =
        db->query(QStringLiteral("SELECT oper, sumop, summ FROM ") + PostingChecks::kSumDvimat);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->size(), 1u);
    EXPECT_EQ((*set)[0]["oper"].text(), "30");
    EXPECT_EQ((*set)[0]["summ"].money(), Money::fromWhole(60));
    checks.dropMaterialSets();
    EXPECT_FALSE(db->cursorExists(PostingChecks::kSumDvimat));
}

TEST_F(PostingChecksTest, TheTypeOfMeansIsListedAndAYearWithoutClassifiersFlagsEveryArticle) {
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "010"}, {"kod", "03"}}));
    const auto means = static_cast<long long>(db->lastInsertId());
    post(700, 2024, {.stat = "225"});
    ASSERT_TRUE(db->exec(u"UPDATE operab SET id_means = ? WHERE id = (SELECT max(id) FROM operab)",
                         {means}));
    PostingChecks checks(*db, rules, 700, 2024);  // no classifiers delivered for 2024
    auto rows = checks.rows(11);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0]["meanstype"].text(), "03");
    EXPECT_EQ(checks.count(12), 0);  // the kind is empty
}

}  // namespace
