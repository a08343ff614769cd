// The order of writers on one database. The places are locks of open files, so several queues
// opened in this process stand for several programs, and closing one is what the system does
// when a program dies. The cross-process cases drive peers over pipes: every wait ends because
// a peer was told to act or was killed, never because time passed.

#include "platform/db/database.h"
#include "platform/db/writequeue.h"
#include "support/peer.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <array>
#include <map>
#include <random>

using namespace vorn;
using namespace vorn::db;

namespace {

class Queue : public ::testing::Test {
protected:
    QString file() const { return QDir(dir.path()).filePath(QStringLiteral("kestro-2011.queue")); }
    std::unique_ptr<WriteQueue> opened() {
        auto q = std::make_unique<WriteQueue>();
        EXPECT_TRUE(q->open(file()));
        return q;
    }
    QTemporaryDir dir;
};

TEST_F(Queue, EachWriterWaitsForTheOneThatCameBeforeIt) {
    auto first = opened(), second = opened(), third = opened();
    ASSERT_TRUE(first->enter());
    ASSERT_TRUE(second->enter());
    ASSERT_TRUE(third->enter());
    EXPECT_FALSE(first->isBehindAnother());
    EXPECT_TRUE(second->isBehindAnother());
    EXPECT_TRUE(third->isBehindAnother());
    first->leave();
    EXPECT_FALSE(second->isBehindAnother());
    EXPECT_TRUE(third->isBehindAnother());  // not before the second is done
    // The first, writing again at once, comes after the third.
    ASSERT_TRUE(first->enter());
    EXPECT_TRUE(first->isBehindAnother());
    second->leave();
    EXPECT_FALSE(third->isBehindAnother());
    third->leave();
    EXPECT_FALSE(first->isBehindAnother());
}

// A writer that dies gives its place back, and the writers behind it wait only for those
// still ahead: none passes a live writer for a dead one's place.
TEST_F(Queue, AWriterThatDiesGivesBackItsPlaceWaitingOrWriting) {
    auto writing = opened(), waiting = opened(), behind = opened();
    ASSERT_TRUE(writing->enter());
    ASSERT_TRUE(waiting->enter());
    ASSERT_TRUE(behind->enter());
    waiting->close();
    EXPECT_TRUE(behind->isBehindAnother());  // the writer ahead of the dead one still writes
    writing->close();
    EXPECT_FALSE(behind->isBehindAnother());
    auto last = opened();
    ASSERT_TRUE(last->enter());
    EXPECT_TRUE(last->isBehindAnother());
    behind->close();
    EXPECT_FALSE(last->isBehindAnother());
}

// A writer that keeps its place for long (a transaction left open) while a thousand others
// come and go: each later one still has a place of its own behind it.
TEST_F(Queue, PlacesAreNeverSharedHoweverManyWritersPass) {
    auto lasting = opened();
    ASSERT_TRUE(lasting->enter());
    for (int i = 0; i < 2100; ++i) {
        auto passing = opened();
        ASSERT_TRUE(passing->enter()) << i;
        ASSERT_TRUE(passing->isBehindAnother()) << i;
    }
    lasting->leave();
    auto next = opened();
    ASSERT_TRUE(next->enter());
    EXPECT_FALSE(next->isBehindAnother());
}

// Whatever the file holds, writers queue; a place that is still held is never shared.
TEST_F(Queue, AnyNumberInTheFileWillDoButAHeldPlaceIsNotShared) {
    const std::array<QByteArray, 3> contents = {QByteArray(), QByteArray("\x01\x02\x03", 3),
                                                QByteArray(8, '\xff')};
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toHex().toStdString());
        ASSERT_TRUE(test::writeFile(file(), content));
        auto first = opened(), second = opened();
        ASSERT_TRUE(first->enter());
        ASSERT_TRUE(second->enter());
        EXPECT_FALSE(first->isBehindAnother());
        EXPECT_TRUE(second->isBehindAnother());
    }
    // A number drawn twice (the file written back behind the queue's back): the second writer
    // finds the place taken and goes without the queue rather than wait for itself.
    ASSERT_TRUE(test::writeFile(file(), QByteArray(8, '\0')));
    auto first = opened(), second = opened();
    ASSERT_TRUE(first->enter());
    ASSERT_TRUE(test::writeFile(file(), QByteArray(8, '\0')));
    EXPECT_FALSE(second->enter());
    EXPECT_FALSE(second->isBehindAnother());
}

// Other programs on the database of this one. The lock waits are long enough that no loaded
// machine runs them out; a test that needs one to run out sets its own short one.
constexpr int kLongWaitMs = 30000;

