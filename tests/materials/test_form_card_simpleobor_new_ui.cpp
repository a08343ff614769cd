// The inventories statement's window: the person box follows the place, the stored view opens
// the list, the period moves to the working month, and a total row opens no item card.

#include "material_fixture.h"
#include "materials/inventories/form_card_simpleobor_new_ui.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "support/testsupport.h"
#include "ui/controls/cls_text_ui.h"
#include "ui/controls/place_pickers_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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
        InventoriesWindow w(*session, nullptr, lock, nullptr, card);
        EXPECT_TRUE(lock.locked());
        EXPECT_FALSE(w.cmdSettings->isEnabled());  // the settings dialog is not registered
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

TEST_F(InventoriesWindowTest, AStoredChessboardOpensOnIt) {
    fixture();
    session->oadm.InsertParameterLocSet(QStringLiteral("varview_ob_mat"), QStringLiteral("5"));
    InventoriesWindow w(*session, nullptr, lock, nullptr, card);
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

TEST_F(InventoriesWindowTest, ThePeriodMovesToTheWorkingMonth) {
    session->odate.SetCurDate(QDate(2024, 5, 15));
    InventoriesWindow w(*session, nullptr, lock, nullptr, card);
    w.Cls_daterange1->set_date1(QDate(2024, 2, 1));
    w.Cls_daterange1->set_date2(QDate(2024, 2, 29));
    w.orgrefresh();
    EXPECT_EQ(w.Cls_daterange1->get_date1(), QDate(2024, 5, 1));
    EXPECT_EQ(w.Cls_daterange1->get_date2(), QDate(2024, 5, 31));
}

TEST_F(InventoriesWindowTest, ATotalRowOpensNoCard) {
    fixture();
    InventoriesWindow w(*session, nullptr, lock, nullptr, card);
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

    // The totals-only toggle is applied again after every computation.
    const int all = model.rowCount();
    w.optItog->setChecked(true);
    const int totals = w.grid->state().model().rowCount();
    EXPECT_LT(totals, all);
    ASSERT_TRUE(w.select());
    EXPECT_EQ(w.grid->state().model().rowCount(), totals);
    w.optItog->setChecked(false);
    EXPECT_EQ(w.grid->state().model().rowCount(), all);
}

}  // namespace
}  // namespace vorn::materials::inventories
