// The print of the statement of cash movements, laid out by LibreOffice and read back: the
// codes the lines are grouped by with the figures switched on and the total on one page, no
// word cut, no column of what is switched off.

#include "ledger/cash_movement_print.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "statement_fixture.h"

#include <QDir>

namespace vorn::test {
namespace {

using namespace ledger;

TEST(CashMovementPrint, TheShownColumnsAndTheTotalOnOnePage) {
    Books b;
    desktop::setShowingEnabled(false);
    const int y = Books::kYear;
    b.balance("201 11 510", 1200, 0);
    b.posting(QDate(y, 3, 5), {"201 11 510", "205 31 560", 300.5});
    b.posting(QDate(y, 3, 6), {"302 11 730", "201 11 510", 100});
    b.posting(QDate(y, 3, 7), {"402 20 211", "202 11 610", 700});
    CashMovementSwitches opening;
    opening.yearOpening = true;
    CashMovementSwitches all;
    all.byArticle = true;
    all.yearOpening = all.allocations = all.financing30404 = all.financing40220 =
        all.financing031 = all.blockTotals = all.execution = all.actual = true;
    struct Case {
        const char* name;
        CashMovementSwitches switches;
        QStringList heads;
        QStringList texts;    // on the page
        QStringList absent;  // not on it
    };
    const Case cases[] = {
        {"by sections with the year's opening", opening,
         {"Б-т", "Раздел", "Целевая статья", "Вид расх.", "Остаток на начало года", "Поступило",
          "Выбыло"},
         {"0702", "0210070590", "111", "1,200.00", "300.50", "100.00", "Всего"},
         {"КОСГУ", "211", "Ассигнования", "Финансирование", "700.00"}},
        {"by articles with every column", all,
         {"Б-т", "КОСГУ", "Остаток на начало года", "Ассигнования годовые",
          "Финансирование с 304 04", "Финансирование с 402 20", "Финансирование с 031",
          "Финансирование всего", "Поступило", "Выбыло", "Фактические расходы",
          "Исполнение по финансированию, %", "Исполнение по кассовым расходам, %"},
         {"211", "1,200.00", "300.50", "100.00", "700.00", "Всего"},
         {"0702", "Раздел"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop::clearShown();
        const auto lines = cashMovement(*b.db, Books::march(), y, QDate(y, 1, 1), c.switches);
        ASSERT_TRUE(lines);
        QTemporaryDir out;
        CashMovementPrint p;
        p.organfull = QStringLiteral("Школа № 5");
        p.from = QDate(y, 3, 1);
        p.to = QDate(y, 3, 31);
        p.switches = c.switches;
        p.workingDate = p.to;
        p.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        p.outputFolder = out.path();
        p.cursorName = QStringLiteral("tmp_1mm_print");
        ASSERT_TRUE(printCashMovement(*b.db, *lines, p));
        ASSERT_EQ(desktop::shown().size(), 1);
        QString error;
        const auto wb = xlsx::Workbook::open(desktop::shown().value(0), &error);
        ASSERT_TRUE(wb) << error.toStdString();
        const xlsx::Sheet sheet = wb->sheet(1);
        for (int i = 0; i < c.heads.size(); ++i) {
            EXPECT_EQ(sheet.text(5, i + 1), c.heads[i]);
        }
        EXPECT_EQ(sheet.text(5, int(c.heads.size()) + 1), QString());
        // The last line is the total, nothing drawn below it.
        const int last = 5 + int(lines->size());
        EXPECT_EQ(sheet.text(last, 1), QStringLiteral("Всего"));
        EXPECT_EQ(sheet.border(last + 1, 1), xlsx::Border{});

        const QString folder = out.filePath("pages");
        QDir().mkpath(folder);
        const PrintedPages pages =
            printedPages(desktop::shown().value(0), folder, out.filePath("profile"));
        if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << pages.run.text.toStdString();
        }
        ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        keepForReview(pages.pdf,
                      QStringLiteral("ledger/cash movements %1.pdf").arg(c.heads.size()));
        EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
        ASSERT_EQ(pages.pages.size(), 1);
        for (const QString& text : c.texts + QStringList{"Сведения о движении денежных средств",
                                                         "за период с 01.03.2024 по 31.03.2024"}) {
            EXPECT_TRUE(pages.pages[0].contains(text))
                << text.toStdString() << "\n"
                << pages.pages[0].toStdString();
        }
        for (const QString& text : c.absent) {
            EXPECT_FALSE(pages.pages[0].contains(text)) << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace vorn::test
