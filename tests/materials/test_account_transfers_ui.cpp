// The transfers between accounts and budget kinds run from the statement's window: the change
// of budget kind chosen in the menu writes its pair and the statement, computed again, no
// longer holds the assets on the old kind. With VORN_SHOT_DIR (a folder) the dialog of the
// change and the statement after it are saved there as pictures, to be looked at.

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

// Confirms the row of the code asked for as the chooser window would.
class PickingChooser : public controls::DopFunctionsWindow {
public:
    QString pick;
    shell::XValue open(const controls::DopFunctionsRequest& request) override {
        for (const controls::DopFunctionRow& row : *request.rows) {
            if (row.value == pick) {
                return controls::confirmDopRow(row).m_return_value;
            }
        }
        return false;
    }
};

class TransfersWindow : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        session->odate.SetCurDate(QDate(2024, 3, 20));
        ASSERT_TRUE(
            db->exec(u"INSERT INTO sprpodrb (c_org, fl_year, kod, cstat, vrash) VALUES "
                     u"(1, 2024, '0701000001', '0110000000', '244')"));
        person(place(1, "01", QStringLiteral("Склад 01")), "001", "МОЛ");
        ASSERT_TRUE(db->exec(u"UPDATE mestxr SET podrazd = '0701000001'"));
        ASSERT_TRUE(
            db->exec(u"INSERT INTO spanalb (kod, im, c_org) VALUES ('03', 'Контрагенты', 1)"));
        item({.kod = "101340000001", .sch = "101 04", .immat = "Станок", .cena = 100000});
        balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 60000});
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

    int markItem(SimpleOborOsnWindow& w, const char* kodmat) {
        auto& state = w.Cls_grid_form1->state();
        for (int r = 0; r < state.model().rowCount(); ++r) {
            if (state.model().value(r, "gr3").integer() == 1 &&
                state.model().value(r, "kodmat").text().trimmed() == QLatin1String(kodmat)) {
                state.setCurrentRow(r);
                w.Cls_grid_form1->setCurrentIndex(w.Cls_grid_form1->gridModel().index(r, 3));
                state.setCurrentField(QStringLiteral("fl_sel"), db::Value(true));
                return r;
            }
        }
        return -1;
    }

    Quantity closing(SimpleOborOsnWindow& w, const char* kodmat) {
        auto& model = w.Cls_grid_form1->state().model();
        Quantity q;
        for (int r = 0; r < model.rowCount(); ++r) {
            if (model.value(r, "gr3").integer() == 1 &&
                model.value(r, "kodmat").text().trimmed() == QLatin1String(kodmat)) {
                q += model.value(r, "kolm_ok").quantity();
            }
        }
        return q;
    }

    shell::Blokirovka lock;
    PickingChooser chooser;
};

TEST_F(TransfersWindow, TheChangeOfKindFromTheMenuWritesItsPairAndTheStatementFollows) {
    session->oadm.SelectParameter("set_par12_vidb", true, {}, "4");
    auto w = window();
    w->compute();
    ASSERT_EQ(w->form().save_kodvar(), 3);
    OperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    std::vector<int> dialogs;
    bar.openParams = [&](const MenuDialog& d, int, int) {
        dialogs.push_back(d.variant);
        return true;
    };
    ASSERT_GE(markItem(*w, "101340000001"), 0);
    EXPECT_EQ(closing(*w, "101340000001").toString(), "1.000");
    chooser.pick = QStringLiteral("14");
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно перенести все помеченные ОС на другой Вид Бюджета ?",
                       ui::kAnswerYes);
        answers.expect("Выполнить перенос всех помеченных объектов ОС на другой Вид Бюджета ?",
                       ui::kAnswerYes);
        answers.expect("Изменение Бюджета у помеченных ОС выполнено.");
        w->show_select_window();
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_EQ(dialogs, std::vector<int>{12});
    EXPECT_EQ(bar.lastCode, "14");
    EXPECT_TRUE(bar.lastRan);
    auto kinds = db->query(u"SELECT DISTINCT vidb FROM operab ORDER BY vidb");
    ASSERT_EQ(kinds->size(), 2u);
    EXPECT_EQ((*kinds)[1][0].text().trimmed(), "4");
    // Computed again on kind 1: the asset has left it.
    EXPECT_EQ(closing(*w, "101340000001").toString(), "0.000");
    // And on kind 4 it has arrived.
    w->Cls_vidb1->set_vidb(QStringLiteral("4"));
    w->compute();
    EXPECT_EQ(closing(*w, "101340000001").toString(), "1.000");
}

// The dialog of the change and the statement after a transfer, saved as pictures.
TEST_F(TransfersWindow, TheDialogAndTheStatementAsShown) {
    const QByteArray to = qgetenv("VORN_SHOT_DIR");
    if (to.isEmpty()) {
        GTEST_SKIP() << "VORN_SHOT_DIR names no folder";
    }
    const QString folder = QString::fromLocal8Bit(to);
    int shot = 0;
    const auto screen = [&](const QString& name) {
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name);
    };
    const auto grabAndClose = [&](QDialog& d) {
        d.show();
        screen(QStringLiteral("transfers_dialog_%1.png").arg(++shot));
        return 0;
    };
    auto w = window(grabAndClose);
    w->move(0, 0);
    w->compute();
    for (int variant : {3, 11, 12}) {
        settings::SetParamRequest request;
        request.lVar = variant;
        request.lDopPar1 = false;
        request.lCaptionForm = QStringLiteral("Перенос");
        request.lCaptionLabel = MenuDialog::kLabel;
        settings::openSetParam(*session, request, w.get(), grabAndClose);
    }
    // The dialog stored the default kind; the change goes to kind 4.
    session->oadm.UpdateParameter("set_par12_vidb", "4", true);
    OperationsBar& bar = w->operations();
    bar.chooser = &chooser;
    bar.openParams = [](const MenuDialog&, int, int) { return true; };
    markItem(*w, "101340000001");
    chooser.pick = QStringLiteral("14");
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно", ui::kAnswerYes);
        answers.expect("Подтвердите", ui::kAnswerYes);
        answers.expect("Изменение Бюджета у помеченных ОС выполнено.");
        w->show_select_window();
    }
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM documents")->integer(), 2);
    w->Cls_vidb1->set_vidb(QStringLiteral("4"));
    w->compute();
    QTest::qWait(300);
    w->grab().save(folder + QStringLiteral("/transfers_after.png"));
    EXPECT_EQ(shot, 3);
}

}  // namespace
}  // namespace vorn::materials::fixedassets
