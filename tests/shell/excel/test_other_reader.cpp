// A filled workbook opened by another spreadsheet program: LibreOffice converts it to CSV
// without complaint and reads the values we wrote.

#include "shell/excel/c_export_table_to_excel.h"

#include "excel_fixture.h"

#include <QFile>
#include <QStandardPaths>

using namespace vorn;
using namespace vorn::shell;
using vorn::test::ExcelTest;

TEST_F(ExcelTest, LibreOfficeConvertsTheWorkbook) {
    const QString office =
        QStandardPaths::findExecutable("soffice").isEmpty() ? "libreoffice" : "soffice";
    CExportTableToExcel e(*db, "t_Проверка шаблона.xlt", QDate(2024, 3, 5));
    e.SetPath(test::kTemplates, out());
    e.SetName("t_Проверка шаблона.xlt", "lo.xls");
    e.SetText(1, "первый");
    e.SelectCursor("tmpTable");
    ASSERT_TRUE(e.ExportToExel(true));
    // A profile of its own, so that a user's running instance is not involved.
    const test::OtherProgram lo = test::runOtherProgram(
        office,
        {"-env:UserInstallation=file://" + folder.file("lo-profile"), "--headless", "--convert-to",
         "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", out(), out() + "/lo.xlsx"},
        180000, out());
    if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << lo.text.toStdString()
                     << ": the workbook was not opened by another spreadsheet program (Debian: "
                        "libreoffice-calc-nogui)";
    }
    EXPECT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    QString csv = QString::fromUtf8(test::readFile(out() + "/lo.csv"));
    ASSERT_FALSE(csv.isEmpty()) << lo.text.toStdString();
    EXPECT_TRUE(csv.contains("Дата: 05 марта 2024 г.")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("первый")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("Строка 5")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("Итого")) << csv.toStdString();
}
