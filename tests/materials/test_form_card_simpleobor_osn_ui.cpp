// The fixed-asset statement's window over its form: the view list stored as it changes, the
// place and person pair with the internal-moves box, the analytics band's room, the grid after
// "применить" and the totals-only button over it, and the life of the window. With
// VORN_SHOT_DIR (a folder) the window is saved there as a picture, to be looked at.

#include "material_fixture.h"
#include "materials/fixedassets/statement/form_card_simpleobor_osn_ui.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/local_settings.h"
#include "support/testsupport.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "shell/services/menu_lock.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/place_pickers_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

namespace vorn::materials::fixedassets {
namespace {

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

class StatementWindow : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->odate.SetCurDate(QDate(2024, 3, 20));
        for (const char* kind : {"1", "2"}) {
            if (!db->scalar(u"SELECT count(*) FROM vidbudb WHERE fl_year = 2024 AND vidb = ?",
                            {kind})
                     ->integer()) {
                ASSERT_TRUE(db->insert(u"vidbudb", {{"fl_year", 2024}, {"vidb", kind}}));
            }
        }
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        const auto b = place(1, "02", "Склад Б");
        person(b, "003", "Сидоров");
        item({.kod = "101340000001", .sch = "101 04", .immat = "Станок", .cena = 100000,
              .numinv = "ОС-1"});
        balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 60000});
        item({.kod = "101360000002", .sch = "101 06", .immat = "Компьютер", .cena = 50000,
              .numinv = "ОС-2"});
        balance({.kodmat = "101360000002", .sch = "101 36 000", .kolm = 1, .summ = 40000,
                 .kodxr = "02", .kodmol = "003"});
    }
    void band(bool on) {
        session->oadm.SelectParameter(QStringLiteral("filter_on_koran_in_obor"), {}, {},
                                      QStringLiteral("0"));
        session->oadm.UpdateParameter(QStringLiteral("filter_on_koran_in_obor"),
                                      on ? QStringLiteral("1") : QStringLiteral("0"));
    }
    std::unique_ptr<SimpleOborOsnWindow> window() {
        auto w = std::make_unique<SimpleOborOsnWindow>(
            std::make_unique<form_card_simpleobor_osn>(*session, lock), *session, nullptr,
            nullptr, [](QDialog& d) { return d.exec(); });
        w->resize(1200, 700);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The whole list computed for the organisation at work, then organisation 2 chosen on the
    // toolbar while the window stays open.
    void computeThenChooseOrganisation2(SimpleOborOsnWindow& w) {
        w.Cls_vidb1->set_vidb(QStringLiteral("*"));
        w.cboVarView->setCurrentIndex(2);
        w.compute();
        session->pub.m_kodorg = 2;
        ASSERT_TRUE(session->oorg.FillValues());
        w.orgrefresh();
    }
    void shoot(QWidget& w, const char* name) {
        if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
            QApplication::processEvents();
            w.grab().save(QString::fromLocal8Bit(to) + QLatin1Char('/') + QLatin1String(name) +
                          ".png");
        }
    }
    static void leave(controls::CodePicker& picker, const QString& code) {
        picker.set_value(code);
        emit picker.Cls_text1->Base_text1->editingFinished();
    }
    static QString stored(shell::Session& s) {
        return s.oadm.SelectParameterLocSet(form_card_simpleobor_osn::kViewKey, 0, 0,
                                            QStringLiteral("none"));
    }
    shell::Blokirovka lock;
    FakeLookup lookup;
};

TEST_F(StatementWindow, TheViewListIsStoredAsItChangesAndClosingFreesTheMenu) {
    auto w = window();
    EXPECT_EQ(w->windowTitle(), u" Оборотные Ведомости по основным средствам");
    EXPECT_EQ(lock.get(), 1);
    EXPECT_EQ(w->cboVarView->currentIndex(), 2);
    EXPECT_EQ(stored(*session), u"3");
    EXPECT_FALSE(w->Cls_grid_form1->isVisible());
    w->cboVarView->setCurrentIndex(5);
    emit w->cboVarView->activated(5);
    EXPECT_EQ(stored(*session), u"6");
    w->close();
    EXPECT_EQ(lock.get(), 0);
    EXPECT_EQ(stored(*session), u"6");
    w.reset();
    EXPECT_EQ(lock.get(), 0);
}

