// The depreciation, carry-forward and property-tax entries of the statement window's operations
// menu: the month's depreciation shown and then posted from the rows the statement computed,
// the year's balances carried, a narrowed statement refused. With VORN_SHOT_DIR (a folder) the
// window with the month's depreciation shown is saved there as a picture.

#include "material_fixture.h"
#include "materials/fixedassets/operations/operations_bar_ui.h"
#include "materials/fixedassets/statement/form_card_simpleobor_osn_ui.h"
#include "shell/services/menu_lock.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/place_pickers_ui.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace vorn::materials::fixedassets {
namespace {

// Takes the place of the operations menu, so a test picks an entry by its code without a dialog on
// screen. A test sets pick, calls show_select_window() and then asks offers() what the menu held.
class PickingChooser : public controls::DopFunctionsWindow {
public:
    // Stays set from one opening to the next, so a test that opens the menu again repeats the same
    // operation until it changes this. Empty confirms no row.
    QString pick;
    controls::DopFunctionRows seen;
    // The rows are recorded before the choice is made, so offers() also answers for an opening in
    // which nothing was picked. The first row whose value equals pick is confirmed; an empty pick
    // or a code the menu lacks gives false.
    shell::XValue open(const controls::DopFunctionsRequest& request) override {
        seen = *request.rows;
        for (const controls::DopFunctionRow& row : *request.rows) {
            if (!pick.isEmpty() && row.value == pick) {
                return controls::confirmDopRow(row).m_return_value;
            }
        }
        return false;
    }
    // Answers for the latest opening alone, as each one replaces the recorded rows; before the
    // first opening it is false.
    bool offers(const char* code) const {
        for (const controls::DopFunctionRow& row : seen) {
            if (row.value == QLatin1String(code)) {
                return true;
            }
        }
        return false;
    }
};

// Two like items, each at its own place with its own responsible person: cost 240000, balance
// 120000. The tests' expected sums and row counts all follow from this pair.
class BalanceWindow : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        // The first test sets no date range of its own, yet expects entries dated 31.03.24; it
        // rests on this March date.
        session->odate.SetCurDate(QDate(2024, 3, 20));
        ASSERT_TRUE(
            db->exec(u"INSERT INTO sprpodrb (c_org, fl_year, kod, cstat, vrash) VALUES "
                     u"(1, 2024, '0701000001', '0110000000', '244')"));
        // The place is created first and its result goes straight to person(). The pairs 01/001
        // and 02/003 must match the kodxr and kodmol of the balances below.
        for (const auto& [kod, mol] : {std::pair{"01", "001"}, std::pair{"02", "003"}}) {
            person(place(1, kod, QStringLiteral("Склад ") + kod), mol, "МОЛ");
        }
        ASSERT_TRUE(db->exec(u"UPDATE mestxr SET podrazd = '0701000001'"));
        for (const auto& [kod, place, mol] :
             {std::tuple{"101340000001", "01", "001"}, std::tuple{"101340000002", "02", "003"}}) {
            const std::int64_t key = item({.kod = kod, .sch = "101 04", .immat = "Станок",
                                           .cena = 240000, .datvvod = QDate(2015, 6, 1)});
            ASSERT_TRUE(db->exec(u"UPDATE materspr_dop2 SET nizn = 10 WHERE c_mat = ?", {key}));
            // The account here, 101 34 000, differs from the item's own 101 04. The carry-forward
            // test expects the balance's account in the carried row.
            balance({.kodmat = kod, .sch = "101 34 000", .kolm = 1, .summ = 120000,
                     .kodxr = place, .kodmol = mol});
        }
        // The account pair the posted entries are checked against, registered for 2024, the year
        // of the session date.
        ASSERT_TRUE(test::ensurePair(*db, 2024, "401 20 271", "104 34 411"));
    }

    // The chooser must be in place before a test calls show_select_window(). The window comes back
    // shown but not computed: each test calls compute() itself, after setting its dates.
    std::unique_ptr<SimpleOborOsnWindow> window() {
        auto w = std::make_unique<SimpleOborOsnWindow>(
            std::make_unique<form_card_simpleobor_osn>(*session, lock), *session, nullptr, nullptr,
            [](QDialog& d) { return d.exec(); });
        w->resize(1200, 700);
        w->show();
        w->Cls_vidb1->set_vidb(QStringLiteral("1"));
        QApplication::processEvents();
        w->operations().chooser = &chooser;
        return w;
    }

    shell::Blokirovka lock;
    // The window keeps the bare address of this object. As a fixture member it outlives the
    // window, which is local to the test body.
    PickingChooser chooser;
};

