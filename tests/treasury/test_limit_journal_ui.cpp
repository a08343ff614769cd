#include "contract_fixture.h"
#include "treasury/contracts/limit_journal_ui.h"

#include <QBrush>
#include <QRadioButton>
#include <QTableView>

namespace vorn::treasury {
namespace {

class LimitJournalWindowTest : public test::ContractDatabase {
protected:
    void SetUp() override {
        ContractDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", kOrg},
                                              {"datdok", QDate(2024, 3, 5)},
                                              {"koddok", "06"},
                                              {"numdok", "1"},
                                              {"soder", "Принятие БО"}}));
        doc = db->lastInsertId();
        for (const char* schd : {"208 31 ", "502 11 "}) {
            ASSERT_TRUE(db->insert(u"operab", {{"counter", doc},
                                               {"schd", schd},
                                               {"schk", schd[0] == '5' ? "502 12 " : "201 11 "},
                                               {"vidb", "1"},
                                               {"sumop", "1234567.50"}}));
        }
        key = contract("7", item("100", "ООО Ромашка"));
        auto kind = db->scalar(u"SELECT id FROM table_enumerate2 WHERE gr = '001' LIMIT 1");
        ASSERT_TRUE(kind);
        ASSERT_TRUE(
            db->update(u"table_dogovors", {{"ob_vid", kind->integer()}}, u"c_tab = ?", {key}));
    }
    QString cell(QTableView& g, int row, int column) {
        return g.model()->index(row, column).data().toString();
    }

    test::ScriptedAnswers answers;
    std::int64_t doc = 0;
    std::int64_t key = 0;
};

TEST_F(LimitJournalWindowTest, ShowsAttachesAndOpens) {
    int opened = 0;
    LimitJournalWindow w(*session, [&](std::int64_t counter) {
        EXPECT_EQ(counter, doc);
        ++opened;
        return true;
    });
    EXPECT_EQ(w.windowTitle(), LimitJournalWindow::kCaption);
    QTableView& g = *w.grdLimiti;
    ASSERT_EQ(g.model()->rowCount(), 1);  // option 1 only: the advance
    EXPECT_EQ(cell(g, 0, 0), "05.03.2024");
    EXPECT_EQ(cell(g, 0, 4), "1 234 567.50");
    EXPECT_EQ(g.model()->index(0, 12).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 225, 225));

    w.pickContract = [&](std::int64_t current) -> std::optional<std::int64_t> {
        EXPECT_EQ(current, 0);
        return key;
    };
    w.cellCommand(0, 14);
    EXPECT_EQ(cell(g, 0, 14), "7");
    EXPECT_EQ(cell(g, 0, 15), "ООО Ромашка");
    EXPECT_EQ(g.model()->index(0, 12).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(240, 246, 240));
    EXPECT_EQ(count("SELECT c_dogovor FROM documents WHERE counter = ?", {doc}), key);

    w.cellCommand(0, 3);
    EXPECT_EQ(opened, 1);

    w.optLimits->setChecked(true);
    w.recompute();
    ASSERT_EQ(g.model()->rowCount(), 1);
    EXPECT_EQ(cell(g, 0, 6).trimmed(), "502 11");
}

}  // namespace
}  // namespace vorn::treasury
