// A filled workbook opened by another spreadsheet program: LibreOffice converts it to CSV
// without complaint and reads the values we wrote.

#include "shell/excel/c_export_table_to_excel.h"

#include "excel_fixture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace vorn;
using namespace vorn::shell;
using vorn::test::ExcelTest;

TEST_F(ExcelTest, LibreOfficeConvertsTheWorkbook) {
    QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty()) {
        office = QStandardPaths::findExecutable("libreoffice");
    }
    if (office.isEmpty()) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the workbook was not opened "
                        "by another spreadsheet program (Debian: libreoffice-calc-nogui)";
    }
    CExportTableToExcel e(*db, "t_Проверка шаблона.xlt", QDate(2024, 3, 5));
    e.SetPath(test::kTemplates, out());
    e.SetName("t_Проверка шаблона.xlt", "lo.xls");
    e.SetText(1, "первый");
    e.SelectCursor("tmpTable");
    ASSERT_TRUE(e.ExportToExel(true));
    QProcess p;
    p.setWorkingDirectory(out());
    // A profile of its own, so that a user's running instance is not involved.
    p.start(office, {"-env:UserInstallation=file://" + folder.file("lo-profile"), "--headless",
                     "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", out(),
                     out() + "/lo.xlsx"});
    ASSERT_TRUE(p.waitForFinished(180000)) << "LibreOffice did not finish";
    QString csv = QString::fromUtf8(test::readFile(out() + "/lo.csv"));
    ASSERT_FALSE(csv.isEmpty()) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(csv.contains("Дата: 05 марта 2024 г.")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("первый")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("Строка 5")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("Итого")) << csv.toStdString();
}
