// The print of the off-balance accounts, laid out by LibreOffice and read back: each account
// with its items and figures on one page, no word cut.

#include "ledger/offbalance_print.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "statement_fixture.h"

#include <QDir>

namespace vorn::test {
namespace {

using namespace ledger;

// The off-balance account 017 with its item A1 (named `item`) and its opening balance.
void blankForms(Books& b, const char* item) {
    EXPECT_TRUE(b.db->insert(u"schetab", {{"fl_year", Books::kYear},
                                          {"sch", "017"},
                                          {"imsch", "Бланки строгой отчетности"},
                                          {"an", "07"}}));
    b.item(5, "07", "A1", item);
    b.balance("017", 1200, 0, 1, "07", "A1");
}

// The print of March into `out` from the templates of `templates`.
OffBalancePrint marchPrint(const QString& templates, const QString& out) {
    OffBalancePrint p;
    p.organfull = QStringLiteral("Школа № 5");
    p.from = QDate(Books::kYear, 3, 1);
    p.to = QDate(Books::kYear, 3, 31);
    p.workingDate = p.to;
    p.templatesFolder = templates;
    p.outputFolder = out;
    p.cursorName = QStringLiteral("tmp_zabalans_print");
    return p;
}

TEST(OffBalancePrint, TheAccountsWithTheirItemsOnOnePage) {
    Books b;
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    const int y = Books::kYear;
    blankForms(b, "Бланки трудовых книжек и вкладышей в них");
    b.posting(QDate(y, 3, 5), {"017", "", 300.5, "07", "A1"});
    b.posting(QDate(y, 3, 6), {"", "017", 100, "", "", "07", "A1"});
    const auto lines = offBalance(*b.db, Books::march(), QDate(y, 1, 1), y, 5);
    ASSERT_TRUE(lines);
    QTemporaryDir out;
    ASSERT_TRUE(
        printOffBalance(*b.db, *lines, marchPrint(QStringLiteral(TEMPLATES_DIR), out.path())));
    ASSERT_EQ(desktop::shown().size(), 1);
    const QString folder = out.filePath("pages");
    QDir().mkpath(folder);
    const PrintedPages pages =
        printedPages(desktop::shown().value(0), folder, out.filePath("profile"));
    if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << pages.run.text.toStdString();
    }
    ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted) << pages.run.text.toStdString();
    keepForReview(pages.pdf, QStringLiteral("ledger/off-balance accounts.pdf"));
    EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
    ASSERT_EQ(pages.pages.size(), 1);
    // The two lines fill two rows of the block; its third row is gone, and nothing is drawn
    // below the last line.
    QString error;
    const auto wb = xlsx::Workbook::open(desktop::shown().value(0), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    EXPECT_EQ(wb->sheet(1).text(7, 2), QStringLiteral("A1"));
    EXPECT_EQ(wb->sheet(1).border(7, 1).bottom, QStringLiteral("thin"));
    EXPECT_EQ(wb->sheet(1).border(8, 1), xlsx::Border{});
    for (const char* text :
         {"Ведомость по забалансовым счетам", "за период с 01.03.2024 по 31.03.2024", "017",
          "Бланки строгой отчетности", "A1", "Бланки трудовых книжек", "1,200.00", "300.50",
          "100.00", "1,400.50"}) {
        EXPECT_TRUE(pages.pages[0].contains(QString::fromUtf8(text)))
            << text << "\n"
            << pages.pages[0].toStdString();
    }
}

// A template with rows an accountant put above the table keeps every line: the block's unfilled
// rows go where the block stands, not where it stood in the template as delivered.
TEST(OffBalancePrint, RowsPutAboveTheTableKeepItsLines) {
    Books b;
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    const int y = Books::kYear;
    blankForms(b, "Бланки трудовых книжек");
    const auto lines = offBalance(*b.db, Books::march(), QDate(y, 1, 1), y, 5);
    ASSERT_TRUE(lines);
    QTemporaryDir out;
    const QString file = QStringLiteral("t_Забалансовые счета.xlsx");
    QString error;
    auto edited = xlsx::Workbook::open(QStringLiteral(TEMPLATES_DIR "/") + file, &error);
    ASSERT_TRUE(edited) << error.toStdString();
    edited->sheet(1).insertRows(3, 2);
    edited->sheet(1).setText(3, 1, QStringLiteral("Утверждаю"));
    ASSERT_TRUE(edited->save(out.filePath(file), &error)) << error.toStdString();
    ASSERT_TRUE(printOffBalance(*b.db, *lines, marchPrint(out.path(), out.path())));
    ASSERT_EQ(desktop::shown().size(), 1);
    const auto wb = xlsx::Workbook::open(desktop::shown().value(0), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(3, 1), QStringLiteral("Утверждаю"));
    EXPECT_EQ(s.text(8, 1), QStringLiteral("017"));
    EXPECT_EQ(s.text(9, 2), QStringLiteral("A1"));
    EXPECT_EQ(s.border(9, 1).bottom, QStringLiteral("thin"));
    EXPECT_EQ(s.border(10, 1), xlsx::Border{});
}

}  // namespace
}  // namespace vorn::test
