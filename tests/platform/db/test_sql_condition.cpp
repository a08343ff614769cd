#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::db;

namespace {

// A host's narrowing with an "or" in it, joined to another condition, must keep its "or"
// inside: "a or b and c" would let every row of a through whatever c says.
TEST(SqlCondition, AJoinedOrStaysInsideItsSide) {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir.path());
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec(u"CREATE TABLE book (kod TEXT, fl INTEGER)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO book VALUES ('a', 0), ('b', 1), ('c', 1)"));
    SqlCondition host{QStringLiteral("kod = ? or kod = ?"),
                      {QStringLiteral("a"), QStringLiteral("b")}};
    host.append({QStringLiteral("fl = ?"), {1}});
    auto rows = db->query(QStringLiteral("SELECT kod FROM book WHERE ") + host.sql, host.args);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0]["kod"].text(), "b");

    const SqlCondition empty;
    EXPECT_EQ(SqlCondition::join(empty, host).sql, host.sql);
    EXPECT_EQ(SqlCondition::join(host, {QStringLiteral("  "), {}}).sql, host.sql);
    EXPECT_EQ(SqlCondition::join(host, empty).args.size(), 3u);
}

// A list of values binds each one; an empty list is a condition that no row meets, so a
// narrowing to no kinds lists nothing rather than everything.
TEST(SqlCondition, AListOfValuesBindsEachAndAnEmptyOneMeetsNoRow) {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir.path());
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec(u"CREATE TABLE book (kod TEXT)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO book VALUES ('a'), ('b'), ('c')"));
    const auto count = [&](const SqlCondition& c) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM book WHERE ") + c.sql, c.args)
            ->integer();
    };
    EXPECT_EQ(
        count(SqlCondition::in(QStringLiteral("kod"), {QStringLiteral("a"), QStringLiteral("c'")})),
        1);
    EXPECT_EQ(
        count(SqlCondition::in(QStringLiteral("kod"), {QStringLiteral("a"), QStringLiteral("b")})),
        2);
    EXPECT_EQ(count(SqlCondition::in(QStringLiteral("kod"), {})), 0);
    EXPECT_EQ(placeholders(3), QStringLiteral("?,?,?"));
}

}  // namespace
