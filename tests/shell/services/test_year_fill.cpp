#include "shell/services/year_fill.h"

#include "shell/schema/schema.h"
#include "shell/service_fakes.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace vorn;
using namespace vorn::shell;

namespace {

class YearFillTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db);
        db->setCatalog(&schema::catalog());
        ASSERT_TRUE(schema::catalog().createMissing(*db));
        vars.m_year = 2028;
    }

    // A filled year: 50 accounts and 50 pairs, the pairs 1 and 2 naming each other as their
    // second entries.
    void fill(int year) {
        for (int i = 0; i < 50; ++i) {
            const QString sch = QStringLiteral("401 20 %1").arg(200 + i);
            ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", year}, {"sch", sch}, {"imsch", sch}}));
            ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", year},
                                                {"schd", sch},
                                                {"schk", "302 11 730"},
                                                {"im", QStringLiteral("Пара %1").arg(i)}}));
        }
        auto keys = db->query(u"SELECT c_tab FROM korschb WHERE fl_year = ? ORDER BY c_tab LIMIT 2",
                              {year});
        ASSERT_TRUE(db->exec(u"UPDATE korschb SET dopsch = ? WHERE c_tab = ?",
                             {(*keys)[1][0].text() + ",9999", (*keys)[0][0]}));
        ASSERT_TRUE(db->insert(u"tspgs", {{"vop", "226"},
                                          {"im", "Прочие работы, услуги"},
                                          {"ret_urn", "vorn"},
                                          {"fl_year", year}}));
        ASSERT_TRUE(db->insert(u"vidbudb", {{"vidb", "4"}, {"im", "Субсидии"}, {"fl_year", year}}));
    }

    std::int64_t count(QStringView sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->integer() : -1;
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Database> db = test::freshDatabase(dir.path());
    PublicVars vars;
};

TEST_F(YearFillTest, TheLatestFilledYearBeforeIsTheSource) {
    YearFill f(*db);
    EXPECT_FALSE(f.sourceFor(2028));
    fill(2025);
    fill(2026);
    ASSERT_TRUE(
        db->exec(u"DELETE FROM korschb WHERE fl_year = 2026 AND c_tab IN (SELECT c_tab "
                 u"FROM korschb WHERE fl_year = 2026 LIMIT 1)"));
    EXPECT_EQ(f.sourceFor(2028), 2025);  // 2026 has 49 pairs
    EXPECT_EQ(f.sourceFor(2026), 2025);
    EXPECT_FALSE(f.sourceFor(2025));
}

TEST_F(YearFillTest, ACopyAddsWhatTheYearLacksAndKeepsWhatItHas) {
    fill(2027);
    ASSERT_TRUE(db->insert(
        u"schetab",
        {{"fl_year", 2028}, {"sch", "401 20 200"}, {"imsch", "Наш счет"}, {"an", "03"}}));
    ASSERT_TRUE(db->insert(
        u"korschb",
        {{"fl_year", 2028}, {"schd", "401 20 201"}, {"schk", "302 11 730"}, {"im", "Наша пара"}}));
    ASSERT_TRUE(YearFill(*db).copy(2027, 2028));
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE fl_year = 2028"), 50);
    EXPECT_EQ(count(u"SELECT count(*) FROM korschb WHERE fl_year = 2028"), 50);
    EXPECT_EQ(db->scalar(u"SELECT imsch || '/' || an FROM schetab WHERE fl_year = 2028 AND "
                         u"sch = '401 20 200'")
                  ->text(),
              "Наш счет/03");
    EXPECT_EQ(
        db->scalar(u"SELECT im FROM korschb WHERE fl_year = 2028 AND schd = '401 20 201'")->text(),
        "Наша пара");
    EXPECT_EQ(db->scalar(u"SELECT ret_urn || '/' || im FROM tspgs WHERE fl_year = 2028")->text(),
              "vorn/Прочие работы, услуги");
    EXPECT_EQ(count(u"SELECT count(*) FROM vidbudb WHERE fl_year = 2028"), 1);
    // The second entry names the pair of 2028 with the same accounts; the key that named no
    // pair is dropped.
    EXPECT_EQ(db->scalar(u"SELECT dopsch FROM korschb WHERE fl_year = 2028 AND "
                         u"schd = '401 20 200'")
                  ->text(),
              db->scalar(u"SELECT c_tab FROM korschb WHERE fl_year = 2028 AND "
                         u"schd = '401 20 201'")
                  ->text());
    // The source year is as it was.
    EXPECT_EQ(count(u"SELECT count(*) FROM korschb WHERE fl_year = 2027"), 50);
    // A second copy finds nothing to add.
    ASSERT_TRUE(YearFill(*db).copy(2027, 2028));
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE fl_year = 2028"), 50);
    EXPECT_EQ(count(u"SELECT count(*) FROM tspgs WHERE fl_year = 2028"), 1);
}

TEST_F(YearFillTest, AFailedCopyChangesNothing) {
    fill(2027);
    // A table of another layout cannot take the rows.
    ASSERT_TRUE(db->exec(u"DROP TABLE tsp13"));
    ASSERT_TRUE(db->exec(u"CREATE TABLE tsp13 (fl_year INTEGER, vrash TEXT NOT NULL)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO tsp13 (fl_year, vrash) VALUES (2027, '244')"));
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER refuse BEFORE INSERT ON tsp13 WHEN NEW.fl_year = 2028 "
                 u"BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ErrorHandlerScope quiet(*db, db::ErrorHandler{});
    EXPECT_FALSE(YearFill(*db).copy(2027, 2028));
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE fl_year = 2028"), 0);
    EXPECT_FALSE(db->inTransaction());
}

// Where the open-year test sends the user to fill the year's codes, it offers the copy.
TEST_F(YearFillTest, TheOpenYearTestOffersTheCopy) {
    fill(2026);
    test::MemoryParameters parameters;
    PeriodGuards guards(*db, vars, parameters, ui::installedOne());
    {
        test::ScriptedAnswers ui;
        ui.expect("Заполните справочники КБК на текущий год.");
        ui.expect("справочники КБК 2028 года по 2026 году ?", ui::kAnswerNo);
        EXPECT_FALSE(guards.CheckOpenYear());
        EXPECT_EQ(ui.shown().back().caption, " Подтверждение");
        EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE fl_year = 2028"), 0);
    }
    {
        test::ScriptedAnswers ui;
        ui.expect("Заполните справочники КБК на текущий год.");
        ui.expect("справочники КБК 2028 года по 2026 году ?", ui::kAnswerYes);
        EXPECT_TRUE(guards.CheckOpenYear());
    }
    test::ScriptedAnswers nothingShown;
    EXPECT_TRUE(guards.CheckOpenYear());
    EXPECT_FALSE(guards.CheckOpenYear(2026 - 1, true));  // quiet, and nothing before to copy
}

}  // namespace
