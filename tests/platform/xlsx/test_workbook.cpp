#include "platform/xlsx/refs.h"
#include "platform/xlsx/workbook.h"
#include "platform/xlsx/zip.h"

#include "crafted.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

using namespace vorn::xlsx;

namespace {

const QString kTemplate = QStringLiteral(TEMPLATES_DIR "/t_Проверка шаблона.xlsx");

std::unique_ptr<Workbook> openTemplate() {
    QString error;
    auto wb = Workbook::open(kTemplate, &error);
    EXPECT_TRUE(wb) << error.toStdString();
    return wb;
}

std::unique_ptr<Workbook> saveAndReopen(Workbook& wb, const QTemporaryDir& dir) {
    QString path = dir.filePath(QStringLiteral("out.xlsx")), error;
    EXPECT_TRUE(wb.save(path, &error)) << error.toStdString();
    auto again = Workbook::open(path, &error);
    EXPECT_TRUE(again) << error.toStdString();
    return again;
}

}  // namespace

TEST(XlsxRefs, FormulasFollowInsertedAndDeletedRows) {
    struct Case {
        const char* formula;
        int at, count;
        const char* expected;
    } cases[] = {
        {"SUM(B7:B9)", 8, 2, "SUM(B7:B11)"},  // inside a range: it grows
        {"SUM(B7:B9)", 7, 2, "SUM(B9:B11)"},  // at its first row: it moves
        {"$C$13*2+C3", 10, 1, "$C$14*2+C3"},  // absolute references move too
        {"Лист1!A12+'Другой лист'!A12", 10, 1, "Лист1!A13+'Другой лист'!A12"},
        {"\"A12\"&A12", 10, 1, "\"A12\"&A13"},  // text constants are not references
        {"LOG10(A12)", 1, 1, "LOG10(A13)"},     // a function named like a cell
        {"A5+A9", 5, -1, "#REF!+A8"},           // a deleted cell
        {"SUM(A4:A9)", 5, -2, "SUM(A4:A7)"},    // a range loses rows
        {"SUM(A5:A6)", 5, -2, "SUM(#REF!)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shiftRows(c.formula, "Лист1", "Лист1", c.at, c.count), c.expected) << c.formula;
    }
    EXPECT_EQ(translate("B8*$C$1+C8", 3, 0), "B11*$C$1+C11");
    EXPECT_EQ(renameSheetRefs("'Лист 1'!A1+Лист2!B2", "Лист 1", "Итоги"), "Итоги!A1+Лист2!B2");
}

// Whole rows and whole columns are references too: they move, grow and go as the rows or
// columns they name, and stay whole across the other axis.
TEST(XlsxRefs, WholeRowsAndColumnsFollowInsertsDeletesAndCopies) {
    struct Case {
        const char* formula;
        bool rows;
        int at, count;
        const char* expected;
    } cases[] = {
        {"SUM(5:6)", true, 3, 2, "SUM(7:8)"},
        {"SUM($5:$6)", true, 6, 1, "SUM($5:$7)"},  // an insert inside: they grow
        {"SUM(Лист1!5:6)+SUM(Другой!5:6)", true, 1, 1, "SUM(Лист1!6:7)+SUM(Другой!5:6)"},
        {"SUM('Лист1'!$5:$6)", true, 1, -1, "SUM('Лист1'!$4:$5)"},
        {"SUM(5:6)", true, 5, -2, "SUM(#REF!)"},
        {"SUM(4:9)", true, 5, -2, "SUM(4:7)"},
        {"SUM(1048575:1048576)", true, 1, 2, "SUM(#REF!)"},
        {"SUM(5:6)", false, 1, 3, "SUM(5:6)"},  // columns do not touch whole rows
        {"SUM(B:C)", false, 2, 1, "SUM(C:D)"},
        {"SUM($B:$C)", false, 3, -1, "SUM($B:$B)"},
        {"SUM(B:C)", true, 1, -5, "SUM(B:C)"},  // nor rows whole columns
        {"SUM(A1:B2)+SUM(5:5)", true, 2, 1, "SUM(A1:B3)+SUM(6:6)"},
        {"\"5:6\"&TIME(5,6,0)", true, 1, 1, "\"5:6\"&TIME(5,6,0)"},
        {"SUM(0:1)+SUM(5:1048577)+SUM(A:XFE)", true, 1, 1, "SUM(0:1)+SUM(5:1048577)+SUM(A:XFE)"},
    };
    for (const Case& c : cases) {
        const QString now = c.rows ? shiftRows(c.formula, "Лист1", "Лист1", c.at, c.count)
                                   : shiftColumns(c.formula, "Лист1", "Лист1", c.at, c.count);
        EXPECT_EQ(now, c.expected) << c.formula;
    }
    EXPECT_EQ(translate("SUM(5:6)+SUM($5:$6)+SUM(B:C)", 3, 1), "SUM(8:9)+SUM($5:$6)+SUM(C:D)");
    EXPECT_EQ(renameSheetRefs("SUM(Лист1!5:6)", "Лист1", "Итоги"), "SUM(Итоги!5:6)");
    EXPECT_FALSE(formulaInputs("SUM(5:6)").onlyRefs);
    EXPECT_FALSE(formulaInputs("SUM(B:C)").onlyRefs);
}

TEST(XlsxRefs, OneReaderForEveryCellReference) {
    struct Case {
        const char* text;
        int row, col;  // 0 when it is no reference
        bool absRow = false, absCol = false;
    } cases[] = {
        {"A1", 1, 1},
        {"XFD1048576", 1048576, 16384},  // the last cell of a sheet
        {"$B$3", 3, 2, true, true},
        {"B$3", 3, 2, true, false},
        {"$B3", 3, 2, false, true},
        {"a1", 1, 1},  // lower case reads as capitals
        {"xfd7", 7, 16384},
        {"$aB$12", 12, 28, true, true},
        {"A007", 7, 1},
        {"XFE1", 0, 0},  // past the last column
        {"ZZZ1", 0, 0},
        {"AAAA1", 0, 0},  // four letters
        {"ABCDE5", 0, 0},
        {"A0", 0, 0},
        {"A1048577", 0, 0},  // past the last row
        {"A99999999999999999999", 0, 0},
        {"", 0, 0},
        {"$", 0, 0},
        {"A", 0, 0},
        {"12", 0, 0},
        {"$$A1", 0, 0},
        {"A$$1", 0, 0},
        {"A1B", 0, 0},
        {"A 1", 0, 0},
        {"A-1", 0, 0},
        {"A1 ", 0, 0},
        {"\xD0\x90"
         "1",
         0, 0},  // a Cyrillic letter А
        {"A1:B2", 0, 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        auto ref = parseRef(QStringView(text));
        auto bytes = parseRef(std::string_view(c.text));
        auto cell = parseCellName(text);
        if (c.row == 0) {
            EXPECT_FALSE(ref) << c.text;
            EXPECT_FALSE(bytes) << c.text;
            EXPECT_FALSE(cell) << c.text;
            continue;
        }
        ASSERT_TRUE(ref && bytes && cell) << c.text;
        for (const Ref& r : {*ref, *bytes}) {
            EXPECT_EQ(r.row, c.row) << c.text;
            EXPECT_EQ(r.col, c.col) << c.text;
            EXPECT_EQ(r.absRow, c.absRow) << c.text;
            EXPECT_EQ(r.absCol, c.absCol) << c.text;
        }
        EXPECT_EQ(*cell, (CellRef{c.row, c.col})) << c.text;
    }
    // Ranges read the same from the text and from the XML's bytes.
    const struct {
        const char* text;
        std::optional<Range> range;
    } ranges[] = {
        {"b3:$a$1", Range{{1, 1}, {3, 2}}},
        {"C7", Range{{7, 3}, {7, 3}}},
        {"A1:XFD1048576", Range{{1, 1}, {kLastRow, 16384}}},
        {"A1:XFE1", std::nullopt},
        {"A1:", std::nullopt},
        {":A1", std::nullopt},
        {"A1:B2:C3", std::nullopt},
        {"A1 :B2", std::nullopt},
        {"", std::nullopt},
        {"\xD0\x90"
         "1:B2",
         std::nullopt},
    };
    for (const auto& c : ranges) {
        EXPECT_EQ(parseRange(QString::fromUtf8(c.text)), c.range) << c.text;
        EXPECT_EQ(parseRange(std::string_view(c.text)), c.range) << c.text;
    }
    EXPECT_EQ(parseRowNumber("1048576"), kLastRow);
    for (const char* bad : {"0", "1048577", "", "1e3", "-1", " 1", "99999999999999999999"}) {
        EXPECT_FALSE(parseRowNumber(bad)) << bad;
    }
    // The same rule in formulas, and for a sheet named like a cell.
    EXPECT_EQ(shiftRows("a5+$b$5+SUM(a4:b9)", "Лист1", "Лист1", 5, 1), "A6+$B$6+SUM(A4:B10)");
    EXPECT_EQ(quoteSheetName("xfd1"), "'xfd1'");
    EXPECT_EQ(quoteSheetName("xfe1"), "xfe1");
}

TEST(XlsxRefs, ReferencesPushedPastTheEdgeOfTheSheet) {
    struct Case {
        const char* formula;
        int at, count;
        const char* expected;
    } rows[] = {
        {"A1048575", 10, 1, "A1048576"},
        {"A1048576", 10, 1, "#REF!"},
        {"SUM(A10:A1048576)", 5, 2, "SUM(A12:A1048576)"},  // a range is cut at the last row
        {"SUM(A1048575:A1048576)", 5, 2, "SUM(#REF!)"},
        {"A5+A1", 2, INT_MAX, "#REF!+A1"},
        {"A5+A1", 2, INT_MIN, "#REF!+A1"},  // every row from the second deleted
        {"SUM(A1:A9)", 2, INT_MIN, "SUM(A1:A1)"},
    };
    for (const Case& c : rows) {
        EXPECT_EQ(shiftRows(c.formula, "Лист1", "Лист1", c.at, c.count), c.expected)
            << c.formula << " " << c.count;
    }
    EXPECT_EQ(shiftColumns("XFD1+XFC1+A1", "Лист1", "Лист1", 2, 1), "#REF!+XFD1+A1");
    struct Copy {
        const char* formula;
        int dRow, dCol;
        const char* expected;
    } copies[] = {
        {"B2", -1, -1, "A1"},
        {"B2", -2, 0, "#REF!"},
        {"XFD1", 0, 1, "#REF!"},
        {"A1048576", 1, 0, "#REF!"},
        {"$A$1048576+A1", 1048575, 0, "$A$1048576+A1048576"},
        {"A1", INT_MAX, 0, "#REF!"},
        {"A2", INT_MIN, INT_MIN, "#REF!"},
    };
    for (const Copy& c : copies) {
        EXPECT_EQ(translate(c.formula, c.dRow, c.dCol), c.expected) << c.formula;
    }
}

TEST(XlsxWorkbook, OpensTemplateAndFindsCellsByWildcard) {
    auto wb = openTemplate();
    ASSERT_TRUE(wb);
    ASSERT_EQ(wb->sheetCount(), 2);
    Sheet s = wb->sheet(1);
    EXPECT_EQ(s.name(), "Лист1");
    EXPECT_EQ(s.text(2, 1), "Дата: <DATE>=d0 MM2 YY г.");
    EXPECT_EQ(s.find("*<DATE>=*", true), (CellRef{2, 1}));
    EXPECT_EQ(s.find("<tablename>=*", false), (CellRef{7, 1}));
    EXPECT_FALSE(s.find("<tablename>=*", true));
    EXPECT_EQ(s.find("=SUM(*", true), (CellRef{13, 3}));  // formulas are searched as written
    // The start cell is searched last.
    EXPECT_EQ(s.find("*", true), (CellRef{2, 1}));
    EXPECT_EQ(wb->sheet(2).find("<COPY>=*", true), (CellRef{1, 1}));
    EXPECT_EQ(s.rowHeight(7), 20);
    EXPECT_EQ(s.columnWidth(1), 30);
    EXPECT_EQ(s.border(7, 1).left, "thin");
    EXPECT_TRUE(s.cellFont(1, 1).bold);
}

TEST(XlsxWorkbook, ValuesRoundTripThroughSave) {
    QTemporaryDir dir;
    auto wb = openTemplate();
    Sheet s = wb->sheet(1);
    s.setText(20, 2, QStringLiteral("  Текст с пробелами  "));
    s.setNumber(20, 3, 1234.56);
    s.setDate(20, 4, QDate(2024, 3, 5));
    s.setBoolean(20, 5, true);
    s.setText(21, 2, QStringLiteral("  Текст с пробелами  "));
    s.setDate(8, 3, QDate(2024, 12, 31));  // a cell formatted as a date already
    auto again = saveAndReopen(*wb, dir);
    Sheet t = again->sheet(1);
    EXPECT_EQ(t.text(20, 2), "  Текст с пробелами  ");
    EXPECT_EQ(t.type(20, 3), CellType::Number);
    EXPECT_DOUBLE_EQ(t.number(20, 3), 1234.56);
    EXPECT_EQ(t.type(20, 4), CellType::Date);
    EXPECT_EQ(t.date(20, 4), QDate(2024, 3, 5));
    EXPECT_EQ(std::get<bool>(t.value(20, 5)), true);
    EXPECT_EQ(t.date(8, 3), QDate(2024, 12, 31));
    EXPECT_EQ(t.border(8, 3).left, "thin");  // the date keeps the cell's border
    EXPECT_EQ(t.formula(13, 3), "SUM(B7:B9)");
    // One shared string for the text written twice.
    QByteArray sst;
    ZipEntries parts;
    QString error;
    ASSERT_TRUE(readZip(dir.filePath("out.xlsx"), &parts, &error));
    for (auto& [name, data] : parts) {
        if (name == "xl/sharedStrings.xml") {
            sst = data;
        }
    }
    EXPECT_EQ(sst.count("Текст с пробелами"), 1);
    // A string that no cell uses any more is not kept.
    again->sheet(1).setText(20, 2, "другой");
    again->sheet(1).clear(21, 2);
    auto third = saveAndReopen(*again, dir);
    ASSERT_TRUE(readZip(dir.filePath("out.xlsx"), &parts, &error));
    for (auto& [name, data] : parts) {
        if (name == "xl/sharedStrings.xml") {
            EXPECT_EQ(data.count("Текст с пробелами"), 0);
        }
    }
    EXPECT_EQ(third->sheet(1).text(20, 2), "другой");
    EXPECT_EQ(third->sheet(1).text(2, 1), "Дата: <DATE>=d0 MM2 YY г.");
}

// A serial number before 1 March 1900 is read by one spreadsheet program a day off from
// another, and a negative one shows as "#####": such a date stands in its cell as its text,
// however it was written, and every later date as the number every reader knows.
TEST(XlsxWorkbook, DatesBeforeMarch1900AreWrittenAsTheirText) {
    struct Case {
        CellValue value;
        CellValue read;  // what the saved cell holds
    };
    const Case cases[] = {
        {QDate(1760, 5, 12), QStringLiteral("12.05.1760")},
        {QDate(1899, 12, 30), QStringLiteral("30.12.1899")},
        {QDate(1900, 1, 1), QStringLiteral("01.01.1900")},
        {QDate(1900, 2, 28), QStringLiteral("28.02.1900")},
        {QDateTime(QDate(1850, 6, 1), QTime(10, 30)), QStringLiteral("01.06.1850 10:30:00")},
        {QDate(1900, 3, 1), QDate(1900, 3, 1)},
        {QDate(2024, 3, 5), QDate(2024, 3, 5)},
        {QDateTime(QDate(2024, 3, 5), QTime(10, 30)), QDateTime(QDate(2024, 3, 5), QTime(10, 30))},
    };
    const int n = int(std::size(cases));
    QTemporaryDir dir;
    auto wb = Workbook::create();
    Sheet s = wb->sheet(1);
    // Written cell by cell, as a block, and in rows streamed below the block.
    for (int i = 0; i < n; ++i) {
        s.setValue(i + 1, 1, cases[i].value);
        if (const QDate* d = std::get_if<QDate>(&cases[i].value)) {
            s.setDate(i + 1, 2, *d);
        }
        s.writeBlock(i + 1, 3, {{cases[i].value}});
    }
    // Below an empty row, whose cells' formats the streamed rows take.
    auto w = s.streamRows(n + 1, n);
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        w->add(1, {c.value});
    }
    w->finish();
    auto again = saveAndReopen(*wb, dir);
    const Sheet t = again->sheet(1);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(t.value(i + 1, 1), cases[i].read) << i;
        EXPECT_EQ(t.value(i + 1, 3), cases[i].read) << i;
        EXPECT_EQ(t.value(n + i + 2, 1), cases[i].read) << i;
        if (std::holds_alternative<QDate>(cases[i].value)) {
            EXPECT_EQ(t.value(i + 1, 2), cases[i].read) << i;
        }
    }
}

