/*
 * Exercises form_stat_analitika without a window: the tree of articles and their analytic codes,
 * and the commands that add, rename, mark, delete and pick a code. Init() reads the articles from
 * tsp14 and the codes from table_stat_an for the session's year into nodes, keyed r_ plus the
 * article or c_ plus article and code, as in r_226 and c_22601. A test puts such a key into
 * `selected`, and the next command works on that node. The results are read back from the tables
 * with column(), since a rename has to reach other tables as well.
 */
#include "reference/form_stat_analitika.h"

#include "reference_test.h"
#include "support/write_faults.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace vorn;
using reference::form_stat_analitika;

namespace {

class StatAnalitika : public test::ReferenceTest {
protected:
    void SetUp() override {
        ReferenceTest::SetUp();
        // A year that the delivered classification does not fill.
        session->pub.m_year = 2030;
        for (const char* stat : {"200", "210", "211", "225", "226", "300"}) {
            ASSERT_TRUE(db->insert(u"tsp14", {{"fl_year", 2030}, {"stat", stat}, {"im", stat}}));
        }
        // Code 01 exists three times: in article 226, in article 225 and in 226 of the year
        // before. A command that forgot the article or the year in its condition would touch one
        // of the other two.
        code(2030, "226", "01", "первый");
        code(2030, "226", "02", "второй");
        code(2030, "225", "01", "чужой");
        code(2029, "226", "01", "прошлый год");
    }

    void code(int year, const char* stat, const char* kod, const char* im) {
        ASSERT_TRUE(db->insert(u"table_stat_an",
                               {{"fl_year", year}, {"stat", stat}, {"kod", kod}, {"im", im}}));
    }

    // Returns the counter that ties a posting to its date. The failure check is EXPECT_TRUE
    // because ASSERT_TRUE cannot be used in a function that returns a value.
    std::int64_t document(QDate date) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", 9}, {"datdok", date}}));
        return db->scalar(u"SELECT max(counter) FROM documents")->integer();
    }

    // `field` chooses which of statan, statan2 and statan3 holds the code, since a use in any of
    // the three counts. The posting's year comes only from its document.
    void operation(QDate date, const char* field, const char* kod) {
        ASSERT_TRUE(db->insert(
            u"operab",
            {{"counter", document(date)}, {"stat", "226"}, {QString::fromLatin1(field), kod}}));
    }

    // Gives the first column of the result as trimmed text. A query that fails is reported with
    // its SQL and yields an empty list, so the caller's comparison can still run.
    QStringList column(const char* sql) {
        QStringList out;
        const auto rows = db->query(QString::fromUtf8(sql));
        EXPECT_TRUE(rows) << sql;
        for (const auto& r : rows.value_or(db::Rows{})) {
            out << r[0].text().trimmed();
        }
        return out;
    }

    std::unique_ptr<form_stat_analitika> open(const char* stat = "", const char* an = "",
                                              bool check = false) {
        auto f = std::make_unique<form_stat_analitika>(*session, stat, an, check);
        f->Init();
        return f;
    }
};

TEST_F(StatAnalitika, TreeOfTheWorkingYear) {
    auto f = open();
    QStringList keys;
    for (const auto& n : f->nodes()) {
        keys << n.key;
    }
    EXPECT_EQ(keys, (QStringList{"r_200", "r_210", "r_211", "r_225", "c_22501", "r_226", "c_22601",
                                 "c_22602", "r_300"}));
    // An article is bold when others fall under it: 200 has the rest of class 2, and 210 has 211.
    // 211 has nothing below it.
    EXPECT_TRUE(f->node("r_200")->bold);
    EXPECT_TRUE(f->node("r_210")->bold);
    EXPECT_FALSE(f->node("r_211")->bold);
    EXPECT_FALSE(f->node("r_300")->bold);  // no other article of class 3
    EXPECT_EQ(f->node("c_22601")->text, "01 - первый");
}

TEST_F(StatAnalitika, PickerRefusesACodeOfAnotherArticle) {
    // With the last argument true the form is a picker tied to article 226, opened on code 02.
    auto f = open("226", "02", true);
    EXPECT_EQ(f->selected, "c_22602");
    f->selected = "c_22501";
    answers.expect("выберите аналитику для статьи 226");
    EXPECT_FALSE(f->cmdOk());
    // A refusal also moves the selection to the article asked for, so the user is left where a
    // valid choice can be made.
    EXPECT_EQ(f->selected, "r_226");
    EXPECT_FALSE(f->m_return_value);
    f->selected = "r_226";
    EXPECT_FALSE(f->cmdOk());  // an article is no choice
    f->selected = "c_22601";
    ASSERT_TRUE(f->cmdOk());
    EXPECT_EQ(f->m_return_value, "01");
    // A code the article lacks selects the article, without a message.
    EXPECT_EQ(open("226", "09", true)->selected, "r_226");
}