TEST_F(StatementWindow, PlaceAndPersonWithTheInternalMovesBox) {
    auto w = window();
    EXPECT_FALSE(w->Cls_text_mol1->isEnabled() && w->Cls_text_mol1->Cls_text1->isEnabled());
    w->cboVarView->setCurrentIndex(0);
    emit w->cboVarView->activated(0);
    EXPECT_FALSE(w->chkNo_vnper->isVisible());
    leave(*w->Cls_text_xr1, QStringLiteral("01"));
    EXPECT_TRUE(w->chkNo_vnper->isVisible());
    EXPECT_TRUE(w->Cls_text_mol1->Cls_text1->Base_text1->isEnabled());
    leave(*w->Cls_text_mol1, QStringLiteral("001"));
    EXPECT_FALSE(w->chkNo_vnper->isVisible());
    // Another place clears the person.
    leave(*w->Cls_text_xr1, QStringLiteral("02"));
    EXPECT_EQ(w->Cls_text_mol1->get_kod(), u"");
    EXPECT_EQ(w->Cls_text_mol1->save_xr, u"02");
    EXPECT_TRUE(w->chkNo_vnper->isVisible());
    // Another view hides the box.
    w->cboVarView->setCurrentIndex(2);
    emit w->cboVarView->activated(2);
    EXPECT_FALSE(w->chkNo_vnper->isVisible());
    // No place: no person.
    leave(*w->Cls_text_xr1, QString());
    EXPECT_FALSE(w->Cls_text_mol1->Cls_text1->Base_text1->isEnabled());
}

TEST_F(StatementWindow, WithoutTheBandTheGridTakesItsRoom) {
    auto gridTop = [&](bool on) {
        band(on);
        auto w = window();
        w->Cls_vidb1->set_vidb(QStringLiteral("*"));
        w->compute();
        EXPECT_TRUE(w->Cls_grid_form1->isVisible());
        EXPECT_EQ(w->koranBand->isVisible(), on);
        if (on) {
            shoot(*w, "statement_band");
        }
        QApplication::processEvents();
        return w->Cls_grid_form1->mapTo(w.get(), QPoint(0, 0)).y();
    };
    EXPECT_EQ(gridTop(true) - gridTop(false), form_card_simpleobor_osn::i_const_filter_on_koran);
}

TEST_F(StatementWindow, TheTotalsButtonOverTheGridByView) {
    auto w = window();
    w->Cls_vidb1->set_vidb(QStringLiteral("*"));
    w->compute();
    ASSERT_TRUE(w->Cls_grid_form1->isVisible());
    auto& state = w->Cls_grid_form1->state();
    const int all = state.model().rowCount();
    // Two items, two persons' totals, two places' totals and the grand total.
    EXPECT_EQ(all, 7);
    // A filter from the grid's menu is dropped by the button.
    state.filter_outer = grids::GridCondition::equal(QStringLiteral("gr3"), 1);
    state.SaveFilter = true;
    w->Cls_grid_form1->set_filter();
    EXPECT_EQ(state.model().rowCount(), 2);
    w->optView->click();
    EXPECT_TRUE(w->optView->isChecked());
    EXPECT_FALSE(state.SaveFilter);
    EXPECT_EQ(state.model().rowCount(), 4);
    for (int row = 0; row < state.model().rowCount(); ++row) {
        EXPECT_EQ(state.model().value(row, "gr3").integer(), 3);
    }
    EXPECT_EQ(w->optView->toolTip(), u" показывать все ");
    // A new computation keeps the button and applies it again.
    w->compute();
    EXPECT_EQ(state.model().rowCount(), 4);
    w->optView->click();
    EXPECT_EQ(state.model().rowCount(), all);
    EXPECT_EQ(w->optView->toolTip(), u" показывать только Итоговые ");
    // View 6: the button changes nothing.
    w->optView->click();
    w->cboVarView->setCurrentIndex(5);
    emit w->cboVarView->activated(5);
    w->compute();
    EXPECT_EQ(w->form().save_kodvar(), 6);
    const int six = state.model().rowCount();
    w->optView->click();
    EXPECT_EQ(state.model().rowCount(), six);
    shoot(*w, "statement_view6");
}

