// Workbooks that other programs wrote go through the layer whole. One form, written by each
// producer, is opened, written, has rows copied in and deleted, is saved, and is then read by
// LibreOffice with its default settings (which converts it to a workbook of its own, whose
// values are those it computed and shows) and by a second reader.
//
// The form: sheet Форма has a header with a merged name column (B:C), three rows 1200, 5000
// and 7000, a total D7 = SUM(D4:D6) and D8 = D7*2 with their cached results, a comment on the
// total, a validation and a conditional format on D4:D6, a page break above row 6 and a print
// area A1:D8; sheet Справочник a table object Коды over A1:B4; sheet Итоги B1 = Форма!D7; the
// name Итог is Форма!$D$7.

#include "platform/xlsx/refs.h"
#include "platform/xlsx/workbook.h"
#include "platform/xlsx/zip.h"

#include "support/testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>

#ifdef VORN_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

using namespace vorn;
using namespace vorn::xlsx;

namespace {

const QString kSamples = QStringLiteral(XLSX_SAMPLES_DIR);

// A producer's workbook, or why there is none here.
struct Produced {
    QString path;
    QString whyNot;
};

Produced byXlsxwriter(const QString& dir) {
#ifdef VORN_HAVE_XLSXWRITER
    const QByteArray path = QDir(dir).filePath("xlsxwriter.xlsx").toUtf8();
    lxw_workbook* wb = workbook_new(path.constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Форма");
    lxw_worksheet* codes = workbook_add_worksheet(wb, "Справочник");
    lxw_worksheet* totals = workbook_add_worksheet(wb, "Итоги");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    worksheet_set_column(ws, 0, 0, 5, nullptr);
    worksheet_set_column(ws, 1, 1, 20, nullptr);
    worksheet_set_column(ws, 2, 2, 10, nullptr);
    worksheet_set_column(ws, 3, 3, 12, nullptr);
    worksheet_write_string(ws, 0, 0, "Ведомость", nullptr);
    worksheet_write_string(ws, 2, 0, "№", nullptr);
    worksheet_merge_range(ws, 2, 1, 2, 2, "Наименование", nullptr);
    worksheet_write_string(ws, 2, 3, "Сумма", nullptr);
    const char* names[] = {"Бумага", "Картридж", "Папки"};
    const double sums[] = {1200, 5000, 7000};
    for (int i = 0; i < 3; ++i) {
        worksheet_write_number(ws, 3 + i, 0, i + 1, nullptr);
        worksheet_merge_range(ws, 3 + i, 1, 3 + i, 2, names[i], nullptr);
        worksheet_write_number(ws, 3 + i, 3, sums[i], nullptr);
    }
    worksheet_write_string(ws, 6, 0, "Итого", nullptr);
    worksheet_write_formula_num(ws, 6, 3, "=SUM(D4:D6)", nullptr, 13200);
    worksheet_write_comment(ws, 6, 3, "Итог по ведомости");
    worksheet_write_formula_num(ws, 7, 3, "=D7*2", nullptr, 26400);
    lxw_data_validation dv = {};
    dv.validate = LXW_VALIDATION_TYPE_DECIMAL;
    dv.criteria = LXW_VALIDATION_CRITERIA_GREATER_THAN_OR_EQUAL_TO;
    dv.value_number = 0;
    worksheet_data_validation_range(ws, 3, 3, 5, 3, &dv);
    lxw_conditional_format cf = {};
    cf.type = LXW_CONDITIONAL_TYPE_CELL;
    cf.criteria = LXW_CONDITIONAL_CRITERIA_GREATER_THAN;
    cf.value = 4000;
    cf.format = bold;
    worksheet_conditional_format_range(ws, 3, 3, 5, 3, &cf);
    // A data bar, which Excel 2010 and later keep in the sheet's extension list.
    lxw_conditional_format bar = {};
    bar.type = LXW_CONDITIONAL_DATA_BAR;
    bar.data_bar_2010 = LXW_TRUE;
    worksheet_conditional_format_range(ws, 3, 3, 5, 3, &bar);
    lxw_row_t breaks[] = {5, 0};
    worksheet_set_h_pagebreaks(ws, breaks);
    worksheet_print_area(ws, 0, 0, 7, 3);
    lxw_table_column code = {}, title = {};
    code.header = const_cast<char*>("Код");
    title.header = const_cast<char*>("Название");
    lxw_table_column* columns[] = {&code, &title, nullptr};
    lxw_table_options table = {};
    table.name = const_cast<char*>("Коды");
    table.columns = columns;
    worksheet_add_table(codes, 0, 0, 3, 1, &table);
    const char* words[] = {"один", "два", "три"};
    for (int i = 0; i < 3; ++i) {
        worksheet_write_number(codes, 1 + i, 0, i + 1, nullptr);
        worksheet_write_string(codes, 1 + i, 1, words[i], nullptr);
    }
    worksheet_write_string(totals, 0, 0, "Всего", nullptr);
    worksheet_write_formula_num(totals, 0, 1, "=Форма!D7", nullptr, 13200);
    lxw_chart* chart = workbook_add_chart(wb, LXW_CHART_COLUMN);
    chart_add_series(chart, "=Форма!$B$4:$B$6", "=Форма!$D$4:$D$6");
    worksheet_insert_chart(totals, 2, 0, chart);
    workbook_define_name(wb, "Итог", "=Форма!$D$7");
    if (workbook_close(wb) != LXW_NO_ERROR) {
        return {{}, "libxlsxwriter did not write its workbook"};
    }
    return {QString::fromUtf8(path), {}};
#else
    (void)dir;
    return {{}, "libxlsxwriter is not installed (Debian: libxlsxwriter-dev)"};
#endif
}

// LibreOffice reads the form of libxlsxwriter and writes it as a workbook of its own.
Produced byLibreOffice(const QString& dir) {
    Produced source = byXlsxwriter(dir);
    if (source.path.isEmpty()) {
        return source;
    }
    const QString outDir = QDir(dir).filePath("office");
    QDir().mkpath(outDir);
    const test::OtherProgram lo = test::convertWithOffice(
        source.path, "xlsx:Calc MS Excel 2007 XML", outDir, QDir(dir).filePath("profile"));
    const QString path = QDir(outDir).filePath("xlsxwriter.xlsx");
    if (lo.verdict != test::OtherProgram::Verdict::Accepted || !QFile::exists(path)) {
        return {{}, "LibreOffice did not write the form: " + lo.text};
    }
    return {path, {}};
}

Produced byExceljs(const QString& dir) {
    const QString path = QDir(dir).filePath("exceljs.xlsx");
    QFile::copy(kSamples + "/exceljs.xlsx", path);
    return {path, {}};
}

struct Producer {
    const char* name;
    Produced (*make)(const QString& dir);
};

const Producer kProducers[] = {
    {"libxlsxwriter", byXlsxwriter},
    {"LibreOffice", byLibreOffice},
    {"exceljs", byExceljs},
};

// The parts of a saved workbook as text.
std::map<QString, QString> partsOf(const QString& path) {
    ZipEntries entries;
    QString error;
    EXPECT_TRUE(readZip(path, &entries, &error)) << error.toStdString();
    std::map<QString, QString> out;
    for (const auto& [name, data] : entries) {
        out[name] = QString::fromUtf8(data);
    }
    return out;
}

// The text of every part whose name matches `pattern`, joined.
QString partsMatching(const std::map<QString, QString>& parts, const QString& pattern) {
    const QRegularExpression re(pattern);
    QString out;
    for (const auto& [name, text] : parts) {
        if (re.match(name).hasMatch()) {
            out += text;
        }
    }
    return out;
}

// What the form holds after edit(): the fifth row's sum became 14040, two copies of the
// sixth row went in before it and one of them out again.
void edit(Workbook& wb) {
    Sheet form = *wb.sheet("Форма");
    form.setNumber(5, 4, 14040);
    form.insertCopies(6, 6, 2);
    form.deleteRows(7, 1);
    Sheet codes = *wb.sheet("Справочник");
    codes.insertRows(3, 1);
    codes.setNumber(3, 1, 9);
    codes.setText(3, 2, "девять");
}

void PrintTo(const Producer& p, std::ostream* os) {
    *os << p.name;
}

class Producers : public ::testing::TestWithParam<Producer> {};

TEST_P(Producers, AWorkbookComesBackWholeThroughLibreOfficeAndASecondReader) {
    QTemporaryDir dir;
    const Produced made = GetParam().make(dir.path());
    if (made.path.isEmpty()) {
        GTEST_SKIP() << made.whyNot.toStdString();
    }
    QString error;
    auto wb = Workbook::open(made.path, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    edit(*wb);
    const QString saved = dir.filePath("saved.xlsx");
    ASSERT_TRUE(wb->save(saved, &error)) << error.toStdString();

    // The layer itself reads what it wrote.
    auto again = Workbook::open(saved, &error);
    ASSERT_TRUE(again) << error.toStdString();
    Sheet form = *again->sheet("Форма");
    EXPECT_EQ(form.formula(8, 4), "SUM(D4:D7)");
    EXPECT_EQ(form.formula(9, 4), "D8*2");
    EXPECT_EQ(again->sheet("Итоги")->formula(1, 2), "Форма!D8");
    const auto saysItog = again->namedRange("Итог");
    ASSERT_TRUE(saysItog);
    EXPECT_EQ(saysItog->second, (Range{{8, 4}, {8, 4}}));
    const auto parts = partsOf(saved);
    // A chart's data range moves with its rows (libxlsxwriter and LibreOffice draw one).
    const QString charts = partsMatching(parts, "^xl/charts/chart\\d+\\.xml$");
    if (!charts.isEmpty()) {
        EXPECT_TRUE(charts.contains("$D$4:$D$7")) << charts.toStdString();
        EXPECT_TRUE(charts.contains("$B$4:$B$7")) << charts.toStdString();
    }
    // The comment's box and the table object, as the layer saved them.
    const QString boxes = partsMatching(parts, "^xl/drawings/vmlDrawing\\d+\\.vml$");
    EXPECT_TRUE(boxes.contains(QRegularExpression("<x:Row>\\s*7\\s*</x:Row>")))
        << boxes.toStdString();
    EXPECT_TRUE(partsMatching(parts, "^xl/tables/").contains("ref=\"A1:B5\""));
    const QString extensions = parts.at("xl/worksheets/sheet1.xml");
    if (QString(GetParam().name) == "libxlsxwriter") {
        EXPECT_TRUE(extensions.contains("<xm:sqref>D4:D7</xm:sqref>")) << extensions.toStdString();
    }
    test::expectOtherReaderAccepts(saved);

    // LibreOffice reads it with its default settings and writes what it shows.
    const QString shownDir = dir.filePath("shown");
    QDir().mkpath(shownDir);
    const test::OtherProgram lo = test::convertWithOffice(saved, "xlsx:Calc MS Excel 2007 XML",
                                                          shownDir, dir.filePath("profile"));
    if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not read the saved form: " << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const QString shown = QDir(shownDir).filePath("saved.xlsx");
    auto seen = Workbook::open(shown, &error);
    ASSERT_TRUE(seen) << error.toStdString();
    Sheet f = *seen->sheet("Форма");
    struct Row {
        const char* name;
        double sum;
    } rows[] = {{"Бумага", 1200}, {"Картридж", 14040}, {"Папки", 7000}, {"Папки", 7000}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 4);
        EXPECT_EQ(f.text(4 + i, 2), rows[i].name);
        EXPECT_EQ(f.number(4 + i, 4), rows[i].sum);
    }
    EXPECT_EQ(f.text(8, 1), "Итого");
    EXPECT_EQ(f.number(8, 4), 29240);  // the true total, not the cached 13200
    EXPECT_EQ(f.number(9, 4), 58480);
    EXPECT_EQ(seen->sheet("Итоги")->number(1, 2), 29240);
    std::vector<Range> merges = f.merges();
    std::sort(merges.begin(), merges.end(),
              [](const Range& a, const Range& b) { return a.first.row < b.first.row; });
    std::vector<Range> expected;
    for (int r = 3; r <= 7; ++r) {
        expected.push_back({{r, 2}, {r, 3}});
    }
    EXPECT_EQ(merges, expected);
    Sheet codes = *seen->sheet("Справочник");
    EXPECT_EQ(codes.text(3, 2), "девять");
    EXPECT_EQ(codes.text(5, 2), "три");

    const auto seenParts = partsOf(shown);
    const QString comments = partsMatching(seenParts, "^xl/comments\\d*\\.xml$");
    EXPECT_TRUE(comments.contains("ref=\"D8\"")) << comments.toStdString();
    EXPECT_TRUE(comments.contains("Итог по ведомости")) << comments.toStdString();
    const QString sheet1 = seenParts.at("xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet1.contains(QRegularExpression("<dataValidation [^>]*sqref=\"D4:D7\"")))
        << sheet1.toStdString();
    EXPECT_TRUE(sheet1.contains("<conditionalFormatting sqref=\"D4:D7\"")) << sheet1.toStdString();
    EXPECT_TRUE(sheet1.contains(QRegularExpression("<brk id=\"6\"[^>]*man=\"(1|true)\"")))
        << sheet1.toStdString();
    const QString tables = partsMatching(seenParts, "^xl/tables/table\\d+\\.xml$");
    EXPECT_TRUE(tables.contains("ref=\"A1:B5\"")) << tables.toStdString();
    const QString book = seenParts.at("xl/workbook.xml");
    EXPECT_TRUE(
        book.contains(QRegularExpression("_xlnm.Print_Area[^>]*>[^<]*\\$A\\$?1:\\$D\\$?9<")))
        << book.toStdString();
}