TEST_F(StatAnalitika, NewCodeLosesItsBlanksAndIsUniqueInItsArticle) {
    auto f = open();
    // A code is selected here, not an article: the new code goes to the article that the selected
    // code belongs to.
    f->selected = "c_22601";
    // Blanks are removed from inside the code as well, so " 0 3 " becomes 03, while the name is
    // trimmed only at its ends.
    ASSERT_TRUE(f->addCode(" 0 3 ", " третий "));
    EXPECT_EQ(f->selected, "c_22603");
    EXPECT_EQ(f->node("c_22603")->text, "03 - третий");
    answers.expect("Код \"01\" уже существует.");
    EXPECT_FALSE(f->addCode("01", "x"));
    f->selected = "r_200";
    // 01 is free under 200 although 225 and 226 both have it, and a bold group article takes codes
    // like any other.
    EXPECT_TRUE(f->addCode("01", "под группой"));

    // A year without articles has nowhere to put a code, and the user is told so.
    session->pub.m_year = 2031;
    f = open();
    answers.expect("На 2031 год нет экономических статей");
    EXPECT_FALSE(f->addCode("01", "x"));
    EXPECT_EQ(column("SELECT kod FROM table_stat_an WHERE fl_year = 2031"), QStringList());
}

TEST_F(StatAnalitika, RenameIsCarriedIntoTheWorkingYearOnly) {
    // Two postings of 2030 hold the code in different fields, and one of 2029 holds it in a third.
    // The first two must follow the rename and the last must keep 01.
    operation(QDate(2030, 5, 1), "statan", "01");
    operation(QDate(2030, 6, 1), "statan3", "01");
    operation(QDate(2029, 5, 1), "statan2", "01");
    ASSERT_TRUE(
        db->insert(u"ostatb", {{"data", QDate(2030, 1, 1)}, {"stat", "226"}, {"statan2", "01"}}));
    ASSERT_TRUE(
        db->insert(u"budb", {{"data", QDate(2030, 1, 1)}, {"stat", "226"}, {"statan", "01"}}));
    ASSERT_TRUE(db->insert(u"table_template_opera", {{"stat", "226"}, {"statan", "01"}}));
    // A template has no date, so only its article decides: the row of 226 is renamed and this one
    // of 225 is not.
    ASSERT_TRUE(db->insert(u"table_template_opera", {{"stat", "225"}, {"statan", "01"}}));

    auto f = open();
    f->selected = "c_22601";
    ASSERT_TRUE(f->changeCode("05", "пятый"));
    EXPECT_EQ(f->selected, "c_22605");
    // Each posting fills one of the three fields, so joining them gives the code wherever it
    // stands. This relies on the other two being empty text, as a null would make the whole result
    // null.
    EXPECT_EQ(column("SELECT statan || statan2 || statan3 FROM operab ORDER BY id"),
              (QStringList{"05", "05", "01"}));
    EXPECT_EQ(column("SELECT statan2 FROM ostatb"), QStringList{"05"});
    EXPECT_EQ(column("SELECT statan FROM budb"), QStringList{"05"});
    EXPECT_EQ(column("SELECT statan FROM table_template_opera ORDER BY c_tab"),
              (QStringList{"05", "01"}));
    EXPECT_EQ(column("SELECT fl_year || kod FROM table_stat_an WHERE stat = '226' ORDER BY 1"),
              (QStringList{"202901", "203002", "203005"}));

    // Onto a code the article has: nothing changes.
    answers.expect("Код \"02\" уже существует.");
    EXPECT_FALSE(f->changeCode("02", "x"));
    EXPECT_EQ(f->node("c_22605")->text, "05 - пятый");
}

TEST_F(StatAnalitika, RenameRolledBackWholeWhenOneWriteFails) {
    // Gives the rename a row in operab to change as well, so a rollback that missed this table
    // would show up as 05.
    operation(QDate(2030, 5, 1), "statan", "01");
    // A write that the engine refuses half-way: the plan rows cannot be changed.
    ASSERT_TRUE(
        db->insert(u"budb", {{"data", QDate(2030, 1, 1)}, {"stat", "226"}, {"statan", "01"}}));
    // The trigger stops any update of budb, whichever column is written, and so breaks the rename
    // at one table out of several.
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER budb_frozen BEFORE UPDATE ON budb BEGIN "
                 u"SELECT RAISE(ABORT, 'frozen'); END"));
    auto f = open();
    f->selected = "c_22601";
    answers.expect("Произошла ошибка");
    EXPECT_FALSE(f->changeCode("05", "пятый"));
    EXPECT_EQ(column("SELECT statan FROM operab"), QStringList{"01"});
    EXPECT_EQ(column("SELECT kod FROM table_stat_an WHERE stat = '226' AND fl_year = 2030 "
                     "ORDER BY kod"),
              (QStringList{"01", "02"}));
}

