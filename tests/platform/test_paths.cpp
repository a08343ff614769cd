/*
 * Checks how stored backslash paths resolve under a base folder, how typed names become single
 * file names, and how names find entries on disk in any letter case.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn;

TEST(Paths, StoredWindowsPathsBecomeLocalOnes) {
    EXPECT_EQ(paths::local("dat\\", "/opt/vorn"), "/opt/vorn/dat/");
    EXPECT_EQ(paths::local("templates\\pko.xlsx", "/opt/vorn"), "/opt/vorn/templates/pko.xlsx");
    // An absolute path is kept and the base is not used.
    EXPECT_EQ(paths::local("/srv/data", "/opt/vorn"), "/srv/data");
    EXPECT_EQ(paths::local("save\\days\\..\\auto", "/opt/vorn"), "/opt/vorn/save/auto");
}

TEST(Paths, TypedNamesStayInsideTheirFolder) {
    EXPECT_EQ(paths::safeFileName("РКО № 12/3"), "РКО № 12_3");
    // The first dot and both backslashes become underscores; the other dots stay, harmless without
    // a separator.
    EXPECT_EQ(paths::safeFileName("..\\..\\etc"), "_._.._etc");
    EXPECT_EQ(paths::safeFileName("../x"), "_._x");
    EXPECT_EQ(paths::safeFileName(""), "_");
}

TEST(Paths, StoredNamesFindWhatIsOnDiskInAnyCase) {
    QTemporaryDir base;
    QDir(base.path()).mkpath("Выходные Формы/Архив");
    QFile f(base.path() + "/TEMPLATES.XLSX");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString b = base.path();
    EXPECT_EQ(paths::local("Выходные формы\\", b), b + "/Выходные Формы/");
    // The two folders take their spelling from the disk; new.xlsx is not there and stays as given.
    EXPECT_EQ(paths::local("выходные формы\\архив\\new.xlsx", b),
              b + "/Выходные Формы/Архив/new.xlsx");
    EXPECT_EQ(paths::local("templates.xlsx", b), b + "/TEMPLATES.XLSX");
    EXPECT_EQ(paths::local("save\\days\\", b), b + "/save/days/");  // nothing there: as stored
    EXPECT_EQ(paths::findIgnoringCase(b, "templates.XLSX"), b + "/TEMPLATES.XLSX");
    EXPECT_EQ(paths::findIgnoringCase(b, "absent"), "");
}
