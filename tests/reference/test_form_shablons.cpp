// The list of shipped form templates: the files present, numbered without gaps.

#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "reference/form_shablons.h"
#include "reference/form_shablons_ui.h"
#include "screenshot_ui.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::reference;

namespace {

using test::shoot;

// Each case fills its own program folder, builds the list and compares it as `number:name`
// strings, so a gap, a wrong order or a stray file shows up in a single comparison.
TEST(Shablons, TheAppendicesPresentAreNumberedWithoutGaps) {
    struct Case {
        const char* what;
        QStringList present;
        // Passed to the constructor. Variant 2 lists nothing even with a template file in the
        // folder.
        int variant;
        QStringList listed;  // number:name
        // The note depends on the variant and not on the rows: it is expected with no file
        // present, and not with variant 2.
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
        {"delivered as workbooks of today's format",
         {"301220086.xlsx", "301220081.xlt"},
         1,
         {"1:301220081", "2:301220086"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew inside the loop so that the files of one case are not listed in the next.
        test::ProgramFolder prog;
        for (const QString& f : c.present) {
            // The content is a mere "x": the list goes by file names and does not need a readable
            // workbook. In the second case 301220082 gets number 1 although 301220081 is absent,
            // `.XLT` counts like `.xlt`, and readme.txt is passed over.
            ASSERT_TRUE(test::writeFile(
                prog.file(QStringLiteral("templates/Приложения (Казначейство 2009)/") + f), "x"));
        }
        const form_shablons form(c.variant);
        QStringList listed;
        for (const ShippedTemplate& t : form.rows()) {
            listed << QStringLiteral("%1:%2").arg(t.counter).arg(t.name);
            EXPECT_EQ(t.date, "2008.12.30");
            // The row has to keep the file name as spelled on disk. With `.XLT` turned into `.xlt`
            // the file would not be found where the file system tells case apart.
            EXPECT_TRUE(QFileInfo::exists(t.path + "/" + t.filename));
        }
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(form.noteShown(), c.note);
    }
    test::ProgramFolder prog;
    ASSERT_TRUE(
        test::writeFile(prog.file("templates/Приложения (Казначейство 2009)/301220085.xlt"), "x"));
    // The default constructor lists this folder too, as variant 1 does. With one file present, row
    // 0 is that file.
    EXPECT_EQ(form_shablons().rows().at(0).descript, "Расходное расписание");
}

class ShablonsRun : public test::ShellDatabase {
protected:
    // Ends with a slash, so a file name can be appended to it directly.
    const QString folder = QStringLiteral("templates/Приложения (Казначейство 2009)/");
    // Puts a real workbook under the given template name, since a run is later opened and read.
    // The folder is made first because `QFile::copy` does not create it, and the copy fails if the
    // name is already taken.
    void deliver(const char* file) {
        QDir().mkpath(prog.file(folder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/spr_template_00.xlsx"),
                                prog.file(folder + file)));
    }
};

// " Запуск" saves a copy of the template among the output forms and shows it; a second run
// on the same day keeps the first copy.
TEST_F(ShablonsRun, EachRunShowsACopyOfTheTemplate) {
    deliver("301220083.xlsx");
    const form_shablons form;
    ASSERT_EQ(form.rows().size(), 1u);
    // The list of shown files is reached through static calls and not through the form, so it is
    // emptied before the counts below.
    desktop::clearShown();
    EXPECT_FALSE(form.cmdRun(*db, QDate(2024, 3, 5), 1));  // no such row
    EXPECT_TRUE(desktop::shown().isEmpty());
    // Both runs get the same date, so the second one meets the copy made by the first.
    ASSERT_TRUE(form.cmdRun(*db, QDate(2024, 3, 5), 0));
    ASSERT_TRUE(form.cmdRun(*db, QDate(2024, 3, 5), 0));
    ASSERT_EQ(desktop::shown().size(), 2);
    EXPECT_NE(desktop::shown()[0], desktop::shown()[1]);
    for (const QString& made : desktop::shown()) {
        EXPECT_TRUE(made.startsWith(prog.file("Выходные формы"))) << made.toStdString();
        EXPECT_TRUE(QFile::exists(made));
    }
    QString error;
    auto wb = xlsx::Workbook::open(desktop::shown()[0], &error);
    ASSERT_TRUE(wb) << error.toStdString();
    EXPECT_EQ(wb->sheet(1).text(1, 2), "") << "no texts are set: the tags become empty";
    EXPECT_TRUE(QFile::exists(prog.file(folder + "301220083.xlsx"))) << "the template stays";
}

TEST_F(ShablonsRun, TheWindowListsTheTemplatesAndRunsTheCurrentOne) {
    deliver("301220082.xlsx");
    deliver("301220085.xlsx");
    const form_shablons form;
    ShablonsDialog window(form);
    std::vector<int> ran;
    // Records the row numbers instead of running anything, so this test checks only which row the
    // window passes on.
    window.run = [&ran](int row) { ran.push_back(row); };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), " Шаблоны ...");
    EXPECT_EQ(window.minimumSize(), window.size());
    QStringList headers;
    for (int c = 0; c < window.list->columnCount(); ++c) {
        headers << window.list->horizontalHeaderItem(c)->text();
    }
    EXPECT_EQ(headers, QStringList({"№", "файл", "дата", "версия", "Описание"}));
    ASSERT_EQ(window.list->rowCount(), 2);
    // Numbers start at 1 and table rows at 0, so row 1 shows "2".
    EXPECT_EQ(window.list->item(1, 0)->text(), "2");
    EXPECT_EQ(window.list->item(1, 4)->text(), "Расходное расписание");
    EXPECT_TRUE(window.lblNote->isVisible());
    shoot(window, "shablons.png");
    EXPECT_FALSE(window.cmdOpen->isEnabled());
    EXPECT_FALSE(window.cmdDelete->isEnabled());
    EXPECT_EQ(window.cmdDelete->toolTip(), " Удалить модуль ");

    // Clicked before any row is chosen: row 0 is already current, hence the first 0 in `ran`.
    // Return on row 1 then adds the 1, whichever column the cell is in.
    window.cmdRun->click();
    window.list->setCurrentCell(1, 2);
    QTest::keyClick(window.list, Qt::Key_Return);
    EXPECT_EQ(ran, std::vector<int>({0, 1}));
    QTest::keyClick(window.list, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());

    // The two delivered files are still in the folder, so the empty list comes from variant 2
    // alone.
    const form_shablons other(2);
    ShablonsDialog empty(other);
    empty.show();
    EXPECT_EQ(empty.list->rowCount(), 0);
    EXPECT_FALSE(empty.lblNote->isVisible());
}

}  // namespace
