// The operations of the inventories statement's window: the menu handed to the chooser over the
// view by place, person and item, a dialog closed with Esc, a move of the marked rows with the
// grid standing on its row again, and the menu's silence in another view. With VORN_SHOT_DIR
// (a folder) the chooser over the marked rows and the first messages of operations 10, 11 and
// 12 are saved there as pictures, to be looked at.

#include "material_fixture.h"
#include "materials/inventories/form_card_simpleobor_new_ui.h"
#include "materials/inventories/inventory_operations_ui.h"
#include "platform/ui/qt_ui.h"
#include "settings/form_call_dop_functions_ui.h"
#include "shell/services/menu_lock.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/filter_controls_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace vorn::materials::inventories {
namespace {

// Confirms the row of the code asked for as the chooser window would, or closes with Esc.
class PickingChooser : public controls::DopFunctionsWindow {
public:
    QString pick;
    int opened = 0;
    controls::DopFunctionRows seen;
    shell::XValue open(const controls::DopFunctionsRequest& request) override {
        ++opened;
        seen = *request.rows;
        for (const controls::DopFunctionRow& row : *request.rows) {
            if (!pick.isEmpty() && row.value == pick) {
                return controls::confirmDopRow(row).m_return_value;
            }
        }
        return false;
    }
};

class InventoryOperationsWindow : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        session->odate.SetCurDate(QDate(2024, 3, 20));
        for (const char* key : {"txt_backcolor_p", "txt_backcolor_a"}) {
            session->oadm.InsertParameter(QString::fromLatin1(key), QStringLiteral("16777215"));
        }
        for (const char* key : {"txt_forecolor_p", "txt_forecolor_a"}) {
            session->oadm.InsertParameter(QString::fromLatin1(key), QStringLiteral("0"));
        }
        ASSERT_TRUE(
            db->exec(u"INSERT INTO sprpodrb (c_org, fl_year, kod, cstat, vrash) VALUES "
                     u"(1, 2024, '0701000001', '0110000000', '244')"));
        for (const auto& [kod, mol] : {std::pair{"01", "001"}, std::pair{"02", "003"}}) {
            person(place(1, kod, QStringLiteral("Склад ") + kod), mol, "МОЛ");
        }
        ASSERT_TRUE(db->exec(u"UPDATE mestxr SET podrazd = '0701000001'"));
        item({.kod = "105340000001", .sch = "105 34", .immat = "Бумага"});
        item({.kod = "105340000002", .sch = "105 34", .immat = "Картон"});
        balance({.kodmat = "105340000001", .sch = "105 34 000", .kolm = 10, .summ = 100});
        balance({.kodmat = "105340000002", .sch = "105 34 000", .kolm = 4, .summ = 48});
        ASSERT_TRUE(test::ensurePair(*db, 2024, "105 34 344", "105 34 344"));
        for (const char* key : {"set_par8_kodxr", "set_par8_kodmol"}) {
            session->oadm.SelectParameter(key, true, {}, "");
        }
        session->oadm.UpdateParameter("set_par8_kodxr", "02", true);
        session->oadm.UpdateParameter("set_par8_kodmol", "003", true);
    }

    std::unique_ptr<InventoriesWindow> window(std::function<int(QDialog&)> exec = nullptr) {
        auto w =
            std::make_unique<InventoriesWindow>(*session, nullptr, lock, nullptr, exec, nullptr);
        w->resize(1200, 700);
        w->show();
        w->Cls_daterange1->set_date1(QDate(2024, 3, 1));
        w->Cls_daterange1->set_date2(QDate(2024, 3, 31));
        w->Cls_vidb1->set_vidb(QStringLiteral("1"));
        w->Cls_text_sch1->set_value(QStringLiteral("105 34 000"));
        w->cboVar->setCurrentIndex(2);
        QApplication::processEvents();
        return w;
    }

    int rowOf(InventoriesWindow& w, const char* kodmat) {
        auto& model = w.grid->state().model();
        for (int r = 0; r < model.rowCount(); ++r) {
            if (model.value(r, "gr3").integer() == 1 &&
                model.value(r, "kodmat").text().trimmed() == QLatin1String(kodmat)) {
                return r;
            }
        }
        return -1;
    }

    void mark(InventoriesWindow& w, const char* kodmat) {
        const int row = rowOf(w, kodmat);
        ASSERT_GE(row, 0) << kodmat;
        w.grid->state().setCurrentRow(row);
        w.grid->setCurrentIndex(w.grid->gridModel().index(row, 3));
        w.grid_string_selection();
    }

    std::int64_t documents() { return db->scalar(u"SELECT count(*) FROM documents")->integer(); }

    shell::Blokirovka lock;
    PickingChooser chooser;
};