// The order is the point: posting (4) is not offered until the depreciation has been shown (5),
// and after the posting the menu goes back to offering 5.
TEST_F(BalanceWindow, TheMonthsDepreciationShownThenPosted) {
    auto w = window();
    w->compute();
    ASSERT_EQ(w->form().save_kodvar(), 3);
    grids::cls_grid_form& grid = *w->Cls_grid_form1;
    EXPECT_TRUE(grid.isColumnHidden(27));
    EXPECT_TRUE(grid.isColumnHidden(29));
    chooser.pick = QStringLiteral("5");
    w->show_select_window();
    EXPECT_TRUE(chooser.offers("5"));
    EXPECT_FALSE(chooser.offers("4"));
    EXPECT_FALSE(grid.isColumnHidden(27));
    EXPECT_FALSE(grid.isColumnHidden(29));
    // Showing the depreciation only reveals columns; no document may exist yet.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM documents")->integer(), 0);
    if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
        w->move(0, 0);
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        // Gives the scrolled grid time to repaint before the screen is grabbed.
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(to) +
                                                             "/depreciation_shown.png");
    }
    // The figures as the statement computed them: 240 000,00 at 10 % a year, 2 000,00 a month.
    Money shown;
    auto& model = grid.state().model();
    for (int r = 0; r < model.rowCount(); ++r) {
        // Only the item rows count; adding in the total rows would count the same amounts again.
        // Two items at 2000 make the 4000 expected below.
        if (model.value(r, "gr3").integer() == 1) {
            shown += model.value(r, "am_mes").money();
        }
    }
    EXPECT_EQ(shown, Money::fromWhole(4000));

    chooser.pick = QStringLiteral("4");
    {
        test::ScriptedAnswers answers;
        answers.expect("Провести амортизацию в операциях ?", ui::kAnswerYes);
        answers.expect("Амортизация проведена в документах № \"01 (10134)\" датой 31.03.24.");
        w->show_select_window();
    }
    EXPECT_TRUE(chooser.offers("4"));
    EXPECT_TRUE(w->operations().lastRan);
    // The inner joins drop an entry that has no operab or dvimat row, so two result rows prove
    // both entries are complete. Grouping by o.id keeps them apart: 2000 each, not one entry of
    // 4000.
    auto rows = db->query(
        u"SELECT d.numdok, d.soder, o.schd, o.schk, o.sumop, count(l.c_tab) FROM documents d "
        u"JOIN operab o ON o.counter = d.counter JOIN dvimat l ON l.id = o.id GROUP BY o.id "
        u"ORDER BY o.id");
    ASSERT_EQ(rows->size(), 2u);
    for (const auto& r : *rows) {
        EXPECT_EQ(r[0].text(), "01 (10134)");
        EXPECT_EQ(r[1].text(), "Амортизация по счету (1 101 34) (из оборотки)");
        EXPECT_EQ(r[2].text(), "401 20 271");
        EXPECT_EQ(r[3].text(), "104 34 411");
        EXPECT_EQ(r[4].money(), Money::fromWhole(2000));
        EXPECT_EQ(r[5].integer(), 1);
    }
    // Computed again: the columns are hidden and the menu offers to show them.
    EXPECT_TRUE(grid.isColumnHidden(27));
    // With nothing picked, the menu is opened merely to record its rows.
    chooser.pick.clear();
    w->show_select_window();
    EXPECT_TRUE(chooser.offers("5"));
}

TEST_F(BalanceWindow, TheYearsBalancesCarriedAndANarrowedTaxRunRefused) {
    auto w = window();
    // The carry-forward writes to 1 January of the following year, so the range ends with
    // December; the tax base is then written for month 12.
    w->Cls_daterange1->set_date1(QDate(2024, 12, 1));
    w->Cls_daterange1->set_date2(QDate(2024, 12, 31));
    w->compute();
    chooser.pick = QStringLiteral("12");
    {
        test::ScriptedAnswers answers;
        answers.expect("Остатки по выбранным параметрам перенесены на 01.01 следующего года.");
        w->show_select_window();
    }
    // Sorted by kodmat so that the indexes below are fixed: row 0 is the item at place 01, row 1
    // the item held by person 003.
    auto rows = db->query(
        u"SELECT kodmat, kodxr, kodmol, vidb, sch, kolm, summ FROM ostatmat WHERE datoper = ? "
        u"ORDER BY kodmat",
        {QDate(2025, 1, 1)});
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][1].text().trimmed(), "01");
    EXPECT_EQ((*rows)[0][4].text(), "101 34 000");
    EXPECT_EQ((*rows)[1][2].text().trimmed(), "003");
    // The residual value as the ledger holds it.
    EXPECT_EQ((*rows)[1][6].money(), Money::fromWhole(120000));

    // Narrows the statement to one of the two places; the new compute() is what brings the filter
    // into the rows.
    w->Cls_text_xr1->set_kod(QStringLiteral("01"));
    w->compute();
    chooser.pick = QStringLiteral("9");
    {
        test::ScriptedAnswers answers;
        answers.expect("Данные нужно выбирать по ВСЕМ Складам, МОЛ, материалам и группам !!!");
        w->show_select_window();
    }
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_nalog2")->integer(), 0);
    // Over every place the base is written.
    w->Cls_text_xr1->set_kod(QString());
    // pick still holds "9", so the next opening repeats the very operation that was just refused,
    // now over both items.
    w->compute();
    {
        test::ScriptedAnswers answers;
        answers.expect("Данные для Налога на имущество за \"Декабрь\" записаны.");
        w->show_select_window();
    }
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_nalog2 WHERE i_month = 12")->integer(), 2);
}

