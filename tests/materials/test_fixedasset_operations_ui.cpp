// The operations bar of the fixed-asset statement's window: the menu handed to the chooser,
// a row's dialog closed with Esc, an operation run on the marked rows with the grid standing on
// its row again, and the menu's silence outside the view by places. With VORN_SHOT_DIR (a
// folder) the menu and a parameter dialog are saved there as pictures, to be looked at.

#include "material_fixture.h"
#include "materials/fixedassets/operations/operations_bar_ui.h"
#include "materials/fixedassets/statement/form_card_simpleobor_osn_ui.h"
#include "settings/form_set_param_ui.h"
#include "shell/services/menu_lock.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/filter_controls_ui.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace vorn::materials::fixedassets {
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

class OperationsWindow : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        session->odate.SetCurDate(QDate(2024, 3, 20));
        ASSERT_TRUE(
            db->exec(u"INSERT INTO sprpodrb (c_org, fl_year, kod, cstat, vrash) VALUES "
                     u"(1, 2024, '0701000001', '0110000000', '244')"));
        for (const auto& [kod, mol] : {std::pair{"01", "001"}, std::pair{"02", "003"}}) {
            person(place(1, kod, QStringLiteral("Склад ") + kod), mol, "МОЛ");
        }
        ASSERT_TRUE(db->exec(u"UPDATE mestxr SET podrazd = '0701000001'"));
        item({.kod = "101340000001", .sch = "101 04", .immat = "Станок", .cena = 100000});
        balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 60000});
        item({.kod = "101340000002", .sch = "101 04", .immat = "Верстак", .cena = 50000});
        balance({.kodmat = "101340000002",
                 .sch = "101 34 000",
                 .kolm = 1,
                 .summ = 40000,
                 .kodxr = "02",
                 .kodmol = "003"});
        ASSERT_TRUE(test::ensurePair(*db, 2024, "101 34 310", "101 34 310"));
        for (const char* key : {"set_par8_kodxr", "set_par8_kodmol"}) {
            session->oadm.SelectParameter(key, true, {}, "");
        }
        session->oadm.UpdateParameter("set_par8_kodxr", "02", true);
        session->oadm.UpdateParameter("set_par8_kodmol", "003", true);
    }

    std::unique_ptr<SimpleOborOsnWindow> window(std::function<int(QDialog&)> exec = [](QDialog& d) {
        return d.exec();
    }) {
        auto w = std::make_unique<SimpleOborOsnWindow>(
            std::make_unique<form_card_simpleobor_osn>(*session, lock), *session, nullptr, nullptr,
            exec);
        w->resize(1200, 700);
        w->show();
        w->Cls_vidb1->set_vidb(QStringLiteral("1"));
        w->Cls_text_sch1->set_value(QStringLiteral("101 34 000"));
        QApplication::processEvents();
        return w;
    }

    int rowOf(SimpleOborOsnWindow& w, const char* kodmat) {
        auto& model = w.Cls_grid_form1->state().model();
        for (int r = 0; r < model.rowCount(); ++r) {
            if (model.value(r, "gr3").integer() == 1 &&
                model.value(r, "kodmat").text().trimmed() == QLatin1String(kodmat)) {
                return r;
            }
        }
        return -1;
    }

    void standOn(SimpleOborOsnWindow& w, int row) {
        w.Cls_grid_form1->state().setCurrentRow(row);
        w.Cls_grid_form1->setCurrentIndex(w.Cls_grid_form1->gridModel().index(row, 3));
    }

    shell::Blokirovka lock;
    PickingChooser chooser;
};

