#include "shell/excel/prog_export_to_excel.h"

#include "shell/excel/c_export_table_to_excel.h"

#include "excel_fixture.h"
#include "platform/shell/desktop.h"

#include <QFile>
#include <QFileInfo>

using namespace vorn;
using namespace vorn::shell;

namespace {

class ProgExport : public vorn::test::ExcelTest {
protected:
    void SetUp() override {
        ExcelTest::SetUp();
        QDir(folder.path()).mkpath("templates");
        for (const char* name : {"t_Реестр Платежек v8.xlsx", "t_Реестр Платежек v10.xlsx",
                                 "t_Свой шаблон.xlsx", "t_Акт о списании инвентаря (Б).xlsx"}) {
            ASSERT_TRUE(QFile::copy(test::kTemplates + "/t_Проверка шаблона.xlsx",
                                    folder.file(QStringLiteral("templates/") + name)));
        }
        registerExcelFiller("prog_generate_reestrplpor",
                            [this](xlsx::Workbook& wb, int variant, const ExcelFillerInput& in) {
                                variants.push_back(variant);
                                inputs.push_back(in.cursor + "|" + in.m_xls_ver);
                                wb.sheet(1).setText(1, 1, QStringLiteral("Реестр %1").arg(variant));
                                return in.cursor != "refused";
                            });
    }
    void TearDown() override { unregisterExcelFiller("prog_generate_reestrplpor"); }

    QString output(const QString& name) { return folder.file("Выходные Формы/" + name); }

    std::vector<int> variants;
    QStringList inputs;
};

}  // namespace

TEST_F(ProgExport, RunsTheFillerOfTheTemplateWithItsVariant) {
    QString saved = prog_export_to_excel("t_Реестр Платежек v8.xlt", "Реестр на 05.03.2024.xls");
    EXPECT_EQ(variants, std::vector<int>{4});  // v8 has the layout of v4
    EXPECT_EQ(saved, output("Реестр на 05.03.2024.xlsx"));
    EXPECT_EQ(reopen(saved)->sheet(1).text(1, 1), "Реестр 4");
    EXPECT_EQ(desktop::shown().back(), saved);
    EXPECT_EQ(answers.waitTexts().value(0), "  запуск   MS Excel ...  ");
    test::expectOtherReaderAccepts(saved);
}

TEST_F(ProgExport, TheFillerIsHandedTheCallersCursorAndFormAndMayRefuse) {
    ASSERT_FALSE(prog_export_to_excel("t_Реестр Платежек v10.xlt", "", {"cur_7", "12"}).isEmpty());
    EXPECT_EQ(variants, std::vector<int>{9});
    EXPECT_EQ(inputs, QStringList{"cur_7|12"});
    EXPECT_TRUE(
        prog_export_to_excel("t_Реестр Платежек v8.xlt", "Отказ.xls", {"refused", ""}).isEmpty());
    EXPECT_FALSE(QFile::exists(output("Отказ.xlsx")));
}

TEST_F(ProgExport, OtherTemplatesAreSavedAsTheyAre) {
    QString saved = prog_export_to_excel("t_Свой шаблон.xlsx  ", "Свой.xls");
    EXPECT_TRUE(variants.empty());
    EXPECT_EQ(reopen(saved)->sheet(1).text(7, 1), "<TableName>=");
}

