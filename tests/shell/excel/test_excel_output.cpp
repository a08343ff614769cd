#include "shell/excel/excel_output.h"

#include "excel_fixture.h"
#include "platform/shell/desktop.h"

#include <QDir>
#include <QFile>

using namespace vorn;
using namespace vorn::shell;

namespace {

class ShownCopy : public vorn::test::ExcelTest {
protected:
    std::unique_ptr<xlsx::Workbook> filled() {
        auto wb = xlsx::Workbook::create();
        EXPECT_TRUE(wb);
        for (int row = 1; row <= 200; ++row) {
            wb->sheet(1).setText(row, 1, QStringLiteral("Строка ведомости %1").arg(row));
        }
        return wb;
    }
};

}  // namespace

// A print shown from a temporary copy that could not be written says so and leaves no copy
// behind: nothing shown and nothing said looks as if the print had been lost.
TEST_F(ShownCopy, ACopyThatCannotBeWrittenIsSaidAndLeavesNothing) {
    const QString temporary = folder.file("tmp");
    ASSERT_TRUE(QDir().mkpath(temporary));
    auto wb = filled();
    ASSERT_TRUE(wb);
    {
        test::TemporaryFolderAt at(temporary);
        test::FileSizeLimit disk(512);
        answers.expect("Невозможно сохранить книгу");
        EXPECT_EQ(showTemporaryCopy(*wb), QString());
    }
    EXPECT_EQ(QDir(temporary).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(desktop::shown().isEmpty());

    test::TemporaryFolderAt at(temporary);
    const QString shown = showTemporaryCopy(*wb);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(reopen(shown)->sheet(1).text(200, 1), "Строка ведомости 200");
    EXPECT_EQ(desktop::shown().value(0), shown);
}

// A template that an accountant saved again under another extension or letter case is the one
// the print asks for; the older name of a missing template is told as its workbook's name.
TEST(TemplateFile, FoundInAnyOfItsFormsAndLetterCase) {
    test::ProgramFolder folder;
    const QString dir = folder.file("templates");
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const char* file : {"t_Акт.XLSX", "t_Счет.xltx", "РП_Квитанция v2.xlsx", "ZR_Заявка.xlt",
                             "t_Оба.xlt", "t_Оба.xlsx"}) {
        QFile f(dir + "/" + QString::fromUtf8(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* asked;
        const char* found;
    } cases[] = {
        {"t_Акт.xlt", "t_Акт.XLSX"},
        {"T_акт.xlsx", "t_Акт.XLSX"},
        {"t_Счет.xlt", "t_Счет.xltx"},
        {"t_Счет.xlsx", "t_Счет.xltx"},
        {"рп_квитанция V2.XLT", "РП_Квитанция v2.xlsx"},
        {"ZR_Заявка.xlsx", "ZR_Заявка.xlt"},  // found, to be told that it cannot be read
        {"t_Оба.xlt", "t_Оба.xlt"},
        {"t_Нет.xlt", "t_Нет.xlsx"},
        {"t_Нет.xltx", "t_Нет.xltx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(templateFile(dir, QString::fromUtf8(c.asked)),
                  dir + "/" + QString::fromUtf8(c.found))
            << c.asked;
    }
}
