// References that rows moved under: a workbook as other programs write it (an array formula,
// whole rows in formulas, print titles and a name, rules and a validation on another sheet
// that read the edited one, a link), edited through the layer, saved, and read by
// LibreOffice with its default settings, which computes the totals it shows.
//
// Sheet Лист1: A3 "ссылка" with a link, C3 the array formula {SUM($A$5:$B$6)}, the data 10, 20
// in row 5 and 30, 40 in row 6, D10 = SUM(5:6); the print titles are rows $5:$6. Sheet Итоги:
// A1 = SUM(Лист1!5:6), A2 = SUM(Строки) where the name Строки is Лист1!$5:$6, A3 the same cells
// as a range; a validation on B1 lists Лист1!$A$5:$A$6 and a rule on A1 compares it with
// SUM(Лист1!$A$5:$B$6). Row 3 is copied to row 8, two rows go in at row 4 and row 1 goes: the
// data stands on rows 6 and 7, and every total is 100 again.

#include "platform/xlsx/workbook.h"
#include "platform/xlsx/zip.h"

#include "support/testsupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::xlsx;

namespace {

// The parts of a workbook file by name.
std::map<QString, QByteArray> partsOf(const QString& path) {
    ZipEntries entries;
    QString error;
    EXPECT_TRUE(readZip(path, &entries, &error)) << error.toStdString();
    std::map<QString, QByteArray> out;
    for (auto& [name, data] : entries) {
        out[name] = data;
    }
    return out;
}

// `from` in `part` of the workbook at `path` becomes `to`; a part that is not there is added.
void patch(const QString& path, const QString& part, const QByteArray& from, const QByteArray& to) {
    ZipEntries entries;
    QString error;
    ASSERT_TRUE(readZip(path, &entries, &error)) << error.toStdString();
    bool found = false;
    for (auto& [name, data] : entries) {
        if (name == part) {
            ASSERT_TRUE(data.contains(from)) << part.toStdString() << ": " << data.toStdString();
            data.replace(from, to);
            found = true;
        }
    }
    if (!found) {
        ASSERT_TRUE(from.isEmpty()) << part.toStdString();
        entries.emplace_back(part, to);
    }
    ASSERT_TRUE(writeZip(path, entries, &error)) << error.toStdString();
}

// The workbook as another program writes it: what the layer cannot make itself (an array
// formula, a link, rules) is put into its XML.
void writeSource(const QString& path) {
    auto wb = Workbook::create(QStringLiteral("Лист1"));
    Sheet data = wb->sheet(1);
    data.setText(3, 1, QStringLiteral("ссылка"));
    data.setFormula(3, 3, QStringLiteral("SUM($A$5:$B$6)"));
    data.setNumber(5, 1, 10);
    data.setNumber(5, 2, 20);
    data.setNumber(6, 1, 30);
    data.setNumber(6, 2, 40);
    data.setFormula(10, 4, QStringLiteral("SUM(5:6)"));
    const int totals = wb->copySheet(1, 1);
    Sheet t = wb->sheet(totals);
    ASSERT_TRUE(t.setName(QStringLiteral("Итоги")));
    for (const CellRef& c : t.cells()) {
        t.clear(c.row, c.col);
    }
    t.setFormula(1, 1, QStringLiteral("SUM(Лист1!5:6)"));
    t.setFormula(2, 1, QStringLiteral("SUM(Строки)"));
    t.setFormula(3, 1, QStringLiteral("SUM('Лист1'!$A$5:$B$6)"));
    t.setText(1, 2, QStringLiteral("10"));
    wb->setDefinedName({QStringLiteral("Строки"), QStringLiteral("Лист1!$5:$6"), 0});
    wb->setDefinedName({QStringLiteral("_xlnm.Print_Titles"), QStringLiteral("Лист1!$5:$6"), 1});
    QString error;
    ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();

    const auto parts = partsOf(path);
    const QByteArray sheet1 = parts.at("xl/worksheets/sheet1.xml");
    ASSERT_TRUE(sheet1.contains("</sheetData>")) << sheet1.toStdString();
    QString sheet2;
    for (const auto& [name, bytes] : parts) {
        if (name.startsWith("xl/worksheets/sheet") && name != "xl/worksheets/sheet1.xml") {
            sheet2 = name;
        }
    }
    ASSERT_FALSE(sheet2.isEmpty());
    patch(path, "xl/worksheets/sheet1.xml", "<f>SUM($A$5:$B$6)</f>",
          "<f t=\"array\" ref=\"C3\">SUM($A$5:$B$6)</f>");
    patch(path, "xl/worksheets/sheet1.xml", "</sheetData>",
          "</sheetData><hyperlinks><hyperlink ref=\"A3\" r:id=\"rIdLink\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"/>"
          "</hyperlinks>");
    patch(path, "xl/worksheets/_rels/sheet1.xml.rels", {},
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rIdLink\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" "
          "Target=\"https://example.org/vedomost\" TargetMode=\"External\"/></Relationships>");
    patch(path, sheet2, "</sheetData>",
          "</sheetData><conditionalFormatting sqref=\"A1\"><cfRule type=\"expression\" "
          "priority=\"1\"><formula>A1&lt;&gt;SUM(Лист1!$A$5:$B$6)</formula></cfRule>"
          "</conditionalFormatting><dataValidations count=\"1\"><dataValidation type=\"list\" "
          "allowBlank=\"1\" sqref=\"B1\"><formula1>Лист1!$A$5:$A$6</formula1></dataValidation>"
          "</dataValidations>");
}

TEST(MovedReferences, LibreOfficeFindsTheTotalsRightAfterRowsMoved) {
    QTemporaryDir dir;
    const QString source = dir.filePath("source.xlsx");
    writeSource(source);
    if (HasFatalFailure()) {
        return;
    }
    QString error;
    auto wb = Workbook::open(source, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    Sheet data = *wb->sheet(QStringLiteral("Лист1"));
    data.copyRow(3, 8);
    ASSERT_TRUE(data.insertRows(4, 2));
    data.deleteRows(1, 1);
    const QString saved = dir.filePath("saved.xlsx");
    ASSERT_TRUE(wb->save(saved, &error)) << error.toStdString();

    // What the layer wrote.
    auto again = Workbook::open(saved, &error);
    ASSERT_TRUE(again) << error.toStdString();
    Sheet d = *again->sheet(QStringLiteral("Лист1"));
    Sheet t = *again->sheet(QStringLiteral("Итоги"));
    EXPECT_EQ(d.formula(11, 4), "SUM(6:7)");
    EXPECT_EQ(t.formula(1, 1), "SUM(Лист1!6:7)");
    EXPECT_EQ(d.formula(9, 3), "SUM($A$6:$B$7)");
    std::map<QString, QString> names;
    for (const DefinedName& n : again->definedNames()) {
        names[n.name] = n.formula;
    }
    EXPECT_EQ(names["Строки"], "Лист1!$6:$7");
    EXPECT_EQ(names["_xlnm.Print_Titles"], "Лист1!$6:$7");
    const auto parts = partsOf(saved);
    const QString sheet1 = QString::fromUtf8(parts.at("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet1.contains("<f t=\"array\" ref=\"C9\">")) << sheet1.toStdString();
    EXPECT_TRUE(sheet1.contains("<f t=\"array\" ref=\"C2\">")) << sheet1.toStdString();
    EXPECT_TRUE(sheet1.contains(QRegularExpression("<hyperlink ref=\"A2\" r:id=\"rIdLink\"")))
        << sheet1.toStdString();
    EXPECT_TRUE(sheet1.contains(QRegularExpression("<hyperlink ref=\"A9\" r:id=\"rId\\d+\"")))
        << sheet1.toStdString();
    const QString rels = QString::fromUtf8(parts.at("xl/worksheets/_rels/sheet1.xml.rels"));
    EXPECT_EQ(rels.count("https://example.org/vedomost"), 2) << rels.toStdString();
    test::expectOtherReaderAccepts(saved);

    // What LibreOffice shows of it.
    const QString shownDir = dir.filePath("shown");
    QDir().mkpath(shownDir);
    const test::OtherProgram lo = test::convertWithOffice(saved, "xlsx:Calc MS Excel 2007 XML",
                                                          shownDir, dir.filePath("profile"));
    if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not read the saved workbook: " << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const QString shown = QDir(shownDir).filePath("saved.xlsx");
    auto seen = Workbook::open(shown, &error);
    ASSERT_TRUE(seen) << error.toStdString();
    Sheet sd = *seen->sheet(QStringLiteral("Лист1"));
    Sheet st = *seen->sheet(QStringLiteral("Итоги"));
    const struct {
        const char* what;
        Sheet sheet;
        int row, col;
    } totals[] = {
        {"the array formula", sd, 2, 3},
        {"its copy", sd, 9, 3},
        {"whole rows of its own sheet", sd, 11, 4},
        {"whole rows of another sheet", st, 1, 1},
        {"a name over whole rows", st, 2, 1},
        {"the same cells as a range", st, 3, 1},
    };
    for (const auto& c : totals) {
        EXPECT_EQ(c.sheet.number(c.row, c.col), 100) << c.what;
    }
    EXPECT_EQ(sd.text(9, 1), "ссылка");
    const auto seenParts = partsOf(shown);
    const QString seenBook = QString::fromUtf8(seenParts.at("xl/workbook.xml"));
    EXPECT_TRUE(seenBook.contains(QRegularExpression("_xlnm.Print_Titles[^>]*>[^<]*\\$6:\\$7<")))
        << seenBook.toStdString();
    QString seenSheets;
    for (const auto& [name, bytes] : seenParts) {
        if (name.startsWith("xl/worksheets/")) {
            seenSheets += QString::fromUtf8(bytes);
        }
    }
    EXPECT_TRUE(seenSheets.contains(QRegularExpression("<hyperlink ref=\"A9\"")))
        << seenSheets.toStdString();
    EXPECT_TRUE(seenSheets.contains(QRegularExpression("<formula1>[^<]*\\$A\\$6:\\$A\\$7<")))
        << seenSheets.toStdString();
    EXPECT_TRUE(seenSheets.contains(QRegularExpression("<formula>[^<]*\\$A\\$6:\\$B\\$7\\)<")))
        << seenSheets.toStdString();
}

}  // namespace

namespace {

// Copies put in by insertCopies carry the array formula's range and the link of their row as a
// copied row does.
TEST(MovedReferences, InsertedCopiesOfARowKeepItsArrayRangeAndItsLink) {
    QTemporaryDir dir;
    const QString source = dir.filePath("source.xlsx");
    writeSource(source);
    if (HasFatalFailure()) {
        return;
    }
    QString error;
    auto wb = Workbook::open(source, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    ASSERT_TRUE(wb->sheet(1).insertCopies(3, 4, 2));
    const QString saved = dir.filePath("saved.xlsx");
    ASSERT_TRUE(wb->save(saved, &error)) << error.toStdString();
    const auto parts = partsOf(saved);
    const QString sheet1 = QString::fromUtf8(parts.at("xl/worksheets/sheet1.xml"));
    QStringList ids;
    for (int row : {3, 4, 5}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(sheet1.contains(QStringLiteral("<f t=\"array\" ref=\"C%1\">").arg(row)))
            << sheet1.toStdString();
        const auto link =
            QRegularExpression(
                QStringLiteral("<hyperlink ref=\"A%1\" r:id=\"(rId[^\"]+)\"").arg(row))
                .match(sheet1);
        ASSERT_TRUE(link.hasMatch()) << sheet1.toStdString();
        ids << link.captured(1);
    }
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 3);
    const QString rels = QString::fromUtf8(parts.at("xl/worksheets/_rels/sheet1.xml.rels"));
    EXPECT_EQ(rels.count("https://example.org/vedomost"), 3) << rels.toStdString();
    test::expectOtherReaderAccepts(saved);
}

}  // namespace
