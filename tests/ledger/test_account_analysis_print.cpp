// The print of the analysis of an account, laid out by LibreOffice and read back: the account,
// the period, each side's correspondents with their totals, the balances, no word cut.

#include "ledger/account_analysis_print.h"
#include "platform/shell/desktop.h"
#include "statement_fixture.h"

#include <QDir>

namespace vorn::test {
namespace {

using namespace ledger;

TEST(AccountAnalysisPrint, TheRowsWithTheirTotalsOnOnePage) {
    Books b;
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    const QDate d(Books::kYear, 3, 5);
    b.balance("201 11 510", 1234.5, 0);
    b.posting(d, {"201 11 510", "205 31 560", 2000});
    b.posting(d, {"201 11 510", "304 06 730", 10.25});
    b.posting(d, {"302 11 730", "201 11 510", 999.99});
    const auto a = accountAnalysis(*b.db, Books::march(), QStringLiteral("201 11 510"),
                                   QDate(Books::kYear, 1, 1), Books::kYear);
    ASSERT_TRUE(a);
    QTemporaryDir out;
    AnalysisPrint p;
    p.organfull = QStringLiteral("Школа № 5");
    p.account = QStringLiteral("201 11 510  Денежные средства учреждения на лицевых счетах");
    p.from = QDate(Books::kYear, 3, 1);
    p.to = QDate(Books::kYear, 3, 31);
    p.workingDate = p.to;
    p.templatesFolder = QStringLiteral(TEMPLATES_DIR);
    p.outputFolder = out.path();
    p.cursorName = QStringLiteral("tmp_analysis_print");
    ASSERT_TRUE(printAccountAnalysis(*b.db, *a, p));
    ASSERT_EQ(desktop::shown().size(), 1);
    EXPECT_FALSE(b.db->scalar(u"SELECT 1 FROM tmp_analysis_print"));
    const QString folder = out.filePath("pages");
    QDir().mkpath(folder);
    const PrintedPages pages =
        printedPages(desktop::shown().value(0), folder, out.filePath("profile"));
    if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << pages.run.text.toStdString();
    }
    ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted) << pages.run.text.toStdString();
    keepForReview(pages.pdf, QStringLiteral("ledger/account analysis.pdf"));
    EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
    ASSERT_EQ(pages.pages.size(), 1);
    const QString& page = pages.pages[0];
    for (const char* text : {"Анализ счета 201 11 510", "за период с 01.03.2024 по 31.03.2024",
                             "Сальдо на начало периода", "1,234.50", "205 31 560", "2,000.00",
                             "10.25", "Итого оборот по дебету", "2,010.25", "302 11 730", "999.99",
                             "Итого оборот по кредиту", "Сальдо на конец периода", "2,244.76"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    }
}

}  // namespace
}  // namespace vorn::test
