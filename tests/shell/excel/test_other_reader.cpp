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

// Texts as they come from imported files and pastes: a control character, a carriage return,
// a literal escape of the workbook format. LibreOffice opens the filled workbook and shows
// them as the program holds them, in the header, in the rows written into the sheet and in
// the rows streamed between them.
TEST_F(ExcelTest, LibreOfficeShowsTheTextsAsHeld) {
    const QStringList names = {
        QStringLiteral("Оплата\x01по счёту № 5"),
        QStringLiteral("строка\rвторая"),
        QStringLiteral("код_x0041_"),
        QStringLiteral("_x12_ и _x005F_"),
        QStringLiteral("вид\x1f\x0bплатежа"),
        QStringLiteral("Строка 6"),
    };
    ASSERT_TRUE(db->exec(u"DELETE FROM tmpTable"));
    for (const QString& name : names) {
        ASSERT_TRUE(db->exec(u"INSERT INTO tmpTable VALUES (?, 1, '2024-03-05', 0)", {name}));
    }
    CExportTableToExcel e(*db, "t_Проверка шаблона.xlt", QDate(2024, 3, 5));
    e.SetPath(test::kTemplates, out());
    e.SetName("t_Проверка шаблона.xlt", "texts.xls");
    e.SetText(1, names[2]);
    e.SetText(2, names[0]);
    e.SelectCursor("tmpTable");
    ASSERT_TRUE(e.ExportToExel(true));
    const test::OtherProgram lo =
        test::convertWithOffice(out() + "/texts.xlsx", "csv:Text - txt - csv (StarCalc):44,34,76",
                                out(), folder.file("lo-profile"));
    if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const auto rows = test::officeCsvRows(QString::fromUtf8(test::readFile(out() + "/texts.csv")));
    ASSERT_GE(rows.size(), 12u) << lo.text.toStdString();
    ASSERT_FALSE(rows[2].isEmpty());
    EXPECT_EQ(rows[2][0], names[2] + " и " + names[0]);
    for (int i = 0; i < int(names.size()); ++i) {
        ASSERT_FALSE(rows[6 + i].isEmpty());
        EXPECT_EQ(rows[6 + i][0], names[i]) << i;
    }
}

// A template's formula that takes a value into its text: a name with quotes, as names of
// organisations have them, stands in the formula as that text, and LibreOffice computes the
// formula to the name as held; a value outside the formula's texts stays part of the formula.
TEST_F(ExcelTest, AValueInTheTextOfAFormulaKeepsItsQuotes) {
    auto base = reopen(test::kTemplates + "/t_Проверка шаблона.xlsx");
    xlsx::Sheet first = base->sheet(1);
    first.setFormula(1, 20, "CONCATENATE(\"Учреждение: \",\"<TEXT1>\")");
    first.setFormula(1, 21, "\"<NAME_UBP>\"&\" (<TEXT1>)\"&\"\"\"\"");
    first.setFormula(1, 22, "<TEXT2>*2");
    QDir(folder.path()).mkpath("tpl");
    QString error;
    ASSERT_TRUE(base->save(folder.file("tpl/t_quotes.xlsx"), &error)) << error.toStdString();
    CExportTableToExcel e(*db, "t_quotes.xlsx", QDate(2024, 3, 5));
    e.SetPath(folder.file("tpl"), out());
    e.SetName("t_quotes.xlsx", "quotes.xls");
    e.SetText(1, "ООО \"Ромашка\"");
    e.SetText(2, "21");
    e.Set_Teg_Param("<NAME_UBP>", "Школа \"Знание\"");
    e.SelectCursor("tmpTable");
    ASSERT_TRUE(e.ExportToExel(true));
    auto wb = reopen(out() + "/quotes.xlsx");
    const xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.formula(1, 20), "CONCATENATE(\"Учреждение: \",\"ООО \"\"Ромашка\"\"\")");
    EXPECT_EQ(s.formula(1, 21), "\"Школа \"\"Знание\"\"\"&\" (ООО \"\"Ромашка\"\")\"&\"\"\"\"");
    EXPECT_EQ(s.formula(1, 22), "21*2");

    const test::OtherProgram lo =
        test::convertWithOffice(out() + "/quotes.xlsx", "csv:Text - txt - csv (StarCalc):44,34,76",
                                out(), folder.file("lo-profile"));
    if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const auto rows = test::officeCsvRows(QString::fromUtf8(test::readFile(out() + "/quotes.csv")));
    ASSERT_FALSE(rows.empty());
    ASSERT_GE(rows[0].size(), 22);
    EXPECT_EQ(rows[0][19], "Учреждение: ООО \"Ромашка\"");
    EXPECT_EQ(rows[0][20], "Школа \"Знание\" (ООО \"Ромашка\")\"");
    EXPECT_EQ(rows[0][21], "42");
}
