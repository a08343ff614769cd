// A form made in a spreadsheet program, as accountants draw them: the name column is two
// merged cells and the total a formula below the block. Filled with 30 rows, some names of
// four lines, by both ways, it is read back by the layer and by LibreOffice with its default
// settings: every value under its heading, every row tall enough for its name, the total the
// sum of the rows. (forms/README.md says how the form was made.)

#include "shell/excel/c_export_table_to_excel.h"

#include "excel_fixture.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <cmath>

using namespace vorn;
using namespace vorn::shell;

namespace {

const QString kForms = QStringLiteral(GOLDEN_DIR "/../shell/excel/forms");
const QString kForm = QStringLiteral("t_Ведомость с объединением.xlsx");
constexpr int kRows = 30;

QString nameOf(int i) {
    if (i % 7 == 3) {
        return QStringLiteral(
                   "Бумага для офисной техники белая формата А4 плотностью 80 г на "
                   "квадратный метр в пачках по 500 листов, коробка %1")
            .arg(i);
    }
    return QStringLiteral("Товар %1").arg(i);
}

class MergedForm : public test::ExcelTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        test::ExcelTest::SetUp();
        ASSERT_TRUE(
            db->exec(u"CREATE TABLE tmpForm (nom INTEGER, name TEXT, kol REAL, summa REAL)"));
        for (int i = 1; i <= kRows; ++i) {
            ASSERT_TRUE(db->exec(u"INSERT INTO tmpForm VALUES (?, ?, ?, ?)",
                                 {i, nameOf(i), double(i), i * 100.5}));
        }
    }
};

TEST_P(MergedForm, EveryValueStandsUnderItsHeadingAndTheTotalAddsUp) {
    const bool cellByCell = GetParam();
    CExportTableToExcel e(*db, kForm, QDate(2024, 3, 5));
    e.SetPath(kForms, out());
    e.SetName(kForm, "form.xls");
    ASSERT_TRUE(e.ExportToExel(cellByCell));
    const QString saved = out() + "/form.xlsx";
    auto wb = reopen(saved);
    ASSERT_TRUE(wb);
    xlsx::Sheet s = wb->sheet(1);
    double sum = 0;
    for (int i = 1; i <= kRows; ++i) {
        SCOPED_TRACE(i);
        const int r = 3 + i;
        EXPECT_EQ(s.number(r, 1), i);
        EXPECT_EQ(s.text(r, 2), nameOf(i));
        EXPECT_EQ(s.type(r, 3), xlsx::CellType::Empty);  // under the merge
        EXPECT_EQ(s.number(r, 4), i);
        EXPECT_EQ(s.number(r, 5), i * 100.5);
        sum += i * 100.5;
        // A name of four lines gets a row of four lines at least.
        if (nameOf(i).size() > 60) {
            EXPECT_GE(s.rowHeight(r), 4 * 15 * 0.95) << s.rowHeight(r);
        }
    }
    const auto merges = s.merges();
    for (int r = 3; r <= 3 + kRows; ++r) {
        EXPECT_NE(std::find(merges.begin(), merges.end(), xlsx::Range{{r, 2}, {r, 3}}),
                  merges.end())
            << r;
    }
    const int total = 4 + kRows;
    EXPECT_EQ(s.text(total, 1), "Итого");
    EXPECT_EQ(s.formula(total, 5), QStringLiteral("SUM(E4:E%1)").arg(total - 1));
    test::expectOtherReaderAccepts(saved);

    const test::OtherProgram lo = test::convertWithOffice(
        saved, "csv:Text - txt - csv (StarCalc):44,34,76", out(), folder.file("lo-profile"));
    if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not read the form: " << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const auto rows = test::officeCsvRows(QString::fromUtf8(test::readFile(out() + "/form.csv")));
    ASSERT_GE(int(rows.size()), total);
    EXPECT_EQ(rows[2].value(1), "Наименование");
    EXPECT_EQ(rows[2].value(3), "Кол-во");
    for (int i = 1; i <= kRows; ++i) {
        const QStringList& line = rows[2 + i];
        EXPECT_EQ(line.value(0).toDouble(), i) << i;
        EXPECT_EQ(line.value(1), nameOf(i)) << i;
        EXPECT_EQ(line.value(2), "") << i;
        EXPECT_EQ(line.value(3).toDouble(), i) << i;
        EXPECT_EQ(line.value(4).toDouble(), i * 100.5) << i;
    }
    EXPECT_EQ(rows[total - 1].value(4).toDouble(), sum);  // computed by LibreOffice
}