// --- what each fault was, on the samples ---

std::unique_ptr<Workbook> openSample(const QString& name) {
    QString error;
    auto wb = Workbook::open(kSamples + "/" + name, &error);
    EXPECT_TRUE(wb) << error.toStdString();
    return wb;
}

QString savedPart(Workbook& wb, const QTemporaryDir& dir, const QString& part) {
    QString error;
    const QString path = dir.filePath("out.xlsx");
    EXPECT_TRUE(wb.save(path, &error)) << error.toStdString();
    return partsOf(path)[part];
}

TEST(ProducedWorkbook, TheResultsOfFormulasThatReadAChangedCellGo) {
    QTemporaryDir dir;
    const QString total = "<f>SUM(D4:D6)</f><v>13200</v>";
    // Saved as it was, or changed where the total does not look: the results stand.
    auto wb = openSample("exceljs.xlsx");
    EXPECT_TRUE(savedPart(*wb, dir, "xl/worksheets/sheet1.xml").contains(total));
    wb->sheet("Справочник")->setText(2, 2, "первый");
    wb->sheet("Форма")->setNumber(12, 4, 1);
    EXPECT_TRUE(savedPart(*wb, dir, "xl/worksheets/sheet1.xml").contains(total));
    // A row of the total changed: the total goes, and so do the formulas that read it, on
    // its sheet and on another; the workbook asks every reader to compute on opening.
    wb = openSample("exceljs.xlsx");
    wb->sheet("Форма")->setNumber(5, 4, 14040);
    const QString form = savedPart(*wb, dir, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(form.contains(QRegularExpression("<f>SUM\\(D4:D6\\)</f></c>")))
        << form.toStdString();
    EXPECT_TRUE(form.contains(QRegularExpression("<f>D7\\*2</f></c>"))) << form.toStdString();
    const auto parts = partsOf(dir.filePath("out.xlsx"));
    EXPECT_TRUE(parts.at("xl/worksheets/sheet3.xml").contains("<f>Форма!D7</f></c>"));
    EXPECT_TRUE(parts.at("xl/workbook.xml").contains("fullCalcOnLoad=\"1\""));
}

TEST(ProducedWorkbook, AFormulaIsKnownByItsReferencesOnlyWhenItReadsNothingElse) {
    const struct {
        const char* formula;
        int refs;
        bool onlyRefs;
    } cases[] = {
        {"SUM(D4:D6)", 1, true},
        {"ROUND(A1*2,2)+'Другой лист'!B$3", 2, true},
        {"\"Итог: \"&TEXT(A1,\"0.00\")", 1, true},
        {"1.5E+3*A1", 1, true},
        {"IF(A1>0,TRUE,FALSE)", 1, true},
        {"Итог*2", 0, false},            // a defined name
        {"SUM(D:D)", 1, false},          // a whole column
        {"SUM(Коды[Код])", 0, false},    // a table column
        {"INDIRECT(\"A1\")", 0, false},  // a reference made of text
        {"OFFSET(A1,1,0)", 1, false},
        {"ROW()", 0, false},  // where it stands
        {"_xlfn.RANDBETWEEN(1,2)", 0, false},
        {"[1]Лист1!A1", 1, false},  // another workbook
    };
    for (const auto& c : cases) {
        const FormulaInputs in = formulaInputs(c.formula);
        EXPECT_EQ(int(in.refs.size()), c.refs) << c.formula;
        EXPECT_EQ(in.onlyRefs, c.onlyRefs) << c.formula;
    }
}

TEST(ProducedWorkbook, CellsOfDateTypeAreDates) {
    QTemporaryDir dir;
    auto wb = openSample("sheetjs.xlsx");  // t="d" with ISO text
    Sheet s = wb->sheet(1);
    EXPECT_EQ(s.type(1, 3), CellType::Date);
    EXPECT_EQ(s.value(1, 3), CellValue(QDate(2024, 3, 5)));
    EXPECT_EQ(s.value(7, 3), CellValue(QDateTime(QDate(2024, 3, 5), QTime(10, 30))));
    // Saved as the numbers that every reader knows.
    EXPECT_TRUE(savedPart(*wb, dir, "xl/worksheets/sheet1.xml").contains("<v>45356.4375</v>"));
    auto again = Workbook::open(dir.filePath("out.xlsx"), nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->sheet(1).value(7, 3), CellValue(QDateTime(QDate(2024, 3, 5), QTime(10, 30))));
}

TEST(ProducedWorkbook, DatesWithTheirTimeAndTimesReadBackWhole) {
    QTemporaryDir dir;
    auto wb = openSample("exceljs.xlsx");
    Sheet s = *wb->sheet("Форма");
    const CellValue values[] = {QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(10, 30, 15)),
                                QTime(23, 59, 59), QDateTime(QDate(1999, 12, 31), QTime(0, 0))};
    for (int i = 0; i < 4; ++i) {
        s.setValue(20 + i, 1, values[i]);
    }
    savedPart(*wb, dir, "xl/workbook.xml");
    auto again = Workbook::open(dir.filePath("out.xlsx"), nullptr);
    ASSERT_TRUE(again);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(again->sheet("Форма")->value(20 + i, 1), values[i]) << i;
    }
}