TEST_F(StatementWindow, TheSettingsDialogRecomputesOnOk) {
    auto w = window();
    w->Cls_vidb1->set_vidb(QStringLiteral("*"));
    std::vector<int> variants;
    bool ok = false;
    w->openSettings = [&](int variant, QPoint) {
        variants.push_back(variant);
        return ok;
    };
    w->cboVarView->setCurrentIndex(5);
    w->cmdSetView->click();
    EXPECT_FALSE(w->Cls_grid_form1->isVisible());
    ok = true;
    w->cmdSetView->click();
    EXPECT_TRUE(w->Cls_grid_form1->isVisible());
    EXPECT_EQ(variants, (std::vector<int>{3, 3}));
}

TEST_F(StatementWindow, OrgRefreshMovesWholeMonthsOnly) {
    auto w = window();
    w->Cls_daterange1->set_date1(QDate(2024, 3, 15));
    w->Cls_daterange1->set_date2(QDate(2024, 3, 31));
    session->odate.SetCurDate(QDate(2024, 5, 2));
    w->orgrefresh();
    EXPECT_EQ(w->Cls_daterange1->get_date1(), QDate(2024, 3, 15));
    EXPECT_EQ(w->Cls_daterange1->get_date2(), QDate(2024, 5, 31));
}

TEST_F(StatementWindow, TheDrillDownListsTheLinesAndComesBackToTheRow) {
    line(operation(QDate(2024, 3, 10), "101 36 310", "302 34 730", 500),
         {.oper = "20", .kodmat = "101360000002", .kolm = 1, .summ = 500, .kodxr = "02",
          .kodmol = "003"});
    const auto id = db->scalar(u"SELECT max(id) FROM operab")->integer();
    session->oadm.SelectParameterLocSet(QStringLiteral("ob_var3_ved"), 0, 0, "1");
    session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var3_ved"), "0");
    auto w = window();
    w->setLookup(&lookup);
    w->Cls_vidb1->set_vidb(QStringLiteral("*"));
    w->compute();
    auto& state = w->Cls_grid_form1->state();
    int row = -1;
    auto find = [&] {
        row = -1;
        for (int r = 0; r < state.model().rowCount(); ++r) {
            if (state.model().value(r, "kodmat").text().trimmed() == u"101360000002") {
                row = r;
            }
        }
        ASSERT_GE(row, 0);
    };
    find();
    // The receipts' value cell.
    const int column = 20;
    auto stand = [&] {
        state.setCurrentRow(row);
        w->Cls_grid_form1->setCurrentIndex(w->Cls_grid_form1->gridModel().index(row, column - 1));
        ASSERT_EQ(w->Cls_grid_form1->activeColumn(), column);
    };
    stand();
    // Cancel: nothing recomputed, the grid's filter from the menu stays.
    state.filter_outer = grids::GridCondition::equal(QStringLiteral("gr"), 1);
    state.SaveFilter = true;
    w->Cls_grid_form1->set_filter();
    find();
    stand();
    // A filter changed after the computation does not change the list.
    w->Cls_text_sch1->set_value(QStringLiteral("101 34 000"));
    w->call_documents();
    ASSERT_EQ(lookup.asked.size(), 1u);
    EXPECT_TRUE(state.SaveFilter);
    const auto& asked = lookup.asked.front();
    EXPECT_EQ(asked.book.save_keyfield, u"id");
    EXPECT_EQ(asked.book.save_editformname, u"form_call_dvimat");
    for (const db::Value& v : asked.book.save_sql.args) {
        EXPECT_FALSE(v.text().startsWith(u"101 34")) << v.text().toStdString();
    }
    // A line chosen: computed again with the filters as they stand, here all accounts again,
    // standing on the same item's row.
    w->Cls_text_sch1->set_value(QString());
    lookup.answer = db::Value(id);
    w->call_documents();
    ASSERT_EQ(lookup.asked.size(), 2u);
    EXPECT_FALSE(state.SaveFilter);
    ASSERT_GE(state.currentRow(), 0);
    EXPECT_EQ(state.model().value(state.currentRow(), "kodmat").text().trimmed(),
              u"101360000002");
    // The grand total opens nothing.
    for (int r = 0; r < state.model().rowCount(); ++r) {
        if (state.model().value(r, "gr").integer() == 3) {
            state.setCurrentRow(r);
            w->Cls_grid_form1->setCurrentIndex(w->Cls_grid_form1->gridModel().index(r, column - 1));
        }
    }
    w->call_documents();
    EXPECT_EQ(lookup.asked.size(), 2u);
}