// The rows a print repeats on each page and the area it prints are names of their sheet: a
// spreadsheet program takes a workbook's name of that spelling for a name of its own, and
// prints the table's heading on the first page alone.
TEST(XlsxWorkbook, TheDeliveredTemplatesPrintTitlesAndAreasAreTheirSheets) {
    const QStringList files =
        QDir(QStringLiteral(TEMPLATES_DIR)).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        QString error;
        auto wb = Workbook::open(QDir(QStringLiteral(TEMPLATES_DIR)).filePath(file), &error);
        ASSERT_TRUE(wb) << file.toStdString() << ": " << error.toStdString();
        for (const DefinedName& n : wb->definedNames()) {
            if (!n.name.startsWith(QLatin1String("_xlnm.Print_"), Qt::CaseInsensitive)) {
                continue;
            }
            ASSERT_GT(n.localSheet, 0) << file.toStdString() << ": " << n.name.toStdString();
            const QString sheet = wb->sheet(n.localSheet).name();
            for (const QString& part : n.formula.split(u',')) {
                QString named = part.section(u'!', 0, 0);
                if (named.startsWith(u'\'')) {
                    named = named.mid(1, named.size() - 2).replace(QStringLiteral("''"), "'");
                }
                EXPECT_EQ(named, sheet) << file.toStdString() << ": " << n.formula.toStdString();
            }
        }
    }
}

TEST(XlsxWorkbook, InsertedRowsMoveMergesNamesAndFormulas) {
    QTemporaryDir dir;
    auto wb = openTemplate();
    Sheet s = wb->sheet(1);
    s.merge({{8, 2}, {8, 3}});
    s.insertCopies(8, 8, 3);  // three copies of the block's middle row
    EXPECT_EQ(s.formula(16, 3), "SUM(B7:B12)");
    auto merges = s.merges();
    EXPECT_NE(std::find(merges.begin(), merges.end(), Range{{16, 1}, {16, 2}}), merges.end());
    for (int r = 8; r <= 11; ++r) {
        EXPECT_NE(std::find(merges.begin(), merges.end(), Range{{r, 2}, {r, 3}}), merges.end())
            << r;
        EXPECT_EQ(s.border(r, 2).bottom, "thin") << r;
    }
    EXPECT_EQ(s.text(14, 1), "<FormatLine1>");
    s.insertRows(7, 1);  // a plain insertion takes the format of the row above
    EXPECT_EQ(s.rowHeight(8), 20);
    EXPECT_EQ(s.rowHeight(7), 0);
    auto again = saveAndReopen(*wb, dir);
    auto total = again->namedRange("name_total");
    ASSERT_TRUE(total);
    EXPECT_EQ(total->second, (Range{{17, 3}, {17, 3}}));
    EXPECT_EQ(again->namedRange("name_block")->second, (Range{{8, 1}, {13, 3}}));
    EXPECT_EQ(again->sheet(1).formula(17, 3), "SUM(B8:B13)");
}

TEST(XlsxWorkbook, DeletedRowsAndColumnsCloseUp) {
    auto wb = openTemplate();
    Sheet s = wb->sheet(1);
    s.deleteRows(10, 3);
    EXPECT_EQ(s.text(10, 1), "Итого");
    EXPECT_EQ(s.formula(10, 3), "SUM(B7:B9)");
    EXPECT_EQ(s.merges(), (std::vector<Range>{{{10, 1}, {10, 2}}}));
    EXPECT_EQ(wb->namedRange("name_total")->second, (Range{{10, 3}, {10, 3}}));
    s.deleteColumn(2);
    EXPECT_EQ(s.formula(10, 2), "SUM(#REF!)");
    EXPECT_EQ(s.columnWidth(2), 14);
    EXPECT_EQ(s.columnWidth(3), 0);
    EXPECT_TRUE(s.merges().empty());  // a merge of two cells lost one of them
}

