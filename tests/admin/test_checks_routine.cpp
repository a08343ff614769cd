/*
 * Exercises ChecksRoutine from two sides: its step table is compared with a stored listing, and
 * its runs are judged by the rows, files and dialogs they leave behind. The fixture holds the
 * shared pieces: seed() puts in damaged rows and files, run() builds a routine on the current
 * session and executes it, and dump() turns tables into comparable text. Expected dialogs are
 * queued in answers before run() starts, in the order the run shows them. Tests involving a second
 * workstation start a peer process on the same database, so the moments when it opens, closes or
 * dies decide the outcome.
 */
#include "admin/checks/checks_routine.h"
#include "admin_test.h"
#include "platform/paths.h"
#include "settings/analytic_kinds.h"
#include "support/peer.h"

#include <QFile>

namespace vorn::admin {
namespace {

// The columns of the year grid. Both the header and the rows of stepListing() loop over this
// array, so a year added here widens the grid and changes the text compared with the golden file.
// There is no column for 2016 or 2021.
constexpr int kYears[] = {2014, 2015, 2017, 2018, 2019, 2020, 2022, 2023};

// Builds two blocks of text: one line per step with its attributes, then a grid marking the years
// in which the step runs. The result is compared as a whole, so spacing and step order count as
// much as the values.
QString stepListing() {
    QString out = QStringLiteral("step phase from to built what\n");
    for (const auto& s : ChecksRoutine::steps()) {
        // The widths keep the columns straight: step 7 is printed as " 7", and "no " carries a
        // trailing blank to match "yes".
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
        // Two digits and two blanks fill the four characters of "step" in the header. Each cell is
        // then five wide, like " 2014", so the marks stand under the last digit of their year.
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
    // The counter demands numbers that start at 1 and rise without gaps or repeats. It ends one
    // past the last step, so the 54 checked after the loop means 53 steps.
    int expected = 1;
    for (const auto& s : ChecksRoutine::steps()) {
        EXPECT_EQ(s.number, expected++);
        // Comparing the two conditions tests both directions: step 31 must be Shared and step 32
        // must not be.
        EXPECT_EQ(s.phase == ChecksRoutine::Phase::Shared, s.number <= 31) << s.number;
    }
    EXPECT_EQ(expected, 54);
    EXPECT_EQ(test::goldenDiff(QStringLiteral("admin/checks_steps.txt"), stepListing().toUtf8()),
              "");
}

class Checks : public test::AdminTest {
protected:
    // The base set-up comes first, and the year is then written into its session. 2024 is the year
    // for tests that set no other; the killed-run test overrides it per case.
    void SetUp() override {
        AdminTest::SetUp();
        session->pub.m_year = 2024;
    }

    QString output() const { return prog.file(QStringLiteral("Выходные Формы")); }

    // A database as daily work leaves it: rows the first run repairs.
    void seed() {
        // This document has no datecreate and a leftover tmp_counter; the next has its own
        // datecreate and no tmp_counter. A run should fill the first date from datdok and keep the
        // second, 2024-02-28.
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", "2024-03-01"}, {"tmp_counter", 7}, {"numdok", "1"}}));
        // Taken before the second insert, which would replace the last id. The postings and the
        // surviving rows of the three counter tables refer to the first document through it.
        const auto counter = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"datdok", "2024-03-02"},
                                              {"datecreate", "2024-02-28"},
                                              {"numdok", "2"}}));
        // Two postings of the same document: the empty id_means is to be filled, while the 4 is a
        // value the run must not overwrite.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO operab (counter, sumop, schd, id_means) "
                     u"VALUES (?, 1, '201 11', NULL), (?, 2, '201 11', 4)",
                     {counter, counter}));
        // The first key is a prefix of the second. The run must remove the shorter one and keep
        // the longer, which catches a deletion that matches by prefix.
        for (const char* key : {"2011_perenos_step6", "2011_perenos_step6_24"}) {
            ASSERT_TRUE(db->insert(u"admin", {{"kod", key}, {"parameter", "1"}}));
        }
        // Each table gets two negative keys and one belonging to a real document, so a correct
        // clean-up leaves one row out of three.
        for (const char* table : {"tplat", "table_viddok_pko", "table_viddok_rko"}) {
            for (int key : {-1, -17, static_cast<int>(counter)}) {
                ASSERT_TRUE(db->insert(QString::fromLatin1(table), {{"counter", key}}));
            }
        }
        ASSERT_TRUE(db->insert(u"table_network", {{"im_comp", "PC01"}, {"kod_login", 1}}));
        ASSERT_TRUE(db->insert(u"table_network", {{"im_comp", "PC02"}, {"kod_login", 2}}));
        // The extensions differ in case and the names are Cyrillic, so matching has to cope with
        // both. readme.txt shows that other files in the folder are left alone.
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
            // Ordering by rowid makes two dumps comparable as lists. Without it the row order
            // would not be guaranteed, and equal contents could look different.
            auto rows = db->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
            EXPECT_TRUE(rows);
            for (const auto& r : rows->data) {
                QStringList cells;
                for (const db::Value& v : r) {
                    // NULL gets a word of its own, so a cell changing between NULL and an empty
                    // string shows up as a difference.
                    cells << (v.isNull() ? QStringLiteral("NULL") : v.text());
                }
                out << QString::fromLatin1(table) + ": " + cells.join('|');
            }
        }
        return out;
    }

    // Every call builds a fresh routine, so nothing carries over between runs except what is in
    // the session, the database and the files. onStep receives step numbers during the run; by
    // default it is empty.
    bool run(bool clearOutput = true, std::function<void(int)> onStep = {}) {
        ChecksRoutine checks(*session, session->ui(), {}, clearOutput);
        checks.onStep = std::move(onStep);
        return checks.run();
    }

    // Queues the question about the resource file, which the tests expect ahead of any other
    // dialog of a run. Call it once before each run(), even a run that will be refused.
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
    // The first document took its datdok, 2024-03-01. The second does not count here, because its
    // dates differ.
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
    // QDir name filters ignore case unless told otherwise, so this pattern also covers
    // TMP_RP_RASCHET1.DBF and the .fpt file.
    EXPECT_EQ(QDir(prog.path()).entryList({"tmp_rp*"}, QDir::Files), QStringList());
    EXPECT_FALSE(db->isExclusive());

    // On later runs the once-only step leaves tmp_counter alone.
    ASSERT_TRUE(db->exec(u"UPDATE documents SET tmp_counter = 3"));
    // The snapshot is taken after tmp_counter was set to 3, so equality afterwards proves that the
    // marker from the first run kept the reset from repeating, and that the other repairs found
    // nothing to change.
    const QStringList before = dump();
    // This time the answer is Yes, yet no further dialog may follow: two dialogs in each of the
    // two runs give the 4 counted below.
    expectQuestion(ui::kAnswerYes);
    answers.expect(kChecksDone);
    ASSERT_TRUE(run());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(dump(), before);
    // The resource file is the lock against a second copy and stays.
    EXPECT_EQ(answers.shown().size(), 4u);
}

