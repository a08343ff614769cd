// The budget books window over its form: the lists as the user sees them, the grid hidden until
// the first computation and then in the set of the computed layout, the totals-only toggle
// against the grid's filter, the drill-down's list and its way back, the keys and the print.

#include "booksb_session.h"
#include "ledger/form_booksb_new_ui.h"
#include "platform/shell/desktop.h"
#include "ui/controls/record_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>

namespace vorn::test {
namespace {

using ledger::BooksbWindow;

// The drill-down's window: it keeps what it was asked and gives back its answer.
class FakeLookup : public controls::RecordLookup {
public:
    std::optional<db::Value> answer;
    std::vector<controls::RecordLookupRequest> asked;
    std::optional<db::Value> choose(const controls::RecordLookupRequest& request) override {
        asked.push_back(request);
        return answer;
    }
};

class BooksbWindowTest : public BooksbSession {
protected:
    std::unique_ptr<BooksbWindow> window() {
        auto w = std::make_unique<BooksbWindow>(opened(), *session, nullptr, nullptr,
                                                [](QDialog& d) { return d.exec(); });
        w->setLookup(&lookup);
        w->Cls_vidb1->set_vidb(QStringLiteral("*"));
        w->show();
        QApplication::processEvents();
        if (const QByteArray shot = qgetenv("VORN_SHOT_DIR"); !shot.isEmpty()) {
            shotDir = QString::fromLocal8Bit(shot);
        }
        return w;
    }
    void shoot(BooksbWindow& w, const char* name) {
        if (!shotDir.isEmpty()) {
            w.grab().save(shotDir + QLatin1Char('/') + QLatin1String(name) + ".png");
        }
    }
    static int shownRows(BooksbWindow& w) { return w.Cls_grid_form1->state().model().rowCount(); }
    // The row of the grid whose field holds the value, and the cell of a grid column on it.
    static int rowWhere(BooksbWindow& w, const char* field, const QString& value) {
        auto& state = w.Cls_grid_form1->state();
        for (int row = 0; row < state.model().rowCount(); ++row) {
            if (state.model().value(row, field).text() == value &&
                state.model().value(row, "gr2").integer() == 1 &&
                state.model().value(row, "gr3").integer() == 1) {
                return row;
            }
        }
        return -1;
    }
    static void standOn(BooksbWindow& w, int row, int column) {
        w.Cls_grid_form1->state().setCurrentRow(row);
        w.Cls_grid_form1->setCurrentIndex(w.Cls_grid_form1->gridModel().index(row, column - 1));
        ASSERT_EQ(w.Cls_grid_form1->activeColumn(), column);
    }
    FakeLookup lookup;
    QString shotDir;
};

TEST_F(BooksbWindowTest, ListsTheBooksWithTheirCodesAndTheFiveViews) {
    auto w = window();
    ASSERT_EQ(w->cboBook->count(), 9);
    EXPECT_EQ(w->cboBook->currentIndex(), 0);
    EXPECT_EQ(w->cboVarView->currentIndex(), 0);
    const char* codes[] = {"1", "2", "3", "4", "5", "6", "8", "9", "7"};
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(w->cboBook->itemData(row).toString(), codes[row]) << row;
        EXPECT_TRUE(w->cboBook->itemText(row).startsWith("    ")) << row;
    }
    EXPECT_EQ(w->cboBook->itemText(6), "    Книга кассовых расходов (счет  \"304 05\")");
    EXPECT_EQ(w->cboVarView->itemText(4), " за период (без подразделений)");
    EXPECT_EQ(w->windowTitle(), " Книги Бюджетные");
}

TEST_F(BooksbWindowTest, TheGridShowsTheComputedSetAfterTheFirstComputation) {
    auto w = window();
    EXPECT_FALSE(w->Cls_grid_form1->isVisible());
    shoot(*w, "booksb_opened");
    w->cboBook->setCurrentIndex(5);
    w->compute();
    ASSERT_TRUE(w->Cls_grid_form1->isVisible());
    // The mark column, then the 17 entries.
    EXPECT_EQ(w->Cls_grid_form1->gridModel().columnCount(), 18);
    int visible = 0;
    for (int c = 1; c < 18; ++c) {
        visible += w->Cls_grid_form1->isColumnHidden(c) ? 0 : 1;
    }
    EXPECT_EQ(visible, 9);
    EXPECT_EQ(
        w->Cls_grid_form1->gridModel().headerData(14, Qt::Horizontal, Qt::DisplayRole).toString(),
        "на начало месяца");
    shoot(*w, "booksb_view1");

    // Another view with the analytics: the set follows the computation, not the controls.
    w->chkDopKr->setChecked(true);
    w->cboVarView->setCurrentIndex(2);
    EXPECT_EQ(w->form().save_kodvar(), 4);
    w->compute();
    EXPECT_EQ(w->form().save_kodvar(), 6);
    EXPECT_EQ(
        w->Cls_grid_form1->gridModel().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
        "Содержание");
    shoot(*w, "booksb_view3");
}

TEST_F(BooksbWindowTest, TotalsOnlyFiltersTheGroupRowsAndTheMenuFilterReleasesIt) {
    auto w = window();
    w->toggleTotals(true);
    EXPECT_FALSE(w->optView->isChecked()) << "nothing before the first computation";
    w->cboBook->setCurrentIndex(5);
    w->compute();
    const int all = shownRows(*w);
    w->toggleTotals(true);
    EXPECT_TRUE(w->optView->isChecked());
    EXPECT_EQ(w->optView->toolTip(), QStringLiteral(" показывать все "));
    const int totals = shownRows(*w);
    EXPECT_LT(totals, all);
    EXPECT_GT(totals, 0);
    auto& state = w->Cls_grid_form1->state();
    for (int row = 0; row < totals; ++row) {
        const bool group = state.model().value(row, "gr2").integer() == 2 ||
                           state.model().value(row, "gr3").integer() == 2 ||
                           state.model().value(row, "gr4").integer() == 2;
        EXPECT_TRUE(group) << row;
    }
    shoot(*w, "booksb_totals");
    w->toggleTotals(false);
    EXPECT_EQ(shownRows(*w), all);
    EXPECT_EQ(w->optView->toolTip(), QStringLiteral(" показывать только итоговые строки "));

    // A new computation shows every row again and releases the toggle.
    w->toggleTotals(true);
    w->compute();
    EXPECT_FALSE(w->optView->isChecked());
    EXPECT_EQ(w->optView->toolTip(), QStringLiteral(" показывать только итоговые строки "));
    EXPECT_EQ(shownRows(*w), all);
}

TEST_F(BooksbWindowTest, OrgRefreshMovesThePeriodShownAndClosingFreesTheMenu) {
    auto w = window();
    w->Cls_daterange1->set_date1(QDate(2024, 1, 1));
    w->Cls_daterange1->set_date2(QDate(2024, 3, 31));
    w->orgrefresh();
    EXPECT_EQ(w->Cls_daterange1->get_date1(), QDate(2024, 3, 1));
    EXPECT_EQ(w->Cls_daterange1->get_date2(), QDate(2024, 3, 31));
    EXPECT_TRUE(menu.locked());
    w->close();
    EXPECT_FALSE(menu.locked());
}

TEST_F(BooksbWindowTest, ADocumentBackFromTheListRecomputesOnTheSameLineAndCancelKeepsTheFilter) {
    auto w = window();
    w->cboBook->setCurrentIndex(5);
    w->compute();
    auto& state = w->Cls_grid_form1->state();
    int row = rowWhere(*w, "stat", "213");
    ASSERT_GE(row, 0);
    // The period's amount, entry 15 of the set.
    standOn(*w, row, 16);
    w->call_documents();
    ASSERT_EQ(lookup.asked.size(), 1u);
    const controls::RecordBook& asked = lookup.asked[0].book;
    EXPECT_EQ(asked.save_caption, " Расшифровка по документам");
    EXPECT_EQ(asked.save_keyfield, "counter");
    EXPECT_EQ(asked.save_sumcol, "sumop");
    EXPECT_EQ(asked.save_editformname, "form_enteroper");
    const auto listed = db->query(asked.save_sql.sql, asked.save_sql.args);
    ASSERT_TRUE(listed && listed->size() == 1);
    EXPECT_EQ((*listed)[0]["numdok"].text(), "2");

    // Closed without a choice: the totals-only filter and the row stay.
    w->toggleTotals(true);
    const int totals = shownRows(*w);
    standOn(*w, 0, 16);
    lookup.answer.reset();
    w->call_documents();
    EXPECT_EQ(lookup.asked.size(), 2u);
    EXPECT_TRUE(w->optView->isChecked());
    EXPECT_EQ(shownRows(*w), totals);
    EXPECT_EQ(state.currentRow(), 0);

    // A document confirmed: computed again (a new article stands before it now), every row
    // shown, on the same line.
    w->toggleTotals(false);
    row = rowWhere(*w, "stat", "213");
    standOn(*w, row, 16);
    pay(QDate(2024, 3, 20), "9", "212", 1);
    lookup.answer = db::Value(std::int64_t(1));
    w->call_documents();
    ASSERT_EQ(lookup.asked.size(), 3u);
    EXPECT_FALSE(w->optView->isChecked());
    const int now = state.currentRow();
    ASSERT_GE(now, 0);
    EXPECT_EQ(now, row + 1);
    EXPECT_EQ(state.model().value(now, "stat").text(), "213");
    EXPECT_EQ(w->Cls_grid_form1->activeColumn(), 16);
    shoot(*w, "booksb_drilled");

    // A name column lists nothing.
    standOn(*w, now, 14);
    w->call_documents();
    EXPECT_EQ(lookup.asked.size(), 3u);
}

TEST_F(BooksbWindowTest, TheProgramsKeysRestAndEscClosesTheWindow) {
    auto w = window();
    w->cboBook->setCurrentIndex(5);
    w->compute();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Cls_grid_form1->setFocus();
    // Keys that would reach the grid if the window did not take them.
    struct Counter : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            // QTest presses Ctrl itself before the key.
            presses += e->type() == QEvent::KeyPress &&
                               static_cast<QKeyEvent*>(e)->key() != Qt::Key_Control
                           ? 1
                           : 0;
            return false;
        }
    } counter;
    w->Cls_grid_form1->installEventFilter(&counter);
    const int rows = shownRows(*w);
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier},
                                         {Qt::Key_N, Qt::ControlModifier},
                                         {Qt::Key_M, Qt::ControlModifier},
                                         {Qt::Key_S, Qt::ControlModifier},
                                         {Qt::Key_R, Qt::ControlModifier},
                                         {Qt::Key_P, Qt::ControlModifier},
                                         {Qt::Key_Delete, Qt::ControlModifier}}) {
        QTest::keyClick(w->Cls_grid_form1, key, modifiers);
    }
    EXPECT_EQ(counter.presses, 0);
    EXPECT_EQ(shownRows(*w), rows);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(desktop::shown().isEmpty()) << "Ctrl+P prints nothing";
    w->Cls_grid_form1->removeEventFilter(&counter);
    QTest::keyClick(w->Cls_grid_form1, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(menu.locked());
}

TEST_F(BooksbWindowTest, PrintWaitsForTheFirstComputationAndShowsTheGridsRows) {
    QDir(prog.path()).mkpath("templates");
    for (const char* name : {"Книги бюджетные 4 (за период развернуто).xlsx"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR) + "/" + QString::fromUtf8(name),
                                prog.file(QStringLiteral("templates/") + name)));
    }
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    auto w = window();
    w->print();
    EXPECT_TRUE(desktop::shown().isEmpty()) << "nothing before the first computation";
    w->cboBook->setCurrentIndex(5);
    w->compute();
    w->toggleTotals(true);
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    ASSERT_EQ(desktop::shown().size(), 1);
    EXPECT_TRUE(desktop::shown()[0].startsWith(prog.file(""))) << "the program's output folder";
}

}  // namespace
}  // namespace vorn::test
