// The print of the journal of inter-budget transfers, laid out by LibreOffice and read back:
// the groups with their totals, the postings and the total on one page, no word cut.

#include "ledger/transfer_journal_print.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "statement_fixture.h"

#include <QDir>

namespace vorn::test {
namespace {

using namespace ledger;

TEST(TransferJournalPrint, TheGroupsThePostingsAndTheTotalOnOnePage) {
    Books b;
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    const int y = Books::kYear;
    EXPECT_TRUE(b.db->insert(u"tsp2n", {{"fl_year", y},
                                        {"razdel", "000 2 02 15001 05 0000 150"},
                                        {"im", "Дотации бюджетам муниципальных районов на "
                                               "выравнивание бюджетной обеспеченности"}}));
    for (auto [d, num, code, sum] :
         {std::tuple{5, "12", "802 2 02 15001 05 0000 150", 1200.5},
          {6, "13", "802 2 02 15001 05 0000 150", 300.0},
          {7, "14", "803 2 02 29999 05 0000 150", 45.25}}) {
        const auto counter = b.doc(QDate(y, 3, d), "38", num, 5,
                                   "Поступление средств из бюджета субъекта по уведомлению");
        EXPECT_TRUE(b.db->insert(u"operab", {{"counter", counter},
                                             {"schd", "201 11 510"},
                                             {"schk", "205 51 660"},
                                             {"andopk", "Д"},
                                             {"kodandopk", code},
                                             {"sumop", sum},
                                             {"vidb", "1"}}));
    }
    const auto lines = transferJournal(*b.db, Books::march(), TransferGrouping::ByCode, y);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 6u);
    QTemporaryDir out;
    TransferJournalPrint p;
    p.organfull = QStringLiteral("Школа № 5");
    p.from = QDate(y, 3, 1);
    p.to = QDate(y, 3, 31);
    p.grouping = TransferGrouping::ByCode;
    p.workingDate = p.to;
    p.templatesFolder = QStringLiteral(TEMPLATES_DIR);
    p.outputFolder = out.path();
    p.cursorName = QStringLiteral("tmp_5mm_print");
    ASSERT_TRUE(printTransferJournal(*b.db, *lines, p));
    ASSERT_EQ(desktop::shown().size(), 1);
    QString error;
    const auto wb = xlsx::Workbook::open(desktop::shown().value(0), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(6, 8), QStringLiteral("1500.5"));
    EXPECT_EQ(sheet.text(9, 8), QStringLiteral("45.25"));
    EXPECT_EQ(sheet.text(11, 3), QStringLiteral("Всего"));
    EXPECT_EQ(sheet.text(11, 8), QStringLiteral("1545.75"));
    EXPECT_EQ(sheet.border(12, 1), xlsx::Border{});
    // The groups' lines and the total are shaded, the postings not.
    EXPECT_EQ(sheet.fillColor(6, 8), QStringLiteral("rgb:FFF0F0F0"));
    EXPECT_EQ(sheet.fillColor(7, 8), QString());
    EXPECT_EQ(sheet.fillColor(11, 1), QStringLiteral("rgb:FFF0F0F0"));

    const QString folder = out.filePath("pages");
    QDir().mkpath(folder);
    const PrintedPages pages =
        printedPages(desktop::shown().value(0), folder, out.filePath("profile"));
    if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << pages.run.text.toStdString();
    }
    ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted) << pages.run.text.toStdString();
    keepForReview(pages.pdf, QStringLiteral("ledger/transfer journal.pdf"));
    EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
    ASSERT_EQ(pages.pages.size(), 1);
    for (const char* text :
         {"Журнал движения межбюджетных трансфертов",
          "за период с 01.03.2024 по 31.03.2024 по коду дохода", "05.03.2024", "38 12",
          "1,500.50", "1,200.50", "45.25", "1,545.75", "Всего", "выравнивание"}) {
        EXPECT_TRUE(pages.pages[0].contains(QString::fromUtf8(text)))
            << text << "\n"
            << pages.pages[0].toStdString();
    }
}

}  // namespace
}  // namespace vorn::test