// The rows of the grid as "kodmat:fl_sel", item rows only.
QString marks(grids::GridFormState& state) {
    QStringList out;
    for (int r = 0; r < state.model().rowCount(); ++r) {
        if (state.model().value(r, "gr3").integer() == 1) {
            out << state.model().value(r, "kodmat").text().trimmed() + QLatin1Char(':') +
                       QString::number(state.model().value(r, "fl_sel").integer());
        }
    }
    return out.join(QLatin1Char(','));
}

TEST_F(StatementWindow, MarksInViewThreeOnItemRowsOnly) {
    auto w = window();
    w->Cls_vidb1->set_vidb(QStringLiteral("*"));
    w->compute();
    auto& state = w->Cls_grid_form1->state();
    auto standOn = [&](const std::function<bool(int)>& which) {
        for (int r = 0; r < state.model().rowCount(); ++r) {
            if (which(r)) {
                state.setCurrentRow(r);
                w->Cls_grid_form1->setCurrentIndex(w->Cls_grid_form1->gridModel().index(r, 5));
                return r;
            }
        }
        return -1;
    };
    auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(w->Cls_grid_form1, Qt::Key(k), m);
    };
    const auto value = [&](int r, const char* f) { return state.model().value(r, f).integer(); };
    // Totals take no mark.
    standOn([&](int r) { return value(r, "gr") == 3; });
    key(Qt::Key_Space);
    standOn([&](int r) { return value(r, "gr3") == 3; });
    key(Qt::Key_Space);
    EXPECT_EQ(marks(state), u"101340000001:0,101360000002:0");
    const int second = standOn([&](int r) {
        return state.model().value(r, "kodmat").text().trimmed() == u"101360000002";
    });
    key(Qt::Key_Space);
    EXPECT_EQ(marks(state), u"101340000001:0,101360000002:1");
    key(Qt::Key_Space);
    EXPECT_EQ(marks(state), u"101340000001:0,101360000002:0");
    // Ctrl+A marks every item row and stays; Space then unmarks that row alone.
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(marks(state), u"101340000001:1,101360000002:1");
    EXPECT_EQ(state.currentRow(), second);
    key(Qt::Key_Space);
    EXPECT_EQ(marks(state), u"101340000001:1,101360000002:0");
    shoot(*w, "statement_marks");
    // A new computation rebuilds the grid's cursor without marks.
    w->compute();
    EXPECT_EQ(marks(state), u"101340000001:0,101360000002:0");
    // So does a sort, by a header and by the menu; a column that does not sort keeps them.
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(w->Cls_grid_form1->set_order(grids::columnName(2)));
    EXPECT_EQ(marks(state), u"101340000001:1,101360000002:1");
    ASSERT_TRUE(w->Cls_grid_form1->set_order(grids::columnName(7)));
    EXPECT_EQ(marks(state), u"101340000001:0,101360000002:0");
    key(Qt::Key_A, Qt::ControlModifier);
    w->Cls_grid_form1->setCurrentIndex(w->Cls_grid_form1->gridModel().index(state.currentRow(), 3));
    w->set_order();
    EXPECT_EQ(marks(state), u"101340000001:0,101360000002:0");
    // Other views take none.
    for (int view : {1, 6}) {
        w->cboVarView->setCurrentIndex(view - 1);
        w->compute();
        ASSERT_EQ(w->form().save_kodvar(), view);
        standOn([&](int r) { return value(r, "gr3") == 1 && value(r, "gr") != 3; });
        key(Qt::Key_Space);
        key(Qt::Key_A, Qt::ControlModifier);
        for (int r = 0; r < state.model().rowCount(); ++r) {
            EXPECT_EQ(value(r, "fl_sel"), 0) << view;
        }
    }
}

