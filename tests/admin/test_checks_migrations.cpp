/*
 * Runs the whole checks routine on a small database and compares what its year-bound rules leave
 * in postings, balances, chart, correspondence pairs, journals and plan rows. Cases seed rows
 * through the fixture's helpers and call run(), which sets the working year, queues the dialogs to
 * be met and runs the routine. Results are read back as one line of text, so a single comparison
 * covers both the values and the number of rows. Several cases repeat the run and compare dumps of
 * the tables to show that the second run changed nothing.
 */
#include "admin/checks/checks_routine.h"
#include "admin_test.h"
#include "shell/services/cls_date.h"
#include "support/peer.h"

namespace vorn::admin {
namespace {

// The helpers report with EXPECT, so a failed insert marks the case and the case goes on. The
// database, the session and the queue of answers come from the base fixture and are shared by all
// helpers.
class ChecksMigrations : public test::AdminTest {
protected:
    // The reference books without the delivered rows, so that each case sees its own.
    void SetUp() override {
        // The base set-up goes first because the rows to delete must already be there. A failed
        // ASSERT here is a fatal failure in SetUp, and googletest then skips the test body instead
        // of running it on half-emptied tables.
        AdminTest::SetUp();
        for (const char* t : {"schetab", "korschb", "tsp2n", "budb"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(t)));
        }
    }

    // A posting dated `date` with its accounts and article; its id.
    std::int64_t posting(const QString& date, const QString& schd, const QString& schk,
                         const QString& stat = {}, const QString& vidb = QStringLiteral("2")) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", 1}, {"datdok", date}}));
        // counter takes the id of the document just stored, through which the posting gets its
        // date and organisation 1. It has to be read before this insert replaces the last id with
        // the posting's own.
        EXPECT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"stat", stat},
                                           {"vidb", vidb}}));
        return db->lastInsertId();
    }
    // Joins cells by "|" and rows by "; ", so two rows of two columns read "2017|9; 2018|8/2". An
    // empty value leaves nothing between its bars, and a result without rows gives an empty
    // string.
    QString cells(const QString& sql, const db::Args& args = {}) {
        QStringList out;
        auto rows = db->query(sql, args);
        EXPECT_TRUE(rows) << sql.toStdString();
        // EXPECT only records the failure, so this return keeps a failed result from being
        // dereferenced below.
        if (!rows) {
            return {};
        }
        for (const auto& r : rows->data) {
            QStringList row;
            for (const db::Value& v : r) {
                row << v.text();
            }
            out << row.join('|');
        }
        return out.join(QStringLiteral("; "));
    }
    QString postingOf(std::int64_t id) {
        return cells(QStringLiteral("SELECT schd, schk, stat FROM operab WHERE id = ?"), {id});
    }
    // Every row of the tables the migrations change.
    QString dump() {
        // Ordering by rowid makes equal contents give equal text, so a changed, added or removed
        // row shows up in a comparison. Changes to other tables, documents among them, do not.
        QString out;
        for (const char* t :
             {"operab", "ostatb", "schetab", "korschb", "zurnals", "budb", "tsp2n"}) {
            out += cells(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t)) + "\n";
        }
        return out;
    }
    // Queues what the run will show: the clean-up question answered No, the texts in told, then
    // the closing message. finished() is checked afterwards so that a queued text that never came
    // fails the case.
    void run(int year, const QStringList& told = {}) {
        session->pub.m_year = year;
        answers.expect(QStringLiteral("Почистить файл ресурсов ???"), ui::kAnswerNo);
        for (const QString& t : told) {
            answers.expect(t);
        }
        answers.expect(kChecksDone);
        ChecksRoutine checks(*session, session->ui(), {}, false);
        EXPECT_TRUE(checks.run());
        EXPECT_TRUE(answers.finished());
    }
    // The name repeats the code the row was made with, and a rename leaves it alone. So 111 42 451
    // named "счёт 111 42 450" can be recognised as the renamed row.
    void account(int year, const QString& sch, const QString& an = QStringLiteral("00"),
                 const QString& zur = {}) {
        EXPECT_TRUE(db->insert(u"schetab", {{"fl_year", year},
                                            {"sch", sch},
                                            {"imsch", "счёт " + sch},
                                            {"an", an},
                                            {"zur", zur},
                                            {"is_a", 1}}));
    }
    // is_a, is_b and is_k are left to their defaults, so a case can see a rule raise them: is_a
    // reads 0 after an undone step and 1 after a completed one.
    void pair(int year, const QString& schd, const QString& schk, const QString& zur = {},
              const QString& listzur = {}) {
        EXPECT_TRUE(db->insert(u"korschb", {{"fl_year", year},
                                            {"schd", schd},
                                            {"schk", schk},
                                            {"im", "пара"},
                                            {"zur", zur},
                                            {"listzur", listzur}}));
    }
};