// The once-only reset of the documents' counters is marked done only when it was done: a
// refused rewrite leaves the marker at "0", and the next run does it.
TEST_F(Checks, AFailedResetOfTheDocumentCountersIsDoneByTheNextRun) {
    seed();
    // A temporary trigger belongs to this connection and vanishes with it. It fires on updates of
    // tmp_counter, so that rewrite is aborted while updates of other columns in documents still
    // work.
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER refuse_counter BEFORE UPDATE OF tmp_counter ON "
                 u"main.documents BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    expectQuestion();
    // The error comes between the question and the closing message, and run() still returns true:
    // a failed step does not stop the routine.
    answers.expect(QStringLiteral("Произошла ошибка"));
    answers.expect(kChecksDone);
    ASSERT_TRUE(run());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM documents WHERE tmp_counter = 7")), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("clear_tmp_counter")), QStringList{"clear_tmp_counter=0"});

    ASSERT_TRUE(db->exec(u"DROP TRIGGER temp.refuse_counter"));
    expectQuestion();
    answers.expect(kChecksDone);
    ASSERT_TRUE(run());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM documents WHERE tmp_counter <> 0")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("clear_tmp_counter")), QStringList{"clear_tmp_counter=1"});
}

TEST_F(Checks, WhileAnotherWorkstationHasTheDatabaseTheFirstPhaseStaysAndNothingElseRuns) {
    seed();
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    // The peer's open connection is what denies this program sole use of the database. Waiting for
    // "ok" makes sure it is in place before the run begins.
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
    // The keys -1 and -17 are still there, as are the three output files and the temporary tables,
    // because the second phase never began.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tplat WHERE counter < 0")), 2);
    EXPECT_EQ(QDir(output()).entryList(QDir::Files).size(), 3);
    EXPECT_TRUE(QFile::exists(prog.file("tmp_RP_Raschet.dbf")));
    EXPECT_FALSE(db->isExclusive());
    // The database is shared again: the peer and this program both write.
    EXPECT_TRUE(db->exec(u"UPDATE admin SET parameter = parameter"));
    // The peer has to let go before the next run, or that run would be refused as well. The repeat
    // then completes the second phase.
    ASSERT_EQ(peer.ask("close"), "ok");

    expectQuestion();
    answers.expect(kChecksDone);
    EXPECT_TRUE(run());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_network")), 0);
}

