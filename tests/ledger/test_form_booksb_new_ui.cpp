// The budget books window over its form: the lists as the user sees them, the grid hidden until
// the first computation and then in the set of the computed layout, and the totals-only toggle
// against the grid's filter.

#include "booksb_session.h"
#include "ledger/form_booksb_new_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

namespace vorn::test {
namespace {

using ledger::BooksbWindow;

class BooksbWindowTest : public BooksbSession {
protected:
    std::unique_ptr<BooksbWindow> window() {
        auto w = std::make_unique<BooksbWindow>(opened(), *session, nullptr);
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

    // A new computation shows every row again and releases the toggle.
    w->toggleTotals(true);
    w->compute();
    EXPECT_FALSE(w->optView->isChecked());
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

}  // namespace
}  // namespace vorn::test
