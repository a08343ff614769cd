// The print of the turnover statement of contracts, laid out by LibreOffice and read back: the
// contract's columns the workstation shows and no other, the figures and the total on one page,
// no word cut, whether few columns are shown or all of them.

#include "ledger/contract_turnover_print.h"
#include "ledger/form_dogovor_vedomost.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "statement_fixture.h"

#include <QDir>

namespace vorn::test {
namespace {

using namespace ledger;

// Two contracts with one opening balance and three postings are seeded, their March turnover is
// computed once, and the same lines are printed for three choices of columns. Each printing is
// read twice: as cells of the workbook, then as words on the pages laid out from it. SetUp fills
// the books before the test body reads them, and the id that contract returns is what post ties
// its documents to. The list of shown files carries the path from the printing to both readings,
// so it is emptied before each case.
class ContractTurnoverPrintTest : public ::testing::Test, public Books {
protected:
    std::int64_t contract(const char* name, const char* num, const QDate& date, double sum) {
        // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and this one
        // returns the id.
        EXPECT_TRUE(db->insert(u"table_dogovors", {{"c_org", 5},
                                                   {"c_analb", 1},
                                                   {"ob_name", name},
                                                   {"ob_soder", "Поставка по заявкам"},
                                                   {"ob_num", num},
                                                   {"ob_regnum", "0345300012"},
                                                   {"ob_date", date},
                                                   {"ob_date_begin", date},
                                                   {"ob_date_end", QDate(kYear, 12, 31)},
                                                   {"ob_sum", sum}}));
        // Read straight after the insert, before another insert can replace the last id.
        return db->lastInsertId();
    }
    void post(const QDate& date, std::int64_t dogovor, const Post& p) {
        // The document comes first because its counter is what both the update and the posting
        // need. The contract is set on the document; the posting reaches it only through that
        // counter.
        const std::int64_t counter = doc(date, "38", "1");
        EXPECT_TRUE(db->update(u"documents", {{"c_dogovor", dogovor}}, u"counter = ?", {counter}));
        op(counter, p);
    }
    // Paper owes 100 at the start, takes on 300 in March and is paid 120.50; the roof is paid
    // 2000 in March.
    void SetUp() override {
        const auto a = contract("Поставка бумаги", "12", QDate(kYear, 1, 15), 1000);
        const auto b = contract("Ремонт кровли", "7", QDate(kYear, 2, 1), 5000);
        // The balance stands on 302 21 and the postings of the same contract on 302 34, yet the
        // test expects one line for both: the turnover is gathered by contract, not by account.
        EXPECT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                           {"data", QDate(kYear, 1, 1)},
                                           {"vidb", "1"},
                                           {"sch", "302 21 730"},
                                           {"sumd", 0},
                                           {"sumk", 100},
                                           {"c_dogovor", a}}));
        post(QDate(kYear, 3, 4), a, {"106 34 340", "302 34 730", 300});
        post(QDate(kYear, 3, 5), a, {"302 34 730", "201 11 510", 120.5});
        post(QDate(kYear, 3, 6), b, {"302 25 730", "201 11 510", 2000});
    }
};