TEST_F(InventoryOperationsWindow, AMoveOfTheMarkedRowsStandsOnTheRememberedRowAfterwards) {
    auto w = window();
    ASSERT_TRUE(w->select());
    InventoryOperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    int dialogs = 0;
    bool ok = false;
    bar.openParams = [&](const MenuDialog& d, int, int, QString&) {
        ++dialogs;
        EXPECT_EQ(d.variant, 8);
        return ok;
    };
    mark(*w, "105340000001");
    w->show_select_window();
    ASSERT_EQ(chooser.seen.size(), 15u);
    const std::int64_t before = documents();
    // Esc in the dialog: no code, nothing written.
    chooser.pick = QStringLiteral("8");
    w->show_select_window();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(bar.lastCode, "");
    EXPECT_EQ(documents(), before);

    ok = true;
    mark(*w, "105340000002");
    mark(*w, "105340000002");  // marked and unmarked again
    const int current = rowOf(*w, "105340000002");
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные МЗ ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"1\" датой 20.03.24.");
        w->show_select_window();
    }
    EXPECT_TRUE(bar.lastRan);
    EXPECT_EQ(documents(), before + 1);
    auto lines = db->query(
        u"SELECT trim(kodmat), oper, trim(kodxr), trim(kodmol) FROM dvimat d JOIN documents o "
        u"ON o.counter = d.counter WHERE trim(o.koddok) = '90' ORDER BY d.c_tab");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0][0].text(), "105340000001");
    EXPECT_EQ((*lines)[0][2].text(), "02");
    // Computed anew: the marks are gone, the grid stands on the row that was current.
    const int again = w->grid->state().currentRow();
    ASSERT_GE(again, 0);
    EXPECT_EQ(w->grid->state().model().value(again, "kodmat").text().trimmed(), "105340000002");
    EXPECT_NE(current, -1);
    for (int r = 0; r < w->grid->state().model().rowCount(); ++r) {
        EXPECT_FALSE(w->grid->state().model().value(r, "fl_sel").logical());
    }
}

// The toolbar changes the organisation while the window is open and its rows are the
// computation's: the operations refuse them until the statement is computed for the
// organisation at work, instead of writing its documents for another's stock. The statement
// takes the organisation at work alone under any consolidation, so one computed while all were
// chosen is still its own.
TEST_F(InventoryOperationsWindow, TheOperationsRefuseAStatementOfAnotherOrganisation) {
    auto w = window();
    InventoryOperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    bar.openParams = [](const MenuDialog&, int, int, QString&) { return true; };
    chooser.pick = QStringLiteral("8");
    const std::int64_t before = documents();

    ASSERT_TRUE(w->select());
    mark(*w, "105340000001");
    session->pub.m_kodorg = 2;
    w->orgrefresh();
    {
        test::ScriptedAnswers answers;
        answers.expect("Ведомость построена по другой организации: постройте ее заново.");
        w->show_select_window();
    }
    EXPECT_EQ(chooser.opened, 0);
    EXPECT_EQ(documents(), before);

    session->pub.m_kodorg = 1;
    session->oorg.SetConsolidate(2);
    ASSERT_TRUE(w->select());
    session->oorg.SetConsolidate(1);
    mark(*w, "105340000001");
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные МЗ ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"1\" датой 20.03.24.");
        w->show_select_window();
    }
    EXPECT_TRUE(bar.lastRan);
    EXPECT_EQ(
        db->scalar(u"SELECT count(*) FROM documents WHERE koddok = '90' AND c_org = 1")->integer(),
        1);
}

