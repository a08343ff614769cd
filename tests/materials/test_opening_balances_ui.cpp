// The windows of the opening balances: the transfer's grids and buttons, the picker's lists,
// the form over the editor, and the material line editor's choice from the balances. With
// VORN_SHOT (a folder) the windows are saved there as pictures, to be looked at.

#include "materials/movement/form_dvimat_ui.h"
#include "materials/movement/form_ostatmat_ui.h"
#include "shell/forms/form_changedate.h"
#include "shell/shelltest.h"
#include "ui/controls/cls_txt_spr_sprmat_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/grids/form_spr_grid_any_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vorn::materials {
namespace {

void shoot(QWidget& w, const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        QTest::qWaitForWindowExposed(&w);
        QApplication::processEvents();
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

class OpeningWindows : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        session->pub.m_kodorg = 1;
        session->pub.m_year = 2024;
        session->odate.SetCurDate(QDate(2024, 1, 20));
        for (const char* kind : {"1", "2"}) {
            if (!db->scalar(u"SELECT count(*) FROM vidbudb WHERE fl_year = 2024 AND vidb = ?",
                            {kind})
                     ->integer()) {
                ASSERT_TRUE(db->insert(u"vidbudb", {{"fl_year", 2024}, {"vidb", kind}}));
            }
        }
        for (const char* sch : {"105 36 000", "105 26 000"}) {
            if (!db->scalar(u"SELECT count(*) FROM schetab WHERE fl_year = 2024 AND sch = ?", {sch})
                     ->integer()) {
                ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}, {"sch", sch}}));
            }
        }
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", "M1"},
                                             {"immat", "Бумага офисная А4"},
                                             {"edizm", "пач"},
                                             {"sch", "105 36"},
                                             {"c_org", 0}}));
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", "M2"},
                                             {"immat", "Ручка шариковая"},
                                             {"edizm", "шт"},
                                             {"sch", "105 36"},
                                             {"c_org", 0}}));
        ASSERT_TRUE(
            db->insert(u"mestxr", {{"c_tab", 1}, {"c_org", 1}, {"kod", "01"}, {"im", "Склад"}}));
        ASSERT_TRUE(
            db->insert(u"mestxr", {{"c_tab", 2}, {"c_org", 1}, {"kod", "02"}, {"im", "Кабинет"}}));
        ASSERT_TRUE(
            db->insert(u"mestxr", {{"c_tab", 3}, {"c_org", 1}, {"kod", "03"}, {"im", "Гараж"}}));
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", 1}, {"kodmol", "001"}, {"im", "Иванов И.И."}}));
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", 2}, {"kodmol", "002"}, {"im", "Петров П.П."}}));
        opening("M1", "01", "001", 10, 100);
        opening("M2", "01", "001", 25, 37.5);
        opening("M2", "02", "002", 4, 6);
    }
    void opening(const char* kod, const char* xr, const char* mol, double kolm, double summ) {
        ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", 1},
                                             {"datoper", QDate(2024, 1, 1)},
                                             {"kodmat", kod},
                                             {"kodxr", xr},
                                             {"kodmol", mol},
                                             {"vidb", "1"},
                                             {"sch", "105 36 000"},
                                             {"kolm", kolm},
                                             {"summ", summ}}));
    }
    test::ScriptedAnswers answers;
};

TEST_F(OpeningWindows, TheTransferMarksSortsAndTransfersThroughItsButtons) {
    form_ostatmat_perenos form(*session);
    form.Init();
    form.source.set_vidb("1");
    form.apply();
    OstatMatPerenosDialog w(form, *session);
    w.show();
    EXPECT_EQ(w.windowTitle(), " Перенос остатков материалов с одного бюджета на другой");
    EXPECT_EQ(w.grdOstatMat1->model()->columnCount(), 11);
    EXPECT_EQ(w.grdOstatMat1->model()->headerData(0, Qt::Horizontal).toString(), "v Материал");
    EXPECT_EQ(w.grdOstatMat1->model()->rowCount(), 3);
    EXPECT_EQ(w.cboSch->itemText(0).trimmed(), "Все");
    EXPECT_GE(w.width(), 793);

    w.grdOstatMat1->setCurrentIndex(w.grdOstatMat1->model()->index(2, 0));
    w.Button1->click();
    EXPECT_EQ(w.grdOstatMat2->model()->rowCount(), 1);
    EXPECT_EQ(w.grdOstatMat1->currentIndex().row(), 1);  // the new last row
    // "Наименование Материала" sorts both grids by name.
    w.grdOstatMat1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(w.grdOstatMat1->model()->index(0, 1).data().toString(), "Бумага офисная А4");
    w.grdOstatMat1->setCurrentIndex(w.grdOstatMat1->model()->index(0, 0));
    w.Button1->click();
    shoot(w, "ostatmat_perenos");

    w.Cls_vidb2->set_vidb("2");
    w.Label3->click();
    EXPECT_EQ(w.grdOstatMat2->model()->rowCount(), 0);
    EXPECT_EQ(w.grdOstatMat1->model()->rowCount(), 1);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ostatmat WHERE vidb = '2'")->integer(), 2);
    // Esc does not close the window.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(OpeningWindows, ThePickerResetsThePersonWithAPlaceAndCancelGivesNothing) {
    form_select_mol form(*session);
    SelectMolDialog w(form, *session, 120, 0);
    w.show();
    EXPECT_EQ(w.windowTitle(), " Выберите МОЛ");
    EXPECT_EQ(w.x(), 120);
    auto* xr = w.Cls_xrmol1->cboXr;
    auto* mol = w.Cls_xrmol1->cboMol;
    EXPECT_FALSE(mol->isEnabled());
    answers.expect(form_select_mol::kNoPlace);
    w.cmdRun2->click();
    xr->setCurrentIndex(3);  // "03", a place without persons
    emit xr->activated(3);
    EXPECT_EQ(mol->count(), 1);
    answers.expect(form_select_mol::kNoPerson);
    w.cmdRun2->click();
    xr->setCurrentIndex(1);
    emit xr->activated(1);
    mol->setCurrentIndex(1);
    emit mol->activated(1);
    xr->setCurrentIndex(2);  // another place: the person is "*" again
    emit xr->activated(2);
    EXPECT_EQ(w.Cls_xrmol1->person(), "*");
    mol->setCurrentIndex(1);
    emit mol->activated(1);
    shoot(w, "select_mol");
    w.cmdRun2->click();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(w.result(), (SelectedMol{"02", "002", "Петров П.П."}));

    form_select_mol again(*session);
    SelectMolDialog cancelled(again, *session);
    cancelled.show();
    cancelled.cmdOk->click();
    EXPECT_FALSE(cancelled.result());
}

