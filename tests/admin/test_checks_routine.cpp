#include "admin/checks/checks_routine.h"
#include "admin_test.h"
#include "platform/paths.h"
#include "support/peer.h"

#include <QFile>

namespace vorn::admin {
namespace {

constexpr int kYears[] = {2014, 2015, 2017, 2018, 2019, 2020, 2022, 2023};

QString stepListing() {
    QString out = QStringLiteral("step phase from to built what\n");
    for (const auto& s : ChecksRoutine::steps()) {
        out += QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(s.number, 2)
                   .arg(s.phase == ChecksRoutine::Phase::Shared ? "A" : "B")
                   .arg(s.fromYear, 4)
                   .arg(s.toYear, 4)
                   .arg(s.run ? "yes" : "no ")
                   .arg(QString::fromUtf8(s.what));
    }
    out += QStringLiteral("\nstep");
    for (int year : kYears) {
        out += QStringLiteral(" %1").arg(year);
    }
    out += QLatin1Char('\n');
    for (const auto& s : ChecksRoutine::steps()) {
        out += QStringLiteral("%1  ").arg(s.number, 2);
        for (int year : kYears) {
            out +=
                ChecksRoutine::runsIn(s, year) ? QStringLiteral("    x") : QStringLiteral("    .");
        }
        out += QLatin1Char('\n');
    }
    return out;
}

TEST(ChecksSteps, TheTableInItsOrderAndTheYearsEachStepRunsIn) {
    int expected = 1;
    for (const auto& s : ChecksRoutine::steps()) {
        EXPECT_EQ(s.number, expected++);
        EXPECT_EQ(s.phase == ChecksRoutine::Phase::Shared, s.number <= 31) << s.number;
    }
    EXPECT_EQ(expected, 54);
    EXPECT_EQ(test::goldenDiff(QStringLiteral("admin/checks_steps.txt"), stepListing().toUtf8()),
              "");
}

class Checks : public test::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        session->pub.m_year = 2024;
    }

    QString output() const { return prog.file(QStringLiteral("Выходные Формы")); }

    // A database as daily work leaves it: rows the first run repairs.
    void seed() {
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", "2024-03-01"}, {"tmp_counter", 7}, {"numdok", "1"}}));
        const auto counter = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"datdok", "2024-03-02"},
                                              {"datecreate", "2024-02-28"},
                                              {"numdok", "2"}}));
        ASSERT_TRUE(
            db->exec(u"INSERT INTO operab (counter, sumop, schd, id_means) "
                     u"VALUES (?, 1, '201 11', NULL), (?, 2, '201 11', 4)",
                     {counter, counter}));
        for (const char* key : {"2011_perenos_step6", "2011_perenos_step6_24"}) {
            ASSERT_TRUE(db->insert(u"admin", {{"kod", key}, {"parameter", "1"}}));
        }
        for (const char* table : {"tplat", "table_viddok_pko", "table_viddok_rko"}) {
            for (int key : {-1, -17, static_cast<int>(counter)}) {
                ASSERT_TRUE(db->insert(QString::fromLatin1(table), {{"counter", key}}));
            }
        }
        ASSERT_TRUE(db->insert(u"table_network", {{"im_comp", "PC01"}, {"kod_login", 1}}));
        ASSERT_TRUE(db->insert(u"table_network", {{"im_comp", "PC02"}, {"kod_login", 2}}));
        ASSERT_TRUE(test::writeFile(output() + "/Баланс.xls", "1"));
        ASSERT_TRUE(test::writeFile(output() + "/Отчёт.XLSX", "2"));
        ASSERT_TRUE(test::writeFile(output() + "/readme.txt", "stays"));
        ASSERT_TRUE(test::writeFile(prog.file("tmp_RP_Raschet.dbf"), "x"));
        ASSERT_TRUE(test::writeFile(prog.file("TMP_RP_RASCHET1.DBF"), "x"));
        ASSERT_TRUE(test::writeFile(prog.file("tmp_RP_Raschet.fpt"), "x"));
    }

    // Every row of the tables the Checks touch.
    QStringList dump() {
        QStringList out;
        for (const char* table : {"documents", "operab", "admin", "tplat", "table_viddok_pko",
                                  "table_viddok_rko", "table_network"}) {
            auto rows = db->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
            EXPECT_TRUE(rows);
            for (const auto& r : rows->data) {
                QStringList cells;
                for (const db::Value& v : r) {
                    cells << (v.isNull() ? QStringLiteral("NULL") : v.text());
                }
                out << QString::fromLatin1(table) + ": " + cells.join('|');
            }
        }
        return out;
    }

    bool run(bool clearOutput = true) {
        ChecksRoutine checks(*session, session->ui(), {}, clearOutput);
        return checks.run();
    }

    void expectQuestion(int answer = ui::kAnswerNo) {
        answers.expect(QStringLiteral("Почистить файл ресурсов ???"), answer);
    }
};