TEST_F(StatementWindow, TheItemCardAndTheMenusOfTheItemColumns) {
    auto w = window();
    w->Cls_vidb1->set_vidb(QStringLiteral("*"));
    w->compute();
    auto& state = w->Cls_grid_form1->state();
    QStringList opened;
    shell::XValue answer;
    w->openCard = [&](const QString& code) {
        opened << code;
        return answer;
    };
    QStringList captions;
    w->Cls_grid_form1->openMenu = [&](QMenu& menu) {
        captions.clear();
        for (QAction* a : menu.actions()) {
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
    };
    w->do_grid_menu(QStringLiteral("1"));
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.front(), u"   Карточка ОС");
    EXPECT_FALSE(captions.contains(u"   Расшифровка по документам"));
    w->do_grid_menu(QStringLiteral("2"));
    EXPECT_FALSE(captions.contains(u"   Карточка ОС"));
    EXPECT_FALSE(captions.contains(u"   Расшифровка по документам"));
    EXPECT_EQ(captions.front(), u"   Дополнительные функции");

    auto standOnCode = [&](const QString& code, int gr3) {
        for (int r = 0; r < state.model().rowCount(); ++r) {
            if (state.model().value(r, "kodmat").text().trimmed() == code &&
                state.model().value(r, "gr3").integer() == gr3) {
                state.setCurrentRow(r);
                w->Cls_grid_form1->setCurrentIndex(w->Cls_grid_form1->gridModel().index(r, 5));
                return r;
            }
        }
        return -1;
    };
    // A total row opens nothing.
    ASSERT_GE(standOnCode(QString(), 3), 0);
    w->call_materspr();
    EXPECT_TRUE(opened.isEmpty());
    // Closed unsaved: the statement stays (the grid's menu filter with it).
    const int row = standOnCode(QStringLiteral("101360000002"), 1);
    ASSERT_GE(row, 0);
    state.SaveFilter = true;
    w->call_materspr();
    EXPECT_EQ(opened, QStringList{QStringLiteral("101360000002")});
    EXPECT_TRUE(state.SaveFilter);
    // Saved: computed again, on the same row.
    answer = shell::XValue(1.0);
    w->call_materspr();
    EXPECT_FALSE(state.SaveFilter);
    EXPECT_EQ(state.currentRow(), row);
}

TEST_F(StatementWindow, TheHelpPaneIsMadeOnceWhenHelpIsOn) {
    auto w = window();
    w->Cls_vidb1->set_vidb(QStringLiteral("*"));
    w->compute();
    session->pub.m_helpenabled = false;
    w->dim_viewhelp();
    EXPECT_EQ(w->helpPane(), nullptr);
    session->pub.m_helpenabled = true;
    QApplication::processEvents();
    const int tall = w->Cls_grid_form1->height();
    w->dim_viewhelp();
    ASSERT_NE(w->helpPane(), nullptr);
    QTextBrowser* pane = w->helpPane();
    w->dim_viewhelp();
    EXPECT_EQ(w->helpPane(), pane);
    QApplication::processEvents();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(pane->source().toLocalFile().endsWith(u"HELP/spravka_card_simpleobor_osn.html"))
        << pane->source().toString().toStdString();
    // The grid ends above the pane.
    EXPECT_LT(w->Cls_grid_form1->height(), tall);
    EXPECT_LE(w->Cls_grid_form1->mapTo(w.get(), QPoint(0, w->Cls_grid_form1->height())).y(),
              pane->mapTo(w.get(), QPoint(0, 0)).y());
    shoot(*w, "statement_help");
}