// Copies of two columns put in before a third, as a copy and insert of whole columns: values,
// formats, widths and the merges within them go with the copies; what stood from the place
// on moves right, and references to it follow.
TEST(XlsxWorkbook, ColumnCopiesAreInsertedWithTheirFormatsWidthsAndMerges) {
    QTemporaryDir dir;
    auto wb = Workbook::create();
    Sheet s = wb->sheet(1);
    s.setText(1, 2, QStringLiteral("дата"));
    s.merge({{1, 2}, {1, 3}});
    s.setNumber(2, 2, 5);
    s.setNumber(2, 3, 7);
    s.setBorder(2, 3, Border{"thin", "thin", "thin", "thin"});
    s.setColumnWidth(2, 11);
    s.setColumnWidth(3, 13);
    s.setText(1, 4, QStringLiteral("итого"));
    s.setFormula(2, 4, QStringLiteral("B2+C2"));
    s.merge({{3, 1}, {3, 4}});  // across the place: it widens
    wb->setDefinedName({QStringLiteral("col_total"), QStringLiteral("Лист1!$D$1"), 0});
    ASSERT_TRUE(s.insertColumnCopies(2, 4, 2));
    EXPECT_EQ(s.text(1, 4), u"дата");
    EXPECT_EQ(s.number(2, 4), 5);
    EXPECT_EQ(s.number(2, 5), 7);
    EXPECT_EQ(s.border(2, 5).left, "thin");
    EXPECT_EQ(s.columnWidth(4), 11);
    EXPECT_EQ(s.columnWidth(5), 13);
    EXPECT_EQ(s.text(1, 6), u"итого");
    EXPECT_EQ(s.formula(2, 6), u"B2+C2");
    EXPECT_EQ(wb->namedRange(QStringLiteral("col_total"))->second, (Range{{1, 6}, {1, 6}}));
    auto merges = s.merges();
    for (const Range& m : {Range{{1, 2}, {1, 3}}, Range{{1, 4}, {1, 5}}, Range{{3, 1}, {3, 6}}}) {
        EXPECT_NE(std::find(merges.begin(), merges.end(), m), merges.end())
            << rangeName(m).toStdString();
    }
    // In place: the copies stand where the source stood, the source and its formula move on.
    ASSERT_TRUE(s.insertColumnCopies(6, 6, 1));
    EXPECT_EQ(s.formula(2, 6), u"B2+C2");
    EXPECT_EQ(s.formula(2, 7), u"B2+C2");
    EXPECT_EQ(wb->namedRange(QStringLiteral("col_total"))->second, (Range{{1, 7}, {1, 7}}));
    auto again = saveAndReopen(*wb, dir);
    EXPECT_EQ(again->sheet(1).text(1, 4), u"дата");
    EXPECT_EQ(again->sheet(1).number(2, 5), 7);
    // A cell at the last column is not pushed off the sheet: nothing changes.
    s.setText(1, kLastColumn, QStringLiteral("край"));
    EXPECT_FALSE(s.insertColumnCopies(2, 2, 1));
    EXPECT_EQ(s.text(1, 2), u"дата");
}

TEST(XlsxWorkbook, CopiesRowFormatsOnly) {
    auto wb = openTemplate();
    Sheet s = wb->sheet(1);
    s.setText(8, 1, QStringLiteral("данные"));
    s.copyRowFormat(11, 8);
    EXPECT_EQ(s.text(8, 1), "данные");
    EXPECT_TRUE(s.cellFont(8, 1).bold);
    EXPECT_EQ(s.border(8, 1).left, "");
}

TEST(XlsxWorkbook, SheetsAreCopiedRenamedAndDeleted) {
    QTemporaryDir dir;
    auto wb = openTemplate();
    int copy = wb->copySheet(1, 2);
    EXPECT_EQ(copy, 3);
    EXPECT_EQ(wb->sheet(3).name(), "Лист1 (2)");
    EXPECT_EQ(wb->sheet(3).text(2, 1), wb->sheet(1).text(2, 1));
    EXPECT_FALSE(wb->sheet(3).setName("лист1"));  // taken, whatever the case
    EXPECT_FALSE(wb->sheet(3).setName("a/b"));
    // A character that XML cannot carry, or that reads back as a blank, in the workbook's list
    // of sheets would make another program refuse the whole workbook.
    for (const char* name : {"Опись\x01 1", "a\tb", "a\nb", "a\rb"}) {
        EXPECT_FALSE(wb->sheet(3).setName(name)) << name;
    }
    EXPECT_FALSE(wb->sheet(3).setName(QStringLiteral("a") + QChar(0xFFFF)));
    EXPECT_TRUE(wb->sheet(3).setName("Копия"));
    wb->sheet(3).setText(1, 1, "на копии");
    EXPECT_EQ(wb->sheet(1).text(1, 1), "Проверка шаблона");
    EXPECT_TRUE(wb->sheet(1).setName("Итоги"));
    EXPECT_EQ(wb->namedRange("name_total")->first, 1);
    EXPECT_EQ(wb->definedNames()[0].formula, "Итоги!$C$13");
    EXPECT_TRUE(wb->deleteSheet(2));
    wb->selectSheet(2);
    auto again = saveAndReopen(*wb, dir);
    ASSERT_EQ(again->sheetCount(), 2);
    EXPECT_EQ(again->sheet(2).name(), "Копия");
    EXPECT_EQ(again->sheet(2).text(1, 1), "на копии");
    EXPECT_TRUE(again->sheet(2).text(2, 1).startsWith("Дата"));
    EXPECT_TRUE(again->sheetSelected(2));
    EXPECT_FALSE(again->sheetSelected(1));
    vorn::test::expectOtherReaderAccepts(dir.filePath("out.xlsx"));
    EXPECT_FALSE(again->deleteSheet(5));
}

// A copy is named with the first number that no sheet's name ends in, in any letter case and
// within 31 characters; sheets, their parts and their relationships freed by a deletion are
// taken again, and every copy keeps its own cells.
TEST(XlsxWorkbook, CopiesTakeTheFirstFreeNumberPartAndRelationship) {
    QTemporaryDir dir;
    const struct {
        std::vector<const char*> others;  // the names of the sheets after the first
        int copied;
        const char* copy;
    } cases[] = {
        {{}, 1, "Лист1 (2)"},
        {{"ЛИСТ1 (2)"}, 1, "Лист1 (3)"},  // taken in capitals
        {{"Лист1 (2)", "лист1 (3)", "Лист1 (5)"}, 1, "Лист1 (4)"},
        {{"Лист1 (02)", "Лист1 (2)x", "Лист1(2)", "другой (2)"}, 1, "Лист1 (2)"},
        {{"Лист1 (2)", "Лист1 (3)"}, 3, "Лист1 (4)"},  // a copy's copy: the first one's name
        {{"Лист1 (3)", "Лист1 (99999999999)"}, 2, "Лист1 (2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        auto book = Workbook::create(QStringLiteral("Лист1"));
        for (const char* name : c.others) {
            ASSERT_TRUE(book->sheet(book->copySheet(1, book->sheetCount())).setName(name));
        }
        EXPECT_EQ(book->sheet(book->copySheet(c.copied, book->sheetCount())).name(), c.copy);
    }
    const QString longName(30, QChar(u'Ж'));
    auto named = Workbook::create(longName);
    named->copySheet(1, 1);
    EXPECT_EQ(named->sheet(2).name(), QString(27, QChar(u'Ж')) + " (2)");
    ASSERT_TRUE(named->sheet(2).setName(QString(27, QChar(u'ж')) + " (2)"));
    named->copySheet(1, 2);
    EXPECT_EQ(named->sheet(3).name(), QString(27, QChar(u'Ж')) + " (3)");

    // Parts and relationships freed in the middle are reused; a clash would show one sheet's
    // cells on two sheets after reading back.
    auto wb = Workbook::create(QStringLiteral("Лист1"));
    for (int i = 0; i < 4; ++i) {
        wb->copySheet(1, wb->sheetCount());
    }
    ASSERT_TRUE(wb->deleteSheet(3));
    ASSERT_TRUE(wb->deleteSheet(2));
    wb->copySheet(1, wb->sheetCount());
    wb->copySheet(1, 1);
    for (int i = 1; i <= wb->sheetCount(); ++i) {
        wb->sheet(i).setText(1, 1, wb->sheet(i).name());
    }
    auto again = saveAndReopen(*wb, dir);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->sheetCount(), wb->sheetCount());
    for (int i = 1; i <= again->sheetCount(); ++i) {
        EXPECT_EQ(again->sheet(i).text(1, 1), wb->sheet(i).name());
        EXPECT_EQ(again->sheet(i).name(), wb->sheet(i).name());
    }
    vorn::test::expectOtherReaderAccepts(dir.filePath("out.xlsx"));
}

