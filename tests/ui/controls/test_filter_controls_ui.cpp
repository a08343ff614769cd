#include "ui/controls/filter_controls_ui.h"

#include "shell/services/cls_date.h"
#include "shell/shell_fixture.h"

#include <QTest>

using namespace vorn;
using namespace vorn::controls;

namespace {

// Records which list was opened instead of showing a dialog; budget kinds are recorded under the
// fixed word "vidb" because that call passes no table name.
class Marking : public MarkingDialogs {
public:
    void consolidateAny(int, int, const QString& table, const QString&, const QString&,
                        const BookCondition&) override {
        opened << table;
    }
    void consolidateVidb(int, int) override {
        opened << "vidb";
        // Most clicks need no action here, and calling an empty std::function would throw.
        if (onVidb) {
            onVidb();
        }
    }
    QStringList opened;
    std::function<void()> onVidb;
};

class FilterControlsUi : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        vars.m_kodorg = 5;
        vars.m_year = 2024;
        ASSERT_TRUE(
            db->execScript(uR"(
            DELETE FROM vidbudb;
            INSERT INTO vidbudb (vidb, sign, im, fl_year) VALUES
                ('1', 'Б', 'Бюджет', 2024), ('2', 'С', 'Субсидия', 2024);
            INSERT INTO mestxr (c_tab, c_org, kod, im) VALUES (1, 5, '00001', 'Склад 1');
            INSERT INTO mol (c_xr, kodmol, im) VALUES (1, '001', 'Иванов');
        )"));
    }
    // Declared before the context that points to it, so it is destroyed after it. The tests build
    // their controls on the stack with window as parent; they go out of scope before the window
    // does, so the parent does not delete them a second time.
    Marking marking;
    FilterContext context{*db, vars, admParameters, &marking};
    QWidget window;
};

TEST_F(FilterControlsUi, TheBudgetKindsButtonMarksOnlyForTheSetRows) {
    cls_vidb v(context, &window);
    EXPECT_EQ(v.get_kod(), "1");
    EXPECT_EQ(v.lblVidbIm->text(), "Бюджет");
    EXPECT_FALSE(v.cmdVidb->isEnabled());
    v.set_vidb("v");
    EXPECT_TRUE(v.cmdVidb->isEnabled());
    EXPECT_EQ(v.cboVidb->currentIndex(), 1);
    v.cmdVidb->click();
    EXPECT_EQ(marking.opened, QStringList{"vidb"});
    // The pointer over the button reaches it, not the frame drawn around it.
    EXPECT_EQ(v.childAt(v.cmdVidb->geometry().center()), v.cmdVidb);
    v.set_vidb("7");
    EXPECT_EQ(v.get_value(), "1") << "the first kind";

    // In text mode the box lists what the dialog marked.
    v.set_textview("1");
    v.set_textbox_value("\"2\"");
    // Runs inside click(), between the two halves of the button's work: first the listed kind 2 is
    // marked, then this marks both kinds as a user would, then the box is refilled from the marks.
    // Without the first half the dialog would open on stale marks.
    marking.onVidb = [this] {
        auto v = db->scalar(u"SELECT group_concat(vidb) FROM vidbudb WHERE fl_sel = 1");
        EXPECT_EQ(v->text(), "2") << "the listed kinds are marked before the dialog";
        db->exec(u"UPDATE vidbudb SET fl_sel = 1");
    };
    v.cmdVidb->click();
    EXPECT_EQ(v.txtVidb->text(), "\"1\", \"2\"");
    EXPECT_EQ(v.getvidbstring(), "\"1\", \"2\"");
}

TEST_F(FilterControlsUi, TheBudgetKindsListShowsThePassiveColoursAndTheActiveOnesWithTheFocus) {
    // Red is the lowest byte, green counts 256 and blue 65536. Both pairs are stored before the
    // control is built, as the passive colour is expected straight after construction.
    admParameters.InsertParameter("txt_backcolor_p",
                                  QString::number(193 + 256 * 230 + 65536 * 232));
    admParameters.InsertParameter("txt_backcolor_a",
                                  QString::number(150 + 256 * 250 + 65536 * 250));
    cls_vidb v(context, &window);
    const auto back = [&] { return v.cboVidb->palette().color(QPalette::Base); };
    EXPECT_EQ(back(), QColor(193, 230, 232));
    // The control was made before this call, so it is shown along with its parent. A widget has
    // the keyboard focus only in an active window, so the wait has to come before setFocus().
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    v.cboVidb->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(v.cboVidb->hasFocus());
    EXPECT_EQ(back(), QColor(150, 250, 250));
}