// A written operation whose computation afterwards is refused (a box changed since into what
// builds no statement) leaves the old rows with their marks in the grid: they are no longer
// the ledger's, and the operation must not run on them again until the statement is computed.
TEST_F(InventoryOperationsWindow, AWrittenOperationDoesNotRunAgainOnTheStatementItHasChanged) {
    auto w = window();
    ASSERT_TRUE(w->select());
    InventoryOperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    bar.openParams = [](const MenuDialog&, int, int, QString&) { return true; };
    chooser.pick = QStringLiteral("8");
    mark(*w, "105340000001");
    // The chessboard without one budget kind is refused.
    w->cboVar->setCurrentIndex(4);
    auto* kinds = w->Cls_vidb1->findChild<QComboBox*>();
    ASSERT_TRUE(kinds);
    kinds->setCurrentIndex(0);  // all the kinds
    emit kinds->activated(0);
    ASSERT_EQ(w->Cls_vidb1->get_kod(), "");
    const std::int64_t before = documents();
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные МЗ ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"1\" датой 20.03.24.");
        answers.expect(form_card_simpleobor_new::kChessboardOneKind);
        w->show_select_window();
    }
    EXPECT_TRUE(bar.lastRan);
    ASSERT_EQ(documents(), before + 1);
    const std::size_t opened = chooser.seen.size();
    {
        test::ScriptedAnswers answers;
        answers.expect("Ведомость изменилась после операции: постройте ее заново.");
        w->show_select_window();
    }
    EXPECT_EQ(chooser.seen.size(), opened) << "the menu stays closed";
    EXPECT_EQ(documents(), before + 1);

    // Computed again, the menu opens and the operation runs on the new rows.
    w->cboVar->setCurrentIndex(2);
    w->Cls_vidb1->set_vidb(QStringLiteral("1"));
    ASSERT_TRUE(w->select());
    mark(*w, "105340000002");
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные МЗ ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"2\" датой 20.03.24.");
        w->show_select_window();
    }
    EXPECT_EQ(documents(), before + 2);
}

// The operations are reached as the user reaches them: from the grid's right-button menu, on
// the item columns and on the others.
TEST_F(InventoryOperationsWindow, TheGridsMenuOpensTheOperations) {
    auto w = window();
    ASSERT_TRUE(w->select());
    w->operations().chooser = &chooser;
    QMenu* shown = nullptr;
    w->grid->openMenu = [&](QMenu& menu) {
        shown = &menu;
        for (QAction* a : menu.actions()) {
            if (a->text() == u"   Дополнительные функции") {
                a->trigger();
            }
        }
    };
    for (const char* column : {"1", "2"}) {
        const int before = chooser.opened;
        w->do_grid_menu(QString::fromLatin1(column));
        ASSERT_TRUE(shown) << column;
        EXPECT_EQ(chooser.opened, before + 1) << column;
        EXPECT_EQ(chooser.seen.size(), 15u) << column;
    }
}

TEST_F(InventoryOperationsWindow, AnotherViewOpensNothing) {
    auto w = window();
    w->cboVar->setCurrentIndex(0);
    ASSERT_TRUE(w->select());
    w->operations().chooser = &chooser;
    w->show_select_window();
    EXPECT_EQ(chooser.opened, 0);
    // Several organisations: the message, whatever the view.
    session->oorg.SetConsolidate(2);
    test::ScriptedAnswers answers;
    answers.expect("Операции можно проводить только если отбор стоит по текущей Организации.");
    w->show_select_window();
    EXPECT_EQ(chooser.opened, 0);
}

TEST_F(InventoryOperationsWindow, A10536StatementPresetsThePickerAndTakesItsKosguBack) {
    auto w = window();
    item({.kod = "105360000001", .sch = "105 36", .immat = "Инвентарь"});
    balance({.kodmat = "105360000001", .sch = "105 36 000", .kolm = 2, .summ = 20});
    ASSERT_TRUE(test::ensurePair(*db, 2024, "105 36 347", "105 36 347"));
    w->Cls_text_sch1->set_value(QStringLiteral("105 36 000"));
    ASSERT_TRUE(w->select());
    InventoryOperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    bar.openParams = [&](const MenuDialog& d, int, int, QString& kosgu) {
        EXPECT_TRUE(d.extra1);
        EXPECT_EQ(kosgu, "346");
        kosgu = QStringLiteral("347");
        return true;
    };
    mark(*w, "105360000001");
    chooser.pick = QStringLiteral("8");
    test::ScriptedAnswers answers;
    answers.expect("Действительно переместить помеченные МЗ ?", ui::kAnswerYes);
    answers.expect("Акт проведен в документе № ");
    w->show_select_window();
    ASSERT_TRUE(bar.lastRan);
    auto op = db->query(
        u"SELECT trim(schd), trim(schk), trim(stat) FROM operab o JOIN documents d "
        u"ON d.counter = o.counter WHERE trim(d.koddok) = '90'");
    ASSERT_TRUE(op);
    ASSERT_EQ(op->size(), 1u);
    EXPECT_EQ((*op)[0][0].text(), "105 36 347");
    EXPECT_EQ((*op)[0][1].text(), "105 36 347");
    EXPECT_EQ((*op)[0][2].text(), "347");
}

