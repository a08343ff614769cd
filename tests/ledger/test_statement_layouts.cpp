// The four layouts of the statements printed to PDF and read back by another program: the
// title, the report values, the rows and the totals as the rows give them.

#include "ledger/statement_layouts.h"
#include "platform/report/report_ui.h"
#include "statement_fixture.h"

namespace vorn::test {
namespace {

using namespace ledger;

// Builds a small set of books for each case, turns the statement computed from it into a display,
// writes that display's report as a PDF and searches the text that pdftotext reads back from it.
// The cases differ in the statement they compute and in the layout its display must choose; three
// of them share one fixture of a balance and a posting, and the last runs on empty books. The
// layout name is checked before the PDF is written, so a wrong choice of layout is reported apart
// from a wrong page.
QString pdfText(const StatementDisplay& d, bool* skipped) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("s.pdf"));
    QString error;
    // The function returns a string, so the fatal ASSERT form cannot be used here. A failed write
    // is recorded and the reading goes on, which then fails the searches as well.
    EXPECT_TRUE(report::writePdf(d.report, pdf, &error)) << error.toStdString();
    const OtherProgram text = runOtherProgram(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, 30000);
    *skipped = text.verdict == OtherProgram::Verdict::NoVerdict;
    return text.text;
}

// The strings are kept as UTF-8 bytes and converted when compared. The display is made inside the
// loop and not stored here, so each case can fill books of its own.
struct LayoutCase {
    const char* name;
    std::function<StatementDisplay(Books&)> make;
    const char* layout;
    std::vector<const char*> parts;  // each on the printed page
};

TEST(StatementLayouts, EachPrintsItsTitleRowsAndTotals) {
    const QDate d(Books::kYear, 3, 5);
    auto fill = [d](Books& b) {
        b.kind(5, "03", "Контрагенты");
        b.item(5, "03", "0001", "Альфа");
        b.balance("205 31 560", 300, 500, 1, "03", "0001");
        // Gives the numbers the account and analytic cases look for: 300,00 against 500,00 opens
        // at a net credit of 200,00. The posting raises the debit side to 300,00 + 1 234,50 = 1
        // 534,50, which less 500,00 closes at a net debit of 1 034,50.
        b.posting(d, {"205 31 560", "401 10 130", 1234.5, "03", "0001"}, "17");
    };
    const std::vector<LayoutCase> cases{
        {"period",
         [&](Books& b) {
             fill(b);
             const auto rows = periodStatement(*b.db, Books::march());
             return periodDisplay(periodStatementTitle(Books::march().from, Books::march().to),
                                  rows.value());
         },
         "report_vedoper_dat",
         {"Ведомость операций за период с 01.03.2024 по 31.03.2024", "05.03.24", "205 31 560",
          "1 234,50"}},
        {"account",
         [&](Books& b) {
             fill(b);
             const auto s = accountStatement(*b.db, Books::march(), QStringLiteral("205 31 560"),
                                             QDate(Books::kYear, 1, 1));
             return accountDisplay(accountStatementTitle(QStringLiteral("205 31 560")), s.value());
         },
         "report_vedoper_sch",
         {"Ведомость операций по счету 205 31 560", "ост. нач.", "300,00", "500,00", "сальдо н.",
          "200,00", "обороты", "1 234,50", "ост. кон.", "1 534,50", "сальдо к.", "1 034,50",
          "401 10 130"}},
        {"analytic expanded",
         [&](Books& b) {
             fill(b);
             AnalyticChoice c;
             c.base = Books::march();
             c.entered = QStringLiteral("205 31 560");
             const auto rows = analyticStatement(*b.db, c, QDate(Books::kYear, 1, 1));
             return analyticDisplay({analyticStatementTitle("1", c.entered, "\"1\""),
                                     QStringLiteral("Расчеты по доходам"),
                                     analyticStatementPeriod(c.base.from, c.base.to)},
                                    rows.value(), false, true);
         },
         "report_vedoper_an1",
         {"Аналитическая справка по счету 1 205 31 560", "Расчеты по доходам",
          "за период с: 01.03.24 по: 31.03.24", "Альфа", "05.03.24", "17", "Итого", "1 234,50",
          "1 034,50"}},
        {"analytic collapsed",
         [&](Books& b) {
             // The books are left empty here, so only the title and the layout's own fixed texts
             // and total line can be found. The empty first argument of the title prints as 0 and
             // brings in the list of budgets.
             AnalyticChoice c;
             c.base = Books::march();
             c.entered = QStringLiteral("205 31 560");
             c.collapsed = true;
             const auto rows = analyticStatement(*b.db, c, QDate(Books::kYear, 1, 1));
             return analyticDisplay({analyticStatementTitle("", c.entered, "\"1\",\"2\""),
                                     QStringLiteral("Расчеты по доходам"),
                                     analyticStatementPeriod(c.base.from, c.base.to)},
                                    rows.value(), true, false);
         },
         "report_vedoper_an2",
         {"Аналитическая справка по счету 0 205 31 560 (Бюджеты: \"1\",\"2\")", "Итого",
          "Ост. кред."}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Books b;
        const StatementDisplay display = c.make(b);
        EXPECT_EQ(display.report.layout.name, QString::fromUtf8(c.layout));
        bool skipped = false;
        // The text reader closes up runs of blanks; the parts are compared the same way.
        const QString text = pdfText(display, &skipped).simplified();
        // Leaves the whole test, not just this case, since the cases after it need the same
        // program.
        if (skipped) {
            GTEST_SKIP() << "pdftotext is not installed";
        }
        for (const char* part : c.parts) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(part).simplified())) << part << "\n"
                                                                             << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace vorn::test