// A sheet copied again while unchanged is copied from its XML rather than node by node: every
// copy is the sheet as it stands at that copy, part for part, whatever edited it in between
// (a handle held from before, another sheet's rows or name, streamed rows, a save).
TEST(XlsxWorkbook, EveryCopyIsTheSheetAsItStandsWhenCopied) {
    QTemporaryDir dir;
    auto wb = openTemplate();
    Sheet src = wb->sheet(1);
    Sheet other = wb->sheet(wb->copySheet(1, wb->sheetCount()));
    other.setName("Другой");
    other.setText(1, 20, "до всех");  // a string before the sheet's own, which goes later
    src.setFormula(5, 9, "Другой!B7+1");
    // A carriage return, which XML reads back as a line feed: such a sheet is copied as a tree.
    const QString returned = "\"а\r\nб\"&\"в\"";
    src.setFormula(6, 9, returned);
    ZipEntries before;
    QString error;
    const QString path = dir.filePath("out.xlsx");
    ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();
    ASSERT_TRUE(readZip(path, &before, &error)) << error.toStdString();

    // The first copy is of the tree, the later ones of the XML; their parts are the same.
    std::vector<int> copies;
    for (int i = 0; i < 4; ++i) {
        copies.push_back(wb->copySheet(1, wb->sheetCount()));
    }
    for (int n : copies) {
        EXPECT_EQ(wb->sheet(n).formula(6, 9), returned);
    }
    src.setFormula(6, 9, "\"без возврата\"");
    for (int i = 0; i < 3; ++i) {
        copies.push_back(wb->copySheet(1, wb->sheetCount()));
    }
    ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();
    ZipEntries after;
    ASSERT_TRUE(readZip(path, &after, &error)) << error.toStdString();
    std::vector<QByteArray> made;
    for (const auto& [name, data] : after) {
        const bool old = std::any_of(before.begin(), before.end(),
                                     [&](const auto& p) { return p.first == name; });
        if (!old && name.startsWith("xl/worksheets/sheet")) {
            made.push_back(data);
        }
    }
    ASSERT_EQ(made.size(), copies.size());
    for (std::size_t i = 1; i < made.size(); ++i) {
        const std::size_t first = i < 4 ? 0 : 4;  // the copies of the same state
        EXPECT_EQ(made[i], made[first]) << "copy " << i + 1;
    }

    // Each edit of the sheet reaches the copies made after it, the first and the later ones.
    struct Step {
        const char* what;
        std::function<void()> edit;
        std::function<void(const Sheet&)> check;
    };
    const Step steps[] = {
        {"a cell written through a handle held from before",
         [&] { src.setText(2, 9, "после копий"); },
         [](const Sheet& c) { EXPECT_EQ(c.text(2, 9), "после копий"); }},
        {"rows put in on the sheet its formula names",
         [&] { ASSERT_TRUE(wb->sheet("Другой")->insertRows(1, 2)); },
         [](const Sheet& c) { EXPECT_EQ(c.formula(5, 9), "Другой!B9+1"); }},
        {"that sheet renamed", [&] { ASSERT_TRUE(wb->sheet("Другой")->setName("Третий")); },
         [](const Sheet& c) { EXPECT_EQ(c.formula(5, 9), "Третий!B9+1"); }},
        {"rows streamed in, copied while the rows were written",
         [&] {
             auto w = src.streamRows(30, 5);
             ASSERT_TRUE(w);
             w->add(9, {QStringLiteral("поток")});
             wb->copySheet(1, wb->sheetCount());
             wb->copySheet(1, wb->sheetCount());
             w->finish();
         },
         [](const Sheet& c) { EXPECT_EQ(c.text(31, 9), "поток"); }},
        {"the workbook saved, its strings numbered again",
         [&] {
             wb->sheet("Третий")->clear(3, 20);  // moved down by the rows put in
             ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();
         },
         [](const Sheet& c) { EXPECT_EQ(c.text(2, 9), "после копий"); }},
        {"the sheet selected", [&] { wb->selectSheet(1); },
         [&](const Sheet& c) { EXPECT_EQ(wb->sheetSelected(c.index()), c.index() == 1); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.edit();
        for (int i = 0; i < 3; ++i) {
            s.check(wb->sheet(wb->copySheet(1, wb->sheetCount())));
        }
        s.check(src);
    }
    EXPECT_TRUE(wb->save(path, &error)) << error.toStdString();
    vorn::test::expectOtherReaderAccepts(path);
}

// Selecting one sheet, then another, leaves only the last selected, whether the sheets were
// read, copied from a selected sheet or selected before.
TEST(XlsxWorkbook, SelectingASheetLeavesOnlyItSelected) {
    QTemporaryDir dir;
    auto wb = openTemplate();
    wb->selectSheet(1);
    wb->copySheet(1, 1);
    EXPECT_FALSE(wb->sheetSelected(2));
    wb->selectSheet(2);
    wb->copySheet(2, 2);
    for (int i = 1; i <= wb->sheetCount(); ++i) {
        EXPECT_EQ(wb->sheetSelected(i), i == 2) << i;
    }
    wb->selectAllSheets();
    wb->selectSheet(3);
    auto again = saveAndReopen(*wb, dir);
    ASSERT_TRUE(again);
    for (int i = 1; i <= again->sheetCount(); ++i) {
        EXPECT_EQ(again->sheetSelected(i), i == 3) << i;
    }
}

// References of one sheet to another, and defined names, follow rows put in and sheets renamed
// however the sheets came by their formulas: written after the workbook was made, or copied
// with a sheet; and a name looked up once is looked up again after every change.
TEST(XlsxWorkbook, OtherSheetsAndNamesFollowInsertsRenamesAndCopies) {
    QTemporaryDir dir;
    auto wb = Workbook::create(QStringLiteral("Данные"));
    ASSERT_TRUE(wb->sheet(wb->copySheet(1, 1)).setName("Итоги"));
    ASSERT_TRUE(wb->sheet(wb->copySheet(1, 2)).setName("O'Brien"));
    Sheet data = wb->sheet(1), totals = wb->sheet(2);
    totals.setFormula(1, 1, "SUM(Данные!B5:B7)+B5");
    totals.setFormula(2, 1, "'данные'!C10");
    totals.setFormula(3, 1, "'O''Brien'!A5+Данные!A1");
    data.setFormula(20, 1, "B5+Итоги!A1");
    wb->setDefinedName({"итог", "Данные!$B$8", 0});
    wb->setDefinedName({"итог", "Итоги!$A$1", 2});
    EXPECT_EQ(wb->namedRange("ИТОГ")->second, (Range{{8, 2}, {8, 2}}));

    ASSERT_TRUE(data.insertRows(6, 2));
    EXPECT_EQ(totals.formula(1, 1), "SUM(Данные!B5:B9)+B5");
    EXPECT_EQ(totals.formula(2, 1), "'данные'!C12");
    EXPECT_EQ(totals.formula(3, 1), "'O''Brien'!A5+Данные!A1");
    EXPECT_EQ(data.formula(22, 1), "B5+Итоги!A1");
    EXPECT_EQ(wb->namedRange("ИТОГ")->second, (Range{{10, 2}, {10, 2}}));
    EXPECT_EQ(wb->namedRange("итог", 2), std::make_pair(2, Range{{1, 1}, {1, 1}}));
    ASSERT_TRUE(wb->sheet(3).insertRows(1, 1));
    EXPECT_EQ(totals.formula(3, 1), "'O''Brien'!A6+Данные!A1");

    ASSERT_TRUE(data.setName("Исходные"));
    EXPECT_EQ(totals.formula(1, 1), "SUM(Исходные!B5:B9)+B5");
    EXPECT_EQ(totals.formula(2, 1), "Исходные!C12");
    EXPECT_EQ(wb->namedRange("итог")->first, 1);
    ASSERT_TRUE(wb->sheet(3).setName("Прочее"));
    EXPECT_EQ(totals.formula(3, 1), "Прочее!A6+Исходные!A1");

    // The copy stands after the totals with its own local name; the names after it move on.
    const int copy = wb->copySheet(2, 2);
    ASSERT_EQ(copy, 3);
    EXPECT_EQ(wb->namedRange("итог", 3), std::make_pair(3, Range{{1, 1}, {1, 1}}));
    ASSERT_TRUE(data.insertRows(1, 1));
    EXPECT_EQ(wb->sheet(3).formula(1, 1), "SUM(Исходные!B6:B10)+B5");
    EXPECT_EQ(totals.formula(1, 1), "SUM(Исходные!B6:B10)+B5");
    EXPECT_EQ(wb->namedRange("итог")->second, (Range{{11, 2}, {11, 2}}));

    // A name set again after it was looked up is looked up anew; one deleted with its sheet
    // is gone, and the sheets after it keep theirs.
    wb->setDefinedName({"Итог", "Исходные!$D$4", 0});
    EXPECT_EQ(wb->namedRange("итог")->second, (Range{{4, 4}, {4, 4}}));
    wb->setDefinedName({"новое", "Прочее!$A$2:$B$3", 0});
    EXPECT_EQ(wb->namedRange("НОВОЕ"), std::make_pair(4, Range{{2, 1}, {3, 2}}));
    ASSERT_TRUE(wb->deleteSheet(2));
    EXPECT_EQ(wb->namedRange("итог", 2), std::make_pair(2, Range{{1, 1}, {1, 1}}));
    EXPECT_EQ(wb->namedRange("НОВОЕ")->first, 3);

    auto again = saveAndReopen(*wb, dir);
    std::vector<std::tuple<QString, QString, int>> names;
    for (const DefinedName& n : again->definedNames()) {
        names.emplace_back(n.name, n.formula, n.localSheet);
    }
    EXPECT_EQ(names,
              (std::vector<std::tuple<QString, QString, int>>{{"итог", "Исходные!$D$4", 0},
                                                              {"итог", "'Итоги (2)'!$A$1", 2},
                                                              {"новое", "Прочее!$A$2:$B$3", 0}}));
    EXPECT_EQ(again->sheet(2).formula(3, 1), "Прочее!A6+Исходные!A2");
    EXPECT_EQ(again->sheet(1).formula(23, 1), "B6+Итоги!A1");
}

TEST(XlsxWorkbook, ASheetWithPropertiesButNoDimensionGetsItAfterThem) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.xlsx"));
    QString error;
    ASSERT_TRUE(Workbook::create()->save(path, &error)) << error.toStdString();
    ZipEntries parts;
    ASSERT_TRUE(readZip(path, &parts, &error)) << error.toStdString();
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    for (auto& [name, data] : parts) {
        if (name == sheet) {
            // As a template written by hand may have it: fitted to the page, no dimension.
            data.replace("<dimension ref=\"A1\"/>",
                         "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>");
        }
    }
    ASSERT_TRUE(writeZip(path, parts, &error)) << error.toStdString();
    auto wb = Workbook::open(path, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    wb->sheet(1).setText(2, 2, "x");
    const QString out = dir.filePath(QStringLiteral("out.xlsx"));
    ASSERT_TRUE(wb->save(out, &error)) << error.toStdString();
    ASSERT_TRUE(readZip(out, &parts, &error)) << error.toStdString();
    QByteArray xml;
    for (auto& [name, data] : parts) {
        if (name == sheet) {
            xml = data;
        }
    }
    const auto properties = xml.indexOf("<sheetPr>");
    ASSERT_GE(properties, 0);
    EXPECT_LT(properties, xml.indexOf("<dimension "));
    vorn::test::expectOtherReaderAccepts(out);
}

TEST(XlsxWorkbook, RichTextKeepsEachRunsFont) {
    QTemporaryDir dir;
    auto wb = openTemplate();
    Sheet s = wb->sheet(1);
    RichText t = s.richText(1, 1);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(t[0].font.bold);
    vorn::xlsx::Run plain = t[0];
    plain.font.bold = false;
    plain.font.italic = true;
    plain.text = QStringLiteral(" курсив");
    t.push_back(plain);
    s.setRichText(1, 1, t);
    auto again = saveAndReopen(*wb, dir);
    RichText back = again->sheet(1).richText(1, 1);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].text, "Проверка шаблона");
    EXPECT_TRUE(back[0].font.bold);
    EXPECT_EQ(back[1].text, " курсив");
    EXPECT_TRUE(back[1].font.italic);
    EXPECT_FALSE(back[1].font.bold);
    EXPECT_EQ(back[1].font.name, "Calibri");
    EXPECT_EQ(again->sheet(1).text(1, 1), "Проверка шаблона курсив");
}

// Fitting a sheet to the page's width writes the page setup where the format has it: the
// properties first, the setup after the margins and before the header, once however often set.
TEST(XlsxWorkbook, ASheetFittedToThePageWidth) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.xlsx"));
    QString error;
    ASSERT_TRUE(Workbook::create()->save(path, &error)) << error.toStdString();
    ZipEntries parts;
    ASSERT_TRUE(readZip(path, &parts, &error)) << error.toStdString();
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    for (auto& [name, data] : parts) {
        if (name == sheet) {
            data.replace("</worksheet>",
                         "<headerFooter><oddFooter>&amp;P</oddFooter>"
                         "</headerFooter></worksheet>");
        }
    }
    ASSERT_TRUE(writeZip(path, parts, &error)) << error.toStdString();
    auto wb = Workbook::open(path, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    wb->sheet(1).setText(1, 1, "x");
    wb->sheet(1).setFitToPageWidth();
    wb->sheet(1).setFitToPageWidth();
    const QString out = dir.filePath(QStringLiteral("out.xlsx"));
    ASSERT_TRUE(wb->save(out, &error)) << error.toStdString();
    ASSERT_TRUE(readZip(out, &parts, &error)) << error.toStdString();
    QByteArray xml;
    for (auto& [name, data] : parts) {
        if (name == sheet) {
            xml = data;
        }
    }
    EXPECT_EQ(xml.count("<pageSetup "), 1) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<pageSetUpPr fitToPage=\"1\"/>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("fitToWidth=\"1\" fitToHeight=\"0\"")) << xml.toStdString();
    EXPECT_LT(xml.indexOf("<sheetPr>"), xml.indexOf("<dimension "));
    EXPECT_LT(xml.indexOf("<pageMargins "), xml.indexOf("<pageSetup "));
    EXPECT_LT(xml.indexOf("<pageSetup "), xml.indexOf("<headerFooter>"));
    vorn::test::expectOtherReaderAccepts(out);
}