TEST_F(InventoryOperationsWindow, TheCarryForwardTakesTheComputedRowsKindsAndAccounts) {
    auto w = window();
    w->Cls_daterange1->set_date2(QDate(2024, 12, 31));
    ASSERT_TRUE(w->select());
    InventoryOperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    chooser.pick = QStringLiteral("12");
    {
        test::ScriptedAnswers answers;
        answers.expect("Остатки по выбранным параметрам перенесены на 01.01 следующего года.");
        w->show_select_window();
    }
    ASSERT_TRUE(bar.lastRan);
    auto rows = db->query(
        u"SELECT trim(kodmat), kolm, summ, trim(vidb), trim(sch), trim(kodxr), trim(kodmol) "
        u"FROM ostatmat WHERE datoper = ? ORDER BY kodmat",
        {QDate(2025, 1, 1)});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][0].text(), "105340000001");
    EXPECT_EQ((*rows)[0][1].quantity(), Quantity::fromDouble(10));
    EXPECT_EQ((*rows)[0][2].money(), Money::fromDouble(100));
    EXPECT_EQ((*rows)[0][3].text(), "1");
    EXPECT_EQ((*rows)[0][4].text(), "105 34 000");
    EXPECT_EQ((*rows)[1][2].money(), Money::fromDouble(48));
    // Not in March.
    w->Cls_daterange1->set_date2(QDate(2024, 3, 31));
    ASSERT_TRUE(w->select());
    test::ScriptedAnswers answers;
    answers.expect("Переносить остатки можно только просчитав их на 31.12 текущего года.");
    w->show_select_window();
    EXPECT_FALSE(bar.lastRan);
}

// The carry-forward writes the next year's openings and leaves this statement as it stands:
// not computed again, its marks kept, and the next operation not refused as run on a changed
// statement.
TEST_F(InventoryOperationsWindow, TheCarryForwardLeavesTheStatementAsItStands) {
    auto w = window();
    w->Cls_daterange1->set_date2(QDate(2024, 12, 31));
    ASSERT_TRUE(w->select());
    InventoryOperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    mark(*w, "105340000001");
    chooser.pick = QStringLiteral("12");
    {
        test::ScriptedAnswers answers;
        answers.expect("Остатки по выбранным параметрам перенесены на 01.01 следующего года.");
        w->show_select_window();
    }
    ASSERT_TRUE(bar.lastRan);
    const int row = rowOf(*w, "105340000001");
    ASSERT_GE(row, 0);
    EXPECT_TRUE(w->grid->state().model().value(row, "fl_sel").logical());
    // The menu opens again on the same statement.
    const int opened = chooser.opened;
    chooser.pick.clear();
    test::ScriptedAnswers answers;
    w->show_select_window();
    EXPECT_EQ(chooser.opened, opened + 1);
    EXPECT_TRUE(answers.shown().empty());
}

// A mark stays on its row while a filter hides it, and the operations act on the marked rows
// whatever the grid shows: under the totals-only toggle, or a filter by value on another item.
TEST_F(InventoryOperationsWindow, TheOperationsTakeTheMarkedRowsTheGridHides) {
    auto w = window();
    ASSERT_TRUE(w->select());
    InventoryOperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    bar.openParams = [](const MenuDialog&, int, int, QString&) { return true; };
    chooser.pick = QStringLiteral("8");
    const auto moved = [&] {
        QStringList out;
        auto rows = db->query(
            u"SELECT trim(d.kodmat) FROM dvimat d JOIN documents o ON o.counter = d.counter "
            u"WHERE trim(o.koddok) = '90' AND d.oper = '30' ORDER BY d.c_tab");
        for (const auto& r : *rows) {
            out << r[0].text();
        }
        return out.join(u',');
    };
    mark(*w, "105340000001");
    w->optItog->setChecked(true);
    ASSERT_LT(rowOf(*w, "105340000001"), 0);
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные МЗ ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"1\" датой 20.03.24.");
        w->show_select_window();
    }
    EXPECT_TRUE(bar.lastRan);
    EXPECT_EQ(moved(), "105340000001");

    w->optItog->setChecked(false);
    mark(*w, "105340000002");
    w->grid->state().filter_outer =
        grids::GridCondition::equal(QStringLiteral("kodmat"), QStringLiteral("105340000001"));
    w->grid->set_filter();
    ASSERT_LT(rowOf(*w, "105340000002"), 0);
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные МЗ ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"2\" датой 20.03.24.");
        w->show_select_window();
    }
    EXPECT_TRUE(bar.lastRan);
    EXPECT_EQ(moved(), "105340000001,105340000002");
}

