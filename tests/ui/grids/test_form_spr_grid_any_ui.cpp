/*
 * Opens a record-choosing window, feeds it key, mouse and button events, and checks the chosen
 * key, the current row, the sizes and the totals. A test fills the parameters and passes them to
 * open(), which builds the logic object and then the dialog on top of it; results are read back
 * from either of the two. The lookup test goes another way: a text control asks for the window,
 * and a callback acts as the user.
 */
#include "ui/grids/form_spr_grid_any_ui.h"

#include "grids_fixture.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_txt_spr_ui.h"
#include "ui/grids/cls_grid_ui.h"
#include "ui/grids/grid_paint_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace vorn;
using namespace vorn::grids;

namespace {

// Three banks are stored in alphabetical order, so the n-th row has key n: "Сбербанк" is row index
// 2, key 3, code "03". The tests lean on this to turn a row index into an expected key.
class RecordWindowUi : public test::GridsTest {
protected:
    void SetUp() override {
        GridsTest::SetUp();
        for (const char* name : {"Альфа-Банк", "Банк Возрождение", "Сбербанк"}) {
            add("table_bank", {{"kod", "0" + QString::number(++n)}, {"im", name}});
        }
    }
    static SprGridAnyParams banks() {
        SprGridAnyParams p;
        p.lCaption = " Банки";
        p.lNameArray = {{"c_tab", "", "0"}, {"kod", "Код", "50", "kod", "1"}, {"im", "Банк"}};
        p.lKeyField = "c_tab";
        p.lFieldIm = "im";
        p.lTable = "table_bank";
        p.lFieldFind1 = "im";
        return p;
    }
    SprGridAnyDialog& open(SprGridAnyParams p, const RecordEditForms* forms = nullptr) {
        // The old dialog goes before the form it was built on is replaced; in the other order it
        // would be left for a moment with a destroyed form.
        dialog.reset();
        form = std::make_unique<form_spr_grid_any>(*session, std::move(p));
        dialog = std::make_unique<SprGridAnyDialog>(*form, *session, forms);
        dialog->show();
        return *dialog;
    }
    template <class T>
    T* child(const char* name) const {
        // A missing child is reported here, but the null pointer is still returned: a fatal
        // assertion cannot stand in a function that returns a value.
        auto* w = dialog->findChild<T*>(name);
        EXPECT_TRUE(w) << name;
        return w;
    }
    QString currentName() const {
        const QModelIndex i = dialog->grid()->currentIndex();
        // View column 0 is the default mark, so the fields of lNameArray start at 1: c_tab is 1,
        // kod 2 and im 3.
        return i.isValid() ? dialog->grid()->viewModel().index(i.row(), 3).data().toString()
                           : QStringLiteral("<none>");
    }

    int n = 0;
    // Declared before the dialog, so that on teardown the dialog is destroyed first.
    std::unique_ptr<form_spr_grid_any> form;
    std::unique_ptr<SprGridAnyDialog> dialog;
};

TEST_F(RecordWindowUi, EnterChoosesOnlyWhenTheParameterSaysSo) {
    for (const char* setting : {"0", "1"}) {
        session->oadm.UpdateParameter("spr_entervarious", setting);
        SprGridAnyParams p = banks();
        p.lValue = 2;
        open(p);
        QTest::keyClick(dialog->grid(), Qt::Key_Return);
        const bool chose = *setting == '1';
        EXPECT_EQ(form->m_return_value().has_value(), chose) << setting;
        EXPECT_EQ(dialog->isVisible(), !chose) << setting;
        if (chose) {
            EXPECT_EQ(form->m_return_value()->integer(), 2);
        }
    }
}

TEST_F(RecordWindowUi, ADoubleClickOnARowChoosesIt) {
    SprGridAnyParams p = banks();
    p.lValue = 1;
    open(p);
    auto* grid = dialog->grid();
    // The third row holds key 3 while the window opens on key 1, so the result has to come from
    // the click. Column 2 is the code; columns 0 and 1 are hidden and offer no area to click.
    const QRect r = grid->visualRect(grid->model()->index(2, 2));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_TRUE(form->m_return_value());
    EXPECT_EQ(form->m_return_value()->integer(), 3);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(RecordWindowUi, KeysTypedIntoTheGridFindTheRow) {
    session->oadm.SelectParameter("active_hotfind", {}, {}, "1");
    open(banks());
    auto* box = child<controls::base_text>("txtHotFind");
    EXPECT_FALSE(box->isVisible());
    // The keys go to the grid, as the box is still hidden. Lower-case letters find the capitalised
    // name, so the search ignores case.
    test::typeText(dialog->grid(), "сбер");
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "сбер");
    EXPECT_EQ(currentName(), "Сбербанк");
    QTest::keyClick(dialog->grid(), Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "сбе");
}

TEST_F(RecordWindowUi, AddAndEditWaitForTheirEditForm) {
    SprGridAnyParams p = banks();
    p.lEditFormName = "form_bank_edit";
    open(p);
    EXPECT_FALSE(child<QToolButton>("cmdNew")->isEnabled()) << "the form is not built yet";
    EXPECT_FALSE(child<QToolButton>("cmdEdit")->isEnabled());
    RecordEditForms forms;
    std::vector<std::vector<XValue>> calls;
    forms.add("form_bank_edit", [&](const std::vector<XValue>& args) {
        calls.push_back(args);
        // The edit form answers with a record key; 3 is the key of "Сбербанк", to which the window
        // has to move.
        return XValue(3);
    });
    open(p, &forms);
    ASSERT_TRUE(child<QToolButton>("cmdEdit")->isEnabled());
    child<QToolButton>("cmdEdit")->click();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][1].text(), "E");
    EXPECT_EQ(currentName(), "Сбербанк") << "the saved row is current";
}

