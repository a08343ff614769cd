/*
 * Covers both forms a stored password can take: a salted hash, or clear text compared exactly. The
 * typed text goes first into matches(), the stored form second.
 */
#include "platform/password/password.h"

#include <gtest/gtest.h>

using namespace vorn;

TEST(Password, HashesAreSaltedFitTheColumnAndMatchOnlyTheirPassword) {
    const QString a = password::hash("Секрет1");
    const QString b = password::hash("Секрет1");
    EXPECT_EQ(a.size(), password::kStoredLength);
    EXPECT_NE(a, b);  // a fresh salt each time
    EXPECT_TRUE(password::isHash(a));
    EXPECT_FALSE(a.contains("Секрет1"));
    EXPECT_TRUE(password::matches("Секрет1", a));
    // b carries another salt than a, so matching has to use the salt held in the stored string.
    EXPECT_TRUE(password::matches("Секрет1", b));
    EXPECT_FALSE(password::matches("секрет1", a));
    EXPECT_FALSE(password::matches("", a));
    // An empty password has a hash of its own, which empty input matches.
    EXPECT_TRUE(password::matches("", password::hash("")));
}

TEST(Password, ClearTextIsComparedAsItStands) {
    EXPECT_FALSE(password::isHash("12345"));
    EXPECT_FALSE(
        password::isHash(QString("#1") + QString(48, '!')));  // the mark alone is not enough
    EXPECT_TRUE(password::matches("12345", "12345"));
    EXPECT_FALSE(password::matches("1234", "12345"));
    EXPECT_FALSE(password::matches("12345 ", "12345"));
    EXPECT_TRUE(password::matches("", ""));
}