TEST(ProducedWorkbook, QuotedSheetNamesInDefinedNamesAreKeptAsWritten) {
    auto wb = openSample("exceljs.xlsx");  // 'Форма'!$D$7, quoted where it need not be
    ASSERT_TRUE(wb->sheet("Форма")->insertRows(6, 1));
    std::map<QString, QString> names;
    for (const DefinedName& n : wb->definedNames()) {
        names[n.name] = n.formula;
    }
    EXPECT_EQ(names["Итог"], "'Форма'!$D$8");
    EXPECT_EQ(names["_xlnm.Print_Area"], "'Форма'!$A1:$D9");
    wb->sheet("Форма")->setName("Ведомость");
    EXPECT_EQ(wb->definedNames()[0].formula, "Ведомость!$D$8");
}

// The names of a zip's entries as its central directory lists them, folders with their "/".
std::vector<QByteArray> zipNames(const QByteArray& zip) {
    std::vector<QByteArray> out;
    auto u16 = [&](qsizetype at) { return int(uchar(zip[at])) | (int(uchar(zip[at + 1])) << 8); };
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0 && at + 46 <= zip.size();
         at = zip.indexOf("PK\x01\x02", at + 4)) {
        out.push_back(zip.mid(at + 46, u16(at + 28)));
    }
    return out;
}

