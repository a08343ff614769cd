// The list of shipped form templates: the files present, numbered without gaps.

#include "reference/form_shablons.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::reference;

namespace {

TEST(Shablons, TheAppendicesPresentAreNumberedWithoutGaps) {
    struct Case {
        const char* what;
        QStringList present;
        int variant;
        QStringList listed;  // number:name
        bool note;
    };
    const Case cases[] = {
        {"none present", {}, 1, {}, true},
        {"some present, in the list's order",
         {"301220087.xlt", "301220082.xlt", "301220084.XLT", "readme.txt"},
         1,
         {"1:301220082", "2:301220084", "3:301220087"},
         true},
        {"another variant", {"301220081.xlt"}, 2, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ProgramFolder prog;
        for (const QString& f : c.present) {
            ASSERT_TRUE(test::writeFile(
                prog.file(QStringLiteral("templates/Приложения (Казначейство 2009)/") + f), "x"));
        }
        const form_shablons form(c.variant);
        QStringList listed;
        for (const ShippedTemplate& t : form.rows()) {
            listed << QStringLiteral("%1:%2").arg(t.counter).arg(t.name);
            EXPECT_EQ(t.date, "2008.12.30");
            EXPECT_TRUE(QFileInfo::exists(t.path + "/" + t.filename));
        }
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(form.noteShown(), c.note);
    }
    test::ProgramFolder prog;
    ASSERT_TRUE(
        test::writeFile(prog.file("templates/Приложения (Казначейство 2009)/301220085.xlt"), "x"));
    EXPECT_EQ(form_shablons().rows().at(0).descript, "Расходное расписание");
}

}  // namespace