TEST_F(OperationsWindow, TheMenuRunsTheChosenOperationAndStandsOnTheRememberedRow) {
    auto w = window();
    w->compute();
    ASSERT_EQ(w->form().save_kodvar(), 3);
    OperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    std::vector<int> dialogs;
    bool confirmDialog = false;
    bar.openParams = [&](const MenuDialog& d, int, int) {
        dialogs.push_back(d.variant);
        return confirmDialog;
    };
    auto& state = w->Cls_grid_form1->state();
    standOn(*w, rowOf(*w, "101340000001"));
    state.setCurrentField(QStringLiteral("fl_sel"), db::Value(true));
    standOn(*w, rowOf(*w, "101340000002"));

    // A separator, then Esc in the move's dialog: nothing runs, nothing is written.
    chooser.pick.clear();
    w->show_select_window();
    ASSERT_EQ(chooser.seen.size(), 29u);
    EXPECT_EQ(chooser.seen[27].value, "5");
    chooser.pick = QStringLiteral("8");
    w->show_select_window();
    EXPECT_EQ(dialogs, std::vector<int>{8});
    EXPECT_TRUE(bar.lastCode.isEmpty());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM documents WHERE koddok = '90'")->integer(), 0);

    // OK: the move runs on the marked row and the grid stands on the row it stood on.
    confirmDialog = true;
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные ОС ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"1\" датой 20.03.24.");
        w->show_select_window();
    }
    EXPECT_EQ(bar.lastCode, "8");
    EXPECT_TRUE(bar.lastRan);
    const int at = state.currentRow();
    ASSERT_GE(at, 0);
    EXPECT_EQ(state.model().value(at, "kodmat").text().trimmed(), "101340000002");
    EXPECT_EQ(state.model().value(at, "kodxr").text().trimmed(), "02");
    // Recomputed: the moved item left its place for the target's, and no row is marked.
    QStringList moved;
    for (int r = 0; r < state.model().rowCount(); ++r) {
        EXPECT_EQ(state.model().value(r, "fl_sel").integer(), 0);
        if (state.model().value(r, "gr3").integer() == 1 &&
            state.model().value(r, "kodmat").text().trimmed() == u"101340000001") {
            moved << state.model().value(r, "kodxr").text().trimmed() + ":" +
                         state.model().value(r, "kolm_ok").quantity().toString();
        }
    }
    EXPECT_EQ(moved, (QStringList{"01:0.000", "02:1.000"}));
}

TEST_F(OperationsWindow, TheOperationTakesTheLastComputationNotTheBoxes) {
    auto w = window();
    w->compute();
    OperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    bar.openParams = [](const MenuDialog&, int, int) { return true; };
    chooser.pick = QStringLiteral("8");
    standOn(*w, rowOf(*w, "101340000001"));
    w->Cls_grid_form1->state().setCurrentField(QStringLiteral("fl_sel"), db::Value(true));
    // Changed since the computation: neither box counts.
    w->Cls_vidb1->set_vidb(QStringLiteral("*"));
    w->Cls_text_sch1->set_value(QStringLiteral("101 36 000"));
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные ОС ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № ");
        w->show_select_window();
    }
    auto op = db->query(u"SELECT schd, vidb FROM operab");
    ASSERT_EQ(op->size(), 1u);
    EXPECT_EQ((*op)[0][0].text(), "101 34 310");
    EXPECT_EQ((*op)[0][1].text(), "1");
    // Computed over all kinds, the operation refuses.
    w->compute();
    test::ScriptedAnswers answers;
    answers.expect("Данную операцию можно проводить только по определенному виду бюджета !!!");
    w->show_select_window();
    EXPECT_FALSE(bar.lastRan);
}

TEST_F(OperationsWindow, OutsideTheViewByPlacesTheMenuIsNotShown) {
    auto w = window();
    w->cboVarView->setCurrentIndex(0);
    w->compute();
    ASSERT_EQ(w->form().save_kodvar(), 1);
    w->operations().chooser = &chooser;
    w->show_select_window();
    EXPECT_EQ(chooser.opened, 0);
    session->oorg.SetConsolidate(2);
    test::ScriptedAnswers answers;
    answers.expect("Операции можно проводить только если отбор стоит по текущей Организации.");
    w->show_select_window();
    EXPECT_EQ(chooser.opened, 0);
}

