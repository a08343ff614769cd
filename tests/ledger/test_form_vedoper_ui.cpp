// The statement windows: what only a window shows, the browse of a build with its toolbar, the
// account lookup and the analytic window's two panes.

#include "ledger/form_vedoper_ui.h"
#include "ledger_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace vorn::test {
namespace {

using namespace ledger;

class VedoperWindows : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        session->oorg.SetConsolidate(1);
        main.resize(1000, 700);
        main.show();
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 4)}, {"koddok", "38"}, {"numdok", "12"}}));
        ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                           {"schd", "209 99 560"},
                                           {"schk", "401 10 172"},
                                           {"sumop", 75.5},
                                           {"kspad", "03"},
                                           {"kodad", "0001"},
                                           {"vidb", "1"}}));
    }
    StatementContext context() {
        return {*db, ui::installedOne(), menu, session->oadm, session->pub};
    }
    QMainWindow main;
};

TEST_F(VedoperWindows, TheAccountStatementShowsItsRowsInTheBrowseWithTheToolbar) {
    auto* window = new VedoperSchWindow(std::make_unique<form_vedoper_sch>(context()), *session,
                                        &main, nullptr, &main);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Ведомость операций по счету"));
    EXPECT_EQ(window->lblHeading->text(), QStringLiteral("Ведомость операций по счету"));
    EXPECT_EQ(menu.get(), 1);
    window->cls_vidb1->set_vidb(QStringLiteral("*"));
    window->sch->txtSch->setText(QStringLiteral("209 99 560"));
    bool shown = false;
    window->browseShown = [&](report::BrowseWindow& browse, report::PrintToolbar& toolbar) {
        shown = true;
        EXPECT_FALSE(window->isEnabled());  // the build is held while the browse is open
        EXPECT_EQ(browse.windowTitle(), QStringLiteral("Ведомость операций по счету  209 99 560"));
        EXPECT_EQ(toolbar.reportName(), QStringLiteral("report_vedoper_sch"));
        EXPECT_EQ(main.toolBarArea(&toolbar), Qt::LeftToolBarArea);
        auto& m = browse.model();
        ASSERT_EQ(m.rowCount(), 6);
        EXPECT_EQ(m.headerData(6, Qt::Horizontal).toString(), QStringLiteral("Сумма деб"));
        EXPECT_EQ(m.data(m.index(2, 2)).toString(), QStringLiteral("12"));
        EXPECT_EQ(m.data(m.index(2, 6)).toString(), QStringLiteral("75,50"));
        EXPECT_EQ(m.data(m.index(3, 2)).toString(), QStringLiteral("обороты"));
        browse.close();
    };
    window->cmdGo->click();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(main.findChildren<report::PrintToolbar*>().isEmpty());
    window->close();
    delete window;
    EXPECT_EQ(menu.get(), 0);
}

TEST_F(VedoperWindows, TheWindowStaysWhileItsBrowseIsOpenAndClosesAfterIt) {
    // Opened as the menu opens it: deleted as it closes.
    QPointer<VedoperSchWindow> window = new VedoperSchWindow(
        std::make_unique<form_vedoper_sch>(context()), *session, &main, nullptr, &main);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->cls_vidb1->set_vidb(QStringLiteral("*"));
    window->sch->txtSch->setText(QStringLiteral("209 99 560"));
    bool shown = false;
    window->browseShown = [&](report::BrowseWindow& browse, report::PrintToolbar&) {
        shown = true;
        // The user closes the waiting window by its close box, and the toolkit goes on.
        EXPECT_FALSE(window->close());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool kept = window && window->isVisible();
        const bool browsing = browse.isVisible();
        browse.close();
        EXPECT_TRUE(kept);
        EXPECT_TRUE(browsing);
    };
    window->cmdGo->click();
    EXPECT_TRUE(shown);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(menu.get(), 1);
    // Once the browse has gone the window closes as ever, and gives the menu back.
    EXPECT_TRUE(window->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(menu.get(), 0);
}

TEST_F(VedoperWindows, TheLookupPutsTheAccountTakenIntoTheField) {
    VedoperSchWindow window(std::make_unique<form_vedoper_sch>(context()), *session, &main,
                            nullptr);
    window.sch->txtSch->setText(QStringLiteral("209 9"));
    window.lookupShown = [&](StatementLookup& lookup) {
        EXPECT_EQ(lookup.windowTitle(), QStringLiteral(" Выберите счет; Выбор: ПрКнМыш, Enter"));
        const QModelIndex current = lookup.grid()->currentIndex();
        ASSERT_TRUE(current.isValid());
        EXPECT_EQ(current.data().toString(), QStringLiteral("209 99 560"));
        lookup.take();
    };
    window.accountLookup();
    EXPECT_EQ(window.sch->txtSch->text().trimmed(), QStringLiteral("209 99 560"));
    EXPECT_EQ(window.sch->lblSch->toolTip(), window.form().sch.lblSch);
    EXPECT_NE(window.sch->lblSch->text(), QStringLiteral("  НЕВЕРНЫЙ СЧЕТ !!!"));
}

TEST_F(VedoperWindows, TheCollapsedAnalyticStatementKeepsCodeAndNameInTheLeftPane) {
    VedoperAnWindow window(std::make_unique<form_vedoper_an>(context()), *session, &main, nullptr);
    EXPECT_TRUE(window.optCalc1->isChecked());
    EXPECT_TRUE(window.chk2Pane->isChecked());
    window.cls_vidb1->set_vidb(QStringLiteral("1"));
    window.sch->txtSch->setText(QStringLiteral("209 99 560"));
    window.optCalc2->setChecked(true);
    bool shown = false;
    window.browseShown = [&](report::BrowseWindow& browse, report::PrintToolbar& toolbar) {
        shown = true;
        EXPECT_EQ(toolbar.reportName(), QStringLiteral("report_vedoper_an2"));
        EXPECT_EQ(browse.windowTitle(),
                  QStringLiteral("Аналитическая справка по счету   1 209 99 560"));
        ASSERT_NE(browse.leftPane(), nullptr);
        EXPECT_FALSE(browse.leftPane()->isColumnHidden(1));
        EXPECT_TRUE(browse.leftPane()->isColumnHidden(2));
        auto& m = browse.model();
        ASSERT_EQ(m.rowCount(), 2);
        EXPECT_EQ(m.data(m.index(0, 0)).toString(), QStringLiteral("0001"));
        EXPECT_EQ(m.data(m.index(1, 1)).toString(), QStringLiteral("Итого"));
        EXPECT_EQ(m.data(m.index(1, 5)).toString(), QStringLiteral("75,50"));
        browse.close();
    };
    window.cmdGo->click();
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace vorn::test