TEST(ProducedWorkbook, ThePartsTheLayerDoesNotKnowAreCarriedOverByteForByte) {
    for (const char* sample : {"exceljs.xlsx", "sheetjs.xlsx"}) {
        SCOPED_TRACE(sample);
        QTemporaryDir dir;
        ZipEntries before, after;
        QString error;
        ASSERT_TRUE(readZip(kSamples + "/" + sample, &before, &error));
        auto wb = openSample(sample);
        wb->sheet(1).setText(2, 1, "записано");
        ASSERT_TRUE(wb->sheet(1).insertRows(2, 1));
        savedPart(*wb, dir, "xl/workbook.xml");
        ASSERT_TRUE(readZip(dir.filePath("out.xlsx"), &after, &error));
        std::map<QString, QByteArray> saved(after.begin(), after.end());
        for (const auto& [name, data] : before) {
            if (name.startsWith("docProps/") || name.contains("/theme/") ||
                name.endsWith("metadata.xml") || name.contains("/tables/")) {
                EXPECT_EQ(saved[name], data) << name.toStdString();
            }
        }
        // No entry for a folder that the original lacked.
        const auto folders = [](const QString& path) {
            std::set<QByteArray> out;
            for (const QByteArray& n : zipNames(test::readFile(path))) {
                if (n.endsWith('/')) {
                    out.insert(n);
                }
            }
            return out;
        };
        const auto had = folders(kSamples + "/" + sample);
        for (const QByteArray& f : folders(dir.filePath("out.xlsx"))) {
            EXPECT_TRUE(had.count(f)) << f.toStdString();
        }
    }
}