// Refused its transaction by a busy database, the mark of the default code changes nothing, as
// it says; the next mark then moves it.
TEST_F(StatAnalitika, AMarkRefusedItsTransactionChangesNothing) {
    auto f = open();
    f->selected = "c_22601";
    // Code 01 becomes the default first, so there is a mark that the refused attempt could lose.
    ASSERT_TRUE(f->cmdMark());
    f->selected = "c_22602";
    {
        // The database stays busy for as long as this object lives. The inner block ends it before
        // the second cmdMark, which must succeed.
        test::BeginRefused busy(*db, QStringLiteral(DB_PEER_PATH));
        ASSERT_TRUE(busy.ready());
        answers.expect("");  // what the error handler tells of the busy database
        EXPECT_FALSE(f->cmdMark());
    }
    EXPECT_EQ(column("SELECT kod FROM table_stat_an WHERE fl_default = 1"), QStringList{"01"});
    f->selected = "c_22602";
    ASSERT_TRUE(f->cmdMark());
    EXPECT_EQ(column("SELECT kod FROM table_stat_an WHERE fl_default = 1"), QStringList{"02"});
}

TEST_F(StatAnalitika, DeleteRefusedWhileUsed) {
    // Each case puts the code in a different one of the three fields, so together they cover both
    // the tables and the fields that the check has to look at.
    struct Case {
        const char *table, *field, *message;
    } cases[] = {
        {"ostatb", "statan3", "Параметр  \"01\"  задействован в остатках."},
        {"budb", "statan2", "Параметр  \"01\"  задействован в плановых назначениях."},
        {"table_template_opera", "statan", "Параметр  \"01\"  задействован в шаблонах операций."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        std::vector<std::pair<QString, db::Value>> row{{"stat", "226"}, {c.field, "01"}};
        // The template table is the one without a date; the other two need a day in the working
        // year for the use to count.
        if (QString(c.table) != "table_template_opera") {
            row.emplace_back("data", QDate(2030, 2, 1));
        }
        ASSERT_TRUE(db->insert(QString::fromUtf8(c.table), row));
        auto f = open();
        f->selected = "c_22601";
        answers.expect(c.message);
        EXPECT_FALSE(f->cmdDelete());
        // Without this the use left by one case would still be there in the next, and the message
        // could name the wrong table.
        for (const char* table : {"ostatb", "budb", "table_template_opera"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(table)));
        }
    }
    operation(QDate(2030, 3, 1), "statan2", "01");
    auto f = open();
    f->selected = "c_22601";
    answers.expect("Параметр  \"01\"  задействован в операциях.");
    EXPECT_FALSE(f->cmdDelete());
}

TEST_F(StatAnalitika, DeleteOfACodeUsedInAnotherYearMarkAndClearBranch) {
    operation(QDate(2029, 3, 1), "statan", "01");
    auto f = open();
    f->selected = "c_22601";
    ASSERT_TRUE(f->cmdDelete());
    // After a delete the selection passes to the next code of the same article.
    EXPECT_EQ(f->selected, "c_22602");
    EXPECT_EQ(f->node("c_22601"), nullptr);

    code(2030, "226", "03", "третий");
    // The row was inserted past the form, so the tree has to be read again before c_22603 can be
    // selected.
    f->Init();
    f->selected = "c_22602";
    ASSERT_TRUE(f->cmdMark());
    f->selected = "c_22603";
    ASSERT_TRUE(f->cmdMark());
    // Marking 03 takes the mark from 02 both in the nodes already loaded and in the table, without
    // another Init().
    EXPECT_FALSE(f->node("c_22602")->marker);
    EXPECT_TRUE(f->node("c_22603")->marker);
    EXPECT_EQ(column("SELECT kod FROM table_stat_an WHERE fl_default = 1"), QStringList{"03"});

    // Code 02 is now in use in the working year, yet deleteallan() on the article still succeeds
    // and removes it, where cmdDelete would refuse.
    operation(QDate(2030, 3, 1), "statan", "02");
    f->selected = "c_22602";
    EXPECT_FALSE(f->deleteallan());  // only on an article
    f->selected = "r_226";
    ASSERT_TRUE(f->deleteallan());
    // What is left is 226/01 of 2029 and 225/01 of 2030: clearing the branch keeps to one article
    // and one year.
    EXPECT_EQ(column("SELECT fl_year || stat || kod FROM table_stat_an ORDER BY 1"),
              (QStringList{"202922601", "203022501"}));
}

}  // namespace
