// The prints of the cash book, laid out by LibreOffice on their pages and read back: a page for
// each sheet of the book with its day, number and balances, the journal with its totals, and
// no word cut at its cell or printed over another.

#include "ledger/cash_book_print.h"
#include "platform/shell/desktop.h"
#include "statement_fixture.h"

#include <QDir>

namespace vorn::test {
namespace {

using namespace ledger;

QDate day(int m, int d) {
    return QDate(Books::kYear, m, d);
}

class CashBookPrintTest : public ::testing::Test, public Books {
protected:
    void SetUp() override {
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        balance("201 34 510", 1000, 0);
        posting(day(2, 10), {"201 34 510", "201 11 510", 300}, "1", 5, "01");
        order(day(3, 4), "01", "2", {"201 34 510", "201 11 510", 1500.5},
              "Получено с лицевого счета учреждения на выплату заработной платы за февраль");
        order(day(3, 4), "02", "1", {"302 11 730", "201 34 510", 650}, "Петров Петр Петрович");
        order(day(3, 6), "02", "2", {"208 21 560", "201 34 510", 40}, "Сидоров С.С.");
    }

    void order(const QDate& date, const char* koddok, const char* numdok, const Post& p,
               const char* give) {
        const auto counter = doc(date, koddok, numdok, 5, "Текст");
        op(counter, p);
        const char* table = QByteArray(koddok) == "01" ? "table_viddok_pko" : "table_viddok_rko";
        EXPECT_TRUE(db->insert(QString::fromUtf8(table), {{"counter", counter}, {"give", give}}));
    }

    CashBook book() {
        CashBookChoice c;
        c.statement = march();
        c.balanceDate = day(1, 1);
        c.settings.partyText = true;
        auto b = cashBook(*db, c);
        EXPECT_TRUE(b);
        return b ? *b : CashBook{};
    }

    CashBookPrint print() const {
        CashBookPrint p;
        p.organfull = QStringLiteral(
            "Муниципальное бюджетное общеобразовательное учреждение "
            "\"Средняя общеобразовательная школа № 5\"");
        p.workingDate = day(3, 31);
        p.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        p.outputFolder = out.path();
        p.cursorName = QStringLiteral("tmp_cash_book_print");
        return p;
    }

    // The pages of the workbook shown, or nothing when LibreOffice gave no verdict.
    std::optional<PrintedPages> pages(const char* name) {
        EXPECT_EQ(desktop::shown().size(), 1);
        EXPECT_FALSE(db->scalar(u"SELECT 1 FROM tmp_cash_book_print"));
        const QString folder = out.filePath(QString::fromUtf8(name));
        QDir().mkpath(folder);
        PrintedPages p = printedPages(desktop::shown().value(0), folder, out.filePath("profile"));
        if (p.run.verdict == OtherProgram::Verdict::NoVerdict) {
            return std::nullopt;
        }
        EXPECT_EQ(p.run.verdict, OtherProgram::Verdict::Accepted) << p.run.text.toStdString();
        keepForReview(p.pdf, QStringLiteral("ledger/%1.pdf").arg(QString::fromUtf8(name)));
        EXPECT_EQ(p.misplacedWords().join('\n').toStdString(), "");
        return p;
    }

    QTemporaryDir out;
};

TEST_F(CashBookPrintTest, ASheetOfTheFormForEachDayWithItsBalances) {
    const CashBook b = book();
    ASSERT_EQ(b.sheets.size(), 2u);
    ASSERT_TRUE(printCashBook(*db, b, print()));
    const auto p = pages("cash book");
    if (!p) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    ASSERT_EQ(p->pages.size(), 2);
    const QString& first = p->pages[0];
    for (const char* text :
         {"Форма 0504514", "КАССА за 04 марта 2024 г.", "Лист 2", "Остаток на начало дня",
          "1,300.00", "Получено с лицевого счета учреждения", "за февраль", "Петров Петр Петрович",
          "302 11 730", "Итого за день", "1,500.50", "650.00", "Остаток на конец дня", "2,150.50",
          "в количестве 1 приходных и 1 расходных"}) {
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text << "\n" << first.toStdString();
    }
    const QString& second = p->pages[1];
    for (const char* text : {"КАССА за 06 марта 2024 г.", "Лист 3", "2,150.50", "2,110.50"}) {
        EXPECT_TRUE(second.contains(QString::fromUtf8(text))) << text << "\n"
                                                              << second.toStdString();
    }
}

TEST_F(CashBookPrintTest, TheJournalWithItsTotals) {
    ASSERT_TRUE(printCashJournal(*db, book(), day(3, 1), day(3, 31), print()));
    const auto p = pages("cash journal");
    if (!p) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    ASSERT_EQ(p->pages.size(), 1);
    const QString& page = p->pages[0];
    for (const char* text : {"Журнал регистрации приходных и расходных кассовых документов",
                             "за период с 01.03.2024 по 31.03.2024", "04.03.2024", "06.03.2024",
                             "Петров Петр Петрович", "Итого", "1,500.50", "690.00"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    }
}

TEST_F(CashBookPrintTest, ABookWithoutSheetsWritesNothing) {
    EXPECT_FALSE(printCashBook(*db, CashBook{}, print()));
    EXPECT_TRUE(desktop::shown().isEmpty());
}

}  // namespace
}  // namespace vorn::test
