// The journals window over its form: what only the window shows (the hidden grid, the 210 02
// switch, the totals-only button) and the drill-down from the grid.

#include "ledger/form_zurnals_new_ui.h"
#include "support/testsupport.h"
#include "zurnals_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace vorn::test {
namespace {

using ledger::JournalsWindow;

class JournalsWindowTest : public Zurnals {
protected:
    std::unique_ptr<JournalsWindow> window() {
        auto w = std::make_unique<JournalsWindow>(open(), *session, nullptr);
        w->resize(1240, 700);
        w->show();
        QApplication::processEvents();
        return w;
    }
    void choose(JournalsWindow& w, const char* zur) {
        w.cboZurnal->setCurrentIndex(journalRow(w.form(), zur));
    }
    int shownRows(JournalsWindow& w) { return w.grid().state().model().rowCount(); }
};

TEST_F(JournalsWindowTest, NothingBeforeTheFirstComputation) {
    auto w = window();
    EXPECT_TRUE(w->grid().isHidden());
    w->optView->click();
    EXPECT_FALSE(w->optView->isChecked());
    w->cmdPrint->click();
    EXPECT_FALSE(QDir(prog.file("Выходные Формы")).exists() &&
                 !QDir(prog.file("Выходные Формы")).isEmpty());
    // The 210 02 switch belongs to journal 2/1 alone; its value stays.
    choose(*w, "2/1");
    EXPECT_TRUE(w->chkNoSch210->isVisible());
    QTest::mouseClick(w->lblNoSch210, Qt::LeftButton);
    EXPECT_TRUE(w->chkNoSch210->isChecked());
    EXPECT_EQ(session->oadm.SelectParameter("fl_nosch210_zurnals"), "1");
    choose(*w, "4");
    EXPECT_FALSE(w->chkNoSch210->isVisible());
    EXPECT_FALSE(w->lblNoSch210->isVisible());
    choose(*w, "2/1");
    EXPECT_TRUE(w->chkNoSch210->isChecked());
}

// What the user met: the institution works in kind 4, set as its default budget kind in its
// settings; the journals open on it, and on the year's default kind where none is set there.
TEST_F(JournalsWindowTest, OpensOnTheOrganisationsDefaultBudgetKind) {
    {
        auto w = window();
        EXPECT_EQ(w->cls_vidb1->filter().get_kod(), "1") << "the year's default";
    }
    session->oadm.InsertParameter("set_par10_vidb_", "4", true, {});
    auto w = window();
    EXPECT_EQ(w->cls_vidb1->filter().get_kod(), "4");
    EXPECT_EQ(w->cls_vidb1->cboVidb->currentIndex(), w->cls_vidb1->filter().chosen());
}

TEST_F(JournalsWindowTest, TotalsOnlyIsReleasedByAComputation) {
    auto w = window();
    choose(*w, "4");
    w->lblSelect->click();
    ASSERT_FALSE(w->grid().isHidden());
    const int all = shownRows(*w);
    w->optView->click();
    EXPECT_TRUE(w->optView->isChecked());
    EXPECT_EQ(w->optView->toolTip(), " показывать все ");
    EXPECT_LT(shownRows(*w), all);
    QTest::qWaitForWindowExposed(w.get());
    // What the window looks like with balances and the totals alone, for review.
    const QString shots = QStringLiteral(GOLDEN_ACTUAL_DIR) + "/ledger";
    QDir().mkpath(shots);
    w->grab().save(shots + "/form_zurnals_new_totals.png");
    w->lblSelect->click();
    EXPECT_FALSE(w->optView->isChecked());
    EXPECT_EQ(w->optView->toolTip(), " показывать только итоговые строки ");
    EXPECT_EQ(shownRows(*w), all);
    w->grab().save(shots + "/form_zurnals_new.png");
}

TEST_F(JournalsWindowTest, DrillDownKeepsTheSortAndStandsOnTheDocument) {
    auto w = window();
    choose(*w, "2/1");
    w->lblSelect->click();
    auto& state = w->grid().state();
    ASSERT_TRUE(state.set_order(11));  // by the amount
    const QString order = state.OrderTable;
    std::vector<std::int64_t> opened;
    w->form().openDocument = [&](std::int64_t counter) -> std::optional<std::int64_t> {
        opened.push_back(counter);
        return counter;
    };
    // The grand total has no document.
    int total = state.model().firstRowWhere(grids::GridCondition::equal("gr", 3));
    ASSERT_GE(total, 0);
    state.setCurrentRow(total);
    w->call_documents();
    EXPECT_TRUE(opened.empty());
    const int posting = state.model().firstRowWhere(grids::GridCondition::equal("numdok", "8"));
    ASSERT_GE(posting, 0);
    state.setCurrentRow(posting);
    w->call_documents();
    EXPECT_EQ(opened, std::vector<std::int64_t>{docB});
    EXPECT_EQ(state.OrderTable, order);
    ASSERT_GE(state.currentRow(), 0);
    EXPECT_EQ(state.model().value(state.currentRow(), "counter").integer(), docB);
}

// The totals-only button filters the grid; a sort by a header then shows every row again, and
// the print takes what the grid shows, not the filter stored before the sort.
TEST_F(JournalsWindowTest, AfterTheTotalsAndASortThePrintTakesTheRowsShown) {
    QDir(prog.path()).mkpath("templates");
    const QString name = QStringLiteral("Журнал операций.xlsx");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name, prog.file("templates/" + name)));
    auto w = window();
    choose(*w, "4");
    w->lblSelect->click();
    // The filled lines of the printed workbook as LibreOffice reads them; -1 when it cannot.
    auto printedLines = [&]() -> int {
        QDir out(prog.file("Выходные Формы"));
        out.removeRecursively();
        w->cmdPrint->click();
        const QStringList made = out.entryList(QDir::Files);
        EXPECT_EQ(made.size(), 1);
        if (made.isEmpty()) {
            return 0;
        }
        const QString saved = out.filePath(made[0]);
        const QString office = prog.file("office");
        QDir(office).removeRecursively();
        QDir().mkpath(office);
        const auto lo = test::convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76",
                                                office, prog.file("profile"));
        if (lo.verdict != test::OtherProgram::Verdict::Accepted) {
            return -1;
        }
        int lines = 0;
        for (const QStringList& r : test::officeCsvRows(QString::fromUtf8(test::readFile(
                 QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv"))))) {
            lines += r.join("").trimmed().isEmpty() ? 0 : 1;
        }
        return lines;
    };
    const int all = shownRows(*w);
    const int everyLine = printedLines();
    if (everyLine < 0) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    w->optView->click();
    ASSERT_LT(shownRows(*w), all);
    EXPECT_LT(printedLines(), everyLine);
    ASSERT_TRUE(w->grid().state().set_order(11));  // by the amount
    ASSERT_EQ(shownRows(*w), all);
    EXPECT_EQ(printedLines(), everyLine);
}

TEST_F(JournalsWindowTest, ClosingStoresTheLevelAndUnlocksTheMenu) {
    {
        auto w = window();
        w->cboCollapseOstat->setCurrentIndex(1);
        w->close();
        EXPECT_FALSE(menu.locked());
    }
    EXPECT_EQ(session->oadm.SelectParameter("param_glbook_variant"), "2");
    auto w = window();
    EXPECT_EQ(w->cboCollapseOstat->currentIndex(), 1);
}

// Postings with their whole budget code: the code texts of the debit and credit columns, of
// 41 characters, are read whole, whatever the widths the journal describes. With VORN_SHOT
// the window is saved there as a picture.
TEST_F(JournalsWindowTest, TheCodeTextsOfTheAccountsAreShownWhole) {
    ASSERT_TRUE(
        db->exec(u"UPDATE operab SET statadm = '075', razdel = '0702', "
                 u"cstat = '0110000590', vrash = '611', stat = '226'"));
    auto w = window();
    choose(*w, "2/1");
    w->lblSelect->click();
    ASSERT_FALSE(w->grid().isHidden());
    const auto& model = w->grid().state().model();
    for (const char* field : {"schd1", "schk1"}) {
        int column = -1;
        for (std::size_t c = 0; c < model.columns().size(); ++c) {
            if (model.columns()[c].field == QLatin1String(field)) {
                column = int(c);
            }
        }
        ASSERT_GE(column, 0) << field;
        int widest = 0;
        QString longest;
        for (int r = 0; r < model.rowCount(); ++r) {
            const QString text = model.cellText(r, column);
            const int width = w->grid().fontMetrics().horizontalAdvance(text);
            if (width > widest) {
                widest = width;
                longest = text;
            }
        }
        ASSERT_EQ(longest.trimmed().size(), 39) << longest.toStdString();
        EXPECT_GT(w->grid().columnWidth(column), widest) << field;
    }
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        QTest::qWaitForWindowExposed(w.get());
        // Scrolled to the code texts.
        w->grid().horizontalScrollBar()->setValue(w->grid().horizontalScrollBar()->maximum() / 2);
        QApplication::processEvents();
        w->grab().save(QString::fromLocal8Bit(to) + "_codes.png");
    }
}

}  // namespace
}  // namespace vorn::test