class Writers : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::freshDatabase(dir.path(), kLongWaitMs);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec(u"CREATE TABLE shared_rows (v TEXT)"));
    }
    QString openIn(test::Peer& peer) {
        return peer.ask(QStringLiteral("open %1 %2").arg(dir.path()).arg(kLongWaitMs));
    }
    QString rows() {
        return db
            ->scalar(
                u"SELECT group_concat(v, ' ') FROM (SELECT v FROM shared_rows ORDER BY "
                u"rowid)")
            ->text();
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

struct OurWrite {
    const char* name;
    bool inTransaction;
    friend void PrintTo(const OurWrite& w, std::ostream* os) { *os << w.name; }
};

class WritersInTurn : public Writers, public ::testing::WithParamInterface<OurWrite> {};

// The steady program commits and begins again at once; the two that were waiting write first,
// in the order they came, and the steady one after them.
TEST_P(WritersInTurn, WritersThatWaitGetTheirTurnInTheOrderTheyCame) {
    test::Peer steady(QStringLiteral(DB_PEER_PATH));
    test::Peer earlier(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(openIn(steady), "ok");
    ASSERT_EQ(openIn(earlier), "ok");
    ASSERT_EQ(steady.ask("watch"), "ok");
    ASSERT_EQ(earlier.ask("watch"), "ok");
    ASSERT_EQ(steady.ask("begin"), "ok");
    ASSERT_EQ(steady.ask("insert steady-1"), "ok");
    // Its transaction is told now and runs once it has begun.
    earlier.send("begin\ninsert earlier\ncommit");
    ASSERT_EQ(earlier.reply(), "waiting");
    int waits = 0;
    bool steadyQueued = false;
    db->setBusyObserver([&] {
        ++waits;
        ASSERT_EQ(steady.ask("commit"), "ok");
        // Its next transaction waits behind the two that came before it; if it has taken
        // the lock again instead, it lets it go, so that the test ends.
        steady.send("begin");
        steadyQueued = steady.reply() == "waiting";
        if (!steadyQueued) {
            steady.send("rollback");
        }
    });
    if (GetParam().inTransaction) {
        Transaction t(*db);
        ASSERT_TRUE(t.isActive());
        ASSERT_TRUE(db->exec(u"INSERT INTO shared_rows (v) VALUES (?)", {"ours"}));
        ASSERT_TRUE(t.commit());
    } else {
        ASSERT_TRUE(db->exec(u"INSERT INTO shared_rows (v) VALUES (?)", {"ours"}));
    }
    EXPECT_EQ(waits, 1);
    ASSERT_TRUE(steadyQueued);
    EXPECT_EQ(earlier.reply(), "ok");  // begin
    EXPECT_EQ(earlier.reply(), "ok");  // insert
    EXPECT_EQ(earlier.reply(), "ok");  // commit
    EXPECT_EQ(steady.reply(), "ok");   // begin, after ours
    ASSERT_EQ(steady.ask("insert steady-2"), "ok");
    ASSERT_EQ(steady.ask("commit"), "ok");
    EXPECT_EQ(rows(), "steady-1 earlier ours steady-2");
}

INSTANTIATE_TEST_SUITE_P(Ours, WritersInTurn,
                         ::testing::Values(OurWrite{"Transaction", true},
                                           OurWrite{"SingleWrite", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Writers, AKilledWriterDoesNotHoldUpTheNextOne) {
    test::Peer holder(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(openIn(holder), "ok");
    ASSERT_EQ(holder.ask("begin"), "ok");
    ASSERT_EQ(holder.ask("insert theirs"), "ok");
    int waits = 0;
    db->setBusyObserver([&] {
        ++waits;
        holder.kill();
    });
    Transaction t(*db);
    ASSERT_TRUE(t.isActive());
    ASSERT_TRUE(db->exec(u"INSERT INTO shared_rows (v) VALUES (?)", {"ours"}));
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(rows(), "ours");  // the killed one's write was rolled back
}

// A writer killed while it waited leaves the one behind it waiting only for the writer ahead.
TEST_F(Writers, AWriterKilledWhileWaitingLeavesTheNextOneBehindTheHolder) {
    test::Peer holder(QStringLiteral(DB_PEER_PATH));
    test::Peer killed(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(openIn(holder), "ok");
    ASSERT_EQ(openIn(killed), "ok");
    ASSERT_EQ(killed.ask("watch"), "ok");
    ASSERT_EQ(holder.ask("begin"), "ok");
    ASSERT_EQ(holder.ask("insert theirs"), "ok");
    ASSERT_EQ(killed.ask("begin"), "waiting");
    killed.kill();
    int waits = 0;
    db->setBusyObserver([&] {
        ++waits;
        holder.send("commit");
    });
    Transaction t(*db);
    ASSERT_TRUE(t.isActive());
    ASSERT_TRUE(db->exec(u"INSERT INTO shared_rows (v) VALUES (?)", {"ours"}));
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(holder.reply(), "ok");
    EXPECT_EQ(rows(), "theirs ours");
}

// Writers that write without a pause, one of them killed at a random moment again and again,
// waiting or writing, and a new one started in its place. Every transaction writes the number
// of its place, and the committed ones come in the order of their numbers: no writer passed
// one that came before it, so none waited for more than the transactions of the writers
// that were ahead of it when it came, one each.
TEST_F(Writers, WritersKilledAtRandomLeaveTheOthersInTheOrderTheyCame) {
    constexpr int kWriters = 4;
    constexpr int kKills = 24;
    std::mt19937 random(20261227);
    int started = 0;
    auto start = [&] {
        auto peer = std::make_unique<test::Peer>(QStringLiteral(DB_PEER_PATH));
        EXPECT_EQ(openIn(*peer), "ok");
        peer->send(QStringLiteral("writes 1000000 w%1").arg(started++));
        return peer;
    };
    std::vector<std::unique_ptr<test::Peer>> peers;
    for (int i = 0; i < kWriters; ++i) {
        peers.push_back(start());
    }
    for (int k = 0; k < kKills; ++k) {
        auto& peer = peers[random() % kWriters];
        // Some of its transactions committed, then it dies wherever it is in the next.
        const int commits = 1 + int(random() % 8);
        for (int i = 0; i < commits; ++i) {
            ASSERT_EQ(peer->reply(), "ok");
        }
        peer->kill();
        peer = start();
    }
    for (auto& peer : peers) {
        ASSERT_EQ(peer->reply(), "ok");
        peer->kill();
    }
    auto rows = db->query(u"SELECT v FROM shared_rows ORDER BY rowid");
    ASSERT_TRUE(rows);
    ASSERT_GT(rows->size(), std::size_t(kKills));
    std::map<QString, int> shares;
    qint64 previous = -1;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const QString v = (*rows)[i][0].text();
        const qint64 turn = v.section(u' ', 1, 1).toLongLong();
        EXPECT_GT(turn, previous) << "row " << i << ": " << v.toStdString();
        previous = turn;
        ++shares[v.section(u' ', 0, 0)];
    }
    EXPECT_EQ(shares.size(), std::size_t(started));  // every writer wrote
}

// The wait for the turn and the engine's wait are one lock wait: one start told, one limit.
// When it has run out the write goes on, and the engine lets it write or refuses it with the
// busy number as the lock is free or held.
TEST_F(Writers, TheWaitForTheTurnIsPartOfTheLockWait) {
    int waits = 0;
    int number = 0;
    db->setBusyObserver([&] { ++waits; });
    db->setErrorHandler([&](const DbError& e, const std::source_location&) { number = e.number; });
    db->setBusyTimeout(50);
    {
        // A place that is never given back, and no one holds the lock.
        WriteQueue stuck;
        ASSERT_TRUE(stuck.open(QDir(dir.path()).filePath(QStringLiteral("kestro-2011.queue"))));
        ASSERT_TRUE(stuck.enter());
        Transaction t(*db);
        ASSERT_TRUE(t.isActive());
        ASSERT_TRUE(db->exec(u"INSERT INTO shared_rows (v) VALUES (?)", {"ours"}));
        ASSERT_TRUE(t.commit());
        EXPECT_EQ(waits, 1);
    }
    test::Peer holder(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(openIn(holder), "ok");
    ASSERT_EQ(holder.ask("begin"), "ok");
    EXPECT_FALSE(db->exec(u"INSERT INTO shared_rows (v) VALUES (?)", {"refused"}));
    EXPECT_EQ(number, 108);
    EXPECT_EQ(waits, 2);
    ASSERT_EQ(holder.ask("rollback"), "ok");
    EXPECT_EQ(rows(), "ours");
}

// The queue is for writes of the database: while another program has its turn, reads and the
// cursors of this connection go on without waiting.
TEST_F(Writers, ReadsAndCursorsDoNotWaitForTheTurn) {
    ASSERT_TRUE(db->exec(u"INSERT INTO shared_rows (v) VALUES (?)", {"before"}));
    test::Peer holder(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(openIn(holder), "ok");
    ASSERT_EQ(holder.ask("begin"), "ok");
    ASSERT_EQ(holder.ask("insert theirs"), "ok");
    int waits = 0;
    db->setBusyObserver([&] { ++waits; });
    db->setBusyTimeout(50);
    EXPECT_EQ(rows(), "before");
    ASSERT_TRUE(db->createCursor(QStringLiteral("cur_rows"), u"SELECT v FROM shared_rows"));
    EXPECT_TRUE(db->exec(u"UPDATE cur_rows SET v = ?", {"changed"}));
    EXPECT_TRUE(db->exec(u"INSERT INTO cur_rows (v) VALUES (?)", {"added"}));
    EXPECT_TRUE(db->exec(u"DELETE FROM cur_rows WHERE v = ?", {"added"}));
    EXPECT_TRUE(db->dropCursor(QStringLiteral("cur_rows")));
    EXPECT_EQ(waits, 0);
    ASSERT_EQ(holder.ask("commit"), "ok");
}

}  // namespace