TEST_F(StatementWindow, ThePrintFormsListAndThePrintButton) {
    test::ScriptedAnswers answers;
    auto w = window();
    int asked = 0;
    grids::SelectAnyArrResult answer;
    w->choosePrintForm = [&](grids::form_select_any_arr& list) {
        ++asked;
        EXPECT_EQ(list.selected(), 3);
        if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
            grids::SelectAnyArrDialog dialog(list, w.get());
            dialog.show();
            QApplication::processEvents();
            w->grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/statement_forms_under.png"));
            dialog.grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/statement_forms.png"));
        }
        return answer;
    };
    // Before a computation: nothing, said or asked.
    w->show_print_forms();
    w->cmdPrint->click();
    EXPECT_EQ(asked, 0);
    w->Cls_vidb1->set_vidb(QStringLiteral("*"));
    w->cboVarView->setCurrentIndex(0);
    w->compute();
    answers.expect("Печать выполняется из \"Группировки по складам\"");
    w->show_print_forms();
    EXPECT_EQ(asked, 0);
    w->cboVarView->setCurrentIndex(2);
    w->compute();
    // Cancelled: nothing more.
    w->show_print_forms();
    EXPECT_EQ(asked, 1);
    answer = {true, QStringLiteral("21")};
    answers.expect("Выгрузить данные ???", ui::kAnswerNo);
    w->show_print_forms();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(answers.finished());
    // The print button writes the grid's rows into the view's template and shows them.
    QDir(prog.path()).mkpath(QStringLiteral("templates"));
    for (const QString& f : QDir(QStringLiteral(TEMPLATES_DIR)).entryList({"n_*"})) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + f, prog.file("templates/" + f)));
    }
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    // An account chosen after the computation does not head a statement computed without it.
    leave(*w->Cls_text_sch1, QStringLiteral("101 34 000"));
    w->cmdPrint->click();
    ASSERT_EQ(desktop::shown().size(), 1);
    QString error;
    const auto wb = xlsx::Workbook::open(desktop::shown().front(), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    EXPECT_TRUE(wb->sheet(1).text(1, 1).contains(u"по всем счетам основных средств"))
        << wb->sheet(1).text(1, 1).toStdString();
    if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
        QFile::copy(desktop::shown().front(),
                    QString::fromLocal8Bit(to) + QStringLiteral("/statement_print.xlsx"));
    }
    // From the list: the inventory list by objects is saved and shown.
    const QString form = QStringLiteral("Инвентаризационная опись по объектам НФА (Ф-0510466).xlsx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + form, prog.file("templates/" + form)));
    desktop::clearShown();
    answer = {true, QStringLiteral("28")};
    w->show_print_forms();
    ASSERT_EQ(desktop::shown().size(), 1);
    EXPECT_TRUE(QFileInfo(desktop::shown().front()).fileName().contains(u"Ф-0510466"))
        << desktop::shown().front().toStdString();
    // The turnover statement of non-financial assets, through its template.
    const QString turnover =
        QStringLiteral("Оборотная ведомость по нефинансовым активам (Ф-0504035).xlsx");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + turnover, prog.file("templates/" + turnover)));
    desktop::clearShown();
    answer = {true, QStringLiteral("22")};
    w->show_print_forms();
    ASSERT_EQ(desktop::shown().size(), 1);
    EXPECT_TRUE(QFileInfo(desktop::shown().front()).fileName().contains(u"Ф-0504035"))
        << desktop::shown().front().toStdString();
    // The reconciliation with the ledger by budget kinds, its sheets named after them.
    const QString reconciliation =
        QStringLiteral("Сверка Оборотной ведомости с Книгой-Главной (с материалами).xlsx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + reconciliation,
                            prog.file("templates/" + reconciliation)));
    desktop::clearShown();
    answer = {true, QStringLiteral("13")};
    w->show_print_forms();
    ASSERT_EQ(desktop::shown().size(), 1);
    const auto sheets = xlsx::Workbook::open(desktop::shown().front(), &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    EXPECT_EQ(sheets->sheet(1).name(), u"Сверка по ВБ 1");
    EXPECT_TRUE(answers.finished());
}

