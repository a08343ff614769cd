// The analytics join: which entries go on to the exchange and what the join puts on each, as
// a golden listing of one fixture, with the cases the listing cannot show alone beside it.

#include "reporting/analytics_join.h"
#include "reporting/entry_set.h"
#include "reporting_test.h"

namespace vorn::test {
namespace {

constexpr const char* kDefaultSource = "000 01 05 02 01 05 0000 510";
constexpr const char* kIncome = "000 1 13 02995 05 0000 130";

class AnalyticsJoinTest : public ReportingTest {
protected:
    void SetUp() override {
        ReportingTest::SetUp();
        session->oadm.InsertParameter("default_istd_", kDefaultSource, 5, 2024);
        session->oadm.InsertParameter("default_istk_", "000 01 05 02 01 05 0000 610", 5, 2024);
    }

    // An analytic item of organisation 5; its kind is made when it is missing.
    void item(const char* kind, const char* code, const char* name, const char* inn = nullptr,
              const char* ved = "", const char* okato = "") {
        auto kindRow = db->scalar(u"SELECT c_tab FROM spanalb WHERE c_org = 5 AND kod = ?", {kind});
        std::int64_t c_an = kindRow && !kindRow->isNull() ? kindRow->integer() : 0;
        if (c_an == 0) {
            ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 5}, {"kod", kind}}));
            c_an = db->lastInsertId();
        }
        std::int64_t brek = 0;
        if (inn) {
            ASSERT_TRUE(db->insert(u"bankrekb", {{"inn", inn}}));
            brek = db->lastInsertId();
        }
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", c_an},
                                          {"kodan", code},
                                          {"im", name},
                                          {"ved", ved},
                                          {"okato", okato},
                                          {"c_brek", brek}}));
    }

    bool join(const QStringList& kinds = {"1", "4", "5"}) {
        const auto check = reporting::checksBeforeRun(*session, {dbFolder, kinds, false});
        EXPECT_TRUE(check.values) << check.refusal.toStdString();
        if (!check.values) {
            return false;
        }
        const reporting::SourceSets sets;
        return reporting::buildEntrySet(*session, *check.values, sets) &&
               reporting::buildAnalyticsJoin(*session, *check.values);
    }

    QByteArray joined() {
        return listing(QLatin1String(reporting::kJoined), reporting::joinedColumns());
    }
};

TEST_F(AnalyticsJoinTest, TheJoinedEntries) {
    item("03", "77", "ООО Ромашка", "7701000001", "074", "45000000");
    item("05", "1", "Иванов И.И.");
    item("08", "9", "", nullptr, "075", "45111000");
    // The settlement account loses its classification and takes the default source code;
    // closing the year it keeps them and is marked.
    const char* pairs[][2] = {{"304 06 831", "201 11 610"},
                              {"304 06 831", "401 30 000"},
                              {"106 11 310", "304 06 310"},
                              {"401 20 241", "101 34 310"},
                              {"201 11 510", "304 06 831"}};
    for (auto& pr : pairs) {
        pair(pr[0], pr[1]);
    }
    post({.schd = "304 06 831",
          .schk = "201 11 610",
          .numdok = "15",
          .kspad = "03",
          .kodad = "77",
          .rsch = "03234643"});
    post({.schd = "304 06 831", .schk = "201 11 610", .numdok = "закр-15"});
    // An income code on the settlement side: no default source code.
    post({.schd = "304 06 831", .schk = "201 11 610", .kodandopd = kIncome});
    // Taking in keeps the classification.
    post({.schd = "304 06 831", .schk = "201 11 610", .soder = "Прием основных средств"});
    post({.schd = "304 06 831", .schk = "401 30 000"});
    post({.schd = "201 11 510", .schk = "304 06 831", .numdok = "2", .kspak = "05", .kodak = "1"});
    post({.schd = "106 11 310", .schk = "304 06 310", .vidb = "4"});
    post({.schd = "106 11 310", .schk = "304 06 310", .vidb = "5"});
    // Transfers with a kind that fits, one that does not, and none.
    post({.schd = "401 20 241", .schk = "101 34 310", .statan2 = "804"});
    post({.schd = "401 20 241", .schk = "101 34 310", .statan2 = "809"});
    post({.schd = "401 20 241", .schk = "101 34 310"});
    // Without a journal, and without a pair: not joined.
    pair("302 11 730", "201 11 510", "");
    post({.schd = "302 11 730", .schk = "201 11 510"});
    post({.schd = "302 12 730", .schk = "201 11 510"});
    // Balances all go on: one of an item with no name (its codes kept), one of a known item.
    bal({.sch = "209 30 560", .sumd = 3, .an = "08", .kodan = "9"});
    bal({.sch = "205 11 120", .sumk = 4, .an = "03", .kodan = "77"});
    ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", 5}, {"rsch", "03234643"}, {"typesch", "L"}}));
    ASSERT_TRUE(join());
    EXPECT_EQ(goldenDiff("reporting/analytics_join.txt", joined()), "");
    EXPECT_EQ(reporting::joinedColumns().size(), 38);
    // The entry set and the items are gone with the step.
    EXPECT_FALSE(db->cursorExists(QLatin1String(reporting::kEntrySet)));
    EXPECT_FALSE(db->cursorExists(QLatin1String(reporting::kAnalytics)));
}