// The window stays open while the toolbar changes the organisation or the consolidation, and
// its rows stay those of the computation: the operations refuse them until the statement is
// computed for the organisation now at work, instead of writing that organisation's
// documents for another's assets.
TEST_F(OperationsWindow, TheOperationsRefuseAStatementOfAnotherOrganisation) {
    const auto documents = [&] {
        return db->scalar(u"SELECT count(*) FROM documents WHERE koddok = '90'")->integer();
    };
    const auto markFirst = [&](SimpleOborOsnWindow& w) {
        standOn(w, rowOf(w, "101340000001"));
        w.Cls_grid_form1->state().setCurrentField(QStringLiteral("fl_sel"), db::Value(true));
    };
    auto w = window();
    OperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    bar.openParams = [](const MenuDialog&, int, int) { return true; };
    chooser.pick = QStringLiteral("8");

    // Computed for organisation 1, then organisation 2 chosen.
    w->compute();
    markFirst(*w);
    session->pub.m_kodorg = 2;
    w->orgrefresh();
    {
        test::ScriptedAnswers answers;
        answers.expect("Ведомость построена по другой организации: постройте ее заново.");
        w->show_select_window();
    }
    EXPECT_EQ(chooser.opened, 0);
    EXPECT_EQ(documents(), 0);

    // Computed over every organisation, then the current one chosen again.
    session->pub.m_kodorg = 1;
    session->oorg.SetConsolidate(2);
    w->compute();
    session->oorg.SetConsolidate(1);
    markFirst(*w);
    {
        test::ScriptedAnswers answers;
        answers.expect("Ведомость построена по другой организации: постройте ее заново.");
        w->show_select_window();
    }
    EXPECT_EQ(chooser.opened, 0);
    EXPECT_EQ(documents(), 0);

    // Computed again for the organisation at work, the operation runs.
    w->compute();
    markFirst(*w);
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные ОС ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"1\" датой 20.03.24.");
        w->show_select_window();
    }
    EXPECT_TRUE(bar.lastRan);
    EXPECT_EQ(
        db->scalar(u"SELECT count(*) FROM documents WHERE koddok = '90' AND c_org = 1")->integer(),
        1);
}

// A mark stays on its row while a filter hides it, and the operations act on the marked rows
// whatever the grid shows: under a filter by value on another item, or the totals-only button.
TEST_F(OperationsWindow, TheOperationsTakeTheMarkedRowsTheGridHides) {
    auto w = window();
    w->compute();
    OperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    bar.openParams = [](const MenuDialog&, int, int) { return true; };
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
    auto& state = w->Cls_grid_form1->state();
    standOn(*w, rowOf(*w, "101340000001"));
    state.setCurrentField(QStringLiteral("fl_sel"), db::Value(true));
    state.filter_outer =
        grids::GridCondition::equal(QStringLiteral("kodmat"), QStringLiteral("101340000002"));
    w->Cls_grid_form1->set_filter();
    ASSERT_LT(rowOf(*w, "101340000001"), 0);
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные ОС ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"1\" датой 20.03.24.");
        w->show_select_window();
    }
    EXPECT_TRUE(bar.lastRan);
    EXPECT_EQ(moved(), "101340000001");

    // The second item back to the first place, marked and then hidden by the totals.
    session->oadm.UpdateParameter("set_par8_kodxr", "01", true);
    session->oadm.UpdateParameter("set_par8_kodmol", "001", true);
    standOn(*w, rowOf(*w, "101340000002"));
    state.setCurrentField(QStringLiteral("fl_sel"), db::Value(true));
    w->optView->setChecked(true);
    w->applyTotals();
    ASSERT_LT(rowOf(*w, "101340000002"), 0);
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные ОС ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"2\" датой 20.03.24.");
        w->show_select_window();
    }
    EXPECT_TRUE(bar.lastRan);
    EXPECT_EQ(moved(), "101340000001,101340000002");
}

// A written operation whose computation afterwards is refused (a box changed since into what
// builds no statement) leaves the old rows with their marks in the grid: they are no longer
// the ledger's, and the operation must not run on them again until the statement is computed.
TEST_F(OperationsWindow, AWrittenOperationDoesNotRunAgainOnTheStatementItHasChanged) {
    auto w = window();
    w->compute();
    OperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    bar.openParams = [](const MenuDialog&, int, int) { return true; };
    chooser.pick = QStringLiteral("8");
    standOn(*w, rowOf(*w, "101340000001"));
    w->Cls_grid_form1->state().setCurrentField(QStringLiteral("fl_sel"), db::Value(true));
    w->cboVarView->setCurrentIndex(1);
    const auto documents = [&] {
        return db->scalar(u"SELECT count(*) FROM documents WHERE koddok = '90'")->integer();
    };
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные ОС ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"1\" датой 20.03.24.");
        answers.expect("Форма пока не реализована !!!");
        w->show_select_window();
    }
    EXPECT_TRUE(bar.lastRan);
    ASSERT_EQ(documents(), 1);
    {
        test::ScriptedAnswers answers;
        answers.expect("Ведомость изменилась после операции: постройте ее заново.");
        w->show_select_window();
    }
    EXPECT_EQ(chooser.opened, 1);
    EXPECT_EQ(documents(), 1);

    // Computed again, the menu opens and the operation runs on the new rows.
    w->cboVarView->setCurrentIndex(2);
    w->compute();
    standOn(*w, rowOf(*w, "101340000002"));
    w->Cls_grid_form1->state().setCurrentField(QStringLiteral("fl_sel"), db::Value(true));
    session->oadm.UpdateParameter("set_par8_kodxr", "01", true);
    session->oadm.UpdateParameter("set_par8_kodmol", "001", true);
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные ОС ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"2\" датой 20.03.24.");
        w->show_select_window();
    }
    EXPECT_EQ(documents(), 2);
}