// The form saved under `name` in the test's folder after `change`, as a template of its own.
QString changedForm(const QString& folder, const std::function<void(xlsx::Workbook&)>& change) {
    QString error;
    auto wb = xlsx::Workbook::open(kForms + "/" + kForm, &error);
    EXPECT_TRUE(wb) << error.toStdString();
    change(*wb);
    EXPECT_TRUE(wb->save(QDir(folder).filePath(kForm), &error)) << error.toStdString();
    return folder;
}

TEST_P(MergedForm, DatesWithTheirTimeAndTimesOfABlockReadBackWhole) {
    ASSERT_TRUE(db->exec(u"DROP TABLE tmpForm"));
    ASSERT_TRUE(db->exec(u"CREATE TABLE tmpForm (nom INTEGER, name TEXT, kol TEXT, summa TEXT)"));
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(db->exec(u"INSERT INTO tmpForm VALUES (?, ?, ?, ?)",
                             {i, nameOf(i), QStringLiteral("08:%1:15").arg(10 + i),
                              QStringLiteral("2024-03-0%1 10:30:00").arg(i)}));
    }
    CExportTableToExcel e(*db, kForm, QDate(2024, 3, 5));
    e.SetPath(kForms, out());
    e.SetName(kForm, "moments.xls");
    ASSERT_TRUE(e.ExportToExel(GetParam()));
    auto wb = reopen(out() + "/moments.xlsx");
    ASSERT_TRUE(wb);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(wb->sheet(1).value(3 + i, 4), xlsx::CellValue(QTime(8, 10 + i, 15))) << i;
        EXPECT_EQ(wb->sheet(1).value(3 + i, 5),
                  xlsx::CellValue(QDateTime(QDate(2024, 3, i), QTime(10, 30))))
            << i;
    }
}

TEST_P(MergedForm, ATagInsideATextOfSeveralFontsKeepsTheFontsAroundIt) {
    xlsx::Font bold, italic;
    const QString folder = changedForm(out(), [&](xlsx::Workbook& wb) {
        xlsx::Sheet s = wb.sheet(1);
        bold = italic = s.cellFont(2, 1);
        bold.bold = true;
        italic.italic = true;
        s.setRichText(
            2, 1,
            {{"Дата: ", bold}, {"<DATE>=d0 MM2 YY г.", italic}, {" составил <AUTHOR>", bold}});
    });
    CExportTableToExcel e(*db, kForm, QDate(2024, 3, 5));
    e.SetPath(folder, out() + "/filled");
    e.SetName(kForm, "fonts.xls");
    e.Set_Teg_Param("<AUTHOR>", "Иванова");
    ASSERT_TRUE(e.ExportToExel(GetParam()));
    auto wb = reopen(out() + "/filled/fonts.xlsx");
    ASSERT_TRUE(wb);
    const xlsx::RichText runs = wb->sheet(1).richText(2, 1);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Дата: ");
    EXPECT_EQ(runs[0].font, bold);
    EXPECT_EQ(runs[1].text, "05 марта 2024 г.");
    EXPECT_EQ(runs[1].font, italic);
    EXPECT_EQ(runs[2].text, " составил Иванова");
    EXPECT_EQ(runs[2].font, bold);
}

TEST_P(MergedForm, ABlockThatWouldPushCellsOffTheSheetIsRefusedAndNothingSaved) {
    const QString folder = changedForm(out(), [](xlsx::Workbook& wb) {
        wb.sheet(1).setText(xlsx::kLastRow - 5, 1, "подпись в самом низу листа");
    });
    answers.expect("не помещается на листе");
    CExportTableToExcel e(*db, kForm, QDate(2024, 3, 5));
    e.SetPath(folder, out() + "/filled");
    e.SetName(kForm, "refused.xls");
    EXPECT_FALSE(e.ExportToExel(GetParam()));
    EXPECT_FALSE(QFile::exists(out() + "/filled/refused.xlsx"));
}

INSTANTIATE_TEST_SUITE_P(Excel, MergedForm, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "CellByCell" : "Fast");
});

}  // namespace
