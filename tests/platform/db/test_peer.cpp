// Two programs on one database: the peer is a separate process driven over a pipe, so
// every wait below ends because the peer was told to act, never because time passed.

#include "platform/db/database.h"
#include "support/peer.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::db;

namespace {

class TwoPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::freshDatabase(dir.path());
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec(u"CREATE TABLE shared_rows (v TEXT)"));
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

TEST_F(TwoPrograms, AWriteWaitsForTheOtherTransactionAndThenSucceeds) {
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + dir.path()), "ok");
    ASSERT_EQ(peer.ask("begin"), "ok");
    ASSERT_EQ(peer.ask("insert theirs"), "ok");
    int waits = 0;
    // The moment our write starts to wait, the peer is told to commit.
    db->setBusyObserver([&] {
        ++waits;
        peer.send("commit");
    });
    Transaction t(*db);
    ASSERT_TRUE(t.isActive());
    ASSERT_TRUE(db->exec(u"INSERT INTO shared_rows (v) VALUES (?)", {"ours"}));
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(peer.reply(), "ok");  // the peer's commit went through first
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM shared_rows")->integer(), 2);
}

TEST_F(TwoPrograms, AWriteGivesUpAfterTheLockWaitWithTheBusyNumber) {
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + dir.path()), "ok");
    ASSERT_EQ(peer.ask("begin"), "ok");
    ASSERT_EQ(peer.ask("insert theirs"), "ok");
    db->setBusyTimeout(50);
    int number = 0;
    db->setErrorHandler([&](const DbError& e, const std::source_location&) { number = e.number; });
    EXPECT_FALSE(db->exec(u"INSERT INTO shared_rows (v) VALUES (?)", {"ours"}));
    EXPECT_EQ(number, 108);
    ASSERT_EQ(peer.ask("rollback"), "ok");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM shared_rows")->integer(), 0);
}

// The other program has written the key and not yet committed: a look for the key would find
// nothing and store it a second time. The upsert waits for the other's transaction instead
// and then updates its row.
TEST_F(TwoPrograms, AnUpsertOfAKeyThatTheOtherProgramIsWritingUpdatesItsRow) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE shared_keys (k TEXT, v TEXT)"));
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + dir.path()), "ok");
    ASSERT_EQ(peer.ask("begin"), "ok");
    ASSERT_EQ(peer.ask("upsert a theirs"), "ok");
    int waits = 0;
    db->setBusyObserver([&] {
        ++waits;
        peer.send("commit");
    });
    ASSERT_TRUE(db->upsert(u"shared_keys", {{"k", "a"}}, {{"v", "ours"}}));
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(peer.reply(), "ok");
    EXPECT_EQ(db->scalar(u"SELECT group_concat(k || '=' || v) FROM shared_keys")->text(), "a=ours");
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(TwoPrograms, ExclusiveUseIsRefusedWhileAnotherProgramHasTheDatabaseOpen) {
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + dir.path()), "ok");
    {
        ExclusiveUse refused(*db);
        EXPECT_FALSE(refused);
        EXPECT_FALSE(refused.isHeld());
        EXPECT_FALSE(db->isExclusive());
        // Still shared after the refusal: the other program cannot have it alone either.
        EXPECT_EQ(peer.ask("exclusive"), "fail 108");
    }
    EXPECT_TRUE(db->exec(u"INSERT INTO shared_rows (v) VALUES (?)", {"ours"}));
    ASSERT_EQ(peer.ask("close"), "ok");
    {
        ExclusiveUse alone(*db);
        ASSERT_TRUE(alone);
        EXPECT_TRUE(db->isExclusive());
        EXPECT_EQ(peer.ask("open " + dir.path() + " 50"), "fail 108");
    }
    // Given back when the owner goes.
    EXPECT_FALSE(db->isExclusive());
    EXPECT_EQ(peer.ask("open " + dir.path() + " 50"), "ok");
}

TEST_F(TwoPrograms, ANestedExclusiveUseLeavesTheDatabaseToTheOuterOwner) {
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    {
        ExclusiveUse outer(*db);
        ASSERT_TRUE(outer);
        {
            ExclusiveUse inner(*db);
            EXPECT_TRUE(inner);
            // A transaction of the outer owner's work does not refuse the inner use either.
            Transaction t(*db);
            ASSERT_TRUE(t.isActive());
            ExclusiveUse innermost(*db);
            EXPECT_TRUE(innermost);
        }
        EXPECT_TRUE(db->isExclusive());
        EXPECT_EQ(peer.ask("open " + dir.path() + " 50"), "fail 108");
    }
    EXPECT_FALSE(db->isExclusive());
    EXPECT_EQ(peer.ask("open " + dir.path()), "ok");
}

// The folder is held without opening its container, which may be damaged or empty.
TEST_F(TwoPrograms, AFolderIsHeldAloneOnlyWhileNoOtherProgramHasItsDatabaseOpen) {
    db.reset();
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + dir.path()), "ok");
    {
        ExclusiveFolderUse shared(dir.path());
        EXPECT_FALSE(shared);
        EXPECT_TRUE(shared.inUse());
    }
    ASSERT_EQ(peer.ask("exclusive"), "ok");
    {
        ExclusiveFolderUse exclusive(dir.path());
        EXPECT_FALSE(exclusive);
        EXPECT_TRUE(exclusive.inUse());
    }
    ASSERT_EQ(peer.ask("close"), "ok");
    QTemporaryDir parent;
    const QString moved = parent.filePath("moved");
    {
        ExclusiveFolderUse alone(dir.path());
        ASSERT_TRUE(alone);
        EXPECT_FALSE(alone.inUse());
        EXPECT_EQ(peer.ask("open " + dir.path() + " 50"), "fail 108");
        // Held under the folder's new name as well.
        ASSERT_TRUE(QDir().rename(dir.path(), moved));
        EXPECT_EQ(peer.ask("open " + moved + " 50"), "fail 108");
        ASSERT_TRUE(QDir().rename(moved, dir.path()));
    }
    EXPECT_EQ(peer.ask("open " + dir.path() + " 50"), "ok");
}

TEST(ExclusiveFolder, IsHeldWhateverTheContainerAndNotWhereThereIsNoFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(test::writeFile(dir.filePath("kestro-2011.db"), {}));
    EXPECT_TRUE(ExclusiveFolderUse(dir.path()));
    ExclusiveFolderUse absent(dir.filePath("absent"));
    EXPECT_FALSE(absent);
    EXPECT_FALSE(absent.inUse());
}

TEST_F(TwoPrograms, ExclusiveUseIsNotTakenInsideATransactionOfThisProgram) {
    Transaction t(*db);
    ASSERT_TRUE(t.isActive());
    ExclusiveUse refused(*db);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(db->isExclusive());
}

}  // namespace