TEST(XlsxWorkbook, FillsWidthsAndHiddenColumns) {
    QTemporaryDir dir;
    auto wb = openTemplate();
    Sheet s = wb->sheet(1);
    s.setFillIndexed(7, 1, 15);
    s.setFillIndexed(8, 1, 15);
    s.setColumnHidden(2, true);
    s.setColumnWidth(5, 7.5);
    s.setAlignment(3, 1, {QStringLiteral("center"), {}, true});
    auto again = saveAndReopen(*wb, dir);
    Sheet t = again->sheet(1);
    EXPECT_EQ(t.fillColor(7, 1), "indexed:15");
    EXPECT_EQ(t.border(7, 1).left, "thin");  // the fill keeps the cell's other formats
    EXPECT_TRUE(t.columnHidden(2));
    EXPECT_FALSE(t.columnHidden(3));
    EXPECT_EQ(t.columnWidth(3), 14);  // the range B:C was split
    EXPECT_DOUBLE_EQ(t.columnWidth(5), 7.5);
    EXPECT_TRUE(t.alignment(3, 1).wrap);
}

// A wrapped cell's row is as high as the lines its text takes in the column: blanks take their
// width, so a name padded to its field puts the code after it on a line of its own.
TEST(XlsxWorkbook, AWrappedRowHoldsTheLinesOfItsText) {
    const QString padded = QStringLiteral("Дрель").leftJustified(150, u' ');
    const struct {
        QString text;
        int lines;
    } cases[] = {
        {QStringLiteral("Дрель"), 1},
        {QStringLiteral("Дрель 101340000012"), 1},
        {padded + QStringLiteral("101340000012"), 2},
        {QStringLiteral("Дрель") + QString(30, u' ') + QStringLiteral("шт"), 2},
        {QStringLiteral("Дрель   "), 1},  // blanks at the end hang past the edge
        {QStringLiteral("Дрель\n101340000012"), 2},
    };
    auto wb = openTemplate();
    ASSERT_TRUE(wb);
    Sheet s = wb->sheet(1);
    s.setColumnWidth(1, 30);
    int row = 20;
    for (const auto& c : cases) {
        s.setAlignment(row, 1, {{}, {}, true});
        s.setText(row, 1, c.text);
        ++row;
    }
    s.fitRowHeights(20, row - 1);
    // The heights of one line and of two lines parted by a line feed.
    const double height[] = {0, s.rowHeight(20), s.rowHeight(row - 1)};
    ASSERT_GT(height[2], height[1]);
    row = 20;
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(s.rowHeight(row), height[c.lines]) << c.text.toStdString();
        ++row;
    }
}

// A wrapped text over several merged rows that needs more lines than the rows show grows the
// last of them by what is missing, so that nothing of it is hidden; one that fits leaves the
// rows as the template made them.
TEST(XlsxWorkbook, AWrappedTextOverMergedRowsGrowsTheirLastRow) {
    QString name;
    for (int i = 0; name.size() < 250; ++i) {
        name += QStringLiteral("Слово%1 ").arg(i);
    }
    auto wb = openTemplate();
    ASSERT_TRUE(wb);
    Sheet s = wb->sheet(1);
    s.setColumnWidth(1, 30);
    // The height the text takes in one row of its own.
    s.setAlignment(40, 1, {{}, {}, true});
    s.setText(40, 1, name);
    s.fitRowHeights(40, 40);
    const double needed = s.rowHeight(40);
    ASSERT_GT(needed, 3 * 15.0);
    for (int first : {30, 34}) {
        s.merge({{first, 1}, {first + 2, 1}});
        for (int r = first; r <= first + 2; ++r) {
            s.setRowHeight(r, 15);
        }
        s.setAlignment(first, 1, {{}, {}, true});
    }
    s.setText(30, 1, name);
    s.setText(34, 1, QStringLiteral("ООО Поставщик"));
    s.growRowHeights(30, 34);
    EXPECT_EQ(s.rowHeight(30), 15);
    EXPECT_EQ(s.rowHeight(31), 15);
    EXPECT_DOUBLE_EQ(s.rowHeight(30) + s.rowHeight(31) + s.rowHeight(32), needed);
    for (int r = 34; r <= 36; ++r) {
        EXPECT_EQ(s.rowHeight(r), 15) << r;
    }
    // Grown once, it asks no more the next time.
    s.growRowHeights(30, 30);
    EXPECT_DOUBLE_EQ(s.rowHeight(30) + s.rowHeight(31) + s.rowHeight(32), needed);
}

