// The print of the statement of cash movements, laid out by LibreOffice and read back: the
// codes with their figures and the total on one page, no word cut, the switched-off column
// empty.

#include "ledger/cash_movement_print.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "statement_fixture.h"

#include <QDir>

namespace vorn::test {
namespace {

using namespace ledger;

TEST(CashMovementPrint, TheCodesAndTheTotalOnOnePage) {
    Books b;
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    const int y = Books::kYear;
    b.balance("201 11 510", 1200, 0);
    b.posting(QDate(y, 3, 5), {"201 11 510", "205 31 560", 300.5});
    b.posting(QDate(y, 3, 6), {"302 11 730", "201 11 510", 100});
    const CashMovementSwitches switches{true, false};
    const auto lines = cashMovement(*b.db, Books::march(), y, switches);
    ASSERT_TRUE(lines);
    QTemporaryDir out;
    CashMovementPrint p;
    p.organfull = QStringLiteral("Школа № 5");
    p.from = QDate(y, 3, 1);
    p.to = QDate(y, 3, 31);
    p.switches = switches;
    p.workingDate = p.to;
    p.templatesFolder = QStringLiteral(TEMPLATES_DIR);
    p.outputFolder = out.path();
    p.cursorName = QStringLiteral("tmp_1mm_print");
    ASSERT_TRUE(printCashMovement(*b.db, *lines, p));
    ASSERT_EQ(desktop::shown().size(), 1);
    const QString folder = out.filePath("pages");
    QDir().mkpath(folder);
    const PrintedPages pages =
        printedPages(desktop::shown().value(0), folder, out.filePath("profile"));
    if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << pages.run.text.toStdString();
    }
    ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted) << pages.run.text.toStdString();
    keepForReview(pages.pdf, QStringLiteral("ledger/cash movements.pdf"));
    EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
    ASSERT_EQ(pages.pages.size(), 1);
    QString error;
    const auto wb = xlsx::Workbook::open(desktop::shown().value(0), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    // The stored opening carries no codes and keeps a line of its own, then the posted codes'
    // line, then the total; the allocations' column left empty, nothing drawn below.
    EXPECT_EQ(wb->sheet(1).text(6, 5), QString());
    EXPECT_EQ(wb->sheet(1).text(7, 5), QStringLiteral("211"));
    EXPECT_EQ(wb->sheet(1).text(8, 1), QStringLiteral("Всего"));
    EXPECT_EQ(wb->sheet(1).text(8, 7), QString());
    EXPECT_EQ(wb->sheet(1).border(9, 1), xlsx::Border{});
    for (const char* text :
         {"Сведения о движении денежных средств", "за период с 01.03.2024 по 31.03.2024", "0702",
          "0210070590", "111", "1,200.00", "300.50", "100.00", "Всего"}) {
        EXPECT_TRUE(pages.pages[0].contains(QString::fromUtf8(text)))
            << text << "\n"
            << pages.pages[0].toStdString();
    }
}

}  // namespace
}  // namespace vorn::test