// The rules tied to a year act only on that year's rows and in the working years they name.
TEST_F(ChecksMigrations, TheAccountsOfPostingsAndBalancesMoveByYear) {
    // Two years play a part: year selects the rules of the run, while the year in date says which
    // rows they may touch. Cases where the two differ show which of them a rule depends on.
    struct Case {
        const char* what;
        int year;  // the working year of the run
        const char* date;
        const char* schd;
        const char* schk;
        const char* stat;
        const char* expected;  // schd|schk|stat afterwards
    };
    // In the 105 cases the closing zero gives way to the last digit of the middle group: 105 36
    // 340 becomes 105 36 346 and 105 34 440 becomes 105 34 444. If both sides change, the article
    // follows the debit, 341 and not 346; if the credit alone changes, it follows the credit, 344.
    // Groups 11 and 27 stay as they are. Other rules write a fixed ending, such as 411 for 104 21,
    // 104 12 and 104 58 alike.
    const Case cases[] = {
        // The debit decides the article.
        {"105 to the group digit", 2019, "2019-05-01", "105 21 340", "105 36 340", "340",
         "105 21 341|105 36 346|341"},
        {"105 credit 440", 2019, "2019-05-01", "201 11 510", "105 34 440", "340",
         "201 11 510|105 34 444|344"},
        {"105 outside the groups", 2019, "2019-05-01", "105 11 340", "105 27 340", "340",
         "105 11 340|105 27 340|340"},
        {"104 410", 2019, "2019-05-01", "104 21 410", "104 21 410", "", "104 21 411|104 21 411|"},
        {"2019 rules in 2021", 2021, "2019-05-01", "105 21 340", "104 21 410", "340",
         "105 21 340|104 21 410|340"},
        {"2019 rules on 2018 postings", 2019, "2018-05-01", "105 21 340", "201 11 510", "340",
         "105 21 340|201 11 510|340"},
        {"303 83 debit only", 2019, "2019-05-01", "303 05 830", "303 05 830", "",
         "303 05 831|303 05 830|"},
        {"303 73 credit only", 2021, "2020-05-01", "303 05 730", "303 05 730", "",
         "303 05 730|303 05 731|"},
        {"210 03 560 and 660", 2021, "2021-05-01", "210 03 560", "210 03 660", "",
         "210 03 561|210 03 661|"},
        {"210 03 credit 560 stays", 2021, "2021-05-01", "201 11 510", "210 03 560", "",
         "201 11 510|210 03 560|"},
        {"111 4 in 2019", 2019, "2019-05-01", "111 41 350", "111 42 450", "",
         "111 41 351|111 42 451|"},
        {"111 4 in 2021", 2021, "2019-05-01", "111 41 350", "111 42 450", "",
         "111 41 350|111 42 450|"},
        {"104 4 credit only", 2019, "2019-05-01", "104 41 450", "104 41 450", "",
         "104 41 450|104 41 451|"},
        {"109 group", 2021, "2020-05-01", "109 61 211", "109 83 212", "", "109 60 211|109 80 212|"},
        {"109 of 2019", 2021, "2019-05-01", "109 61 211", "109 83 212", "",
         "109 61 211|109 83 212|"},
        {"2018 tails", 2018, "2018-05-01", "210 02 120", "401 20 290", "",
         "210 02 129|401 20 296|"},
        {"2018 sides named", 2018, "2018-05-01", "205 10 660", "205 10 560", "",
         "205 10 660|205 10 560|"},
        {"2018 sides named, right ones", 2018, "2018-05-01", "205 10 560", "205 10 660", "",
         "205 11 560|205 11 660|"},
        {"2018 104", 2018, "2018-05-01", "104 58 410", "104 12 410", "", "104 52 411|104 12 411|"},
        {"2018 rules in 2019", 2019, "2018-05-01", "210 02 120", "104 58 411", "",
         "210 02 120|104 58 411|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db->exec(u"DELETE FROM operab"));
        const auto id = posting(c.date, c.schd, c.schk, c.stat);
        run(c.year);
        // Looked up by the id from before the run, so the rule must change the row in place; a row
        // deleted and stored anew under another id would read as empty.
        EXPECT_EQ(postingOf(id), QString::fromUtf8(c.expected));
        // A second run finds nothing more.
        const QString after = dump();
        // A rule must not match its own result. If it did, the repeat would shift the code again
        // and the dumps would differ.
        run(c.year);
        EXPECT_EQ(dump(), after);
    }
}

// In a balance the account and the article can part: 105 36 340 keeps its code while its article
// 340 becomes 346, whereas a posting of the same account has its code changed too.
TEST_F(ChecksMigrations, BalancesMoveByYear) {
    struct Case {
        const char* what;
        int year;
        const char* date;
        const char* sch;
        const char* stat;
        const char* expected;  // sch|stat|podrazd
    };
    // Folding 205 51 changes three columns at once: 661 becomes 561, and both the article 130 and
    // the subdivision are emptied. That is why expected also names podrazd. The same row dated
    // 2019 stays whole in a run of 2021.
    const Case cases[] = {
        {"105 article", 2019, "2019-01-01", "105 36 340", "340", "105 36 340|346|0701000001"},
        {"205 51 folded", 2021, "2020-01-01", "205 51 661", "130", "205 51 561||"},
        {"205 51 of 2019", 2021, "2019-01-01", "205 51 661", "130", "205 51 661|130|0701000001"},
        {"303 tails", 2021, "2021-01-01", "303 05 730", "", "303 05 731||0701000001"},
        {"303 of 2019", 2021, "2019-01-01", "303 05 730", "", "303 05 730||0701000001"},
        {"210 03 660", 2021, "2021-01-01", "210 03 660", "", "210 03 661||0701000001"},
        {"2018 104", 2018, "2018-01-01", "104 58 410", "", "104 52 411||0701000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db->exec(u"DELETE FROM ostatb"));
        ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 1},
                                           {"data", c.date},
                                           {"sch", c.sch},
                                           {"stat", c.stat},
                                           {"podrazd", "0701000001"}}));
        run(c.year);
        // One row is seeded and the query has no WHERE, so a result stored beside the old row
        // instead of in its place would show as a second entry.
        EXPECT_EQ(cells("SELECT sch, stat, podrazd FROM ostatb"), QString::fromUtf8(c.expected));
    }
}