TEST(XlsxWorkbook, BadFilesGiveAMessage) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(Workbook::open(dir.filePath("нет.xlsx"), &error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(dir.filePath("text.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("это не архив");
    f.close();
    error.clear();
    EXPECT_FALSE(Workbook::open(f.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
    // A zip that holds no sheet.
    ZipEntries parts;
    ASSERT_TRUE(readZip(kTemplate, &parts, &error));
    for (auto& [name, data] : parts) {
        if (name == "xl/workbook.xml") {
            data.replace(QByteArray("<sheet "), QByteArray("<notsheet "));
        }
    }
    ASSERT_TRUE(writeZip(dir.filePath("empty.xlsx"), parts, &error));
    error.clear();
    EXPECT_FALSE(Workbook::open(dir.filePath("empty.xlsx"), &error));
    EXPECT_TRUE(error.contains("нет ни одного листа")) << error.toStdString();
}

// The numbers by which a workbook names its sheets: a sheet's own (sheetId, from 1) and the
// sheet of a local name (localSheetId, from 0, one of the sheets the workbook has).
TEST(XlsxWorkbook, SheetNumbersOutsideTheirRangeRefuseTheWorkbook) {
    QTemporaryDir dir;
    QString error;
    auto wb = Workbook::create();
    wb->copySheet(1, 1);
    wb->setDefinedName({QStringLiteral("_xlnm.Print_Area"), QStringLiteral("Лист1!$A$1:$C$3"), 2});
    const QString plain = dir.filePath("plain.xlsx");
    ASSERT_TRUE(wb->save(plain, &error)) << error.toStdString();
    ZipEntries saved;
    ASSERT_TRUE(readZip(plain, &saved, &error));
    auto withBook = [&](const QByteArray& from, const QByteArray& to) {
        ZipEntries parts = saved;
        for (auto& [name, data] : parts) {
            if (name == "xl/workbook.xml") {
                EXPECT_TRUE(data.contains(from)) << data.toStdString();
                data.replace(from, to);
            }
        }
        const QString path = dir.filePath("crafted.xlsx");
        EXPECT_TRUE(writeZip(path, parts, &error));
        return path;
    };
    struct Case {
        const char* from;
        const char* to;
        const char* named;
    } refused[] = {
        {"sheetId=\"2\"", "sheetId=\"2147483647\"", "\"2147483647\""},
        {"sheetId=\"2\"", "sheetId=\"99999999999\"", "\"99999999999\""},
        {"sheetId=\"2\"", "sheetId=\"0\"", "\"0\""},
        {"sheetId=\"2\"", "sheetId=\"-2\"", "\"-2\""},
        {"sheetId=\"2\"", "sheetId=\"2x\"", "\"2x\""},
        {"localSheetId=\"1\"", "localSheetId=\"2147483647\"", "\"2147483647\""},
        {"localSheetId=\"1\"", "localSheetId=\"2\"", "\"2\""},  // two sheets: 0 and 1
        {"localSheetId=\"1\"", "localSheetId=\"-1\"", "\"-1\""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.to);
        error.clear();
        auto opened = Workbook::open(withBook(c.from, c.to), &error);
        EXPECT_FALSE(opened);
        EXPECT_TRUE(error.contains("неверный номер листа") && error.contains(c.named))
            << error.toStdString();
        if (opened) {
            opened->copySheet(1, 2);  // where the numbers overflowed
            opened->definedNames();
        }
    }
    // The largest number a sheet may have: its copies take free numbers below it, and the
    // workbook they make opens again.
    auto last = Workbook::open(withBook("sheetId=\"2\"", "sheetId=\"2147483646\""), &error);
    ASSERT_TRUE(last) << error.toStdString();
    EXPECT_EQ(last->copySheet(2, 2), 3);
    EXPECT_EQ(last->copySheet(2, 3), 4);
    EXPECT_EQ(last->definedNames().size(), 3u);  // the print area, and its copies'
    auto again = saveAndReopen(*last, dir);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->sheetCount(), 4);
    ZipEntries out;
    ASSERT_TRUE(readZip(dir.filePath("out.xlsx"), &out, &error));
    for (const auto& [name, data] : out) {
        if (name == "xl/workbook.xml") {
            for (const char* id : {"\"1\"", "\"2147483646\"", "\"2\"", "\"3\""}) {
                EXPECT_TRUE(data.contains(QByteArray("sheetId=") + id)) << data.toStdString();
            }
        }
    }
}

// Rows as wide as a sheet is, read and changed cell by cell, left to right and back, while
// cells and rows go and come between the reads.
TEST(XlsxWorkbook, RowsAsWideAsTheSheetAreReadAndChangedCellByCell) {
    auto wb = Workbook::create();
    Sheet s = wb->sheet(1);
    auto valueAt = [](int row, int col) { return row * 100000.0 + col; };
    for (int r = 1; r <= 4; ++r) {
        std::vector<CellValue> line;
        for (int c = 1; c <= kLastColumn; ++c) {
            line.emplace_back(valueAt(r, c));
        }
        s.writeBlock(r, 1, {line});
    }
    auto rowIs = [&](int row, const std::function<double(int)>& expected, int last) {
        for (int c = 1; c <= last; ++c) {
            if (s.number(row, c) != expected(c)) {
                return c;
            }
        }
        return 0;
    };
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(rowIs(
                      r, [&](int c) { return valueAt(r, c); }, kLastColumn),
                  0)
            << r;
    }
    for (int c = kLastColumn; c >= 1; c -= 997) {
        EXPECT_EQ(s.number(2, c), valueAt(2, c)) << c;
    }
    // A cell written behind the one read last, and one before it.
    EXPECT_EQ(s.number(3, 50), valueAt(3, 50));
    s.setNumber(3, 100, -1);
    s.setNumber(3, 20, -2);
    EXPECT_EQ(s.number(3, 100), -1);
    EXPECT_EQ(s.number(3, 101), valueAt(3, 101));
    EXPECT_EQ(s.number(3, 20), -2);
    // A column deleted after a read: the cells on the right read under their new names.
    EXPECT_EQ(s.number(1, 3), valueAt(1, 3));
    s.deleteColumn(2);
    EXPECT_EQ(
        rowIs(
            1, [&](int c) { return c == 1 ? valueAt(1, 1) : valueAt(1, c + 1); }, kLastColumn - 1),
        0);
    EXPECT_EQ(s.type(1, kLastColumn), CellType::Empty);
    // The row read last replaced by a copy of another.
    EXPECT_EQ(s.number(4, 9), valueAt(4, 10));
    s.copyRow(2, 4);
    EXPECT_EQ(s.number(4, 10), valueAt(2, 11));
    // Rows put in above the one read last.
    ASSERT_TRUE(s.insertRows(1, 1));
    EXPECT_EQ(s.number(5, 10), valueAt(2, 11));
    EXPECT_EQ(s.type(1, 10), CellType::Empty);
    s.deleteRows(1, 2);
    EXPECT_EQ(
        rowIs(
            1, [&](int c) { return c == 1 ? valueAt(2, 1) : valueAt(2, c + 1); }, kLastColumn - 1),
        0);
}

// A save the disk refuses leaves nothing behind and says why, not which temporary file the
// library could not open.
TEST(XlsxWorkbook, SaveFailureLeavesNoFileAndSaysWhy) {
    QTemporaryDir dir;
    auto wb = Workbook::create();
    wb->sheet(1).setText(1, 1, "x");
    const struct {
        QString name;
        const char* reason;
        bool full = false;  // the disk takes no more than half a kilobyte
    } cases[] = {
        {"нет/такой/папки.xlsx", "папка не найдена"},
        // 260 bytes in UTF-8: the file system keeps 255.
        {QString(125, QChar(0x416)) + "12345.xlsx", "имя файла длиннее"},
        {"полный диск.xlsx", "больше, чем может принять диск", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        QString error;
        {
            std::optional<vorn::test::FileSizeLimit> full;
            if (c.full) {
                full.emplace(512);
            }
            EXPECT_FALSE(wb->save(dir.filePath(c.name), &error));
        }
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        EXPECT_FALSE(error.contains(".part")) << error.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
    QString error;
    ASSERT_TRUE(wb->save(dir.filePath("new.xlsx"), &error));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"new.xlsx"});
}

// A name that the file system takes is saved, however little room it leaves: the file made
// before the workbook takes its name must not need more.
TEST(XlsxWorkbook, ANameOfTheLongestLengthIsSaved) {
    QTemporaryDir dir;
    auto wb = Workbook::create();
    wb->sheet(1).setText(1, 1, "x");
    // 250 bytes of a name in UTF-8, of at most 255.
    const QString name = QString(125, QChar(0x416)) + ".xlsx";
    ASSERT_LE(QFile::encodeName(name).size(), 255);
    QString error;
    ASSERT_TRUE(wb->save(dir.filePath(name), &error)) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    EXPECT_EQ(Workbook::open(dir.filePath(name), &error)->sheet(1).text(1, 1), "x");
}

TEST(XlsxWorkbook, SharedFormulasAndTheCalculationChainOfOutsideWorkbooks) {
    // What a spreadsheet program writes: one formula shared down a column, and the chain.
    ZipEntries parts;
    QString error;
    ASSERT_TRUE(readZip(kTemplate, &parts, &error));
    for (auto& [name, data] : parts) {
        QString text = QString::fromUtf8(data);
        if (name == "xl/worksheets/sheet1.xml") {
            text.replace(R"(<c r="C7" s="3"/>)",
                         R"(<c r="C7" s="3"/><c r="D7"><f t="shared" ref="D7:D9" si="0">B7*2</f>)"
                         R"(<v>0</v></c>)");
            text.replace(R"(<c r="C8" s="3"/>)",
                         R"(<c r="C8" s="3"/><c r="D8"><f t="shared" si="0"/></c>)");
            text.replace(R"(<c r="C9" s="3"/>)",
                         R"(<c r="C9" s="3"/><c r="D9"><f t="shared" si="0"/></c>)");
        } else if (name == "xl/_rels/workbook.xml.rels") {
            text.replace("</Relationships>",
                         R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/)"
                         R"(officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>)"
                         "</Relationships>");
        } else if (name == "[Content_Types].xml") {
            text.replace(
                "</Types>",
                R"(<Override PartName="/xl/calcChain.xml" ContentType="application/)"
                R"(vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)");
        }
        data = text.toUtf8();
    }
    parts.emplace_back(
        "xl/calcChain.xml",
        R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<c r="D7" i="1"/><c r="C13"/></calcChain>)");
    QTemporaryDir dir;
    ASSERT_TRUE(writeZip(dir.filePath("outside.xlsx"), parts, &error));
    auto wb = Workbook::open(dir.filePath("outside.xlsx"), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    Sheet s = wb->sheet(1);
    EXPECT_EQ(s.formula(9, 4), "B9*2");
    s.insertCopies(8, 8, 2);
    EXPECT_EQ(s.formula(9, 4), "B9*2");
    EXPECT_EQ(s.formula(11, 4), "B11*2");
    auto again = saveAndReopen(*wb, dir);
    ASSERT_TRUE(readZip(dir.filePath("out.xlsx"), &parts, &error));
    for (auto& [name, data] : parts) {
        EXPECT_NE(name, "xl/calcChain.xml");
    }
    EXPECT_EQ(again->sheet(1).formula(7, 4), "B7*2");
    vorn::test::expectOtherReaderAccepts(dir.filePath("out.xlsx"));
}

TEST(XlsxWorkbook, PicturesMoveWithTheirRows) {
    ZipEntries parts;
    QString error;
    ASSERT_TRUE(readZip(kTemplate, &parts, &error));
    for (auto& [name, data] : parts) {
        if (name == "xl/worksheets/sheet1.xml") {
            data.replace("</worksheet>", R"(<drawing r:id="rId1"/></worksheet>)");
        }
    }
    parts.emplace_back("xl/worksheets/_rels/sheet1.xml.rels",
                       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/)"
                       R"(relationships"><Relationship Id="rId1" Type="http://schemas.)"
                       R"(openxmlformats.org/officeDocument/2006/relationships/drawing" )"
                       R"(Target="../drawings/drawing1.xml"/></Relationships>)");
    parts.emplace_back(
        "xl/drawings/drawing1.xml",
        R"(<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing">)"
        R"(<xdr:twoCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff>)"
        R"(<xdr:row>12</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>2</xdr:col>)"
        R"(<xdr:colOff>0</xdr:colOff><xdr:row>14</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>)"
        R"(<xdr:clientData/></xdr:twoCellAnchor></xdr:wsDr>)");
    QTemporaryDir dir;
    ASSERT_TRUE(writeZip(dir.filePath("picture.xlsx"), parts, &error));
    auto wb = Workbook::open(dir.filePath("picture.xlsx"), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    wb->sheet(1).insertRows(8, 3);  // below the picture's rows: it moves down
    wb->sheet(1).deleteRows(2, 1);
    // A copy of the sheet has a picture of its own, which stays where it was.
    int copy = wb->copySheet(1, 2);
    wb->sheet(1).insertRows(1, 1);
    ASSERT_TRUE(wb->save(dir.filePath("out.xlsx"), &error));
    ASSERT_TRUE(readZip(dir.filePath("out.xlsx"), &parts, &error));
    QByteArray drawing;
    for (auto& [name, data] : parts) {
        if (name == "xl/drawings/drawing1.xml") {
            drawing = data;
        }
    }
    EXPECT_TRUE(drawing.contains("<xdr:row>15</xdr:row>")) << drawing.toStdString();
    EXPECT_TRUE(drawing.contains("<xdr:row>17</xdr:row>")) << drawing.toStdString();
    QByteArray copied;
    for (auto& [name, data] : parts) {
        if (name == "xl/drawings/drawing2.xml") {
            copied = data;
        }
    }
    EXPECT_TRUE(copied.contains("<xdr:row>16</xdr:row>")) << copied.toStdString();
    EXPECT_EQ(copy, 3);
    vorn::test::expectOtherReaderAccepts(dir.filePath("out.xlsx"));
}

TEST(XlsxWorkbook, CellsOutsideTheSheetAreNeverMade) {
    QTemporaryDir dir;
    auto wb = openTemplate();
    Sheet s = wb->sheet(1);
    s.setText(20, 0, "column zero");
    s.setNumber(0, 2, 1.0);
    s.setText(20, 16385, "past the last column");
    s.setDate(-3, 2, QDate(2024, 1, 1));
    s.writeBlock(22, 0, {{QStringLiteral("a"), QStringLiteral("b")}});
    auto again = saveAndReopen(*wb, dir);
    EXPECT_EQ(again->sheet(1).text(22, 1), "b");  // the block's cells inside the sheet stay
    vorn::test::expectOtherReaderAccepts(dir.filePath("out.xlsx"));
}

TEST(XlsxWorkbook, ALowerCaseReferenceIsReadAsItsCapitals) {
    QTemporaryDir dir;
    QString path = dir.filePath("lower.xlsx"), error;
    vorn::test::writeCraftedWorkbook(
        path, R"(<row r="1"><c r="a1" t="inlineStr"><is><t>первая</t></is></c>)"
              R"(<c r="$c$1"><v>3</v></c></row><row r="2"><c r="b7"><v>2</v></c></row>)");
    auto wb = Workbook::open(path, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(1, 1), "первая");
    EXPECT_EQ(s.number(1, 3), 3);
    EXPECT_EQ(s.number(2, 2), 2);  // the row's number stands over the cell's
    s.setNumber(1, 2, 5);          // between the two: found by their columns
    auto again = saveAndReopen(*wb, dir);
    EXPECT_EQ(again->sheet(1).cells(), (std::vector<CellRef>{{1, 1}, {1, 2}, {1, 3}, {2, 2}}));
    ZipEntries parts;
    ASSERT_TRUE(readZip(dir.filePath("out.xlsx"), &parts, &error));
    for (auto& [name, data] : parts) {
        if (name == "xl/worksheets/sheet1.xml") {
            EXPECT_TRUE(data.contains(R"(r="A1")") && data.contains(R"(r="C1")") &&
                        data.contains(R"(r="B2")"))
                << data.toStdString();
        }
    }
}

TEST(XlsxWorkbook, ARowOrCellOutsideTheSheetRefusesTheWorkbook) {
    struct Case {
        QByteArray rows;
        const char* named;
    } cases[] = {
        {R"(<row r="5"><c r="ABCDE5"><v>1</v></c></row>)", "\"ABCDE5\""},  // five letters
        {R"(<row r="5"><c r="XFE5"><v>1</v></c></row>)", "\"XFE5\""},
        {R"(<row r="5"><c r="5"><v>1</v></c></row>)", "\"5\""},
        {"<row r=\"5\">" + QByteArray("<c/>").repeated(16385) + "</row>", "\"XFE5\""},
        {R"(<row r="0"/>)", "\"0\""},
        {R"(<row r="1048577"/>)", "\"1048577\""},
        {R"(<row r="1048576"/><row/>)", "\"1048577\""},
        {R"(<row r="2x"/>)", "\"2x\""},
    };
    QTemporaryDir dir;
    QString path = dir.filePath("outside.xlsx");
    for (const Case& c : cases) {
        vorn::test::writeCraftedWorkbook(path, c.rows);
        QString error;
        auto wb = Workbook::open(path, &error);
        EXPECT_FALSE(wb) << c.named;
        EXPECT_TRUE(error.contains(c.named) && error.contains("вне листа")) << error.toStdString();
        if (wb) {
            wb->sheet(1).insertRows(1, 1);  // where a name of five letters overran its buffer
        }
    }
}