TEST_F(Checks, AFirstRunRepairsWhatDailyWorkLeavesAndASecondChangesNothing) {
    seed();
    expectQuestion();
    answers.expect(kChecksDone);
    ASSERT_TRUE(run());
    EXPECT_TRUE(answers.finished());

    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM documents WHERE tmp_counter <> 0")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("clear_tmp_counter")), QStringList{"clear_tmp_counter=1"});
    // Only the row of exactly that key.
    EXPECT_EQ(rowsOf(QStringLiteral("2011_perenos")), QStringList{"2011_perenos_step6_24=1"});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM documents WHERE datecreate = datdok")), 1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM documents WHERE datecreate = '2024-02-28'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM operab WHERE id_means IS NULL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM operab WHERE id_means = 4")), 1);
    for (const char* table : {"tplat", "table_viddok_pko", "table_viddok_rko"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE counter < 0").arg(table)), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 1) << table;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_network")), 0);
    EXPECT_EQ(QDir(output()).entryList(QDir::Files), QStringList{"readme.txt"});
    EXPECT_EQ(QDir(prog.path()).entryList({"tmp_rp*"}, QDir::Files), QStringList());
    EXPECT_FALSE(db->isExclusive());

    // On later runs the once-only step leaves tmp_counter alone.
    ASSERT_TRUE(db->exec(u"UPDATE documents SET tmp_counter = 3"));
    const QStringList before = dump();
    expectQuestion(ui::kAnswerYes);
    answers.expect(kChecksDone);
    ASSERT_TRUE(run());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(dump(), before);
    // The resource file is the lock against a second copy and stays.
    EXPECT_EQ(answers.shown().size(), 4u);
}

TEST_F(Checks, WhileAnotherWorkstationHasTheDatabaseTheFirstPhaseStaysAndNothingElseRuns) {
    seed();
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + dat()), "ok");
    expectQuestion();
    answers.expect(kChecksRefused);
    EXPECT_FALSE(run());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(answers.shown().back().caption, QStringLiteral(" Ошибка"));
    // The first phase's changes are in place ...
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM documents WHERE tmp_counter <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM operab WHERE id_means IS NULL")), 0);
    // ... and nothing of the second ran.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_network")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tplat WHERE counter < 0")), 2);
    EXPECT_EQ(QDir(output()).entryList(QDir::Files).size(), 3);
    EXPECT_TRUE(QFile::exists(prog.file("tmp_RP_Raschet.dbf")));
    EXPECT_FALSE(db->isExclusive());
    // The database is shared again: the peer and this program both write.
    EXPECT_TRUE(db->exec(u"UPDATE admin SET parameter = parameter"));
    ASSERT_EQ(peer.ask("close"), "ok");

    expectQuestion();
    answers.expect(kChecksDone);
    EXPECT_TRUE(run());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_network")), 0);
}

// What the output folder holds, and whether the run tells that it could not clean it.
TEST_F(Checks, TheOutputFolderIsCleanedOnlyWhenAskedAndAnOpenWorkbookStays) {
    struct Case {
        const char* name;
        bool option;
        QStringList files;
        QStringList left;
        bool told;
    };
    const std::vector<Case> cases = {
        {"option off", false, {"a.xls", "b.xlsx"}, {"a.xls", "b.xlsx"}, false},
        {"all go", true, {"a.xls", "b.XLS", "c.xlsx", "d.csv"}, {"d.csv"}, false},
        {"open in a spreadsheet",
         true,
         {"a.xls", "open.xlsx", "~$open.xlsx"},
         {"open.xlsx", "~$open.xlsx"},
         true},
        {"open in another one",
         true,
         {"b.xlsx", ".~lock.b.xlsx#", "c.xls"},
         {".~lock.b.xlsx#", "b.xlsx"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(output()).removeRecursively();
        for (const QString& f : c.files) {
            ASSERT_TRUE(test::writeFile(output() + "/" + f, "x"));
        }
        expectQuestion();
        if (c.told) {
            answers.expect(kOutputBusy);
        }
        answers.expect(kChecksDone);
        EXPECT_TRUE(run(c.option));
        EXPECT_TRUE(answers.finished());
        QStringList left = QDir(output()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QStringList expected = c.left;
        left.sort();
        expected.sort();
        EXPECT_EQ(left, expected);
    }
    // Without the folder there is nothing to clean and nothing to tell.
    QDir(output()).removeRecursively();
    expectQuestion();
    answers.expect(kChecksDone);
    EXPECT_TRUE(run());
    EXPECT_TRUE(answers.finished());
}

TEST_F(Checks, AFailureOfTheSecondPhaseIsShownAndTheRunGoesOn) {
    ASSERT_TRUE(db->exec(u"DROP TABLE tplat"));
    ASSERT_TRUE(db->insert(u"table_network", {{"im_comp", "PC01"}}));
    expectQuestion();
    answers.expect(shell::cls_Error::textFor(1806).left(30));
    answers.expect(kChecksDone);
    EXPECT_TRUE(run());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_network")), 0);
}

}  // namespace
}  // namespace vorn::admin