// Two rows of 2019 end up at the code 111 41 351. The one that had it from the start must win,
// with its own an 05 and its own name, and the renamed one goes.
TEST_F(ChecksMigrations, AnAccountRenamedOntoOneTheChartHoldsLeavesThatOneOnce) {
    // The old form was stored first, so keeping the first of two equal codes would keep it.
    account(2019, "111 41 350");
    // Nothing holds 111 42 451 yet, so this row is simply renamed and keeps its name and its 00.
    account(2019, "111 42 450");
    account(2019, "111 41 351", "05");
    // The same two codes a year earlier show that neither the renaming nor the removal reaches
    // 2018.
    account(2018, "111 41 350");
    account(2018, "111 41 351");
    run(2019);
    EXPECT_EQ(cells("SELECT sch, an, imsch FROM schetab WHERE fl_year = 2019 ORDER BY c_tab"),
              "111 42 451|00|счёт 111 42 450; 111 41 351|05|счёт 111 41 351");
    EXPECT_EQ(cells("SELECT sch FROM schetab WHERE fl_year = 2018 ORDER BY c_tab"),
              "111 41 350; 111 41 351");
}

// One database passes through runs of 2019, 2021 and 2023 in turn. Rows meant for a later rule are
// first checked as untouched after the run of 2019, so the order of the runs is part of the test.
TEST_F(ChecksMigrations, TheChartAndTheCorrespondencesOfALaterYear) {
    // 2019: wrong tails go, the credit of 105 takes the group digit, 302 pairs go, 111 4 moves.
    account(2019, "105 21 340");
    // This row and 105 21 340 disappear from the chart of 2019, unlike 111 41 350, which lives on
    // as 111 41 351.
    account(2019, "104 21 410");
    account(2019, "111 41 350");
    // Keeps its code, but its an goes from 00 to 03; 201 11 510 beside it stays at 00.
    account(2019, "401 10 161");
    account(2019, "201 11 510");
    // A 105 debit ending in 340 and a 104 credit ending in 410 take their pairs with them, while a
    // 105 credit ending in 440 is kept and renamed: 105 22 440 becomes 105 22 442.
    pair(2019, "105 21 340", "401 10 172");
    pair(2019, "401 20 272", "105 22 440");
    pair(2019, "401 20 272", "104 21 410");
    // 302 stands on the debit here and on the credit in the next pair; either side is enough for
    // the pair to go.
    pair(2019, "302 21 730", "201 11 610");
    pair(2019, "201 11 510", "302 21 830");
    pair(2019, "111 41 350", "104 41 450");
    // Renamed onto a pair that is there already: one row of the pair stays.
    pair(2019, "401 20 272", "105 31 440");
    pair(2019, "401 20 272", "105 31 441");
    // The same rows in 2018 stay as they are.
    account(2018, "105 21 340");
    pair(2018, "302 21 730", "201 11 610");
    // Journals: 9 and the chart and pairs of 5 accounts in it.
    ASSERT_TRUE(db->exec(u"DELETE FROM zurnals"));
    // With the table emptied first, the 8/3 seen later must come from the run. The kod 009 of this
    // row comes back under 8/2 with a new name, and no journal 9 remains.
    ASSERT_TRUE(db->insert(u"zurnals", {{"zur", "9"}, {"kod", "009"}, {"im", "старый"}}));
    // This bound lies on the row's year, not on the working year: 2018 moves to 8/2 and 2017 keeps
    // 9, and the pair of 2020 moves too although the run is for 2019.
    account(2018, "501 11 000", "00", "9");
    account(2017, "501 11 000", "00", "9");
    pair(2020, "502 11 000", "201 11 510", "9", "9");
    // 209 in journal 5, 109 of 2020, 401 10 139 of 2022, 2023's 303 14 pairs of any year.
    account(2020, "209 30 560", "00", "8");
    // The list has to change item by item: "8, 8/3" becomes "5, 5/3" in the run of 2021.
    pair(2020, "209 30 560", "201 11 610", "8", "8, 8/3");
    pair(2020, "109 61 211", "302 11 730");
    account(2022, "401 10 139");
    pair(2015, "303 14 730", "304 05 211");

    run(2019);
    EXPECT_EQ(cells("SELECT sch, an FROM schetab WHERE fl_year = 2019 ORDER BY c_tab"),
              "111 41 351|00; 401 10 161|03; 201 11 510|00");
    // Eight pairs of 2019 went in: four are removed, two are renamed and two merge into one, which
    // leaves three.
    EXPECT_EQ(cells("SELECT schd, schk FROM korschb WHERE fl_year = 2019 ORDER BY c_tab"),
              "401 20 272|105 22 442; 111 41 351|104 41 451; 401 20 272|105 31 441");
    EXPECT_EQ(cells("SELECT sch FROM schetab WHERE fl_year = 2018 AND substr(sch, 1, 3) = '105'"),
              "105 21 340");
    EXPECT_EQ(cells("SELECT count(*) FROM korschb WHERE fl_year = 2018"), "1");
    EXPECT_EQ(cells("SELECT zur, kod, im FROM zurnals ORDER BY zur"),
              "8/2|009|Журнал по прочим операциям (санкционирование); "
              "8/3|008|Журнал по прочим операциям (Исправление ошибок прошлых лет)");
    EXPECT_EQ(cells("SELECT fl_year, zur FROM schetab WHERE sch = '501 11 000' ORDER BY fl_year"),
              "2017|9; 2018|8/2");
    EXPECT_EQ(cells("SELECT zur, listzur FROM korschb WHERE schd = '502 11 000'"), "8/2|8/2");
    // Rules of 2020 and later wait for such a working year; 27 and 46 run in any.
    EXPECT_EQ(cells("SELECT zur, listzur FROM korschb WHERE schd = '209 30 560'"), "8|8, 8/3");
    EXPECT_EQ(cells("SELECT is_k FROM schetab WHERE sch = '401 10 139'"), "1");
    // A lone bar means that both columns are still empty.
    EXPECT_EQ(cells("SELECT zur, listzur FROM korschb WHERE schd = '303 14 730'"), "|");

    run(2021);
    EXPECT_EQ(cells("SELECT zur FROM schetab WHERE sch = '209 30 560'"), "5");
    EXPECT_EQ(cells("SELECT zur, listzur FROM korschb WHERE schd = '209 30 560'"), "5|5, 5/3");
    // Found by its credit because the debit is the part that changes, from 109 61 211 to 109 60
    // 211.
    EXPECT_EQ(cells("SELECT schd FROM korschb WHERE schk = '302 11 730'"), "109 60 211");

    run(2023);
    // The journals of 303 14 to 304 05 in every year, the years before 2023 among them.
    EXPECT_EQ(cells("SELECT zur, listzur FROM korschb WHERE schd = '303 14 730'"), "2/1|2/1, 6");
    const QString after = dump();
    run(2023);
    EXPECT_EQ(dump(), after);
}