TEST(XlsxWorkbook, ATextCellNamingNoSharedTextRefusesTheWorkbook) {
    QTemporaryDir dir;
    QString path = dir.filePath("texts.xlsx"), error;
    // The shared table of one text: its place 0 reads, place 1 and what is no place refuse.
    auto wb = Workbook::create();
    wb->sheet(1).setText(1, 1, QStringLiteral("Итого"));
    ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();
    ZipEntries written;
    ASSERT_TRUE(readZip(path, &written, &error)) << error.toStdString();
    const char* refused[] = {"1", "-1", "x", "1e0", "99999999999999999999999"};
    for (const char* v : refused) {
        SCOPED_TRACE(v);
        ZipEntries parts = written;
        for (auto& [name, data] : parts) {
            if (name == QLatin1String("xl/worksheets/sheet1.xml")) {
                ASSERT_TRUE(data.contains("<v>0</v>"));
                data.replace("<v>0</v>", QByteArray("<v>") + v + "</v>");
            }
        }
        ASSERT_TRUE(writeZip(path, parts, &error)) << error.toStdString();
        EXPECT_FALSE(Workbook::open(path, &error));
        EXPECT_TRUE(error.contains("\"A1\"") && error.contains("нет в таблице строк"))
            << error.toStdString();
    }
    ASSERT_TRUE(writeZip(path, written, &error)) << error.toStdString();
    auto again = Workbook::open(path, &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again->sheet(1).text(1, 1), QStringLiteral("Итого"));
    // A workbook with no texts at all, its cell naming the first.
    vorn::test::writeCraftedWorkbook(path, R"(<row r="2"><c r="B2" t="s"><v>0</v></c></row>)");
    EXPECT_FALSE(Workbook::open(path, &error));
    EXPECT_TRUE(error.contains("\"B2\"")) << error.toStdString();
}

TEST(XlsxWorkbook, AnInsertThatWouldPushCellsOffTheSheetIsRefused) {
    auto wb = Workbook::create();
    Sheet s = wb->sheet(1);
    s.setText(kLastRow - 1, 1, "предпоследняя");
    s.setText(kLastRow, 1, "последняя");
    s.setFormula(1, 2, "A1048575&A1048576");
    s.merge({{kLastRow - 1, 3}, {kLastRow, 4}});
    EXPECT_FALSE(s.insertRows(10, 1));
    EXPECT_FALSE(s.insertCopies(1, 2, INT_MAX));
    EXPECT_EQ(s.streamRows(9, 1), nullptr);
    EXPECT_EQ(s.text(kLastRow, 1), "последняя");
    EXPECT_EQ(s.formula(1, 2), "A1048575&A1048576");
    EXPECT_EQ(s.lastUsedCell(), (CellRef{kLastRow, 2}));
    // Once the last row holds no content, the rows above may move onto it; a row of formats
    // alone leaves the sheet, as in a spreadsheet program.
    s.clear(kLastRow, 1);
    s.setFillIndexed(kLastRow, 5, 15);
    EXPECT_TRUE(s.insertRows(10, 1));
    EXPECT_EQ(s.text(kLastRow, 1), "предпоследняя");
    EXPECT_EQ(s.fillColor(kLastRow, 5), "");
    EXPECT_EQ(s.formula(1, 2), "A1048576&#REF!");
    EXPECT_EQ(s.merges(), (std::vector<Range>{{{kLastRow, 3}, {kLastRow, 4}}}));
    // Counts past what a sheet holds are cut to it.
    s.clear(kLastRow, 1);
    EXPECT_TRUE(s.insertCopies(kLastRow, 2, INT_MAX));
    EXPECT_EQ(s.cells(), (std::vector<CellRef>{{1, 2}}));
    EXPECT_EQ(s.formula(1, 2), "#REF!&#REF!");
    s.setText(3, 1, "x");
    s.deleteRows(2, INT_MAX);
    EXPECT_EQ(s.cells(), (std::vector<CellRef>{{1, 2}}));
    EXPECT_FALSE(s.insertRows(1, INT_MAX));
    s.clear(1, 2);
    EXPECT_TRUE(s.insertRows(1, INT_MAX));
    EXPECT_TRUE(s.cells().empty());
    s.writeBlock(kLastRow, kLastColumn, {{1.0, 2.0}, {3.0}});
    EXPECT_EQ(s.cells(), (std::vector<CellRef>{{kLastRow, kLastColumn}}));
    s.writeBlock(INT_MAX, INT_MAX, {{1.0}});
    EXPECT_EQ(s.cells().size(), 1u);
}

TEST(XlsxWorkbook, ASmallFileWithAHugeSheetIsRefused) {
    // Over two million empty cells: 8 MB of XML packed into a file of some tens of KB.
    QTemporaryDir dir;
    QString path = dir.filePath("bomb.xlsx"), error;
    const QByteArray row = "<row>" + QByteArray("<c/>").repeated(16000) + "</row>";
    vorn::test::writeCraftedWorkbook(path, row.repeated(126));
    EXPECT_LT(QFileInfo(path).size(), 100 * 1024);
    EXPECT_FALSE(Workbook::open(path, &error));
    EXPECT_TRUE(error.contains("больше 2000000 ячеек")) << error.toStdString();
}

TEST(XlsxWorkbook, EachLimitIsCountedBeforeTheWorkbookIsParsed) {
    QTemporaryDir dir;
    QString path = dir.filePath("small.xlsx"), error;
    auto wb = Workbook::create();
    for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c <= 3; ++c) {
            wb->sheet(1).setText(r, c, QStringLiteral("текст %1.%2").arg(r).arg(c));
        }
    }
    ASSERT_TRUE(wb->save(path, &error));
    ZipEntries parts;
    ASSERT_TRUE(readZip(path, &parts, &error));
    qint64 largest = 0, total = 0;
    for (const auto& [name, data] : parts) {
        largest = std::max<qint64>(largest, data.size());
        total += data.size();
    }
    struct Case {
        qint64 WorkbookLimits::*limit;
        qint64 held;  // what the workbook holds: it opens at that limit, not one below
        const char* message;
    } cases[] = {
        {&WorkbookLimits::maxCells, 30, "больше 29 ячеек"},
        {&WorkbookLimits::maxRows, 10, "больше 9 строк на листах"},
        {&WorkbookLimits::maxStrings, 30, "больше 29 текстов"},
        {&WorkbookLimits::maxPart, largest, "распаковывается больше"},
        {&WorkbookLimits::maxUnpacked, total, "архив распаковывается больше"},
    };
    for (const Case& c : cases) {
        WorkbookLimits limits;
        limits.*c.limit = c.held;
        EXPECT_TRUE(Workbook::open(path, &error, limits)) << c.message << error.toStdString();
        limits.*c.limit = c.held - 1;
        EXPECT_FALSE(Workbook::open(path, &error, limits)) << c.message;
        EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
    }
    WorkbookLimits few;
    few.maxNodes = 100;
    EXPECT_FALSE(Workbook::open(path, &error, few));
    EXPECT_TRUE(error.contains("больше 100 элементов разметки")) << error.toStdString();
}

namespace {

// The rows of a table block put in below the template's row 7 and filled, in the tree (as
// insertRows, repeatMerges, writeBlock, copyRowFormat and fitRowHeights do it) or streamed:
// every way of reading the sheet must find the same in both.
constexpr int kProto = 7;

std::vector<CellValue> blockLine(int i) {
    switch (i % 5) {
        case 0:
            return {QStringLiteral("Строка %1").arg(i), double(i) + 0.5,
                    QDate(2024, 3, 1 + i % 28)};
        case 1:
            return {QStringLiteral("  два\nряда  "), std::monostate(),
                    QDateTime(QDate(2024, 1, 2), QTime(10, 30))};
        case 2:
            return {QStringLiteral("тег <TEXT1> & <Ж>"), true, QStringLiteral("x")};
        case 3:
            return {};
        default:
            return {std::monostate(), -1e-7, QTime(8, 15)};
    }
}

// Row `formatRow` (after the insert) gives its format to every third row.
void fillBlock(Sheet s, int count, bool streamed, int formatRow) {
    auto formatted = [](int i) { return i % 3 == 1; };
    if (streamed) {
        auto w = s.streamRows(kProto, count);
        ASSERT_TRUE(w);
        for (int i = 0; i < count; ++i) {
            w->add(1, blockLine(i), formatted(i) ? &s : nullptr, formatRow);
        }
        return;  // the writer finishes as it goes
    }
    ASSERT_TRUE(s.insertRows(kProto + 1, count));
    s.repeatMerges(kProto, kProto + 1, kProto + count);
    for (int i = 0; i < count; ++i) {
        s.writeBlock(kProto + 1 + i, 1, {blockLine(i)});
        if (formatted(i)) {
            s.copyRowFormat(formatRow, kProto + 1 + i);
        }
    }
    s.fitRowHeights(kProto + 1, kProto + count);
}

void expectSameSheets(const Sheet& tree, const Sheet& streamed, const std::string& where) {
    const CellRef last = tree.lastUsedCell();
    EXPECT_EQ(streamed.lastUsedCell(), last) << where;
    for (int r = 1; r <= last.row + 1; ++r) {
        EXPECT_EQ(streamed.rowHeight(r), tree.rowHeight(r)) << where << " row " << r;
        for (int c = 1; c <= last.col + 1; ++c) {
            const std::string at = where + " " + cellName(r, c).toStdString();
            EXPECT_EQ(streamed.type(r, c), tree.type(r, c)) << at;
            EXPECT_EQ(streamed.content(r, c), tree.content(r, c)) << at;
            EXPECT_EQ(streamed.cellFont(r, c), tree.cellFont(r, c)) << at;
            EXPECT_EQ(streamed.border(r, c), tree.border(r, c)) << at;
            EXPECT_EQ(streamed.fillColor(r, c), tree.fillColor(r, c)) << at;
        }
    }
    auto sorted = [](std::vector<Range> m) {
        std::sort(m.begin(), m.end(), [](const Range& a, const Range& b) {
            return std::tie(a.first.row, a.first.col) < std::tie(b.first.row, b.first.col);
        });
        return m;
    };
    EXPECT_EQ(sorted(streamed.merges()), sorted(tree.merges())) << where;
}

}  // namespace

