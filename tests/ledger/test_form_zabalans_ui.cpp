// The window of the off-balance accounts: opened by its name without arguments, its build in
// the browse, and a line's receipt leading to its postings while its name leads nowhere.

#include "ledger/form_zabalans_ui.h"
#include "ledger_test.h"
#include "shell/app/forms.h"
#include "ui/controls/record_lookup.h"

#include <QMainWindow>
#include <QPushButton>

namespace vorn::test {
namespace {

using namespace ledger;

class FakeLookup : public controls::RecordLookup {
public:
    std::vector<controls::RecordLookupRequest> asked;
    std::optional<db::Value> choose(const controls::RecordLookupRequest& request) override {
        asked.push_back(request);
        return std::nullopt;
    }
};

class ZabalansWindowTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        session->oorg.SetConsolidate(1);
        main.resize(1000, 700);
        main.show();
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}, {"sch", "021"}, {"imsch", "ОС"}}));
        bal({"021", 10});
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 4)}, {"koddok", "38"}, {"numdok", "3"}}));
        ASSERT_TRUE(db->insert(
            u"operab",
            {{"counter", db->lastInsertId()}, {"schd", "021"}, {"sumop", 2.5}, {"vidb", "1"}}));
    }
    QMainWindow main;
};

TEST_F(ZabalansWindowTest, OpenedByItsNameShowsTheAccountsAndTheirPostings) {
    shell::FormRegistry forms;
    registerZabalansForm(forms, *session, main, menu, nullptr, nullptr, {});
    ASSERT_TRUE(forms.open(QStringLiteral("form_zabalans")));
    auto* window = main.findChild<ZabalansWindow*>(QStringLiteral("form_zabalans"));
    ASSERT_TRUE(window);
    FakeLookup lookup;
    window->setLookup(&lookup);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Забалансовые счета"));
    EXPECT_EQ(menu.get(), 1);
    window->cls_vidb1->set_vidb(QStringLiteral("*"));
    window->cls_daterange1->set_date1(QDate(2024, 3, 1));
    window->cls_daterange1->set_date2(QDate(2024, 3, 31));
    bool shown = false;
    window->afterShown = [&](report::BrowseWindow& browse, report::PrintToolbar& toolbar) {
        shown = true;
        EXPECT_EQ(toolbar.reportName(), QStringLiteral("report_zabalans"));
        auto& m = browse.model();
        if (m.rowCount() == 1) {
            EXPECT_EQ(m.data(m.index(0, 0)).toString(), QStringLiteral("021"));
            EXPECT_EQ(m.data(m.index(0, 3)).toString(), QStringLiteral("10,00"));
            EXPECT_EQ(m.data(m.index(0, 4)).toString(), QStringLiteral("2,50"));
            EXPECT_EQ(m.data(m.index(0, 6)).toString(), QStringLiteral("12,50"));
        } else {
            ADD_FAILURE() << "rows: " << m.rowCount();
        }
        if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
            window->grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/zabalans.png"));
            browse.grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/zabalans_browse.png"));
        }
        EXPECT_FALSE(window->drill(browse, 0, 3));
        EXPECT_TRUE(lookup.asked.empty());
        window->drill(browse, 0, kOffBalanceReceiptPosition);
        EXPECT_EQ(lookup.asked.size(), 1u);
        browse.close();
    };
    window->cmdGo->click();
    EXPECT_TRUE(shown);
    window->close();
    delete window;
    EXPECT_EQ(menu.get(), 0);
}

}  // namespace
}  // namespace vorn::test
