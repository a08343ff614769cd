// The window of the month's registry of material lines: its filters, the 15 headers, the
// header click, Ctrl+Del on the current row and the menu lock.

#include "material_fixture.h"
#include "materials/materials_forms_ui.h"
#include "materials/movement/form_opermat_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/forms/form_changedate.h"
#include "shell/services/menu_lock.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

namespace vorn::materials {
namespace {

// Two March operations, of which only the one of 9 March has a material line. The registry lists
// both, so an operation without a line shows as a row with an empty item.
class OpermatWindows : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        ASSERT_TRUE(db->exec(u"DELETE FROM schetab WHERE fl_year = 2024"));
        ASSERT_TRUE(db->insert(u"schetab", {{"sch", "105 36 000"}, {"fl_year", 2024},
                                            {"imsch", "Прочие запасы"}}));
        item({.kod = "M1", .sch = "105 36", .immat = "Мука"});
        // The person is attached to the place by the key returned here, while the line below finds
        // both by their default codes.
        const auto p1 = place(1, "01", "Склад 1");
        person(p1, "001", "Иванов");
        const auto a = operation(QDate(2024, 3, 9), "105 36 340", "302 34 000", 20);
        line(a, {.oper = "20", .kodmat = "M1", .kolm = 2, .summ = 20});
        // Earlier in date but written second, so that the click on the date header has an order to
        // change.
        operation(QDate(2024, 3, 2), "105 36 340", "201 11 000", 7);
    }
    test::ScriptedAnswers answers;
    shell::Blokirovka lock;
};

// A long account name in the chooser does not push the filters and buttons off a 1280-wide
// screen: the chooser keeps a width of its own.
TEST_F(OpermatWindows, ALongAccountNameKeepsTheWindowOnTheScreen) {
    ASSERT_TRUE(db->insert(u"schetab",
                           {{"sch", "105 34 000"},
                            {"fl_year", 2024},
                            {"imsch", QString(20, QLatin1Char(' ')).replace(
                                          QLatin1Char(' '), QStringLiteral("Строительные "))}}));
    // The name is 20 times a 13-character piece, 260 characters in all.
    form_opermat form(*session, lock, {});
    OpermatWindow w(form, *session);
    // The entry for all accounts, the fixture's 105 36 and the 105 34 added here.
    ASSERT_EQ(w.cboSch->count(), 3);
    // The layout's own minimum is measured, so the window need not be shown. 1100 leaves 180
    // pixels of a 1280-wide screen to spare.
    EXPECT_LE(w.minimumSizeHint().width(), 1100);
}

TEST_F(OpermatWindows, TheFiltersTheGridAndTheDeleteKey) {
    form_opermat form(*session, lock, {});
    OpermatWindow w(form, *session);
    EXPECT_EQ(w.windowTitle(), " Операции по материалам");
    EXPECT_EQ(w.cboMonth->count(), 12);
    // The month comes from the working date, 15 March; the name is padded with spaces, so the
    // comparison has to include them.
    EXPECT_EQ(w.cboMonth->currentText(), "   Март     ");
    ASSERT_EQ(w.cboSch->count(), 2);
    EXPECT_EQ(w.cboSch->itemText(0), "  Все");
    EXPECT_EQ(w.grdOperMat->columnCount(), 15);
    EXPECT_EQ(w.grdOperMat->horizontalHeaderItem(3)->text(), "Сумма пр.");
    ASSERT_EQ(w.grdOperMat->rowCount(), 2);
    // After the click 2 March is row 0 and 9 March, with item M1, is row 1. The steps below count
    // on this order.
    w.grdOperMat->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(w.grdOperMat->item(0, 0)->text(), "02.03.2024");
    EXPECT_EQ(w.grdOperMat->item(1, 7)->text(), "M1");
    // Ctrl+Del works on the current row, so the row with the material line is chosen first.
    w.grdOperMat->setCurrentCell(1, 0);
    // The question is answered yes while the key is being handled, so the answer has to be queued
    // beforehand.
    answers.expect("Удалить запись о материале ?", ui::kAnswerYes);
    QTest::keyClick(&w, Qt::Key_Delete, Qt::ControlModifier);
    // Only the material line goes. Its operation stays in the registry, and the row remains with
    // an empty item.
    ASSERT_EQ(w.grdOperMat->rowCount(), 2);
    EXPECT_EQ(w.grdOperMat->item(1, 7)->text(), "");
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w.show();
        QTest::qWaitForWindowExposed(&w);
        w.grab().save(QString::fromLocal8Bit(to) + "/form_opermat.png");
    }
    // The menu lock is held for as long as the window is open.
    EXPECT_TRUE(lock.locked());
}

// The window stays open while the toolbar chooses another organisation: its list is that
// one's, and Ctrl+Del finds no line of the former organisation to delete.
TEST_F(OpermatWindows, TheListFollowsAnotherOrganisationChosenUnderIt) {
    // The last argument puts the operation into organisation 2. Its date, 11 March, occurs nowhere
    // in organisation 1 and so identifies the row.
    const auto other =
        operation(QDate(2024, 3, 11), "105 36 340", "302 34 000", 5, QStringLiteral("43"), 2);
    line(other, {.oper = "20", .kodmat = "M1", .kolm = 1, .summ = 5});
    shell::FormRegistry registry;
    QWidget main;
    registerMoveForms(
        registry, *session, main, [](QDialog&) { return int(QDialog::Rejected); }, lock);
    ASSERT_TRUE(registry.open(QStringLiteral("form_opermat")));
    auto* w = main.findChild<OpermatWindow*>(QStringLiteral("form_opermat"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->grdOperMat->rowCount(), 2);
    session->pub.m_kodorg = 2;
    // The refresh takes the organisation from the session, so the session is changed before it.
    shell::prog_orgrefresh({w}, w);
    ASSERT_EQ(w->grdOperMat->rowCount(), 1);
    EXPECT_EQ(w->grdOperMat->item(0, 0)->text(), "11.03.2024");
    session->pub.m_kodorg = 1;
    shell::prog_orgrefresh({w}, w);
    // Back in organisation 1 the two rows return: the change of organisation altered the list and
    // not the data.
    EXPECT_EQ(w->grdOperMat->rowCount(), 2);
    w->close();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vorn::materials