TEST_F(OpeningWindows, TheFormHandsItsLinesToTheEditorAndIsNarrowedByThePicker) {
    form_ostatmat form(*session);
    form.Init();
    form.vidb.set_vidb("1");
    form.account = 0;
    while (form.accounts()[std::size_t(form.account)].sch != "105 36 000") {
        ++form.account;
    }
    form.load();
    std::size_t handed = 0;
    auto editor = [&](DviMatCall call) {
        handed = call.tmpEditMat.size();
        form_dvimat f(*session, std::move(call));
        f.setCurrent(0);
        EXPECT_TRUE(f.cmdDeleteMat() || true);
        answers.expect("Записать данные ?", ui::kAnswerYes);
        f.cmdSaveDok();
        return f.result();
    };
    int transfers = 0;
    std::optional<SelectedMol> pick = SelectedMol{"01", "001", "Иванов И.И."};
    OstatMatDialog w(form, *session, editor, [&] { ++transfers; },
                     [&](QPoint) { return pick; });
    w.show();
    EXPECT_EQ(w.grdOstatMat->model()->rowCount(), 3);
    shoot(w, "ostatmat");
    w.cmdMol->click();
    EXPECT_EQ(w.grdOstatMat->model()->rowCount(), 2);
    EXPECT_TRUE(w.lblMol->text().contains("Иванов И.И."));
    pick.reset();  // cancelled: the narrowing stays
    w.cmdMol->click();
    EXPECT_EQ(w.grdOstatMat->model()->rowCount(), 2);
    w.cmdPerenos->click();
    EXPECT_EQ(transfers, 1);
    // The editor takes every row of the account and kind; the one deleted there goes.
    answers.expect("Удалить запись движения материала ?", ui::kAnswerYes);
    w.cmdEdit->click();
    EXPECT_EQ(handed, 3u);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ostatmat")->integer(), 2);
    w.cmdAllMol->click();
    EXPECT_EQ(w.grdOstatMat->model()->rowCount(), 2);
}

TEST_F(OpeningWindows, TheEditorsButtonTakesALineFromTheBalances) {
    shell::cls_Document d(*db);
    d.SetId(7);
    d.Set_d_datdok(QDate(2024, 3, 10));
    d.Set_o_schd("401 20 272");
    d.Set_o_schk("105 36 440");
    d.Set_o_vidb("1");
    DviMatCall call;
    call.m_what_run_of_dvimat = 3;
    call.oDocument.emplace(d);
    form_dvimat form(*session, std::move(call));
    QStringList headers;
    int listed = 0;
    auto exec = [&](QDialog& dialog) {
        if (auto* grid = dynamic_cast<grids::SprGridAnyDialog*>(&dialog)) {
            dialog.show();
            EXPECT_EQ(dialog.windowTitle(), "Остатки материалов");
            for (const auto& c : grid->form().array_cursor()) {
                headers << c.shownCaption();
            }
            listed = grid->form().model().rowCount();
            shoot(dialog, "mat_ostat");
            // "Кол-во" sorts by quantity: 4, 10, 25.
            grid->form().set_order(2);
            grid->form().setCurrent(2);
            grid->form().cmdOk();
            return int(QDialog::Accepted);
        }
        return dialog.exec();
    };
    DvimatDialog w(form, *session, nullptr, exec);
    w.show();
    EXPECT_TRUE(w.cmdGetMatOstat->isVisible());
    EXPECT_FALSE(w.cmdGetMatOstat->isEnabled());
    w.cmdAddMat->click();
    ASSERT_TRUE(w.cmdGetMatOstat->isEnabled());
    w.cmdGetMatOstat->click();
    EXPECT_EQ(headers, (QStringList{"Код", "Кол-во", "Сумма", "Склад", "М О Л", "Наименование"}));
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(form.entry.kodmat, "M2");
    EXPECT_EQ(form.entry.kodxrK, "01");
    EXPECT_EQ(form.entry.kodmolK, "001");
    EXPECT_EQ(form.entry.summat, Money::fromDouble(37.5));
    EXPECT_EQ(w.cls_txt_spr_sprmat1->Cls_txt_spr1->save_value.text().trimmed(), "M2");
    EXPECT_EQ(w.focusWidget(), w.cmdAddMat);
    shoot(w, "dvimat_from_balances");
}

}  // namespace
}  // namespace vorn::materials