// The budget-kind column switched on in the settings and the dialog left with Esc: the
// statement is not computed again and its rows carry no kind. The carry-forward and the
// property-tax base must not write balances of no kind from them.
TEST_F(BalanceWindow, TheKindColumnSwitchedOnSinceTheComputationIsRefused) {
    // Changes the stored setting and nothing else. Without a compute() after it, the window's rows
    // stay as they were computed under the former value.
    const auto kindColumn = [&](const char* value) {
        session->oadm.SelectParameterLocSet(QStringLiteral("ob_var3_vidb"), 0, 0,
                                            QString::fromLatin1(value));
        session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var3_vidb"),
                                            QString::fromLatin1(value), 0, 0);
    };
    kindColumn("0");
    auto w = window();
    w->Cls_daterange1->set_date1(QDate(2024, 12, 1));
    w->Cls_daterange1->set_date2(QDate(2024, 12, 31));
    w->compute();
    kindColumn("1");
    for (const char* code : {"12", "9"}) {
        SCOPED_TRACE(code);
        chooser.pick = QString::fromLatin1(code);
        test::ScriptedAnswers answers;
        // The code is a plain C string, so it is compared through std::string; comparing it
        // directly with a literal would compare addresses.
        answers.expect(code == std::string("12")
                           ? "Операция доступна только при выбранных параметрах \"Колонка вида "
                             "Бюджета\" в настройках отображения."
                           : "Проверьте отображение колонки Бюджета в \"Настройках\".");
        w->show_select_window();
    }
    // Checked after both refusals: neither operation may have left a row behind.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ostatmat WHERE datoper = ?", {QDate(2025, 1, 1)})
                  ->integer(),
              0);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_nalog2")->integer(), 0);
    // Computed with the column, the balances carry their kind.
    w->compute();
    // The loop ended with "9" picked, so the carry-forward has to be chosen again.
    chooser.pick = QStringLiteral("12");
    {
        test::ScriptedAnswers answers;
        answers.expect("Остатки по выбранным параметрам перенесены на 01.01 следующего года.");
        w->show_select_window();
    }
    // DISTINCT folds the carried rows into their kinds: a single value "1", the kind set in
    // window(), means that no row went without one.
    auto kinds = db->query(u"SELECT DISTINCT trim(vidb) FROM ostatmat WHERE datoper = ?",
                           {QDate(2025, 1, 1)});
    ASSERT_EQ(kinds->size(), 1u);
    EXPECT_EQ((*kinds)[0][0].text(), "1");
}

// The carry-forward takes every item row of the statement, also those the grid hides: a
// filter by value on one item, the totals-only button. A second run is refused, so rows left
// behind by the first could never be carried.
TEST_F(BalanceWindow, TheCarryForwardTakesTheRowsTheGridHidesToo) {
    auto w = window();
    w->Cls_daterange1->set_date1(QDate(2024, 12, 1));
    w->Cls_daterange1->set_date2(QDate(2024, 12, 31));
    w->compute();
    chooser.pick = QStringLiteral("12");
    // Lists the carried item codes in one string, so a missing, extra or doubled row shows in a
    // single comparison.
    const auto carried = [&] {
        QStringList out;
        auto rows = db->query(u"SELECT trim(kodmat) FROM ostatmat WHERE datoper = ? ORDER BY 1",
                              {QDate(2025, 1, 1)});
        for (const auto& r : *rows) {
            out << r[0].text();
        }
        return out.join(u',');
    };
    auto& state = w->Cls_grid_form1->state();
    state.filter_outer =
        grids::GridCondition::equal(QStringLiteral("kodmat"), QStringLiteral("101340000001"));
    w->Cls_grid_form1->set_filter();
    // Makes sure the filter really took the second item out of the model. If it were still there,
    // the carry-forward check below would prove nothing.
    ASSERT_EQ(state.model().firstRowWhere(grids::GridCondition::equal(
                  QStringLiteral("kodmat"), QStringLiteral("101340000002"))),
              -1);
    {
        test::ScriptedAnswers answers;
        answers.expect("Остатки по выбранным параметрам перенесены на 01.01 следующего года.");
        w->show_select_window();
    }
    EXPECT_EQ(carried(), "101340000001,101340000002");
    // Empties the target date, so that the totals-only case starts as a first run too.
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatmat WHERE datoper = ?", {QDate(2025, 1, 1)}));

    w->compute();
    w->optView->setChecked(true);
    w->applyTotals();
    // The totals-only view leaves no item row in the model, yet both items must still be carried.
    ASSERT_EQ(state.model().firstRowWhere(grids::GridCondition::equal(QStringLiteral("gr3"), 1)),
              -1);
    {
        test::ScriptedAnswers answers;
        answers.expect("Остатки по выбранным параметрам перенесены на 01.01 следующего года.");
        w->show_select_window();
    }
    EXPECT_EQ(carried(), "101340000001,101340000002");
}

}  // namespace
}  // namespace vorn::materials::fixedassets
