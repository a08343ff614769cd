#include "budget_test.h"

#include "budget/plan/form_ostat_transfert_ui.h"
#include "ui/controls/base_sum_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

namespace vorn::test {
namespace {

using budget::form_ostat_transfert;
using budget::TransferWindow;

class TransferWindowUi : public BudgetTest {};

TEST_F(TransferWindowUi, ListsTheYearsRowsAndSwitchesItsModes) {
    ASSERT_TRUE(db->insert(u"tsp17", {{"fl_year", kYear}, {"dkd", "100"}, {"im", "Субсидия"}}));
    ASSERT_TRUE(db->insert(u"ostatb_dop", {{"c_org", 5},
                                           {"fl_year", kYear},
                                           {"vidb", "1"},
                                           {"sch", "202 11 000"},
                                           {"sumo", -250.5},
                                           {"dkd", "100"},
                                           {"rasdd", "182 2 02 30024 04 0000 150"}}));
    auto form = std::make_unique<form_ostat_transfert>(*session);
    form->Init();
    TransferWindow w(std::move(form), *session);
    w.show();
    EXPECT_EQ(w.windowTitle(), " Ввод остатков по трансфертам");
    ASSERT_EQ(w.grdOstatb->rowCount(), 1);
    EXPECT_EQ(w.grdOstatb->columnCount(), 7);
    EXPECT_EQ(w.grdOstatb->item(0, 2)->text().trimmed(), "-250,50");
    EXPECT_EQ(w.grdOstatb->item(0, 6)->text(), "Субсидия");
    EXPECT_FALSE(w.cmdSave->isEnabled());

    w.cmdNew->click();
    EXPECT_TRUE(w.form().entryMode());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.cmdNew->isEnabled());
    EXPECT_FALSE(session->oadm.HeadBarEnabled());
    QTest::keyClick(&w, Qt::Key_Escape);  // Cancel in entry mode
    EXPECT_FALSE(w.form().entryMode());
    EXPECT_TRUE(session->oadm.HeadBarEnabled());
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);  // Exit in browse mode
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb_dop"), 1);
}

// The cancel's button checks nothing: an amount the box refuses does not keep the user from
// cancelling the line with a click.
TEST_F(TransferWindowUi, TheCancelButtonLeavesARefusedAmountUnread) {
    auto form = std::make_unique<form_ostat_transfert>(*session);
    form->Init();
    TransferWindow w(std::move(form), *session);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    w.cmdNew->click();
    ASSERT_TRUE(w.form().entryMode());
    w.txtSumO->setFocus();
    w.txtSumO->setText("99 999 999 999 999,00");
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.form().entryMode());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb_dop"), 0);
    EXPECT_TRUE(answers.finished());
}

// The purpose and subsidy codes are stored as pasted: a paste longer than the box is refused
// whole, where the box would have kept its first characters and saved a code nobody typed.
TEST_F(TransferWindowUi, ACodePastedLongerThanItsBoxIsRefusedWhole) {
    // Codes of the books, so that leaving a box warns of nothing.
    ASSERT_TRUE(db->insert(u"table_stat_dop", {{"kod", "1234567890"}, {"im", "Цель"}}));
    ASSERT_TRUE(db->insert(u"tsp17", {{"fl_year", kYear}, {"dkd", QString(50, u'7')}}));
    auto form = std::make_unique<form_ostat_transfert>(*session);
    form->Init();
    TransferWindow w(std::move(form), *session);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    w.cmdNew->click();
    ASSERT_TRUE(w.form().entryMode());
    const struct {
        controls::base_text* box;
        QString tooLong;
        QString fits;
    } cases[] = {
        {w.txtStDop, QStringLiteral("12345678901"), QStringLiteral("1234567890")},
        {w.txtDkd, QString(51, u'7'), QString(50, u'7')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.tooLong.toStdString());
        c.box->setFocus();
        c.box->clear();
        QApplication::clipboard()->setText(c.tooLong);
        QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.box->text(), QString());
        QApplication::clipboard()->setText(c.fits);
        QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.box->text(), c.fits);
    }
    w.cmdCancel->click();
}

// The list shows each balance whole: an amount of any size the window takes, with its sign,
// fits its column without an ellipsis or stars.
TEST_F(TransferWindowUi, TheListShowsEveryAmountWhole) {
    const struct {
        double sumo;
        const char* shown;
    } cases[] = {
        {12345.67, "12 345,67"},
        {-123456789.01, "-123 456 789,01"},
        {999999999999.99, "999 999 999 999,99"},
        {-999999999999.99, "-999 999 999 999,99"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(db->insert(u"ostatb_dop", {{"c_org", 5},
                                               {"fl_year", kYear},
                                               {"vidb", "1"},
                                               {"sch", "202 11 000"},
                                               {"sumo", c.sumo},
                                               {"dkd", c.shown},
                                               {"rasdd", "182 2 02 30024 04 0000 150"}}));
    }
    auto form = std::make_unique<form_ostat_transfert>(*session);
    form->Init();
    TransferWindow w(std::move(form), *session);
    w.show();
    ASSERT_EQ(w.grdOstatb->rowCount(), int(std::size(cases)));
    // The room a cell's text has: the column less the margins the view draws it within.
    const int margins =
        2 *
        (w.grdOstatb->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w.grdOstatb) + 1);
    for (int row = 0; row < w.grdOstatb->rowCount(); ++row) {
        const QString shown = w.grdOstatb->item(row, 2)->text();
        const QString dkd = w.grdOstatb->item(row, 3)->text();
        SCOPED_TRACE(dkd.toStdString());
        EXPECT_EQ(shown.trimmed(), dkd);
        EXPECT_LE(w.grdOstatb->fontMetrics().horizontalAdvance(shown) + margins,
                  w.grdOstatb->columnWidth(2));
    }
}

}  // namespace
}  // namespace vorn::test