TEST_F(ChecksMigrations, TheIncomePlanTakesItsArticleWhenTheCurrentInstitutionIsNotGovernment) {
    // The current organisation is 1, while the plan rows below belong to organisation 7: the kind
    // of the current one decides for all of them.
    session->pub.m_kodorg = 1;
    ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 1}, {"organ", "Школа"}}));
    struct Row {
        const char* tail;
        const char* vidb;
        const char* fl_what;
        const char* data;
        const char* statan;
        const char* expected;
    };
    // vidb chooses the article for one and the same tail: 180 gives 152 with 2, 162 with 6 and
    // nothing with 1. An R row, a row of 2018 and the unlisted tail 999 stay empty, and an article
    // already filled in is not overwritten.
    const Row rows[] = {
        {"180", "2", "D", "2019-01-01", "", "152"},    {"180", "6", "D", "2019-01-01", "", "162"},
        {"120", "4", "D", "2020-01-01", "", "121"},    {"440", "2", "D", "2019-01-01", "", "441"},
        {"410", "2", "D", "2019-01-01", "", "410"},    {"180", "1", "D", "2019-01-01", "", ""},
        {"180", "2", "R", "2019-01-01", "", ""},       {"180", "2", "D", "2018-01-01", "", ""},
        {"180", "2", "D", "2019-01-01", "999", "999"}, {"999", "2", "D", "2019-01-01", "", ""},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(
            db->insert(u"budb", {{"c_org", 7},
                                 {"data", r.data},
                                 {"fl_what", r.fl_what},
                                 {"vidb", r.vidb},
                                 {"statan", r.statan},
                                 {"razdel", QStringLiteral("000 1 13 01990 00 0000 ") + r.tail}}));
    }
    // A government institution changes no plan row of anyone.
    session->oadm.InsertParameter("2011_plan_sch_", "1", 1, 2019);
    // Taken while the parameter is 1. The same untouched rows then serve the second half, where it
    // becomes 2.
    const QString before = dump();
    run(2019);
    EXPECT_EQ(dump(), before);
    session->oadm.UpdateParameter("2011_plan_sch_", "2", 1, 2019);
    // With the parameter at 2 the organisation is also told that it has no main subdivision; the
    // run before, with 1, showed no such message.
    run(2019, {QStringLiteral("В организации \"Школа\" не определено основное подразделение")});
    QStringList expected;
    for (const Row& r : rows) {
        expected << QString::fromUtf8(r.expected);
    }
    EXPECT_EQ(cells("SELECT statan FROM budb ORDER BY c_tab"), expected.join("; "));
}

