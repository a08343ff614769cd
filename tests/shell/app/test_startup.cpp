/*
 * Covers the two ends of a program run. At the start the machine identification is split, the
 * working folders are made and a second copy in the same folder is refused. At the end progr_exit
 * asks the user, closes a transaction still open and takes the session off table_network. The exit
 * tests use a real database, and ScriptedAnswers replies to the messages, so each reply is queued
 * before the call that asks.
 */
#include "shell/app/startup.h"

#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_adm.h"
#include "shell/services/public_vars.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::shell;

TEST(Startup, MachineIdentificationSplitsIntoWorkstationAndUser) {
    // The parts are divided by " # ", so the space inside "Иванова А." stays in the user name.
    // Without the divider the entire text is the computer and the user is empty.
    struct {
        QString id, computer, user;
    } cases[] = {{"PC01 # ivanov", "PC01", "ivanov"},
                 {"BUH-2 # Иванова А.", "BUH-2", "Иванова А."},
                 {"LONELY", "LONELY", ""}};
    for (const auto& c : cases) {
        auto n = splitMachineIdentification(c.id);
        EXPECT_EQ(n.computer, c.computer);
        EXPECT_EQ(n.user, c.user);
    }
    // Only the computer is checked for the real machine, as the user part can be empty.
    auto here = splitMachineIdentification(machineIdentification());
    EXPECT_FALSE(here.computer.isEmpty());
}

TEST(Startup, WorkingFoldersAreMadeUnderTheProgramFolder) {
    test::ProgramFolder prog;
    makeWorkingFolders();
    for (const char* f :
         {"save", "save/auto", "save/upnewver", "save/days", "update", "dat", "dat/tmp",
          "templates", "Выходные Формы", "util", "util/TeamViewer", "in"}) {
        EXPECT_TRUE(QFileInfo(prog.file(f)).isDir()) << f;
    }
    makeWorkingFolders();  // again: nothing to do, nothing fails
}

TEST(Startup, OneCopyPerProgramFolder) {
    test::ProgramFolder prog;
    test::ProgramFolder other;
    SingleInstance first, second, elsewhere;
    EXPECT_TRUE(first.acquire(prog.path()));
    EXPECT_FALSE(second.acquire(prog.path()));
    EXPECT_TRUE(elsewhere.acquire(other.path()));  // another folder is another copy
    // Assigning a new instance drops what the first one held, which lets the second acquire the
    // same folder.
    first = SingleInstance();
    EXPECT_TRUE(second.acquire(prog.path()));  // the first has ended
}

TEST(Startup, AFolderWhereNoResourceFileCanBeMadeRunsWithoutTheTest) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    test::ProgramFolder prog;
    QDir().mkpath(prog.file("readonly"));
    // Read and execute let the owner enter the folder but not create files in it.
    QFile::setPermissions(prog.file("readonly"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    SingleInstance a, b;
    EXPECT_TRUE(a.acquire(prog.file("readonly")));  // no file can be made: no test
    EXPECT_TRUE(b.acquire(prog.file("readonly")));
    // Write access is given back before the test ends; the EXPECT checks above do not return
    // early, so this line is reached even when one fails.
    QFile::setPermissions(prog.file("readonly"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Starts each exit test with two sessions on PC01, logins 3 and 2. Login 2 is set last and so is
// the one that exits, which takes rows() from 2 to 1.
class Exit : public test::ShellDatabase {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShellDatabase::SetUp());
        session->pub.m_computername = "PC01";
        session->pub.m_kodlogin = 3;
        ASSERT_TRUE(session->oadm.SessionOn());
        session->pub.m_kodlogin = 2;
        ASSERT_TRUE(session->oadm.SessionOn());
    }
    int rows() { return int(db->scalar(u"SELECT count(*) FROM table_network")->integer()); }

    test::ScriptedAnswers answers;
};

TEST_F(Exit, NoChangesNothingAndYesEndsTransactionsAndTheSession) {
    EXPECT_EQ(rows(), 2);
    answers.expect("Завершить работу программы ?", ui::kAnswerNo);
    EXPECT_FALSE(progr_exit(*db, session->oadm, ui::installedOne()));
    EXPECT_EQ(answers.shown().back().caption, " Выход");
    EXPECT_EQ(answers.shown().back().flags, ui::kYesNo + ui::kIconQuestion + ui::kDefault2);
    EXPECT_EQ(rows(), 2);

    // Work left unfinished at the exit: a Yes commits it, so the row 'kept' is found afterwards.
    ASSERT_TRUE(db->exec(u"BEGIN IMMEDIATE"));
    ASSERT_TRUE(db->exec(u"INSERT INTO admin (kod, parameter) VALUES ('kept', '1')"));
    answers.expect("Завершить работу программы ?", ui::kAnswerYes);
    EXPECT_TRUE(progr_exit(*db, session->oadm, ui::installedOne()));
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM admin WHERE kod = 'kept'")->integer(), 1);
    EXPECT_EQ(rows(), 1);  // only this workstation's user is gone
}

TEST_F(Exit, ACommitThatCannotEndIsRolledBackOnceAndTheUserIsTold) {
    // Another workstation reads through the exit, so the commit can never take the file.
    auto other = db::Database::open(prog.file("dat"));
    ASSERT_TRUE(other);
    // A plain BEGIN takes no lock yet; the SELECT after it starts the read that holds up the
    // commit.
    ASSERT_TRUE(other->exec(u"BEGIN"));
    ASSERT_TRUE(other->scalar(u"SELECT count(*) FROM admin"));
    // A short wait keeps the test quick and gives the time limit below its unit: 20 * 200 is 4000
    // ms.
    db->setBusyTimeout(200);

    ASSERT_TRUE(db->exec(u"BEGIN IMMEDIATE"));
    ASSERT_TRUE(db->exec(u"INSERT INTO admin (kod, parameter) VALUES ('lost', '1')"));
    answers.expect("Завершить работу программы ?", ui::kAnswerYes);
    // Replies are used in order: first the question, then this message once the commit has failed.
    answers.expect(
        "Не удалось сохранить изменения незавершённой операции: база данных занята "
        "или недоступна.\nЭти изменения не сохранены.",
        ui::kAnswerOk);
    QElapsedTimer clock;
    clock.start();
    // The failed commit does not stop the exit: it still returns true, with the transaction closed
    // by a rollback.
    EXPECT_TRUE(progr_exit(*db, session->oadm, ui::installedOne()));
    EXPECT_LT(clock.elapsed(), 20 * 200);  // a wait or two, not one per try
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(answers.shown().back().flags, ui::kOk + ui::kIconExclamation);

    // The old read is ended first, so that the count below is a new read of what the exit left in
    // the file.
    ASSERT_TRUE(other->exec(u"COMMIT"));
    EXPECT_EQ(other->scalar(u"SELECT count(*) FROM admin WHERE kod = 'lost'")->integer(), 0);
}