TEST_F(AnalyticsJoinTest, TheSettlementRuleTakesTheAccountsOf21003And30406Only) {
    // Each account on either side beside 201 11: whether that side loses its classification
    // and takes the default source code.
    const struct {
        const char* account;
        bool settlement;
    } cases[] = {{"106 11 310", false}, {"210 02 560", false}, {"210 03 560", true},
                 {"210 03", true},      {"210 04 560", false}, {"302 11 730", false},
                 {"304 05 831", false}, {"304 06 831", true},  {"304 06", true},
                 {"304 07 831", false}, {"401 10 130", false}, {"303 05 730", false}};
    for (const auto& c : cases) {
        pair(c.account, "201 11 610");
        pair("201 11 510", c.account);
        post({.schd = c.account, .schk = "201 11 610", .numdok = "d"});
        post({.schd = "201 11 510", .schk = c.account, .numdok = "k"});
    }
    ASSERT_TRUE(join());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        const auto side = [&](const char* sql) {
            const auto rows = db->query(QString::fromUtf8(sql), {QString::fromUtf8(c.account)});
            EXPECT_TRUE(rows && rows->size() == 1);
            return rows && rows->size() == 1 ? (*rows)[0][0].text() + u'|' + (*rows)[0][1].text()
                                             : QString();
        };
        const QString blanked = QStringLiteral("|") + kDefaultSource;
        const QString kept = QStringLiteral("0702|");
        EXPECT_EQ(side("SELECT rasdr, ist FROM tmp_cursor_gl10 WHERE nd = ? AND nk = '201 11 610'"),
                  c.settlement ? blanked : kept);
        EXPECT_EQ(
            side("SELECT rasdr1, ist1 FROM tmp_cursor_gl10 WHERE nk = ? AND nd = '201 11 510'"),
            c.settlement ? QStringLiteral("|000 01 05 02 01 05 0000 610") : kept);
    }
}

TEST_F(AnalyticsJoinTest, TheItemNamesAndTaxNumbersAreCutToTheirWidths) {
    const QString name = QString(300, QChar(u'ж'));
    const QByteArray nameUtf8 = name.toUtf8();
    item("03", "77", nameUtf8.constData(), "1234567890123456789012345");
    pair("302 11 730", "201 11 510");
    post({.schd = "302 11 730",
          .schk = "201 11 510",
          .numdok = "7",
          .kspad = "03",
          .kodad = "77",
          .kspak = "03",
          .kodak = "77"});
    ASSERT_TRUE(join());
    const auto rows =
        db->query(u"SELECT n_org, n_org_d, n_org_k, inn_d, inn_k, nd0 FROM tmp_cursor_gl10");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const db::Row r = (*rows)[0];
    for (int side = 0; side < 3; ++side) {
        EXPECT_EQ(r[side].text(), name.left(254));
    }
    EXPECT_EQ(r[3].text(), "123456789012");
    EXPECT_EQ(r[4].text(), "123456789012");
    EXPECT_EQ(r[5].text(), "7");
}

TEST_F(AnalyticsJoinTest, BalancesAreMarkedWhenTheTypeChanged) {
    session->oadm.InsertParameter("change_type_org", "1", true, true);
    bal({.sch = "201 11 510", .sumd = 3});
    ASSERT_TRUE(join());
    EXPECT_EQ(count("SELECT count(*) FROM tmp_cursor_gl10 WHERE for_30406 = '-'"), 1);
}

TEST_F(AnalyticsJoinTest, CopiesOfOneEntryMerge) {
    // Two kinds "03" of the organisation holding the same item make two copies of the
    // posting in the join.
    item("03", "77", "ООО Ромашка");
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 5}, {"kod", "03"}}));
    ASSERT_TRUE(db->insert(u"analb",
                           {{"c_an", db->lastInsertId()}, {"kodan", "77"}, {"im", "ООО Ромашка"}}));
    pair("302 11 730", "201 11 510");
    post({.schd = "302 11 730", .schk = "201 11 510", .kspad = "03", .kodad = "77"});
    post({.schd = "302 11 730", .schk = "201 11 510", .kspad = "03", .kodad = "77"});
    ASSERT_TRUE(join());
    EXPECT_EQ(count("SELECT count(*) FROM tmp_cursor_gl10"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM tmp_cursor_gl10 WHERE n_org = 'ООО Ромашка'"), 2);
}

}  // namespace
}  // namespace vorn::test
