#include "platform/paths.h"

#include <gtest/gtest.h>

using namespace vorn;

TEST(Paths, StoredWindowsPathsBecomeLocalOnes) {
    EXPECT_EQ(paths::local("dat\\", "/opt/vorn"), "/opt/vorn/dat/");
    EXPECT_EQ(paths::local("templates\\pko.xlsx", "/opt/vorn"), "/opt/vorn/templates/pko.xlsx");
    EXPECT_EQ(paths::local("/srv/data", "/opt/vorn"), "/srv/data");
    EXPECT_EQ(paths::local("save\\days\\..\\auto", "/opt/vorn"), "/opt/vorn/save/auto");
}

TEST(Paths, TypedNamesStayInsideTheirFolder) {
    EXPECT_EQ(paths::safeFileName("РКО № 12/3"), "РКО № 12_3");
    EXPECT_EQ(paths::safeFileName("..\\..\\etc"), "_._.._etc");
    EXPECT_EQ(paths::safeFileName("../x"), "_._x");
    EXPECT_EQ(paths::safeFileName(""), "_");
}
