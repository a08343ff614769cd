// Row locks within one program: the cross-process cases, with a holder that dies, are the
// document kinds' own tests.

#include "platform/db/rowlock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using vorn::db::RowLock;

TEST(RowLock, ASecondHolderIsRefusedUntilTheFirstGivesTheRowBack) {
    QTemporaryDir dir;
    RowLock first;
    RowLock second;
    ASSERT_TRUE(first.acquire(dir.path(), "viddokb", "21", 0));
    EXPECT_FALSE(second.acquire(dir.path(), "viddokb", "21", 20));
    EXPECT_FALSE(second.isHeld());
    // Another row, or the same key of another table, is free.
    EXPECT_TRUE(second.acquire(dir.path(), "viddokb", "24", 0));
    EXPECT_TRUE(second.acquire(dir.path(), "vidbudb", "21", 0));
    first.release();
    EXPECT_TRUE(second.acquire(dir.path(), "viddokb", "21", 0));
}

TEST(RowLock, AnyKeyMakesAFileNameAndAnotherObjectDroppingItsLockLeavesOursHeld) {
    QTemporaryDir dir;
    const QString key = QStringLiteral("../a/б \"*");
    RowLock first;
    ASSERT_TRUE(first.acquire(dir.path(), "viddokb", key, 0));
    EXPECT_TRUE(RowLock::pathOf(dir.path(), "viddokb", key).startsWith(dir.path()));
    {
        RowLock refused;
        EXPECT_FALSE(refused.acquire(dir.path(), "viddokb", key, 0));
    }
    RowLock still;
    EXPECT_FALSE(still.acquire(dir.path(), "viddokb", key, 0));
}
