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

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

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
        {"SUM(D:D)", 0, false},          // a whole column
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

}  // namespace