// What the output folder holds, and whether the run tells that it could not clean it.
TEST_F(Checks, TheOutputFolderIsCleanedOnlyWhenAskedAndAnOpenWorkbookStays) {
    // option is passed to run() as clearOutput, left is what must remain in the folder, and told
    // says whether the kOutputBusy message is expected.
    struct Case {
        const char* name;
        bool option;
        QStringList files;
        QStringList left;
        bool told;
    };
    // In the last two cases a lock file beside a workbook marks it as open: "~$open.xlsx" for
    // open.xlsx, ".~lock.b.xlsx#" for b.xlsx. The workbook and its marker stay, while the unmarked
    // a.xls or c.xls is still deleted.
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
        // Emptied for each case, so files left by the one before cannot affect the comparison.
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
        // QDir::Hidden is needed because names starting with a dot, such as ".~lock.b.xlsx#", are
        // hidden on Unix. Both lists are then sorted the same way, so the order within a case's
        // list does not matter.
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
    // With the table gone, the work on tplat must fail. The row in table_network shows that the
    // rest of the second phase is still carried out, and run() returns true despite the error
    // shown.
    ASSERT_TRUE(db->exec(u"DROP TABLE tplat"));
    ASSERT_TRUE(db->insert(u"table_network", {{"im_comp", "PC01"}}));
    expectQuestion();
    answers.expect(shell::cls_Error::textFor(1806).left(30));
    answers.expect(kChecksDone);
    EXPECT_TRUE(run());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_network")), 0);
}

TEST_F(Checks, AWorkstationWritingPostingsThroughTheSharedPhaseAndTheChecksBothFinish) {
    seed();
    test::Peer peer(QStringLiteral(CHECKS_PEER_PATH), {prog.path(), QStringLiteral("post")});
    constexpr int kDocuments = 150;
    expectQuestion();
    answers.expect(kChecksDone);
    // The workstation writes while the shared steps run, and gives the database up before the
    // Checks need it alone.
    ASSERT_TRUE(run(true, [&peer](int step) {
        // send() does not wait for an answer, so the peer's inserts overlap the shared steps that
        // follow. Step 31 is the last shared one: there the reply is collected and the peer
        // closed, since a connection still open afterwards would have the second phase refused.
        if (step == 2) {
            peer.send(QStringLiteral("post %1").arg(kDocuments));
        } else if (step == 31) {
            EXPECT_EQ(peer.reply(), QStringLiteral("ok %1").arg(kDocuments));
            EXPECT_EQ(peer.ask(QStringLiteral("close")), QStringLiteral("closed"));
        }
    }));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM documents WHERE numdok LIKE 'peer %'")),
              kDocuments);
    // Organisation 9 sets the peer's rows apart from the seeded ones, which use 5. The join finds
    // a posting only with its document, so 150 matches mean none of the peer's postings was lost.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM operab o JOIN documents d ON d.counter = "
                                   "o.counter WHERE d.c_org = 9")),
              kDocuments);
    // The Checks' own work is whole beside it.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM documents WHERE datecreate = datdok AND "
                                   "numdok NOT LIKE 'peer %'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_network")), 0);
    // What came in after its step is mended by the next run.
    expectQuestion();
    answers.expect(kChecksDone);
    ASSERT_TRUE(run());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM operab WHERE id_means IS NULL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM documents WHERE trim(datecreate) = ''")),
              0);
}

