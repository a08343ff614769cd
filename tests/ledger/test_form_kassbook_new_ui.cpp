// The cash book's window: opened by its name without arguments, its build in the browse, and
// an order's amount leading to its postings, and its settings button, which opens the
// book's group of the parameters dialog.

#include "ledger/form_kassbook_new_ui.h"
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

class KassbookWindowTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        session->oorg.SetConsolidate(1);
        main.resize(1000, 700);
        main.show();
        bal({"201 34 510", 100});
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 4)}, {"koddok", "01"}, {"numdok", "7"}}));
        ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                           {"schd", "201 34 510"},
                                           {"schk", "201 11 510"},
                                           {"sumop", 20},
                                           {"vidb", "1"}}));
    }
    QMainWindow main;
};

TEST_F(KassbookWindowTest, OpenedByItsNameBuildsTheBookAndOpensItsSettings) {
    shell::FormRegistry forms;
    QVariantList settingsArgs;
    forms.add(QStringLiteral("form_set_param"),
              [&](const QVariantList& args) { settingsArgs = args; });
    registerKassbookForm(forms, *session, main, menu, nullptr);
    ASSERT_TRUE(forms.open(QStringLiteral("form_kassbook_new")));
    auto* window = main.findChild<KassbookWindow*>(QStringLiteral("form_kassbook_new"));
    ASSERT_TRUE(window);
    FakeLookup lookup;
    window->setLookup(&lookup);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Кассовая книга и журнал регистрации"));
    EXPECT_EQ(menu.get(), 1);
    window->cls_vidb1->set_vidb(QStringLiteral("*"));
    window->cls_daterange1->set_date1(QDate(2024, 3, 1));
    window->cls_daterange1->set_date2(QDate(2024, 3, 31));
    bool shown = false;
    window->afterShown = [&](report::BrowseWindow& browse, report::PrintToolbar& toolbar) {
        shown = true;
        EXPECT_EQ(toolbar.reportName(), QStringLiteral("report_kassbook"));
        auto& m = browse.model();
        ASSERT_EQ(m.rowCount(), 5);
        EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("КАССА за 04.03.2024   Лист 1"));
        EXPECT_EQ(m.data(m.index(2, 0)).toString(), QStringLiteral("7"));
        EXPECT_EQ(m.data(m.index(4, 3)).toString(), QStringLiteral("120,00"));
        if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
            window->grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/kassbook.png"));
            browse.grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/kassbook_browse.png"));
        }
        // The order's receipt leads to its postings; its text and the balances nowhere.
        EXPECT_FALSE(window->drill(browse, 2, 2));
        EXPECT_FALSE(window->drill(browse, 1, 4));
        EXPECT_FALSE(window->drill(browse, 2, 5));
        EXPECT_TRUE(lookup.asked.empty());
        window->drill(browse, 2, 4);
        ASSERT_EQ(lookup.asked.size(), 1u);
        const auto expected = window->form().drillDown(2, 4, session->pub.m_gl_enumerate);
        ASSERT_TRUE(expected);
        const auto listed = db->query(expected->sql, expected->args);
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->size(), 1u);
        browse.close();
    };
    window->cmdGo->click();
    EXPECT_TRUE(shown);
    ASSERT_TRUE(window->cmdSettings->isEnabled());
    window->cmdSettings->click();
    ASSERT_EQ(settingsArgs.size(), 3);
    EXPECT_EQ(settingsArgs[2].toInt(), form_kassbook_new::kSettingsVariant);
    window->close();
    delete window;
    EXPECT_EQ(menu.get(), 0);
}

}  // namespace
}  // namespace vorn::test