TEST(XlsxWorkbook, StreamedRowsReadAsRowsPutInTheTree) {
    constexpr int kCount = 40;
    const int formatRow = 11 + kCount;  // the template's format line, moved down by the block
    struct Case {
        const char* what;
        std::function<void(Workbook&)> after;  // done to both workbooks once the block is in
        bool secondBlock = false;              // the total row repeated below the block first
    };
    const Case cases[] = {
        {"nothing more", [](Workbook&) {}},
        {"the tags in its values replaced",
         [](Workbook& wb) {
             Sheet s = wb.sheet(1);
             for (const CellRef& c : s.cellsContaining(QStringLiteral("<TEXT1>"))) {
                 s.setText(c.row, c.col, s.text(c.row, c.col).replace("<TEXT1>", "первый"));
             }
         }},
        {"searched for what it does not hold",
         [](Workbook& wb) {
             EXPECT_TRUE(wb.sheet(1).cellsContaining(QStringLiteral("<LIST9>")).empty());
             EXPECT_TRUE(wb.sheet(1).cellsContaining(QStringLiteral("нет такого")).empty());
             EXPECT_FALSE(wb.sheet(1).find(QStringLiteral("<tablename9>=*"), false));
         }},
        {"found by a text of its own",
         [](Workbook& wb) {
             EXPECT_EQ(wb.sheet(1).find(QStringLiteral("СТРОКА 35"), false),
                       (CellRef{kProto + 36, 1}));
         }},
        {"a cell of it written", [](Workbook& wb) { wb.sheet(1).setNumber(kProto + 5, 2, 7); }},
        {"rows deleted across it", [](Workbook& wb) { wb.sheet(1).deleteRows(kProto + 3, 5); }},
        {"rows put in above it", [](Workbook& wb) { EXPECT_TRUE(wb.sheet(1).insertRows(3, 2)); }},
        {"a row below it deleted", [&](Workbook& wb) { wb.sheet(1).deleteRows(formatRow - 1, 3); }},
        {"its sheet copied", [](Workbook& wb) { wb.copySheet(1, 1); }},
        {"another block below it", [](Workbook&) {}, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        auto tree = openTemplate();
        auto streamed = openTemplate();
        for (Workbook* wb : {tree.get(), streamed.get()}) {
            wb->sheet(1).merge({{kProto, 2}, {kProto, 3}});
            wb->sheet(1).setFillIndexed(kProto, 1, 15);
        }
        fillBlock(tree->sheet(1), kCount, false, formatRow);
        fillBlock(streamed->sheet(1), kCount, true, formatRow);
        if (c.secondBlock) {
            for (Workbook* wb : {tree.get(), streamed.get()}) {
                Sheet s = wb->sheet(1);
                const int total = 13 + kCount;
                if (wb == streamed.get()) {
                    auto w = s.streamRows(total, 6);
                    for (int i = 0; i < 6; ++i) {
                        w->add(4, {double(i)});
                    }
                } else {
                    s.insertRows(total + 1, 6);
                    s.repeatMerges(total, total + 1, total + 6);
                    for (int i = 0; i < 6; ++i) {
                        s.writeBlock(total + 1 + i, 4, {{double(i)}});
                    }
                    s.fitRowHeights(total + 1, total + 6);
                }
            }
        }
        EXPECT_EQ(streamed->sheet(1).merges().size(), tree->sheet(1).merges().size()) << c.what;
        c.after(*tree);
        c.after(*streamed);
        QString error;
        ASSERT_TRUE(tree->save(dir.filePath("tree.xlsx"), &error)) << error.toStdString();
        ASSERT_TRUE(streamed->save(dir.filePath("streamed.xlsx"), &error)) << error.toStdString();
        auto a = Workbook::open(dir.filePath("tree.xlsx"), &error);
        auto b = Workbook::open(dir.filePath("streamed.xlsx"), &error);
        ASSERT_TRUE(a && b) << error.toStdString();
        ASSERT_EQ(b->sheetCount(), a->sheetCount());
        for (int i = 1; i <= a->sheetCount(); ++i) {
            expectSameSheets(a->sheet(i), b->sheet(i), std::string(c.what) + ", saved");
        }
        EXPECT_EQ(b->namedRange("name_total"), a->namedRange("name_total")) << c.what;
        // The workbook that streamed reads the same before it is saved, and saves again.
        expectSameSheets(tree->sheet(1), streamed->sheet(1), std::string(c.what) + ", held");
        ASSERT_TRUE(streamed->save(dir.filePath("again.xlsx"), &error)) << error.toStdString();
        expectSameSheets(a->sheet(1), Workbook::open(dir.filePath("again.xlsx"), &error)->sheet(1),
                         std::string(c.what) + ", saved again");
        if (&c == &cases[0]) {
            vorn::test::expectOtherReaderAccepts(dir.filePath("streamed.xlsx"));
        }
    }
}

// Texts that XML cannot carry as they stand (control characters of imported files and pastes,
// a carriage return that a reader of XML would make a line feed) and texts that another
// program would read as escapes: each reads back as written, from a shared string, from
// rich text and from streamed rows, and LibreOffice shows what we hold.
TEST(XlsxWorkbook, TextsAreWrittenSoThatEveryReaderReadsThemAsHeld) {
    const QString texts[] = {
        QStringLiteral("Оплата\x01по счёту \x1f№ 5"),
        QStringLiteral("строка\rвторая"),
        QStringLiteral("первая\r\nвторая"),
        QStringLiteral("код_x0041_ и _x000d_"),
        QStringLiteral("__x005F_x0041__ _x0000_"),
        QStringLiteral("_x12_ _xZZZZ_ _X0041_ x0041_ _x0041"),
        QStringLiteral("_x4_x41_ _x1F_ _x00001_"),
        QStringLiteral("\tтаб\nстрока\x1b[0m"),
        QStringLiteral("конец") + QChar(0xFFFF),
    };
    const int n = int(std::size(texts));
    QTemporaryDir dir;
    auto wb = Workbook::create();
    Sheet s = wb->sheet(1);
    Font bold = s.cellFont(1, 2);
    bold.bold = true;
    for (int i = 0; i < n; ++i) {
        s.setText(i + 1, 1, texts[i]);
        s.setRichText(i + 1, 2,
                      {{QStringLiteral("Назначение: "), s.cellFont(1, 2)}, {texts[i], bold}});
    }
    auto w = s.streamRows(n, n);
    ASSERT_TRUE(w);
    for (const QString& t : texts) {
        w->add(1, {t});
    }
    w->finish();
    // Found in the rows that stand in the file as well as in the tree.
    EXPECT_EQ(s.cellsContaining(QStringLiteral("код_x0041_")),
              (std::vector<CellRef>{{4, 1}, {4, 2}, {n + 4, 1}}));
    EXPECT_EQ(s.cellsContaining(QStringLiteral("строка\rвторая")),
              (std::vector<CellRef>{{2, 1}, {2, 2}, {n + 2, 1}}));
    const QString path = dir.filePath(QStringLiteral("texts.xlsx"));
    QString error;
    ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();

    // No character that XML 1.0 refuses, and no carriage return, stands in the parts.
    ZipEntries parts;
    ASSERT_TRUE(readZip(path, &parts, &error)) << error.toStdString();
    for (const auto& [name, data] : parts) {
        if (!name.endsWith(".xml")) {
            continue;
        }
        const QString xml = QString::fromUtf8(data);
        EXPECT_FALSE(xml.contains(QStringLiteral("&#"))) << name.toStdString();
        EXPECT_FALSE(xml.contains(QChar(0xFFFF))) << name.toStdString();
        EXPECT_FALSE(std::any_of(xml.begin(), xml.end(), [](QChar c) {
            return c < u' ' && c != u'\t' && c != u'\n';
        })) << name.toStdString();
        if (name == "xl/sharedStrings.xml") {
            EXPECT_TRUE(xml.contains(QStringLiteral("код_x005F_x0041_ и _x005F_x000d_")));
            EXPECT_TRUE(xml.contains(QStringLiteral("Оплата_x0001_по счёту _x001F_№ 5")));
            EXPECT_TRUE(xml.contains(QStringLiteral("_x005F_x12_ _xZZZZ_ _X0041_ x0041_ _x0041<")));
        }
    }

    auto again = Workbook::open(path, &error);
    ASSERT_TRUE(again) << error.toStdString();
    const Sheet t = again->sheet(1);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(t.text(i + 1, 1), texts[i]) << i;
        const RichText rich = t.richText(i + 1, 2);
        ASSERT_EQ(rich.size(), 2u) << i;
        EXPECT_EQ(rich[1].text, texts[i]) << i;
        EXPECT_EQ(t.text(i + 1, 2), QStringLiteral("Назначение: ") + texts[i]) << i;
        EXPECT_EQ(t.text(n + i + 1, 1), texts[i]) << i;
    }

    const vorn::test::OtherProgram lo = vorn::test::convertWithOffice(
        path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), dir.path(),
        dir.filePath(QStringLiteral("lo-profile")));
    if (lo.verdict == vorn::test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, vorn::test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const auto rows = vorn::test::officeCsvRows(
        QString::fromUtf8(vorn::test::readFile(dir.filePath(QStringLiteral("texts.csv")))));
    ASSERT_EQ(int(rows.size()), 2 * n);
    for (int i = 0; i < n; ++i) {
        // LibreOffice keeps a carriage return before a line feed as one line break.
        QString shown = texts[i];
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        ASSERT_FALSE(rows[i].isEmpty());
        EXPECT_EQ(rows[i][0], shown) << i;
        ASSERT_FALSE(rows[n + i].isEmpty());
        EXPECT_EQ(rows[n + i][0], shown) << i;
    }
}

// On a workstation whose decimal sign is a comma the C library reads and prints numbers with
// it; the file's numbers keep the point, and a number read back is the number written.
TEST(XlsxWorkbook, NumbersWidthsAndHeightsDoNotFollowTheWorkstationsDecimalSign) {
    const std::string was = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    QTemporaryDir dir;
    auto wb = Workbook::create();
    Sheet s = wb->sheet(1);
    s.setNumber(1, 1, 1234.56);
    s.setNumber(2, 1, -0.5);
    s.setColumnWidth(2, 12.5);
    s.setRowHeight(3, 20.25);
    auto again = saveAndReopen(*wb, dir);
    Sheet t = again->sheet(1);
    EXPECT_DOUBLE_EQ(t.number(1, 1), 1234.56);
    EXPECT_EQ(t.text(1, 1), "1234.56");
    EXPECT_DOUBLE_EQ(t.number(2, 1), -0.5);
    EXPECT_DOUBLE_EQ(t.columnWidth(2), 12.5);
    EXPECT_DOUBLE_EQ(t.rowHeight(3), 20.25);
    ZipEntries parts;
    QString error;
    ASSERT_TRUE(readZip(dir.filePath("out.xlsx"), &parts, &error));
    for (auto& [name, data] : parts) {
        if (name == "xl/worksheets/sheet1.xml") {
            EXPECT_TRUE(data.contains("width=\"12.5\"")) << data.toStdString();
            EXPECT_TRUE(data.contains("ht=\"20.25\"")) << data.toStdString();
            EXPECT_FALSE(data.contains(",5\"")) << data.toStdString();
        }
    }
    std::setlocale(LC_NUMERIC, was.c_str());
}