TEST(ProducedWorkbook, ADrawingWhosePicturesStayIsKeptAsWritten) {
    QTemporaryDir dir;
    const Produced made = byXlsxwriter(dir.path());
    if (made.path.isEmpty()) {
        GTEST_SKIP() << made.whyNot.toStdString();
    }
    const auto before = partsOf(made.path);
    auto wb = Workbook::open(made.path, nullptr);
    ASSERT_TRUE(wb);
    ASSERT_TRUE(wb->sheet("Итоги")->insertRows(40, 2));  // below the chart
    savedPart(*wb, dir, "xl/workbook.xml");
    const auto after = partsOf(dir.filePath("out.xlsx"));
    for (const QString& name :
         {QString("xl/drawings/drawing1.xml"), QString("xl/charts/chart1.xml")}) {
        EXPECT_EQ(after.at(name), before.at(name)) << name.toStdString();
    }
}

// The parts that the sheet `sheet` of a saved package names by its relationships, by the end
// of each relationship's type ("/comments"), resolved to their names in the package.
std::multimap<QString, QString> sheetParts(const std::map<QString, QString>& parts,
                                           const QString& sheet) {
    auto resolved = [](const QString& part, const QString& target) {
        return target.startsWith(u'/')
                   ? target.mid(1)
                   : QDir::cleanPath(part.left(part.lastIndexOf(u'/') + 1) + target);
    };
    auto relsOf = [](const QString& part) {
        const qsizetype slash = part.lastIndexOf(u'/') + 1;
        return part.left(slash) + "_rels/" + part.mid(slash) + ".rels";
    };
    auto relationships = [&](const QString& part) {
        std::multimap<QString, QString> out;
        const auto rels = parts.find(relsOf(part));
        if (rels == parts.end()) {
            return out;
        }
        static const QRegularExpression rel("<Relationship ([^>]*)/?>");
        static const QRegularExpression id("\\bId=\"([^\"]+)\""),
            type("\\bType=\"[^\"]*(/[^\"/]+)\""), target("\\bTarget=\"([^\"]+)\""),
            external("TargetMode=\"External\"");
        for (auto it = rel.globalMatch(rels->second); it.hasNext();) {
            const QString attributes = it.next().captured(1);
            if (external.match(attributes).hasMatch()) {
                continue;
            }
            out.emplace(type.match(attributes).captured(1) + "#" + id.match(attributes).captured(1),
                        resolved(part, target.match(attributes).captured(1)));
        }
        return out;
    };
    std::multimap<QString, QString> out;
    const QString book = parts.at("xl/workbook.xml");
    const QRegularExpression named("<sheet [^>]*name=\"" + QRegularExpression::escape(sheet) +
                                   "\"[^>]*r:id=\"([^\"]+)\"");
    const QString relId = named.match(book).captured(1);
    for (const auto& [key, part] : relationships("xl/workbook.xml")) {
        if (key.endsWith("#" + relId)) {
            for (const auto& [k, p] : relationships(part)) {
                out.emplace(k.section(u'#', 0, 0), p);
                if (k.startsWith("/drawing#")) {
                    for (const auto& [ck, cp] : relationships(p)) {
                        out.emplace(ck.section(u'#', 0, 0), cp);
                    }
                }
            }
        }
    }
    return out;
}

