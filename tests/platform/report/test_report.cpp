// The report printer: the document it renders and a PDF read back by another program.

#include "platform/report/report.h"
#include "platform/report/report_browse_ui.h"
#include "platform/report/report_ui.h"
#include "support/testsupport.h"

#include <QMainWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace report;

// The title holds <, > and & so that the tests can see them escaped in the HTML and whole again in
// the PDF. Of the two rows, the first has kind 0, which has no style entry, and the second has
// kind 9.
Report sample() {
    Report r;
    r.layout.name = QStringLiteral("report_sample");
    r.layout.title = QStringLiteral("Ведомость <проба> & итог");
    r.layout.values = {{QStringLiteral("Остаток:"), QStringLiteral("12,50")}};
    r.layout.columns = {{QStringLiteral("Код"), 6}, {QStringLiteral("Сумма"), 10, Align::Right}};
    // The key is the row kind, the second member of a row. Kind 9 comes out bold on #eeeeee.
    r.layout.styles[9] = {true, false, QStringLiteral("#eeeeee")};
    r.rows = {{{QStringLiteral("A1"), QStringLiteral("1 000,00")}, 0},
              {{QStringLiteral("Итого"), QStringLiteral("1 000,00")}, 9}};
    return r;
}

TEST(Report, MoneyIsGroupedWithADecimalComma) {
    // Amounts are whole hundredths: 5 is padded to 0,05, and 123456789 splits into 1234567 and 89,
    // then groups by threes to 1 234 567,89.
    const std::pair<long long, const char*> cases[] = {{0, "0,00"},
                                                       {5, "0,05"},
                                                       {-500, "-5,00"},
                                                       {123456789, "1 234 567,89"},
                                                       {100000, "1 000,00"}};
    for (const auto& [units, text] : cases) {
        EXPECT_EQ(money(units), QString::fromUtf8(text)) << units;
    }
}

TEST(Report, TheDocumentEscapesTextAndStylesRowsByKind) {
    const QString h = html(sample());
    EXPECT_TRUE(h.contains(QStringLiteral("Ведомость &lt;проба&gt; &amp; итог")));
    EXPECT_TRUE(h.contains(QStringLiteral("<thead>")));  // repeated on every page
    // The markup is compared as text, so the order and quoting of the attributes count too.
    EXPECT_TRUE(
        h.contains(QStringLiteral("<tr bgcolor=\"#eeeeee\"><td align=\"left\"><b>Итого</b>")))
        << h.toStdString();
    EXPECT_TRUE(h.contains(QStringLiteral("<td align=\"right\">1 000,00</td>")));
}

TEST(Report, APdfReadsBackAsTheReport) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(sample(), pdf, &error)) << error.toStdString();
    // The "-" sends the text to standard output, and -layout keeps a label and its value on one
    // line, as "Остаток: 12,50" below needs.
    const OtherProgram text = runOtherProgram(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, 30000);
    // This comes before the assertion, which would count a missing verdict as a failure.
    if (text.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << text.text.toStdString();
    }
    ASSERT_EQ(text.verdict, OtherProgram::Verdict::Accepted) << text.text.toStdString();
    for (const char* part : {"Ведомость <проба> & итог", "Остаток: 12,50", "Код", "A1", "Итого"}) {
        EXPECT_TRUE(text.text.contains(QString::fromUtf8(part))) << part << "\n"
                                                                 << text.text.toStdString();
    }
}

TEST(Report, AFileThatCannotBeWrittenIsSaid) {
    QString error;
    EXPECT_FALSE(writePdf(sample(), QStringLiteral("/nonexistent-folder/r.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Report, TheBrowseHoldsUntilClosedAndTakesItsToolbarAlong) {
    QMainWindow main;
    main.resize(900, 600);
    main.show();
    const Report r = sample();
    bool seen = false;
    // browse() returns only after the window closes, so the checks run in this callback and its
    // last step closes the window. The 1 is the number of columns held in the left pane: column 0
    // shows there and is hidden in the grid, column 1 is hidden in the pane.
    browse(main, r, 1, [&](BrowseWindow& w, PrintToolbar& t) {
        seen = true;
        EXPECT_EQ(w.windowTitle(), r.layout.title);
        EXPECT_EQ(main.toolBarArea(&t), Qt::LeftToolBarArea);
        EXPECT_EQ(t.reportName(), QStringLiteral("report_sample"));
        EXPECT_TRUE(t.cmdPrint->isVisible());
        ASSERT_NE(w.leftPane(), nullptr);
        EXPECT_FALSE(w.leftPane()->isColumnHidden(0));
        EXPECT_TRUE(w.leftPane()->isColumnHidden(1));
        EXPECT_TRUE(w.grid()->isColumnHidden(0));
        EXPECT_EQ(w.model().rowCount(), 2);
        EXPECT_EQ(w.model().data(w.model().index(1, 0)).toString(), QStringLiteral("Итого"));
        t.cmdExit->trigger();  // exit mode 2 closes the browse
    });
    // Shows that the callback ran; otherwise its checks would be passed over unnoticed.
    EXPECT_TRUE(seen);
    // Both objects must be gone by the time browse() returns: one still waiting for deletion under
    // the main window would be found here.
    EXPECT_TRUE(main.findChildren<PrintToolbar*>().isEmpty());
    EXPECT_TRUE(main.findChildren<BrowseWindow*>().isEmpty());
}

}  // namespace
}  // namespace vorn::test