TEST_F(ProgExport, AClosedOlderFileIsReplacedAnOpenOneAsks) {
    ASSERT_FALSE(prog_export_to_excel("t_Реестр Платежек v8.xlt", "Реестр.xls").isEmpty());
    variants.clear();
    ASSERT_FALSE(prog_export_to_excel("t_Реестр Платежек v8.xlt", "Реестр.xls").isEmpty());
    EXPECT_EQ(variants.size(), 1u);
    QFile lock(output(".~lock.Реестр.xlsx#"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    answers.expect("Экпортировать данные во временный файл ?", ui::kAnswerYes);
    EXPECT_EQ(prog_export_to_excel("t_Реестр Платежек v8.xlt", "Реестр.xls"),
              output("tmp_01__Реестр.xlsx"));
    answers.expect("существует и заблокирован", ui::kAnswerNo);
    EXPECT_EQ(prog_export_to_excel("t_Реестр Платежек v8.xlt", "Реестр.xls"), "");
}

// An output folder brought from an older installation spelled in other letter case is the one
// the workbook goes into, as the other prints do.
TEST_F(ProgExport, TheOutputFolderIsTheOneOnDiskInAnyLetterCase) {
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Выходные формы")));
    const QString saved = prog_export_to_excel("t_Свой шаблон.xlsx", "Свой.xls");
    EXPECT_EQ(saved, folder.file(QStringLiteral("Выходные формы/Свой.xlsx")));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Выходные Формы"))));
}

TEST_F(ProgExport, MissingTemplatesAndFillersAreReported) {
    answers.expect("Нет файла шаблона  \"");
    EXPECT_EQ(prog_export_to_excel("t_Реестр Платежек v9.xlt", "Реестр.xls"), "");
    EXPECT_TRUE(answers.shown().back().text.contains("t_Реестр Платежек v9.xlsx"));
    answers.expect("prog_generate_aktspis");
    EXPECT_EQ(prog_export_to_excel("t_Акт о списании инвентаря (Б).xlt", "Акт.xls"), "");
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    EXPECT_FALSE(QFileInfo::exists(output("Акт.xlsx")));
    EXPECT_EQ(answers.waitTexts().back(), "");  // the wait window was cleared
}

// A filled workbook without an output name is shown from a temporary copy; one that the disk
// refuses is reported and leaves no copy in the temporary folder.
TEST_F(ProgExport, WithoutAnOutputNameATemporaryCopyThatFailsLeavesNothing) {
    const QString temporary = folder.file("tmp");
    ASSERT_TRUE(QDir().mkpath(temporary));
    test::TemporaryFolderAt at(temporary);
    desktop::clearShown();
    {
        test::FileSizeLimit disk(512);
        answers.expect("Невозможно сохранить книгу");
        EXPECT_EQ(prog_export_to_excel("t_Реестр Платежек v8.xlt", ""), "");
    }
    EXPECT_EQ(QDir(temporary).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(desktop::shown().isEmpty());

    const QString saved = prog_export_to_excel("t_Реестр Платежек v8.xlt", "");
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(QFileInfo(saved).absolutePath(), QFileInfo(temporary).absoluteFilePath());
    EXPECT_EQ(reopen(saved)->sheet(1).text(1, 1), "Реестр 4");
    EXPECT_EQ(desktop::shown().value(0), saved);
    EXPECT_FALSE(QFileInfo::exists(folder.file("Выходные Формы")));
}

TEST_F(ProgExport, WithoutATemplateAnEmptyWorkbook) {
    QString saved = prog_export_to_excel("", "Пустая.xls");
    auto wb = reopen(saved);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheetCount(), 1);
    test::expectOtherReaderAccepts(saved);
}

// A desktop without a program for workbooks: both roads to a workbook say where it was written,
// so that the print is not taken for lost.
TEST_F(ProgExport, AWorkbookThatNoProgramShowsIsNamedWithItsPath) {
    QStringList offered;
    desktop::setOpener([&](const QUrl& url) {
        offered << url.toLocalFile();
        return false;
    });
    answers.expect("Форма записана в файл");
    const QString saved = prog_export_to_excel("t_Свой шаблон.xlsx", "Свой.xls");
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_TRUE(answers.shown().back().text.contains(QDir::toNativeSeparators(saved)))
        << answers.shown().back().text.toStdString();

    CExportTableToExcel excel(*db, QStringLiteral("t_Проверка шаблона.xlt"), QDate(2024, 3, 5));
    excel.SetPath(test::kTemplates + "/", out());
    excel.SelectCursor(QStringLiteral("tmpTable"));
    answers.expect("Форма записана в файл");
    const ExcelResult r = excel.ExportToExel();
    desktop::setOpener({});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.shown);
    EXPECT_TRUE(answers.shown().back().text.contains(QDir::toNativeSeparators(r.path)))
        << answers.shown().back().text.toStdString();
    EXPECT_EQ(offered.size(), 2);
}