TEST_F(ChecksMigrations, The30406AccountsOf2020AreSplitByKindOfBudget) {
    session->pub.m_kodorg = 1;
    session->oadm.InsertParameter("date_change_plan", shell::shortDateText(QDate(2020, 7, 1)), 1,
                                  2020);
    // vidb decides the last digit: with 1 both sides end in 2, 730 to 732 and 830 to 832, while 4
    // on the next posting turns 830 into 831. The third has vidb 4 as well, but it is dated 2019
    // and stays.
    const auto own = posting("2020-08-01", "304 06 730", "304 06 830", {}, "1");
    const auto other = posting("2020-08-01", "304 06 830", "201 11 510", {}, "4");
    const auto before = posting("2019-08-01", "304 06 730", "201 11 510", {}, "4");
    account(2020, "304 06 730", "00");
    // One of the two targets exists already, so just 831 is missing on this side. The copy takes
    // its name from this row, and the 01 here turns into 03.
    account(2020, "304 06 832", "01");
    // 304 06 stands on the debit here and on the credit in the next pair. Each pair stays and
    // gains two copies with its journal, so two pairs become six.
    pair(2020, "304 06 730", "201 11 510", "2", "2");
    pair(2020, "201 11 610", "304 06 830", "6", "6");
    run(2020);
    EXPECT_EQ(postingOf(own), "304 06 732|304 06 832|");
    EXPECT_EQ(postingOf(other), "304 06 831|201 11 510|");
    EXPECT_EQ(postingOf(before), "304 06 730|201 11 510|");
    // 730 gains both copies, 832 was there already and gains 831 beside it.
    EXPECT_EQ(cells("SELECT sch, imsch, an FROM schetab WHERE fl_year = 2020 ORDER BY sch"),
              "304 06 730|счёт 304 06 730|03; 304 06 731|счёт 304 06 730|03; "
              "304 06 732|счёт 304 06 730|03; 304 06 831|счёт 304 06 832|03; "
              "304 06 832|счёт 304 06 832|03");
    EXPECT_EQ(cells("SELECT schd, schk, zur, is_a, is_b, is_k FROM korschb ORDER BY schd, schk"),
              "201 11 610|304 06 830|6|1|1|1; 201 11 610|304 06 831|6|1|1|1; "
              "201 11 610|304 06 832|6|1|1|1; 304 06 730|201 11 510|2|1|1|1; "
              "304 06 731|201 11 510|2|1|1|1; 304 06 732|201 11 510|2|1|1|1");
    const QString after = dump();
    run(2020);
    EXPECT_EQ(dump(), after);
}