// An asset moved out of a place within the period keeps its row there, holding nothing; Ctrl+A
// marks it with the rest, and the lease that follows puts on the lease account only what the
// places hold.
TEST_F(OperationsWindow, CtrlAMarksTheRowAMoveEmptiedAndTheLeaseLeavesItOut) {
    auto w = window();
    w->compute();
    OperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    bar.openParams = [](const MenuDialog&, int, int) { return true; };
    chooser.pick = QStringLiteral("8");
    standOn(*w, rowOf(*w, "101340000001"));
    w->Cls_grid_form1->state().setCurrentField(QStringLiteral("fl_sel"), db::Value(true));
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно переместить помеченные ОС ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"1\" датой 20.03.24.");
        w->show_select_window();
    }
    ASSERT_TRUE(bar.lastRan);
    w->grid_all_string_selection();
    for (const auto& [key, value] :
         {std::pair{"set_par14_kodxr", "01"}, {"set_par14_kodmol", "001"}}) {
        session->oadm.SelectParameter(key, true, {}, "");
        session->oadm.UpdateParameter(key, value, true);
    }
    chooser.pick = QStringLiteral("15");
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно Передать помеченное ОС в Аренду ?", ui::kAnswerYes);
        answers.expect("Акт проведен в документе № \"2\" датой 20.03.24.");
        w->show_select_window();
    }
    ASSERT_TRUE(bar.lastRan);
    auto rows = db->query(
        u"SELECT trim(kodmat), kolm FROM table_mater_zabal WHERE trim(sch) = '025' ORDER BY "
        u"kodmat");
    ASSERT_TRUE(rows);
    QStringList leased;
    for (const auto& r : *rows) {
        leased << r[0].text() + ":" + r[1].quantity().toString();
    }
    EXPECT_EQ(leased, (QStringList{"101340000001:1.000", "101340000002:1.000"}));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM dvimat d JOIN documents c ON c.counter = "
                         u"d.counter WHERE c.soder LIKE 'Передача ОС в Аренду%' AND d.kolm = 0")
                  ->integer(),
              0);
}

// The chooser and the write-off's dialog as they open over the window, saved as pictures.
TEST_F(OperationsWindow, TheMenuAndADialogAsShown) {
    const QByteArray to = qgetenv("VORN_SHOT_DIR");
    if (to.isEmpty()) {
        GTEST_SKIP() << "VORN_SHOT_DIR names no folder";
    }
    const QString folder = QString::fromLocal8Bit(to);
    int shot = 0;
    // The screen as it stands, dialogs over the window.
    const auto screen = [&](const QString& name) {
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name);
    };
    const auto grabAndClose = [&](QDialog& d) {
        d.show();
        screen(QStringLiteral("operations_%1.png").arg(++shot));
        return 0;
    };
    auto w = window(grabAndClose);
    w->move(0, 0);
    w->compute();
    screen(QStringLiteral("operations_window.png"));
    w->show_select_window();
    settings::SetParamRequest request;
    request.lVar = 2;
    request.lDopPar1 = false;
    request.lCaptionForm = QStringLiteral("Списание / Передача ОС");
    request.lCaptionLabel = MenuDialog::kLabel;
    settings::openSetParam(*session, request, w.get(), grabAndClose);
    EXPECT_EQ(shot, 2);
}

}  // namespace
}  // namespace vorn::materials::fixedassets
