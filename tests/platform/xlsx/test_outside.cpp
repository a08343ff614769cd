#include "platform/xlsx/outside.h"

#include "crafted.h"
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn::xlsx;

TEST(OutsideSheets, LegacyXlsThroughFreexl) {
    QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) {
        GTEST_SKIP() << "python3 is missing: the .xls fixture cannot be written";
    }
    QTemporaryDir dir;
    QString path = dir.filePath("old.xls");
    QProcess p;
    p.start(python, {QStringLiteral(GOLDEN_DIR "/../platform/xlsx/make_xls.py"), path});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    SheetValues v;
    QString error;
    ASSERT_TRUE(readOutsideSheet(path, 1, &v, &error)) << error.toStdString();
    EXPECT_EQ(v.sheetNames, (QStringList{"Данные", "Пусто"}));
    ASSERT_EQ(v.rows.size(), 3u);
    EXPECT_EQ(std::get<QString>(v.rows[1][0]), "ООО Ромашка");
    EXPECT_DOUBLE_EQ(std::get<double>(v.rows[1][1]), 1234.5);
    EXPECT_EQ(std::get<QDate>(v.rows[2][1]), QDate(2024, 3, 5));
    EXPECT_FALSE(readOutsideSheet(path, 3, &v, &error));
    EXPECT_TRUE(error.contains("old.xls")) << error.toStdString();
    OutsideLimits small;
    small.maxCells = 4;
    EXPECT_FALSE(readOutsideSheet(path, 1, &v, &error, small));
    // The sheets claim 3 by 2 cells and none: their claims are read before the library's
    // room for them is set aside.
    OutsideLimits claims;
    claims.maxClaimedCells = 6;
    EXPECT_TRUE(readOutsideSheet(path, 1, &v, &error, claims)) << error.toStdString();
    claims.maxClaimedCells = 5;
    EXPECT_FALSE(readOutsideSheet(path, 1, &v, &error, claims));
    EXPECT_TRUE(error.contains("old.xls") && error.contains("больше 5 ячеек"))
        << error.toStdString();

    // A file of a few kilobytes whose three more sheets of one cell claim all of the rows and
    // columns: the library would set aside most of a gigabyte for them.
    const QString claimed = dir.filePath("claimed.xls");
    p.start(python, {QStringLiteral(GOLDEN_DIR "/../platform/xlsx/make_xls.py"), claimed, "3"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_LT(QFileInfo(claimed).size(), 16 * 1024);
    EXPECT_FALSE(readOutsideSheet(claimed, 1, &v, &error));
    EXPECT_TRUE(error.contains("claimed.xls") && error.contains("повреждён"))
        << error.toStdString();
}

TEST(OutsideSheets, XlsxAndBadFiles) {
    SheetValues v;
    QString error;
    ASSERT_TRUE(
        readOutsideSheet(QStringLiteral(TEMPLATES_DIR "/t_Проверка шаблона.xlsx"), 1, &v, &error))
        << error.toStdString();
    EXPECT_EQ(v.name, "Лист1");
    EXPECT_EQ(std::get<QString>(v.rows[0][0]), "Проверка шаблона");
    EXPECT_EQ(std::get<QString>(v.rows[12][0]), "Итого");
    QTemporaryDir dir;
    QFile f(dir.filePath("fake.xls"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 not really");
    f.close();
    EXPECT_FALSE(readOutsideSheet(f.fileName(), 1, &v, &error));
    EXPECT_TRUE(error.contains("fake.xls"));
    EXPECT_FALSE(readOutsideSheet(dir.filePath("none.xlsx"), 1, &v, &error));
    EXPECT_TRUE(error.contains("none.xlsx"));
}

TEST(OutsideSheets, ALowerCaseReferenceLandsInItsColumn) {
    QTemporaryDir dir;
    QString path = dir.filePath("lower.xlsx"), error;
    vorn::test::writeCraftedWorkbook(
        path, R"(<row r="1"><c r="a1"><v>1</v></c><c r="c1" t="inlineStr"><is><t>три</t></is>)"
              R"(</c></row>)");
    SheetValues v;
    ASSERT_TRUE(readOutsideSheet(path, 1, &v, &error)) << error.toStdString();
    ASSERT_EQ(v.rows.size(), 1u);
    ASSERT_EQ(v.rows[0].size(), 3u);
    EXPECT_DOUBLE_EQ(std::get<double>(v.rows[0][0]), 1);
    EXPECT_EQ(std::get<QString>(v.rows[0][2]), "три");
}

TEST(OutsideSheets, TheGridIsAsLargeAsTheCellsNotAsTheDeclaredDimension) {
    QTemporaryDir dir;
    QString path = dir.filePath("far.xlsx"), error;
    // The dimension a writer declares is not believed.
    vorn::test::writeCraftedWorkbook(path, R"(<row r="2"><c r="B2"><v>4</v></c></row>)",
                                     "A1:XFD1048576");
    SheetValues v;
    ASSERT_TRUE(readOutsideSheet(path, 1, &v, &error)) << error.toStdString();
    EXPECT_EQ(v.rows.size(), 2u);
    EXPECT_EQ(v.rows[1].size(), 2u);
    // Two cells far apart would make a grid of 20,000,000 cells (640 MB).
    vorn::test::writeCraftedWorkbook(
        path, R"(<row r="1"><c r="T1"><v>1</v></c></row><row r="1000000"><c r="A1000000"><v>2</v>)"
              R"(</c></row>)");
    EXPECT_FALSE(readOutsideSheet(path, 1, &v, &error));
    EXPECT_TRUE(error.contains("слишком велик")) << error.toStdString();
    EXPECT_TRUE(v.rows.empty());
}

// A workbook's XML cannot carry a carriage return or another control character, so the text
// writes it as _xHHHH_, and an underscore that would read as such an escape as _x005F_: a
// cell's text is what they stand for, as the spreadsheet programs show it, not the escapes.
TEST(OutsideSheets, EscapedCharactersOfATextAreThemselves) {
    QTemporaryDir dir;
    QString path = dir.filePath("escaped.xlsx"), error;
    vorn::test::writeCraftedWorkbook(
        path,
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Оплата_x000D_)"
        "\n"
        R"(по счёту</t></is></c>)"
        R"(<c r="B1" t="inlineStr"><is><r><t>a_x0009_</t></r><r><t>b</t></r></is></c>)"
        R"(<c r="C1" t="inlineStr"><is><t>код_x005F_x0041_</t></is></c>)"
        R"(<c r="D1" t="str"><f>"x"</f><v>_x00e9_t_x00C9_</v></c></row>)"
        // What only looks like an escape stays as written.
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>_x12_ _xZZZZ_ _x0041 x0041_ _x0000_ __x0041_</t>)"
        R"(</is></c></row>)");
    SheetValues v;
    ASSERT_TRUE(readOutsideSheet(path, 1, &v, &error)) << error.toStdString();
    ASSERT_EQ(v.rows.size(), 2u);
    EXPECT_EQ(std::get<QString>(v.rows[0][0]), QStringLiteral("Оплата\r\nпо счёту"));
    EXPECT_EQ(std::get<QString>(v.rows[0][1]), QStringLiteral("a\tb"));
    EXPECT_EQ(std::get<QString>(v.rows[0][2]), QStringLiteral("код_x0041_"));
    EXPECT_EQ(std::get<QString>(v.rows[0][3]), QStringLiteral("étÉ"));
    EXPECT_EQ(std::get<QString>(v.rows[1][0]),
              QStringLiteral("_x12_ _xZZZZ_ _x0041 x0041_ _x0000_ _A"));
}

// A number cell may say that it is one (t="n"), as LibreOffice writes every number: shown as a
// date it is still that date, where it read as no date at all and a registry's first date
// cell ended the reading.
TEST(OutsideSheets, ADateCellThatSaysItIsANumberIsItsDate) {
    QTemporaryDir dir;
    const QString path = dir.filePath("typed.xlsx");
    QString error;
    auto book = Workbook::create();
    Sheet sheet = book->sheet(1);
    sheet.setValue(1, 1, QDate(2021, 3, 5));
    sheet.setValue(1, 2, QDateTime(QDate(1998, 7, 1), QTime(10, 30)));
    sheet.setValue(1, 3, 1500.5);
    ASSERT_TRUE(book->save(path, &error)) << error.toStdString();
    ZipEntries parts;
    ASSERT_TRUE(readZip(path, &parts, &error)) << error.toStdString();
    for (auto& [name, data] : parts) {
        if (name == QLatin1String("xl/worksheets/sheet1.xml")) {
            QString xml = QString::fromUtf8(data);
            const qsizetype before = xml.count(QStringLiteral("<c "));
            xml.replace(QRegularExpression(QStringLiteral("<c (r=\"[A-Z]+1\"[^>t]*)>")),
                        QStringLiteral("<c \\1 t=\"n\">"));
            ASSERT_EQ(xml.count(QStringLiteral(" t=\"n\"")), before) << xml.toStdString();
            data = xml.toUtf8();
        }
    }
    ASSERT_TRUE(writeZip(path, parts, &error)) << error.toStdString();
    SheetValues v;
    ASSERT_TRUE(readOutsideSheet(path, 1, &v, &error)) << error.toStdString();
    ASSERT_EQ(v.rows.size(), 1u);
    ASSERT_EQ(v.rows[0].size(), 3u);
    EXPECT_EQ(v.rows[0][0], CellValue(QDate(2021, 3, 5)));
    EXPECT_EQ(v.rows[0][1], CellValue(QDateTime(QDate(1998, 7, 1), QTime(10, 30))));
    EXPECT_EQ(v.rows[0][2], CellValue(1500.5));
}