// Another workstation's Checks killed inside the split of 2020, at its first new account: the
// step's earlier statements are undone with it, and the next run does the step whole.
TEST_F(ChecksMigrations, AKillInsideTheSplitOf2020LeavesTheChartAsItWasForTheNextRun) {
    // The 00 is part of the evidence: a finished step turns it into 03, so an 03 without new
    // accounts would betray a step done by half.
    account(2020, "304 06 730", "00");
    pair(2020, "304 06 730", "201 11 510", "2", "2");
    const QString chart = QStringLiteral("SELECT sch, imsch, an FROM schetab WHERE fl_year = 2020 "
                                         "ORDER BY sch");
    const QString pairs = QStringLiteral("SELECT schd, schk, zur, is_a, is_b, is_k FROM korschb "
                                         "WHERE fl_year = 2020 ORDER BY schd, schk");
    const QString chartBefore = cells(chart);
    const QString pairsBefore = cells(pairs);
    // This connection is closed before the other process starts and opened again after its death,
    // so the comparisons read the database as the next user would find it.
    db->close();
    {
        test::Peer other(QStringLiteral(CHECKS_PEER_PATH),
                         {prog.path(), QStringLiteral("run"), QStringLiteral("2020"),
                          QStringLiteral("schetab")});
        // The kill waits for this reply, which says that the peer has got as far as schetab.
        // Killed sooner, it might not have begun the step, and the case would prove nothing.
        ASSERT_EQ(other.reply(), QStringLiteral("at schetab"));
        other.kill();
    }
    ASSERT_TRUE(db->reopen());
    // SQLite rolls back a transaction left unfinished by a dead process when the database is next
    // read, so the texts from before must come back.
    EXPECT_EQ(cells(chart), chartBefore);
    EXPECT_EQ(cells(pairs), pairsBefore);
    run(2020);
    EXPECT_EQ(cells(chart),
              "304 06 730|счёт 304 06 730|03; 304 06 731|счёт 304 06 730|03; "
              "304 06 732|счёт 304 06 730|03");
    EXPECT_EQ(cells(pairs),
              "304 06 730|201 11 510|2|1|1|1; 304 06 731|201 11 510|2|1|1|1; "
              "304 06 732|201 11 510|2|1|1|1");
}