// A run of another workstation killed inside a step that writes several rows that belong
// together: the next run ends with them whole.
TEST_F(Checks, ARunKilledInsideAStepLeavesNothingHalfDoneForTheNext) {
    // Each organisation's kinds 08 and 09 with every item of the one list the card seeds.
    auto kindsWhole = [this] {
        // The expected number of items comes from the seed list itself, so the check follows
        // changes to that list. The first count catches a kind that is missing (0) or entered
        // twice (2), the second a list that was cut short.
        for (const settings::SeedKind& kind : settings::seedKinds()) {
            const QString kod = QString::fromUtf16(kind.kod);
            if (kod != QLatin1String("08") && kod != QLatin1String("09")) {
                continue;
            }
            for (int org : {1, 2}) {
                EXPECT_EQ(count(QStringLiteral(
                                    "SELECT count(*) FROM spanalb WHERE c_org = ? AND kod = ?"),
                                {org, kod}),
                          1)
                    << org << " " << kod.toStdString();
                EXPECT_EQ(
                    count(QStringLiteral("SELECT count(*) FROM analb a JOIN spanalb k ON k.c_tab = "
                                         "a.c_an WHERE k.c_org = ? AND k.kod = ?"),
                          {org, kod}),
                    qint64(kind.items.size()));
            }
        }
    };
    // Every subdivision code of the organisation's rows, in the five tables.
    auto codes = [this] {
        // Gathers the codes from the five tables and drops repeats. One entry in the result means
        // the rows found agree; a half-finished change would show both the old and the new code.
        // The operab query has no organisation filter, so it relies on the test's own posting
        // being the only one there.
        QStringList out;
        for (const char* sql :
             {"SELECT kod FROM sprpodrb WHERE c_org = 2", "SELECT podrazd FROM operab",
              "SELECT podrazd FROM ostatb WHERE c_org = 2",
              "SELECT podrazd FROM budb WHERE c_org = 2",
              "SELECT podrazd FROM mestxr WHERE c_org = 2"}) {
            auto rows = db->query(QString::fromLatin1(sql));
            for (const auto& r : rows->data) {
                out << r[0].text();
            }
        }
        out.removeDuplicates();
        return out;
    };
    struct Case {
        int year;
        const char* stop;  // the write the other run is killed inside
    };
    // The 2024 case stops while the items of the kinds are being written, the 2017 case while
    // subdivision codes are being changed across tables. The codes are therefore checked for 2017
    // alone, the kinds after both.
    for (const Case c : {Case{2024, "analb"}, Case{2017, "ostatb.podrazd"}}) {
        SCOPED_TRACE(c.stop);
        // The kinds are removed together with the organisations, so the run must create them again
        // for organisations 1 and 2 and the peer reaches the analb write.
        ASSERT_TRUE(db->exec(u"DELETE FROM konfigb"));
        ASSERT_TRUE(db->exec(u"DELETE FROM spanalb"));
        ASSERT_TRUE(db->exec(u"DELETE FROM analb"));
        for (int org : {1, 2}) {
            ASSERT_TRUE(db->insert(u"konfigb",
                                   {{"c_tab", org}, {"organ", QStringLiteral("Орг %1").arg(org)}}));
        }
        session->pub.m_year = c.year;
        session->oadm.InsertParameter("2011_plan_sch_", "2", 2, 2017);
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 2}, {"datdok", "2017-03-01"}}));
        // Must directly follow the insert into documents, whose id it takes. The razdel of this
        // posting supplies the new start of the code: 0000123456 with razdel 0701 becomes
        // 0701123456, and the other four tables must follow.
        ASSERT_TRUE(db->insert(
            u"operab",
            {{"counter", db->lastInsertId()}, {"podrazd", "0000123456"}, {"razdel", "0701"}}));
        ASSERT_TRUE(db->insert(
            u"sprpodrb", {{"c_org", 2}, {"fl_year", 2017}, {"kod", "0000123456"}, {"fl_def", 1}}));
        ASSERT_TRUE(db->insert(u"ostatb",
                               {{"c_org", 2}, {"data", "2017-01-01"}, {"podrazd", "0000123456"}}));
        ASSERT_TRUE(db->insert(
            u"budb",
            {{"c_org", 2}, {"data", "2017-01-01"}, {"fl_what", "R"}, {"podrazd", "0000123456"}}));
        ASSERT_TRUE(
            db->insert(u"mestxr", {{"c_org", 2}, {"kod", "01"}, {"podrazd", "0000123456"}}));

        // This connection is given up first, because the peer performs a whole run and its second
        // phase needs the database alone. It is reopened once the peer is dead.
        db->close();
        {
            test::Peer other(QStringLiteral(CHECKS_PEER_PATH),
                             {prog.path(), QStringLiteral("run"), QString::number(c.year),
                              QString::fromLatin1(c.stop)});
            // The peer reports "at analb" or "at ostatb.podrazd" on reaching the chosen write.
            // Killing it only after that message puts the interruption inside the step, not before
            // it.
            ASSERT_EQ(other.reply(), QStringLiteral("at ") + c.stop);
            other.kill();
        }
        ASSERT_TRUE(db->reopen());
        // Checked before the repairing run, since afterwards the state left by the kill can no
        // longer be seen. A mix of old and new codes here would mean part of the change had been
        // kept.
        if (c.year == 2017) {
            // Nothing of the organisation moved: the pairs are still there to be found.
            EXPECT_EQ(codes(), QStringList{"0000123456"});
        }
        expectQuestion();
        answers.expect(kChecksDone);
        ASSERT_TRUE(run(false));
        EXPECT_TRUE(answers.finished());
        kindsWhole();
        if (c.year == 2017) {
            EXPECT_EQ(codes(), QStringList{"0701123456"});
        }
        // Clears what this case inserted, so the next one starts with a single posting and a
        // single code. The three tables of organisations and kinds are emptied at the top of the
        // loop instead.
        ASSERT_TRUE(db->exec(u"DELETE FROM operab"));
        ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
        for (const char* t : {"sprpodrb", "ostatb", "budb", "mestxr"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(t)));
        }
    }
}

}  // namespace
}  // namespace vorn::admin
