// The inventories statement's window: the person box follows the place, the stored view opens
// the list, the period moves to the working month, and a total row opens no item card.

#include "material_fixture.h"
#include "materials/inventories/form_card_simpleobor_new_ui.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "support/testsupport.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_text_ui.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/place_pickers_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>

namespace vorn::materials::inventories {
namespace {

void shoot(QWidget& w, const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w.show();
        QTest::qWaitForWindowExposed(&w);
        QApplication::processEvents();
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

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

class InventoriesWindowTest : public test::MaterialDatabase {
protected:
    void SetUp() override {
        test::MaterialDatabase::SetUp();
        // The boxes' colours as a workstation stores them (missing keys read as black).
        for (const char* key : {"txt_backcolor_p", "txt_backcolor_a"}) {
            session->oadm.InsertParameter(QString::fromLatin1(key), QStringLiteral("16777215"));
        }
        for (const char* key : {"txt_forecolor_p", "txt_forecolor_a"}) {
            session->oadm.InsertParameter(QString::fromLatin1(key), QStringLiteral("0"));
        }
    }
    void fixture() {
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        person(a, "002", "Петров");
        item({.kod = "105340000001", .sch = "105 34", .immat = "Бумага"});
        item({.kod = "105360000002", .sch = "105 36", .immat = "Краска"});
        balance({.kodmat = "105340000001", .sch = "105 34 000", .kolm = 10, .summ = 100});
        line(operation(QDate(2024, 2, 20), "401 20 272", "105 34 000", 30),
             {.oper = "30", .kodmat = "105340000001", .kolm = 3, .summ = 30});
        line(operation(QDate(2024, 2, 15), "105 36 000", "302 34 730", 100),
             {.oper = "20", .kodmat = "105360000002", .kolm = 4, .summ = 100, .kodmol = "002"});
    }
    void period(InventoriesWindow& w) {
        w.Cls_daterange1->set_date1(QDate(2024, 2, 1));
        w.Cls_daterange1->set_date2(QDate(2024, 2, 29));
        w.Cls_vidb1->set_vidb(QStringLiteral("1"));
    }
    shell::Blokirovka lock;
    test::ScriptedAnswers answers;
    int cards = 0;
    bool saved = false;
    QString opened;
    std::function<bool(const QString&)> card = [this](const QString& code) {
        ++cards;
        opened = code;
        return saved;
    };
};

TEST_F(InventoriesWindowTest, ThePersonFollowsThePlaceAndTheMenuIsLocked) {
    fixture();
    {
        InventoriesWindow w(*session, nullptr, lock, nullptr, nullptr, card);
        EXPECT_TRUE(lock.locked());
        EXPECT_EQ(w.Cls_daterange1->lbl1->text(), "за период с:");
        EXPECT_EQ(w.Cls_daterange1->lbl2->text(), "по:");
        EXPECT_EQ(w.lblVar->text(), "Вариант\nотображения:");
        EXPECT_FALSE(w.Cls_text_mol1->isEnabled());
        w.Cls_text_xr1->set_kod(QStringLiteral("01"));
        w.showInterplay();
        EXPECT_TRUE(w.Cls_text_mol1->isEnabled());
        // The internal-moves box: view 1 with a place and no person.
        w.cboVar->setCurrentIndex(0);
        EXPECT_FALSE(w.chkNoPer->isHidden());
        w.cboVar->setCurrentIndex(2);
        EXPECT_TRUE(w.chkNoPer->isHidden());
        w.Cls_text_xr1->set_kod(QString());
        w.showInterplay();
        EXPECT_FALSE(w.Cls_text_mol1->isEnabled());
    }
    EXPECT_FALSE(lock.locked());
}

// The analytics strip is in use only when the database says so, and then the statement
// carries the analytics (the operations' documents write them).
TEST_F(InventoriesWindowTest, TheAnalyticsStripFollowsTheDatabaseParameter) {
    fixture();
    for (const char* stored : {"", "0", "1"}) {
        if (*stored) {
            set("filter_on_koran_in_obor", QString::fromLatin1(stored));
        }
        const bool on = QLatin1String(stored) == QLatin1String("1");
        InventoriesWindow w(*session, nullptr, lock, nullptr, nullptr, card);
        w.show();
        period(w);
        w.cboVar->setCurrentIndex(2);
        EXPECT_EQ(w.koranStrip->isHidden(), !on) << stored;
        EXPECT_EQ(w.Cls_text_koran_means->isVisible(), on) << stored;
        ASSERT_TRUE(w.select()) << stored;
        ASSERT_TRUE(w.form().selection());
        EXPECT_EQ(w.form().selection()->filterOnKoran, on) << stored;
    }
}

// The account box takes the material accounts of the chart without a KOSGU tail: a tail
// would reach the operations (the carry-forward compares its balances by the account).
TEST_F(InventoriesWindowTest, TheAccountBoxTakesTheMaterialAccountsAlone) {
    const QString chart = session->pub.m_gl_schetab;
    for (const char* sch : {"105 34 000", "105 34 344", "108 56 000", "108 51 000", "302 34 000"}) {
        ASSERT_TRUE(
            db->exec(QStringLiteral("INSERT INTO %1 (fl_year, sch, imsch, is_k, is_b, is_a) "
                                    "SELECT ?, ?, ?, 1, 1, 1 WHERE NOT EXISTS (SELECT 1 "
                                    "FROM %1 WHERE fl_year = ? AND sch = ?)")
                         .arg(chart),
                     {session->pub.m_year, sch, QStringLiteral("счет"), session->pub.m_year, sch}));
    }
    InventoriesWindow w(*session, nullptr, lock, nullptr, nullptr, card);
    EXPECT_EQ(w.Cls_text_sch1->Cls_text1->save_caption, " Счета по Материальным запасам");
    for (const auto& [sch, taken] : {std::pair{"105 34 000", true}, std::pair{"108 56 000", true},
                                     std::pair{"105 34 344", false}, std::pair{"108 51 000", false},
                                     std::pair{"302 34 000", false}}) {
        w.Cls_text_sch1->set_value(QString::fromLatin1(sch));
        EXPECT_EQ(w.Cls_text_sch1->check(), taken ? 1 : 2) << sch;
    }
}

// The no-column boxes of the analytics and the internal-moves box open as the workstation
// left them, and each change is kept at once.
TEST_F(InventoriesWindowTest, TheWorkstationKeepsTheNoColumnAndInternalMovesBoxes) {
    fixture();
    set("filter_on_koran_in_obor", QStringLiteral("1"));
    session->oadm.InsertParameterLocSet(QStringLiteral("ob_mat_nosel_koran2"), QStringLiteral("1"));
    session->oadm.InsertParameterLocSet(QStringLiteral("ob_mat_nosel_vnper"), QStringLiteral("1"));
    const auto stored = [&](const char* key) {
        return session->oadm.SelectParameterLocSet(QString::fromLatin1(key), 0, 0, "?").trimmed();
    };
    {
        InventoriesWindow w(*session, nullptr, lock, nullptr, nullptr, card);
        EXPECT_FALSE(w.chkNoKoran[0]->isChecked());
        EXPECT_TRUE(w.chkNoKoran[1]->isChecked());
        EXPECT_FALSE(w.chkNoKoran[2]->isChecked());
        EXPECT_TRUE(w.chkNoPer->isChecked());
        EXPECT_EQ(w.chkNoKoran[0]->toolTip(), " Не отображать колонку Кор.Ан.1 ");
        EXPECT_EQ(w.chkNoPer->toolTip(), " Не учитывать внутренние перемещения ");
        // The box counts in the simple view of one place.
        w.show();
        period(w);
        w.cboVar->setCurrentIndex(0);
        w.Cls_text_xr1->set_kod(QStringLiteral("01"));
        w.showInterplay();
        EXPECT_TRUE(w.filters().noInternalMoves);
        EXPECT_TRUE(w.filters().noKoran[1]);
        w.chkNoKoran[0]->setChecked(true);
        w.chkNoKoran[1]->setChecked(false);
        w.chkNoPer->setChecked(false);
    }
    EXPECT_EQ(stored("ob_mat_nosel_koran1"), "1");
    EXPECT_EQ(stored("ob_mat_nosel_koran2"), "0");
    EXPECT_EQ(stored("ob_mat_nosel_vnper"), "0");
    InventoriesWindow again(*session, nullptr, lock, nullptr, nullptr, card);
    EXPECT_TRUE(again.chkNoKoran[0]->isChecked());
    EXPECT_FALSE(again.chkNoKoran[1]->isChecked());
    EXPECT_FALSE(again.chkNoPer->isChecked());
}

TEST_F(InventoriesWindowTest, AStoredChessboardOpensOnIt) {
    fixture();
    session->oadm.InsertParameterLocSet(QStringLiteral("varview_ob_mat"), QStringLiteral("5"));
    InventoriesWindow w(*session, nullptr, lock, nullptr, nullptr, card);
    EXPECT_EQ(w.cboVar->currentIndex(), 4);
    EXPECT_EQ(w.cboVar->currentText(), QStringLiteral(" Шахматка"));
    period(w);
    w.Cls_text_xr1->set_kod(QStringLiteral("01"));
    w.showInterplay();
    EXPECT_TRUE(w.select());
    EXPECT_EQ(w.form().save_kodvar(), 5);
    EXPECT_GT(w.grid->state().model().rowCount(), 0);
    shoot(w, QStringLiteral("inventories_view5"));
}

// F5 computes with the focus still in a period box: a date typed there that does not exist is
// refused with the box's message, not computed as no date.
TEST_F(InventoriesWindowTest, F5RefusesAnImpossibleDateStillTypedInThePeriod) {
    fixture();
    InventoriesWindow w(*session, nullptr, lock, nullptr, nullptr, card);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    w.cboVar->setCurrentIndex(2);
    period(w);
    QLineEdit* from = w.Cls_daterange1->txtDateBegin->BASE_TEXT1;
    from->setFocus();
    from->setText("31.02.2024");
    answers.expect("Такой даты нет: 31.02.2024");
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(w.form().selection());
    EXPECT_TRUE(from->hasFocus());
    from->setText("01.02.24");
    QTest::keyClick(&w, Qt::Key_F5);
    ASSERT_TRUE(w.form().selection());
    EXPECT_EQ(w.form().selection()->from, QDate(2024, 2, 1));
}

TEST_F(InventoriesWindowTest, ThePeriodMovesToTheWorkingMonth) {
    session->odate.SetCurDate(QDate(2024, 5, 15));
    InventoriesWindow w(*session, nullptr, lock, nullptr, nullptr, card);
    w.Cls_daterange1->set_date1(QDate(2024, 2, 1));
    w.Cls_daterange1->set_date2(QDate(2024, 2, 29));
    w.orgrefresh();
    EXPECT_EQ(w.Cls_daterange1->get_date1(), QDate(2024, 5, 1));
    EXPECT_EQ(w.Cls_daterange1->get_date2(), QDate(2024, 5, 31));
}

TEST_F(InventoriesWindowTest, ATotalRowOpensNoCard) {
    fixture();
    InventoriesWindow w(*session, nullptr, lock, nullptr, nullptr, card);
    w.cboVar->setCurrentIndex(2);
    period(w);
    ASSERT_TRUE(w.select());
    auto& model = w.grid->state().model();
    int total = -1;
    int itemRow = -1;
    for (int r = 0; r < model.rowCount(); ++r) {
        int& first =
            model.value(r, QStringLiteral("kodmat")).text().trimmed().isEmpty() ? total : itemRow;
        if (first < 0) {
            first = r;
        }
    }
    ASSERT_GE(total, 0);
    ASSERT_GE(itemRow, 0);
    w.grid->standOn(total);
    w.openItemCard();
    EXPECT_EQ(cards, 0);
    w.grid->standOn(itemRow);
    w.openItemCard();
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(opened, model.value(itemRow, QStringLiteral("kodmat")).text());
    // A saved card computes again and stands on the item's row once more.
    const int last = model.rowCount() - 1;
    int second = -1;
    for (int r = last; r >= 0 && second < 0; --r) {
        if (!model.value(r, QStringLiteral("kodmat")).text().trimmed().isEmpty()) {
            second = r;
        }
    }
    ASSERT_GT(second, itemRow);
    saved = true;
    w.grid->standOn(second);
    w.openItemCard();
    EXPECT_EQ(cards, 2);
    EXPECT_EQ(w.grid->state().currentRow(), second);
    EXPECT_EQ(w.grid->state()
                  .model()
                  .value(w.grid->state().currentRow(), QStringLiteral("kodmat"))
                  .text(),
              opened);
    shoot(w, QStringLiteral("inventories_view3"));

    // The totals-only toggle is applied again after every computation; its tool tip tells
    // what the next click does.
    const int all = model.rowCount();
    w.optItog->setChecked(true);
    const int totals = w.grid->state().model().rowCount();
    EXPECT_LT(totals, all);
    EXPECT_EQ(w.optItog->toolTip(), " показывать все ");
    ASSERT_TRUE(w.select());
    EXPECT_EQ(w.grid->state().model().rowCount(), totals);
    EXPECT_EQ(w.optItog->toolTip(), " показывать все ");
    w.optItog->setChecked(false);
    EXPECT_EQ(w.grid->state().model().rowCount(), all);
    EXPECT_EQ(w.optItog->toolTip(), " показывать только Итоговые ");
    // The simple view has no totals to show alone: no tip.
    w.cboVar->setCurrentIndex(0);
    ASSERT_TRUE(w.select());
    EXPECT_EQ(w.optItog->toolTip(), "");
    EXPECT_EQ(w.lblSelect->toolTip(), " Расчитать ");
    EXPECT_EQ(w.cmdExit->toolTip(), " Выход ");
}

// The grid's item rows as "kodmat:fl_sel".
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

class InventoriesActions : public InventoriesWindowTest {
protected:
    std::unique_ptr<InventoriesWindow> window(int view) {
        auto w =
            std::make_unique<InventoriesWindow>(*session, nullptr, lock, nullptr, nullptr, card);
        w->setLookup(&lookup);
        w->cboVar->setCurrentIndex(view - 1);
        period(*w);
        w->resize(1200, 700);
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(w->select());
        return w;
    }
    // Stands on the first row that `which` picks, in grid column `column`; the row.
    int standOn(InventoriesWindow& w, const std::function<bool(int)>& which, int column = 5) {
        auto& state = w.grid->state();
        for (int r = 0; r < state.model().rowCount(); ++r) {
            if (which(r)) {
                state.setCurrentRow(r);
                w.grid->setCurrentIndex(w.grid->gridModel().index(r, column - 1));
                return r;
            }
        }
        return -1;
    }
    FakeLookup lookup;
};

TEST_F(InventoriesActions, TheDrillDownListsTheLinesAndComesBackToTheRow) {
    fixture();
    const auto issue = db->scalar(u"SELECT min(id) FROM operab")->integer();
    auto w = window(3);
    auto& state = w->grid->state();
    auto paper = [&](int r) {
        return state.model().value(r, "kodmat").text().trimmed() == u"105340000001";
    };
    // The issues' sum of the paper's row, wherever its column stands.
    int column = -1;
    for (int c = 1; c <= state.columnCount() && column < 0; ++c) {
        if (state.descriptionRow(c) == 27) {
            column = c;
        }
    }
    ASSERT_GT(column, 0);
    const int row = standOn(*w, paper, column);
    ASSERT_GE(row, 0);
    ASSERT_EQ(w->grid->activeColumn(), column);
    // The account box changed after the computation does not change the list.
    w->Cls_text_sch1->set_value(QStringLiteral("105 36 000"));
    state.SaveFilter = true;
    w->call_documents();
    ASSERT_EQ(lookup.asked.size(), 1u);
    const auto& asked = lookup.asked.front().book;
    EXPECT_EQ(asked.save_keyfield, u"id");
    EXPECT_EQ(asked.save_fieldim, u"immat");
    EXPECT_EQ(asked.save_editformname, u"form_call_dvimat");
    EXPECT_EQ(asked.save_caption, u" Расшифровка по документам");
    const auto lines = db->query(asked.save_sql.sql, asked.save_sql.args);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 1);
    EXPECT_EQ((*lines)[0][1].integer(), issue);
    EXPECT_TRUE(state.SaveFilter);  // cancelled: nothing computed
    // A line chosen: computed again, the grid's filter gone, on the paper's row.
    w->Cls_text_sch1->set_value(QString());
    lookup.answer = db::Value(issue);
    w->call_documents();
    ASSERT_EQ(lookup.asked.size(), 2u);
    EXPECT_FALSE(state.SaveFilter);
    EXPECT_EQ(state.currentRow(), row);
    // The grand total and the name column open nothing.
    standOn(
        *w, [&](int r) { return state.model().value(r, "gr").integer() == 3; }, column);
    w->call_documents();
    standOn(*w, paper, 5);
    w->call_documents();
    EXPECT_EQ(lookup.asked.size(), 2u);
}

TEST_F(InventoriesActions, MarksInViewThreeOnItemRowsOnly) {
    fixture();
    auto w = window(3);
    auto& state = w->grid->state();
    const auto value = [&](int r, const char* f) { return state.model().value(r, f).integer(); };
    auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(w->grid, Qt::Key(k), m);
    };
    // Totals take no mark.
    standOn(*w, [&](int r) { return value(r, "gr") == 3; });
    key(Qt::Key_Space);
    standOn(*w, [&](int r) { return value(r, "gr3") == 3; });
    key(Qt::Key_Space);
    EXPECT_EQ(marks(state), u"105340000001:0,105360000002:0");
    const int paint = standOn(*w, [&](int r) {
        return state.model().value(r, "kodmat").text().trimmed() == u"105360000002";
    });
    key(Qt::Key_Space);
    EXPECT_EQ(marks(state), u"105340000001:0,105360000002:1");
    // A find keeps the marks.
    w->func_find_callback(QStringLiteral("Бум"), false, false);
    EXPECT_EQ(marks(state), u"105340000001:0,105360000002:1");
    // Ctrl+A marks every item row and stands where it stood; Space then unmarks that row.
    state.setCurrentRow(paint);
    w->grid->setCurrentIndex(w->grid->gridModel().index(paint, 4));
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(marks(state), u"105340000001:1,105360000002:1");
    EXPECT_EQ(state.currentRow(), paint);
    key(Qt::Key_Space);
    EXPECT_EQ(marks(state), u"105340000001:1,105360000002:0");
    shoot(*w, QStringLiteral("inventories_marks"));
    // A sort rebuilds the copy: the marks are gone, by the menu and by a header; so does a
    // computation.
    int sortable = -1;
    for (int c = 2; c <= state.columnCount() && sortable < 0; ++c) {
        const grids::GridColumn* d = state.described(c);
        if (d && !d->order.isEmpty() && !w->grid->isColumnHidden(c - 1)) {
            sortable = c;
        }
    }
    ASSERT_GT(sortable, 0);
    w->grid->setCurrentIndex(w->grid->gridModel().index(0, sortable - 1));
    w->set_order();
    EXPECT_EQ(marks(state), u"105340000001:0,105360000002:0");
    key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(marks(state).count(u":1"), 2);
    emit w->grid->horizontalHeader()->sectionClicked(sortable - 1);
    EXPECT_EQ(marks(state), u"105340000001:0,105360000002:0");
    // Also the marks of the rows a filter hides at the sort.
    key(Qt::Key_A, Qt::ControlModifier);
    state.filter_outer =
        grids::GridCondition::equal(QStringLiteral("kodmat"), QStringLiteral("105340000001"));
    w->grid->set_filter();
    w->grid->setCurrentIndex(w->grid->gridModel().index(0, sortable - 1));
    w->set_order();
    state.filter_outer = {};
    w->grid->set_filter();
    EXPECT_EQ(marks(state), u"105340000001:0,105360000002:0");
    key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(w->select());
    EXPECT_EQ(marks(state), u"105340000001:0,105360000002:0");
    // Other views take none.
    for (int view : {1, 2, 4, 5}) {
        w->cboVar->setCurrentIndex(view - 1);
        ASSERT_TRUE(w->select());
        standOn(*w, [&](int r) { return value(r, "gr") != 3; });
        key(Qt::Key_Space);
        key(Qt::Key_A, Qt::ControlModifier);
        for (int r = 0; r < state.model().rowCount(); ++r) {
            EXPECT_EQ(value(r, "fl_sel"), 0) << view;
        }
    }
}

TEST_F(InventoriesActions, TheMenusOfThePlaceAndItemColumns) {
    fixture();
    auto w = window(3);
    QStringList captions;
    w->grid->openMenu = [&](QMenu& menu) {
        captions.clear();
        for (QAction* a : menu.actions()) {
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
    };
    w->do_grid_menu(QStringLiteral("1"));
    EXPECT_EQ(captions.join(u'|'),
              u"   Карточка Материала|-|   Дополнительные функции|   Печатные формы|-|   Найти|"
              u"   Фильтр (установить/снять)|   Фильтр по значению|-|   Сортировка|"
              u"   Закрепить / снять закрепление|-|   Цветовая схема");
    w->do_grid_menu(QStringLiteral("2"));
    EXPECT_EQ(captions.front(), u"   Дополнительные функции");
    captions.clear();
    w->do_grid_menu(QString());
    EXPECT_TRUE(captions.isEmpty());
}

TEST_F(InventoriesActions, TurningTheFilterOffReleasesTheTotalsToggle) {
    fixture();
    auto w = window(3);
    w->optItog->setChecked(true);
    ASSERT_TRUE(w->form().totalsOnly());
    auto& state = w->grid->state();
    const int totals = state.model().rowCount();
    // A filter typed over the totals, then turned off from the menu.
    w->grid->filterWindow = [](QPoint, const QString&, const QString&) {
        return std::optional<grids::FindAnswer>(grids::FindAnswer{QStringLiteral("Иванов"), true});
    };
    standOn(
        *w, [](int) { return true; }, 3);
    w->func_filtr(true);
    ASSERT_TRUE(state.SaveFilter);
    EXPECT_TRUE(w->optItog->isChecked());
    w->func_filtr(true);
    EXPECT_FALSE(state.SaveFilter);
    EXPECT_FALSE(w->optItog->isChecked());
    EXPECT_FALSE(w->form().totalsOnly());
    EXPECT_GT(state.model().rowCount(), totals);
}

TEST_F(InventoriesActions, TheSettingsButtonRecomputesAfterOk) {
    fixture();
    auto w = window(3);
    std::vector<int> variants;
    bool ok = false;
    w->openSettings = [&](int variant, QPoint) {
        variants.push_back(variant);
        // The change is stored whichever way the dialog closes.
        session->oadm.SelectParameterLocSet(QStringLiteral("ob_var5_grmat"), 0, 0, "0");
        session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var5_grmat"), "1");
        return ok;
    };
    auto shows = [&](const char* field) {
        for (const auto& c : w->form().columns()->rows) {
            if (c.field == QLatin1String(field) && !c.hidden) {
                return true;
            }
        }
        return false;
    };
    ASSERT_FALSE(shows("groupmat"));
    w->cmdSettings->click();  // Esc: the statement stays as it was
    EXPECT_FALSE(shows("groupmat"));
    ok = true;
    w->cmdSettings->click();
    EXPECT_TRUE(shows("groupmat"));
    EXPECT_EQ(variants, (std::vector<int>{5, 5}));
}

TEST_F(InventoriesActions, TheHelpPaneIsMadeOnceWhenHelpIsOn) {
    auto w = window(3);
    session->pub.m_helpenabled = false;
    w->dim_viewhelp();
    EXPECT_EQ(w->helpPane(), nullptr);
    session->pub.m_helpenabled = true;
    w->dim_viewhelp();
    QTextBrowser* pane = w->helpPane();
    ASSERT_NE(pane, nullptr);
    w->dim_viewhelp();
    EXPECT_EQ(w->helpPane(), pane);
    QApplication::processEvents();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(pane->source().toLocalFile().endsWith(u"HELP/spravka_card_simpleobor_mat.html"));
    EXPECT_LE(w->grid->mapTo(w.get(), QPoint(0, w->grid->height())).y(),
              pane->mapTo(w.get(), QPoint(0, 0)).y());
}

TEST_F(InventoriesActions, TheDrillDownsOwnListWindow) {
    fixture();
    QString title;
    int rows = -1;
    auto exec = [&](QDialog& d) {
        d.show();
        QTest::qWaitForWindowExposed(&d);
        QApplication::processEvents();
        title = d.windowTitle();
        if (auto* grid = d.findChild<QTableView*>()) {
            rows = grid->model() ? grid->model()->rowCount() : -1;
        }
        shoot(d, QStringLiteral("inventories_drilldown"));
        d.reject();
        return 0;
    };
    InventoriesWindow w(*session, nullptr, lock, nullptr, exec, card);
    w.cboVar->setCurrentIndex(0);
    period(w);
    w.resize(1200, 700);
    w.show();
    QApplication::processEvents();
    ASSERT_TRUE(w.select());
    auto& state = w.grid->state();
    int column = -1;
    for (int c = 1; c <= state.columnCount() && column < 0; ++c) {
        if (state.descriptionRow(c) == 30) {  // the closing amount
            column = c;
        }
    }
    ASSERT_GT(column, 0);
    for (int r = 0; r < state.model().rowCount(); ++r) {
        if (state.model().value(r, "kodmat").text().trimmed() == u"105340000001") {
            state.setCurrentRow(r);
            w.grid->setCurrentIndex(w.grid->gridModel().index(r, column - 1));
        }
    }
    w.call_documents();
    EXPECT_EQ(title.trimmed(), u"Расшифровка по документам");
    EXPECT_EQ(rows, 1);  // the paper's one issue; its balance is no line of a document
    session->pub.m_helpenabled = true;
    w.dim_viewhelp();
    shoot(w, QStringLiteral("inventories_help"));
}

}  // namespace
}  // namespace vorn::materials::inventories