// A statement of the split that fails undoes the statements of the step before it; the run
// goes on, and the next one does the step whole.
TEST_F(ChecksMigrations, AFailedStatementInsideTheSplitOf2020UndoesTheStep) {
    account(2020, "304 06 730", "00");
    pair(2020, "304 06 730", "201 11 510", "2", "2");
    // RAISE(ABORT) takes back the statement that met it and leaves earlier changes of the
    // transaction standing, so the 00 and 0 expected below need the step as a whole to be rolled
    // back. The trigger comes after the seeds because it would refuse them too; being TEMP, it
    // belongs to this connection alone.
    ASSERT_TRUE(db->exec(u"CREATE TEMP TRIGGER refuse_account BEFORE INSERT ON main.schetab "
                         u"BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString chart = QStringLiteral("SELECT sch, an FROM schetab WHERE fl_year = 2020 ORDER "
                                         "BY sch");
    const QString pairs = QStringLiteral("SELECT schd, is_a FROM korschb WHERE fl_year = 2020 "
                                         "ORDER BY schd");
    // Both copies fail, each told as it happens.
    run(2020, {QStringLiteral("Произошла ошибка"), QStringLiteral("Произошла ошибка")});
    EXPECT_EQ(cells(chart), "304 06 730|00");
    EXPECT_EQ(cells(pairs), "304 06 730|0");
    ASSERT_TRUE(db->exec(u"DROP TRIGGER temp.refuse_account"));
    run(2020);
    // Reaching 03 on all three shows that the failed attempt left nothing behind that would make
    // the next run skip the step.
    EXPECT_EQ(cells(chart), "304 06 730|03; 304 06 731|03; 304 06 732|03");
}

TEST_F(ChecksMigrations, TheChartOfTheWorkingYearTakesItsKindsFrom2022) {
    for (int year : {2022, 2021}) {
        // The two columns move independently: 304 04 310 gains an 03 and andop_d 1, 304 04 320
        // keeps its 01 and gains andop_d, 401 20 241 gains just the 03, and 401 20 242 gains
        // nothing.
        account(year, "304 04 310", "00");
        account(year, "304 04 320", "01");
        account(year, "401 20 241", "00");
        account(year, "401 20 242", "00");
    }
    // Bound by the row's own year: in the run of 2022 this row of 2020 goes from 130 to 131, while
    // the one of 2019 below stays.
    ASSERT_TRUE(db->insert(
        u"tsp2n", {{"fl_year", 2020}, {"razdel", "000 0 00 00000 00 0000 130"}, {"kosgu", "130"}}));
    ASSERT_TRUE(db->insert(
        u"tsp2n", {{"fl_year", 2019}, {"razdel", "000 0 00 00000 00 0000 130"}, {"kosgu", "130"}}));
    run(2022);
    EXPECT_EQ(
        cells("SELECT fl_year, sch, an, andop_d FROM schetab ORDER BY fl_year, sch"),
        "2021|304 04 310|00|0; 2021|304 04 320|01|0; 2021|401 20 241|00|0; 2021|401 20 242|00|0; "
        "2022|304 04 310|03|1; 2022|304 04 320|01|1; 2022|401 20 241|03|0; 2022|401 20 242|00|0");
    EXPECT_EQ(cells("SELECT fl_year, kosgu FROM tsp2n ORDER BY fl_year"), "2019|130; 2020|131");
}

}  // namespace
}  // namespace vorn::admin