TEST_F(ContractTurnoverPrintTest, TheShownColumnsTheFiguresAndTheTotalOnOnePage) {
    const auto lines = contractTurnover(*db, march(), QDate(kYear, 1, 1));
    ASSERT_TRUE(lines);
    // One line per contract. The total is not among them; it appears only in the printed sheet, as
    // row 8.
    ASSERT_EQ(lines->size(), 2u);
    const int all = int(contractColumnChoices().size());
    struct Case {
        const char* name;
        // One flag per column in the order of the heads listed under "every column": index 0 is
        // the name, 2 the contract's date, 6 the sum.
        std::vector<bool> shown;
        QStringList heads;  // of the printed columns before the figures
    };
    const Case cases[] = {
        {"name, number and sum",
         {true, false, false, true, false, false, true, false, false, false, false},
         {"Наименование договора", "Номер договора", "Сумма по договору"}},
        {"every column", std::vector<bool>(std::size_t(all), true),
         {"Наименование договора", "Содержание договора", "Дата договора", "Номер договора",
          "Регистрационный №", "№ реестровой записи", "Сумма по договору",
          "Дата начала обязательства", "Дата окончания обязательства", "Вид обязательства",
          "Группа обязательства"}},
        {"the sum alone",
         {false, false, false, false, false, false, true, false, false, false, false},
         {"Сумма по договору"}},
    };
    // With showing off, the printed file is still listed in shown(), which is where the test takes
    // its path from.
    desktop::setShowingEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop::clearShown();
        // Holds the workbook, the laid-out pages and the layout program's profile of this case,
        // and is removed with them when the iteration ends.
        QTemporaryDir out;
        ContractTurnoverPrint p;
        p.organfull = QStringLiteral("Школа № 5");
        p.from = QDate(kYear, 3, 1);
        p.to = QDate(kYear, 3, 31);
        p.shown = c.shown;
        p.workingDate = p.to;
        p.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        p.outputFolder = out.path();
        p.cursorName = QStringLiteral("tmp_dogovor_print");
        ASSERT_TRUE(printContractTurnover(*db, *lines, p));
        ASSERT_EQ(desktop::shown().size(), 1);
        QString error;
        const auto wb = xlsx::Workbook::open(desktop::shown().value(0), &error);
        ASSERT_TRUE(wb) << error.toStdString();
        const xlsx::Sheet sheet = wb->sheet(1);
        // Without the name its column is only hidden: it holds the headings.
        const int first = c.shown[0] ? 1 : 2;
        EXPECT_EQ(sheet.columnHidden(1), !c.shown[0]);
        // The last text column; the four figures follow it. Three heads from column 1 give 3, so
        // the figures take 4 to 7; the sum alone gives 1 + 2 - 1 = 2, so they take 3 to 6.
        const int n = int(c.heads.size()) + first - 1;
        for (int i = first; i <= n; ++i) {
            EXPECT_EQ(sheet.text(5, i), c.heads[i - first]);
        }
        EXPECT_EQ(sheet.text(5, n + 1), QStringLiteral("Остаток на начало"));
        EXPECT_EQ(sheet.text(5, n + 4), QStringLiteral("Остаток на конец"));
        EXPECT_EQ(sheet.text(5, n + 5), QString());
        // Paper: 100 + 300 - 120.50; the roof: 0 - 2000; the total under them.
        EXPECT_EQ(sheet.text(6, n + 4), QStringLiteral("279.5"));
        // A payment is printed as a positive figure and lowers only the closing balance.
        EXPECT_EQ(sheet.text(7, n + 3), QStringLiteral("2000"));
        // The caption in the first text column printed; the sum alone has none to take it.
        EXPECT_EQ(sheet.text(8, first), c.shown[0] ? QStringLiteral("Итого") : QStringLiteral("6000"));
        EXPECT_EQ(sheet.text(8, n + 1), QStringLiteral("100"));
        EXPECT_EQ(sheet.text(8, n + 2), QStringLiteral("300"));
        // 120.5 + 2000. The closing total beside it is 100 + 300 - 2120.5 = -1720.5.
        EXPECT_EQ(sheet.text(8, n + 3), QStringLiteral("2120.5"));
        EXPECT_EQ(sheet.text(8, n + 4), QStringLiteral("-1720.5"));
        // Row 9 is the first below the total, so the table's frame must end before it.
        EXPECT_EQ(sheet.border(9, 1), xlsx::Border{});

        const QString folder = out.filePath("pages");
        QDir().mkpath(folder);
        const PrintedPages pages =
            printedPages(desktop::shown().value(0), folder, out.filePath("profile"));
        // GTEST_SKIP returns from the test body, so without a verdict the test ends here, after
        // this case's workbook checks.
        if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << pages.run.text.toStdString();
        }
        ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        // The count of heads, 3, 11 or 1, keeps the three files apart.
        keepForReview(pages.pdf,
                      QStringLiteral("ledger/contract turnover %1.pdf").arg(c.heads.size()));
        EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
        ASSERT_EQ(pages.pages.size(), 1);
        // The cells gave the bare 2120.5; the page shows it through the number format, with two
        // decimals and a comma for thousands. The sum is shown in all three cases, so 5,000.00 and
        // 6,000.00 are looked for each time. The period is spelled out, so it matches only while
        // kYear is 2024.
        for (const char* text :
             {"Аналитическая ведомость по договорам", "за период с 01.03.2024 по 31.03.2024",
              "279.50", "2,120.50", "-1,720.50", "5,000.00", "6,000.00"}) {
            EXPECT_TRUE(pages.pages[0].contains(QString::fromUtf8(text)))
                << text << "\n"
                << pages.pages[0].toStdString();
        }
        EXPECT_EQ(pages.pages[0].contains(QStringLiteral("Поставка бумаги")), c.shown[0]);
        // The contract's date is a date, not a text, wherever it is printed.
        EXPECT_EQ(pages.pages[0].contains(QStringLiteral("15.01.2024")), c.shown[2]);
        EXPECT_EQ(pages.pages[0].contains(QStringLiteral("Итого")), c.shown[0]);
    }
}

}  // namespace
}  // namespace vorn::test
