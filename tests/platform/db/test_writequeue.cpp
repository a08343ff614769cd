// The order of writers on one database. The places are locks of open files, so several queues
// opened in this process stand for several programs, and closing one is what the system does
// when a program dies.

#include "platform/db/writequeue.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <array>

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

TEST_F(Queue, AWriterThatDiesGivesBackItsPlaceWaitingOrWriting) {
    auto writing = opened(), waiting = opened(), behind = opened();
    ASSERT_TRUE(writing->enter());
    ASSERT_TRUE(waiting->enter());
    ASSERT_TRUE(behind->enter());
    waiting->close();
    EXPECT_FALSE(behind->isBehindAnother());
    auto last = opened();
    ASSERT_TRUE(last->enter());
    EXPECT_TRUE(last->isBehindAnother());
    behind->close();
    EXPECT_FALSE(last->isBehindAnother());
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

}  // namespace