// Another organisation chosen in the toolbar while the window stays open: the grid still holds
// the computation's rows, and the print names the organisation they were computed for.
TEST_F(StatementWindow, ThePrintNamesTheOrganisationItWasComputedFor) {
    QDir(prog.path()).mkpath(QStringLiteral("templates"));
    for (const QString& f : QDir(QStringLiteral(TEMPLATES_DIR)).entryList({"n_*"})) {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + f, prog.file("templates/" + f)));
    }
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    ASSERT_TRUE(session->oorg.FillValues());
    auto w = window();
    ASSERT_NO_FATAL_FAILURE(computeThenChooseOrganisation2(*w));
    w->cmdPrint->click();
    ASSERT_EQ(desktop::shown().size(), 1);
    QString error;
    const auto wb = xlsx::Workbook::open(desktop::shown().front(), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    EXPECT_FALSE(wb->sheet(1).cellsContaining(QStringLiteral("Организация 1")).empty());
    EXPECT_TRUE(wb->sheet(1).cellsContaining(QStringLiteral("Организация 2")).empty());
}

// The print forms are headed and signed by the organisation at work: a statement computed for
// another one is not offered to them until it is computed anew; a consolidated one is.
TEST_F(StatementWindow, ThePrintFormsRefuseAStatementOfAnotherOrganisation) {
    test::ScriptedAnswers answers;
    auto w = window();
    int asked = 0;
    w->choosePrintForm = [&](grids::form_select_any_arr&) {
        ++asked;
        return grids::SelectAnyArrResult{};
    };
    session->oorg.SetConsolidate(1);
    ASSERT_NO_FATAL_FAILURE(computeThenChooseOrganisation2(*w));
    answers.expect("Ведомость построена по другой организации: постройте ее заново.");
    w->show_print_forms();
    EXPECT_EQ(asked, 0);
    w->compute();
    w->show_print_forms();
    EXPECT_EQ(asked, 1);
    session->oorg.SetConsolidate(2);
    w->compute();
    session->pub.m_kodorg = 1;
    ASSERT_TRUE(session->oorg.FillValues());
    w->show_print_forms();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(answers.finished());
}

TEST_F(StatementWindow, FOneOnTheGridCallsTheHelpPane) {
    auto w = window();
    w->Cls_vidb1->set_vidb(QStringLiteral("*"));
    w->compute();
    session->pub.m_helpenabled = true;
    w->Cls_grid_form1->setFocus();
    QTest::keyClick(w->Cls_grid_form1, Qt::Key_F1);
    ASSERT_NE(w->helpPane(), nullptr);
    EXPECT_TRUE(w->helpPane()->isVisible());
}

TEST_F(StatementWindow, ASmallScreenKeepsTheDesignSizeAndEscClosesWritingNothing) {
    auto w = std::make_unique<SimpleOborOsnWindow>(
        std::make_unique<form_card_simpleobor_osn>(*session, lock), *session, nullptr, nullptr,
        [](QDialog& d) { return d.exec(); });
    const QRect screen = w->screen()->availableGeometry();
    // The design fits a screen of 800 by 600, which it keeps; a larger one it fills.
    EXPECT_LE(w->minimumWidth(), 800);
    EXPECT_LE(w->minimumHeight(), 600);
    EXPECT_EQ(w->width(), screen.width() > 850 ? screen.width() - 26 : w->minimumWidth());
    EXPECT_EQ(w->height(), screen.height() > 600 ? screen.height() - 40 : w->minimumHeight());
    w->show();
    QApplication::processEvents();
    auto settings = [] {
        shell::local_settings::Access table({}, QString(), false);
        const auto rows = table.ok() ? table.rows() : std::nullopt;
        return rows ? *rows : std::vector<std::pair<QString, QString>>();
    };
    const auto before = settings();
    ASSERT_FALSE(before.empty());
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(lock.get(), 0);
    EXPECT_EQ(settings(), before);
}

}  // namespace
}  // namespace vorn::materials::fixedassets