TEST_F(FilterControlsUi, AllPlacesResetThePersonsAndDisableThem) {
    cls_xrmol x(context, &window);
    EXPECT_EQ(x.place(), "*");
    EXPECT_FALSE(x.cboMol->isEnabled());
    x.cboXr->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated, which Qt sends for a user's pick, so the test
    // sends it by hand to make the persons follow the place.
    emit x.cboXr->activated(1);
    EXPECT_TRUE(x.cboMol->isEnabled());
    ASSERT_EQ(x.cboMol->count(), 2);
    x.cboMol->setCurrentIndex(1);
    EXPECT_EQ(x.person(), "001");
    EXPECT_EQ(x.personName(), "Иванов");
    x.cboXr->setCurrentIndex(0);
    emit x.cboXr->activated(0);
    EXPECT_EQ(x.person(), "*");
    EXPECT_EQ(x.lblMol->text(), "Все МОЛ");
    EXPECT_FALSE(x.cboMol->isEnabled());
}

TEST_F(FilterControlsUi, UnitMonthAndPeriod) {
    vars.m_rub = 2;
    cls_rub r(context, &window);
    EXPECT_EQ(r.cboRub->currentIndex(), 1);
    // The row is the stored unit minus one: 2 shows row 1, and row 2 stores 3. A change made by
    // code is enough here, with no activated signal.
    r.cboRub->setCurrentIndex(2);
    EXPECT_EQ(vars.m_rub, 3);

    date.SetCurDate(QDate(2024, 12, 10));
    // The control starts on the month after the current date, so December gives 1. The list puts
    // one blank before the text of the month row.
    cls_onmonth m(date, &window);
    EXPECT_EQ(m.month(), 1);
    EXPECT_EQ(m.cboMonth->currentText(), " 1-е Января      ");

    date.SetCurDate(QDate(2024, 2, 10));
    cls_daterange d(context, date, ui, {}, &window);
    // The range starts as the whole month of the current date, 29 days in February 2024.
    EXPECT_EQ(d.get_date1(), QDate(2024, 2, 1));
    EXPECT_EQ(d.get_date2(), QDate(2024, 2, 29));
    // A text is refused even if it spells a date, and the earlier value stays.
    EXPECT_FALSE(d.set_date1(QString("01.03.2024"))) << "only a date is taken";
    EXPECT_EQ(d.get_date1(), QDate(2024, 2, 1));
    EXPECT_TRUE(d.set_date2(QDate(2024, 1, 31)));
    EXPECT_EQ(d.get_date2(), QDate(2024, 1, 31)) << "the order of the dates is not checked";
}

// Every caption of the filter controls shows its whole text: the budget kinds' "Бюджет:" lost
// its colon under the list.
TEST_F(FilterControlsUi, EveryCaptionShowsItsWholeText) {
    date.SetCurDate(QDate(2024, 2, 10));
    cls_vidb vidb(context, &window);
    cls_koran koran(context, &window);
    cls_groupmat group(context, &window);
    cls_xrmol xrmol(context, &window);
    cls_rub rub(context, &window);
    cls_onmonth month(date, &window);
    cls_daterange range(context, date, ui, {}, &window);
    // The element type is spelled out because pointers to different classes do not deduce to one
    // list type.
    for (QWidget* control :
         std::initializer_list<QWidget*>{&vidb, &koran, &group, &xrmol, &rub, &month, &range}) {
        for (const QLabel* label : control->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                continue;
            }
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            EXPECT_LE(label->geometry().right(), control->width()) << "inside its control";
            for (const QWidget* other : control->findChildren<QWidget*>()) {
                // isVisibleTo() is used because the window is never shown and isVisible() would be
                // false throughout. Widgets with another parent are skipped, as their geometry is
                // in other coordinates. The exact class is compared for frames: QLabel derives
                // from QFrame, so a cast would let overlapping labels through too.
                if (other != label && other->isVisibleTo(control) &&
                    other->parentWidget() == control &&
                    other->metaObject() != &QFrame::staticMetaObject) {
                    EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                        << "under " << other->metaObject()->className();
                }
            }
        }
    }
    // What the budget kinds' control shows beside the caption keeps its place in the host.
    EXPECT_EQ(vidb.width(), 380);
}

}  // namespace