std::vector<QString> partsOfType(const std::multimap<QString, QString>& owned,
                                 const QString& type) {
    std::vector<QString> out;
    for (auto [it, end] = owned.equal_range(type); it != end; ++it) {
        out.push_back(it->second);
    }
    return out;
}

// The sheet of the copy test: Форма with three names in B4:B6 and their sums in D4:D6, a note
// on D4, the table Коды over F1:G4, D8 = SUM(Коды[Код]) and a column chart of D4:D6.
Produced partsByXlsxwriter(const QString& dir) {
#ifdef VORN_HAVE_XLSXWRITER
    const QByteArray made = QDir(dir).filePath("parts.xlsx").toUtf8();
    lxw_workbook* book = workbook_new(made.constData());
    lxw_worksheet* ws = workbook_add_worksheet(book, "Форма");
    const char* names[] = {"Бумага", "Картридж", "Папки"};
    const double sums[] = {1200, 5000, 7000};
    for (int i = 0; i < 3; ++i) {
        worksheet_write_string(ws, 3 + i, 1, names[i], nullptr);
        worksheet_write_number(ws, 3 + i, 3, sums[i], nullptr);
    }
    worksheet_write_comment(ws, 3, 3, "Сверено с накладной");
    lxw_table_column code = {}, title = {};
    code.header = const_cast<char*>("Код");
    title.header = const_cast<char*>("Название");
    lxw_table_column* columns[] = {&code, &title, nullptr};
    lxw_table_options table = {};
    table.name = const_cast<char*>("Коды");
    table.columns = columns;
    worksheet_add_table(ws, 0, 5, 3, 6, &table);
    for (int i = 0; i < 3; ++i) {
        worksheet_write_number(ws, 1 + i, 5, i + 1, nullptr);
        worksheet_write_string(ws, 1 + i, 6, names[i], nullptr);
    }
    worksheet_write_formula_num(ws, 7, 3, "=SUM(Коды[Код])", nullptr, 6);
    lxw_chart* chart = workbook_add_chart(book, LXW_CHART_COLUMN);
    chart_add_series(chart, "=Форма!$B$4:$B$6", "=Форма!$D$4:$D$6");
    worksheet_insert_chart(ws, 10, 0, chart);
    if (workbook_close(book) != LXW_NO_ERROR) {
        return {{}, "libxlsxwriter did not write its workbook"};
    }
    return {QString::fromUtf8(made), {}};
#else
    (void)dir;
    return {{}, "libxlsxwriter is not installed (Debian: libxlsxwriter-dev)"};
#endif
}