// The carry-forward takes every item row of the statement, also those the grid hides: the
// totals-only toggle, a filter by value on one item. A second run is refused, so rows left
// behind by the first could never be carried.
TEST_F(InventoryOperationsWindow, TheCarryForwardTakesTheRowsTheGridHidesToo) {
    auto w = window();
    w->Cls_daterange1->set_date2(QDate(2024, 12, 31));
    ASSERT_TRUE(w->select());
    InventoryOperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    chooser.pick = QStringLiteral("12");
    const auto carried = [&] {
        return db->scalar(u"SELECT count(*) FROM ostatmat WHERE datoper = ?", {QDate(2025, 1, 1)})
            ->integer();
    };
    // One item alone shown, by value.
    const int row = rowOf(*w, "105340000001");
    ASSERT_GE(row, 0);
    w->grid->state().setCurrentRow(row);
    w->grid->state().filter_outer =
        grids::GridCondition::equal(QStringLiteral("kodmat"), QStringLiteral("105340000001"));
    w->grid->set_filter();
    ASSERT_LT(rowOf(*w, "105340000002"), 0);
    {
        test::ScriptedAnswers answers;
        answers.expect("Остатки по выбранным параметрам перенесены на 01.01 следующего года.");
        w->show_select_window();
    }
    ASSERT_TRUE(bar.lastRan);
    EXPECT_EQ(carried(), 2);
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatmat WHERE datoper = ?", {QDate(2025, 1, 1)}));

    // The totals alone.
    ASSERT_TRUE(w->select());
    w->optItog->setChecked(true);
    ASSERT_LT(rowOf(*w, "105340000001"), 0);
    {
        test::ScriptedAnswers answers;
        answers.expect("Остатки по выбранным параметрам перенесены на 01.01 следующего года.");
        w->show_select_window();
    }
    ASSERT_TRUE(bar.lastRan);
    EXPECT_EQ(carried(), 2);
}

TEST_F(InventoryOperationsWindow, TheAveragePriceUnderTheStatementsConditions) {
    ASSERT_TRUE(db->exec(u"UPDATE materspr SET pruch = '2'"));
    const std::int64_t id = operation(QDate(2024, 3, 10), "401 20 272", "105 34 444", 0);
    line(id, {.oper = "30", .kodmat = "105340000001", .kolm = 2, .summ = 0});
    auto w = window();
    ASSERT_TRUE(w->select());
    InventoryOperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    mark(*w, "105340000001");
    chooser.pick = QStringLiteral("10");
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно пересчетать среднюю цену у помеченных МЗ ?", ui::kAnswerYes);
        answers.expect("Средняя цена на помеченные МЗ пересчитана.");
        w->show_select_window();
    }
    ASSERT_TRUE(bar.lastRan);
    EXPECT_EQ(db->scalar(u"SELECT summ FROM dvimat WHERE id = ?", {id})->money(),
              Money::fromDouble(20));
    EXPECT_EQ(db->scalar(u"SELECT sumop FROM operab WHERE id = ?", {id})->money(),
              Money::fromDouble(20));
}

// The chooser over the marked rows, saved as a picture.
TEST_F(InventoryOperationsWindow, TheChooserAsShown) {
    const QByteArray to = qgetenv("VORN_SHOT_DIR");
    if (to.isEmpty()) {
        GTEST_SKIP() << "VORN_SHOT_DIR names no folder";
    }
    const QString folder = QString::fromLocal8Bit(to);
    int shot = 0;
    const auto grabAndClose = [&](QDialog& d) {
        d.show();
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            folder + QStringLiteral("/inventory_operations_%1.png").arg(++shot));
        return 0;
    };
    auto w = window(grabAndClose);
    w->move(0, 0);
    w->Cls_text_sch1->set_value(QStringLiteral("105 34 000"));
    ASSERT_TRUE(w->select());
    mark(*w, "105340000001");
    w->show_select_window();
    EXPECT_EQ(shot, 1);

    // The messages of the average price, the residual sums and the carry-forward as the
    // window shows them, each closed once taken (a question closed is a No).
    ui::QtUi qt;
    ui::Ui* previous = ui::install(&qt);
    w->operations().chooser = &chooser;
    w->operations().openParams = [](const MenuDialog&, int, int, QString&) { return true; };
    for (const char* code : {"10", "11", "12"}) {
        chooser.pick = QString::fromLatin1(code);
        mark(*w, "105340000001");
        QTimer::singleShot(400, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    folder + QStringLiteral("/inventory_operations_%1.png").arg(++shot));
                box->close();
            }
        });
        w->show_select_window();
    }
    ui::install(previous);
    EXPECT_EQ(shot, 4);
}

}  // namespace
}  // namespace vorn::materials::inventories