TEST_F(RecordWindowUi, AWishedSizeIsAlsoTheSmallestAndNoSumHidesTheTotal) {
    SprGridAnyParams p = banks();
    p.lWidth = 700;
    p.lHeight = 500;
    open(p);
    EXPECT_EQ(dialog->size(), QSize(700, 500));
    EXPECT_EQ(dialog->minimumSize(), QSize(700, 500));
    EXPECT_FALSE(child<QWidget>("txtSum")->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Банки");
    EXPECT_TRUE(dialog->grid()->isColumnHidden(1)) << "the key's width is 0";
    EXPECT_TRUE(dialog->grid()->isColumnHidden(0)) << "no default field";
}

TEST_F(RecordWindowUi, ARecordLookupOpensTheWindowAndTakesTheChosenKey) {
    QWidget host;
    // The callback takes the place of the modal loop, which would otherwise wait for a user.
    RecordLookupWindow window(*session, &host, nullptr, [this](QDialog& d) {
        auto& w = static_cast<SprGridAnyDialog&>(d);
        EXPECT_EQ(w.form().current(), 0) << "the key 0 stands on the first row";
        // Row index 1 is key 2, the value that the control has to hold after cmdOk.
        w.form().setCurrent(1);
        w.findChild<QPushButton*>("cmdOk")->click();
        return int(QDialog::Accepted);
    });
    controls::cls_txt_spr spr(session->oadm, window, &host);
    spr.save_value = 0;
    spr.save_table = "table_bank";
    spr.save_fieldim = "im";
    spr.save_array({{"c_tab", "", "0"}, {"im", "Банк"}});
    // When this runs, save_value already holds the chosen key, so the name is read for key 2 and
    // get_im() finds it in the text box.
    spr.valid = [&spr, this](bool) {
        spr.Base_text1->setText(
            db->scalar(u"SELECT im FROM table_bank WHERE c_tab = ?", {spr.save_value})->text());
    };
    ASSERT_TRUE(spr.RightClick(std::pair{5, 5}));
    EXPECT_EQ(spr.get_value().integer(), 2);
    EXPECT_EQ(spr.get_im(), "Банк Возрождение");
}

}  // namespace

namespace {

// The rows hold their group's name, as the list of contracts gives it.
TEST_F(RecordWindowUi, TheObligationGroupComboFiltersTheRowsAndTheTotal) {
    // Code '02' stands in both '002' and '003', with different names. The rows are matched by
    // name, so the default "02" has to be read as "Субсидии", which rows 2 and 4 hold.
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO table_enumerate (gr, kod, im, fl_def) VALUES
            ('002', '01', 'Закупки', 0), ('002', '02', 'Субсидии', 1), ('003', '02', 'Чужая', 0);
        CREATE TEMP TABLE obligations (c_tab INTEGER, im TEXT, ob_gr TEXT, summa REAL);
        INSERT INTO obligations VALUES (1, 'Поставка', 'Закупки', 10.5),
                                       (2, 'Грант', 'Субсидии', 100),
                                       (3, 'Ремонт', 'Закупки', 20),
                                       (4, 'Субсидия', 'Субсидии', 1.25);
    )"));
    SprGridAnyParams p;
    p.lNameArray = {{"c_tab", "", "0"}, {"im", "Обязательство"}, {"ob_gr", "Гр."}, {"summa"}};
    p.lKeyField = "c_tab";
    p.lTable = "obligations";
    p.lGrField = "ob_gr";
    p.lSumCol = "summa";
    open(p);
    auto* groups = child<controls::cls_text_koran>("Cls_text_koran_gr");
    ASSERT_TRUE(groups);
    EXPECT_TRUE(groups->isVisible());
    EXPECT_EQ(groups->get_value(), "02") << "the default group of obligations";
    EXPECT_EQ(form->rowCount(), 2);
    // Money units are hundredths: 100 + 1.25 = 101.25, or 10125. Group "01" gives 10.5 + 20 =
    // 30.50, and the four rows together 131.75.
    EXPECT_EQ(form->txtSum(), Money::fromUnits(10125));
    groups->Base_combo1->setCurrentIndex(3);  // "01"
    // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the signal is
    // sent by hand.
    emit groups->Base_combo1->activated(3);
    EXPECT_EQ(form->rowCount(), 2);
    EXPECT_EQ(form->txtSum(), Money::fromUnits(3050));
    groups->Base_combo1->setCurrentIndex(0);  // every group
    emit groups->Base_combo1->activated(0);
    EXPECT_EQ(form->rowCount(), 4);
    EXPECT_EQ(child<controls::base_sum>("txtSum")->money(), Money::fromUnits(13175));
}

}  // namespace