// The same sheet as openpyxl writes it (make_parts.py), which declares the relationships'
// prefix on each element that uses it rather than once on the workbook.
Produced partsByOpenpyxl(const QString& dir) {
    QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(python).isExecutable()) {
        python = QStandardPaths::findExecutable("python3");
    }
    if (python.isEmpty()) {
        return {{}, "python3 is missing: the openpyxl workbook cannot be written"};
    }
    const QString path = QDir(dir).filePath("parts.xlsx");
    QProcess p;
    p.start(python, {QStringLiteral(XLSX_SAMPLES_DIR "/../make_parts.py"), path});
    if (!p.waitForFinished(60000)) {
        return {{}, "make_parts.py did not end"};
    }
    if (p.exitCode() == 77) {
        return {{}, "openpyxl is not installed (Debian: python3-openpyxl)"};
    }
    if (p.exitCode() != 0) {
        return {{}, "make_parts.py failed: " + QString::fromUtf8(p.readAllStandardError())};
    }
    return {path, {}};
}

const Producer kPartProducers[] = {
    {"libxlsxwriter", partsByXlsxwriter},
    {"openpyxl", partsByOpenpyxl},
};

// A chart's reference to a range of a sheet, its name quoted or not as its writer chose.
bool refersTo(const QString& chart, const QString& sheet, const QString& range) {
    return chart.contains(quoteSheetName(sheet) + "!" + range) ||
           chart.contains("'" + sheet + "'!" + range);
}

class SheetCopies : public ::testing::TestWithParam<Producer> {};

