// The window of the analysis of an account: opened by its name without arguments, a missing
// account told, its build in the browse, and a correspondent's amount leading to its postings.

#include "ledger/form_analiz_sch_ui.h"
#include "ledger_test.h"
#include "shell/app/forms.h"
#include "ui/controls/record_lookup.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>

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

class AnalizSchWindowTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        session->oorg.SetConsolidate(1);
        main.resize(1000, 700);
        main.show();
        bal({"201 11 510", 300});
        post("201 11 510", "209 99 560", 75.5);
        post("201 11 510", "209 99 560", 4.5);
        post("302 11 730", "201 11 510", 20);
    }
    void post(const char* schd, const char* schk, double sum) {
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 4)}, {"koddok", "38"}, {"numdok", "12"}}));
        ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"sumop", sum},
                                           {"vidb", "1"}}));
    }
    QMainWindow main;
};

TEST_F(AnalizSchWindowTest, OpenedByItsNameShowsTheAnalysisAndItsPostings) {
    shell::FormRegistry forms;
    registerAnalizSchForm(forms, *session, main, menu, nullptr, nullptr, {});
    ASSERT_TRUE(forms.open(QStringLiteral("form_analiz_sch")));
    auto* window = main.findChild<AnalizSchWindow*>(QStringLiteral("form_analiz_sch"));
    ASSERT_TRUE(window);
    FakeLookup lookup;
    window->setLookup(&lookup);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Анализ счета"));
    EXPECT_EQ(menu.get(), 1);
    window->cls_vidb1->set_vidb(QStringLiteral("*"));
    window->cls_daterange1->set_date1(QDate(2024, 3, 1));
    window->cls_daterange1->set_date2(QDate(2024, 3, 31));
    answers.expect(form_analiz_sch::kNoAccount);
    window->cmdGo->click();
    window->sch->txtSch->setText(QStringLiteral("201 11 510"));
    bool shown = false;
    window->afterShown = [&](report::BrowseWindow& browse, report::PrintToolbar& toolbar) {
        shown = true;
        EXPECT_EQ(toolbar.reportName(), QStringLiteral("report_analiz_sch"));
        auto& m = browse.model();
        ASSERT_EQ(m.rowCount(), 8);
        EXPECT_EQ(m.data(m.index(0, 2)).toString(), QStringLiteral("300,00"));
        EXPECT_EQ(m.data(m.index(2, 0)).toString(), QStringLiteral("209 99 560"));
        EXPECT_EQ(m.data(m.index(2, 2)).toString(), QStringLiteral("80,00"));
        EXPECT_EQ(m.data(m.index(5, 0)).toString(), QStringLiteral("302 11 730"));
        EXPECT_EQ(m.data(m.index(7, 2)).toString(), QStringLiteral("360,00"));
        if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
            window->grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/analiz.png"));
            browse.grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/analiz_browse.png"));
        }
        // A heading and a name lead nowhere; a correspondent's amount to its postings.
        EXPECT_FALSE(window->drill(browse, 1, 3));
        EXPECT_FALSE(window->drill(browse, 2, 2));
        EXPECT_TRUE(lookup.asked.empty());
        window->drill(browse, 2, 3);
        ASSERT_EQ(lookup.asked.size(), 1u);
        const auto expected = window->form().drillDown(2, session->pub.m_gl_enumerate);
        ASSERT_TRUE(expected);
        EXPECT_EQ(lookup.asked[0].book.save_sql.sql, expected->sql);
        const auto listed = db->query(expected->sql, expected->args);
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->size(), 2u);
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