// The sheet copied three times: each copy has each part once as its own, renamed as a copy,
// and LibreOffice shows them on every copy.
TEST_P(SheetCopies, ASheetCopiedThreeTimesTakesItsNotesTableAndChartToEachCopy) {
    QTemporaryDir dir;
    const Produced made = GetParam().make(dir.path());
    if (made.path.isEmpty()) {
        GTEST_SKIP() << made.whyNot.toStdString();
    }
    QString error;
    auto wb = Workbook::open(made.path, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    for (int i = 0; i < 3; ++i) {
        wb->copySheet(1, wb->sheetCount());
    }
    // Rows put into the sheet after copying it move its own chart and none of the copies'.
    ASSERT_TRUE(wb->sheet(1).insertRows(1, 1));
    const QString saved = dir.filePath("saved.xlsx");
    ASSERT_TRUE(wb->save(saved, &error)) << error.toStdString();

    const QStringList sheets{"Форма", "Форма (2)", "Форма (3)", "Форма (4)"};
    const auto parts = partsOf(saved);
    std::set<QString> seen, tableNames, shapeBlocks;
    for (const QString& sheet : sheets) {
        SCOPED_TRACE(sheet.toStdString());
        const auto owned = sheetParts(parts, sheet);
        const bool original = sheet == sheets[0];
        for (const char* type : {"/comments", "/vmlDrawing", "/table", "/drawing", "/chart"}) {
            const auto found = partsOfType(owned, type);
            ASSERT_EQ(found.size(), 1u) << type;
            EXPECT_TRUE(parts.count(found[0])) << found[0].toStdString();
            EXPECT_TRUE(seen.insert(found[0]).second) << "two owners: " << found[0].toStdString();
        }
        const QString tablePart = parts.at(partsOfType(owned, "/table")[0]);
        static const QRegularExpression shown("displayName=\"([^\"]+)\"");
        const QString name = shown.match(tablePart).captured(1);
        EXPECT_TRUE(tableNames.insert(name).second) << name.toStdString();
        EXPECT_TRUE(tablePart.contains(original ? "ref=\"F2:G5\"" : "ref=\"F1:G4\""));
        EXPECT_TRUE(parts.at(partsOfType(owned, "/comments")[0]).contains("Сверено с накладной"));
        // The boxes of the notes are numbered in a block of the sheet's own.
        static const QRegularExpression block("idmap [^>]*data=\"(\\d+)\"");
        const QString shapes =
            block.match(parts.at(partsOfType(owned, "/vmlDrawing")[0])).captured(1);
        EXPECT_TRUE(shapeBlocks.insert(shapes).second) << shapes.toStdString();
        const QString chartPart = parts.at(partsOfType(owned, "/chart")[0]);
        EXPECT_TRUE(refersTo(chartPart, sheet, original ? "$D$5:$D$7" : "$D$4:$D$6"))
            << chartPart.toStdString();
        // The sum of the table's column names the sheet's own table.
        auto again = Workbook::open(saved, &error);
        ASSERT_TRUE(again) << error.toStdString();
        EXPECT_EQ(again->sheet(sheet)->formula(original ? 9 : 8, 4), "SUM(" + name + "[Код])");
    }
    EXPECT_EQ(tableNames, (std::set<QString>{"Коды", "Коды2", "Коды3", "Коды4"}));
    test::expectOtherReaderAccepts(saved);

    // LibreOffice reads the copies with their parts and writes what it shows.
    const QString shownDir = dir.filePath("shown");
    QDir().mkpath(shownDir);
    const test::OtherProgram lo = test::convertWithOffice(saved, "xlsx:Calc MS Excel 2007 XML",
                                                          shownDir, dir.filePath("profile"));
    if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not read the copies: " << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const QString office = QDir(shownDir).filePath("saved.xlsx");
    const auto officeParts = partsOf(office);
    auto officeBook = Workbook::open(office, &error);
    ASSERT_TRUE(officeBook) << error.toStdString();
    for (const QString& sheet : sheets) {
        SCOPED_TRACE(sheet.toStdString());
        const bool original = sheet == sheets[0];
        const auto owned = sheetParts(officeParts, sheet);
        const auto comments = partsOfType(owned, "/comments");
        ASSERT_EQ(comments.size(), 1u);
        EXPECT_TRUE(officeParts.at(comments[0]).contains("Сверено с накладной"));
        const auto tables = partsOfType(owned, "/table");
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_TRUE(
            officeParts.at(tables[0]).contains(original ? "ref=\"F2:G5\"" : "ref=\"F1:G4\""));
        const auto charts = partsOfType(owned, "/chart");
        ASSERT_EQ(charts.size(), 1u);
        const QString chart = QString(officeParts.at(charts[0])).replace("&apos;", "'");
        EXPECT_TRUE(refersTo(chart, sheet, original ? "$D$5:$D$7" : "$D$4:$D$6"))
            << chart.toStdString();
        // What LibreOffice computed of the sum over the sheet's own table.
        EXPECT_EQ(officeBook->sheet(sheet)->number(original ? 9 : 8, 4), 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Xlsx, SheetCopies, ::testing::ValuesIn(kPartProducers),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Xlsx, Producers, ::testing::ValuesIn(kProducers), [](const auto& info) {
    std::string n = info.param.name;
    n.erase(std::remove_if(n.begin(), n.end(), [](char c) { return !std::isalnum(c); }), n.end());
    return n;
});

}  // namespace
