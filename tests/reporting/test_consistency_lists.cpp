// The consistency lists of a run: one posting for each list, each found in its own list only,
// with the messages as the user reads them.

#include "reporting/consistency_lists.h"
#include "reporting/entry_set.h"
#include "reporting_test.h"

#include <map>
#include <set>

namespace vorn::test {
namespace {

class ConsistencyListsTest : public ReportingTest {
protected:
    void SetUp() override {
        ReportingTest::SetUp();
        ASSERT_TRUE(db->exec(u"UPDATE schetab SET fl_itog = 0 WHERE fl_year = 2024"));
        for (const char* sch : {"302 00 000", "201 00 000"}) {
            ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}, {"sch", sch}, {"fl_itog", 1}}));
        }
    }

    // A posting whose pair has a journal, unless the test says otherwise.
    std::int64_t posting(const Post& p, const char* zur = "1") {
        if (zur) {
            pair(p.schd, p.schk, zur);
        }
        return post(p);
    }

    // The lists of a run, by their numbers, each as the entries it holds ("1:<id>" for a
    // posting, "2:<c_tab>" for a balance).
    std::map<int, std::set<QString>> lists() {
        const auto check = reporting::checksBeforeRun(*session, {dbFolder, {"1"}, false});
        EXPECT_TRUE(check.values) << check.refusal.toStdString();
        const reporting::SourceSets sets;
        EXPECT_TRUE(reporting::buildEntrySet(*session, *check.values, sets));
        bool failed = true;
        std::map<int, std::set<QString>> out;
        for (const auto& list :
             reporting::consistencyLists(*session, *check.values, sets, &failed)) {
            EXPECT_EQ(list.message, reporting::listMessage(list.number));
            for (const db::Row r : list.rows) {
                const int gr = list.rows.column(u"gr") >= 0 ? r["gr"].text().toInt() : 1;
                out[list.number].insert(QStringLiteral("%1:%2").arg(gr).arg(r["id"].integer()));
            }
        }
        EXPECT_FALSE(failed);
        return out;
    }

    static QString p(std::int64_t id) { return QStringLiteral("1:%1").arg(id); }
};

TEST_F(ConsistencyListsTest, EachPostingStandsInItsOwnList) {
    const auto l1 = posting({.schd = "302 11 730", .schk = "201 11 510"}, "");
    const auto l2 = posting({.schd = "302 12 730", .schk = "201 11 510"}, nullptr);
    const auto l3 = posting({.schd = "302 00 000", .schk = "201 11 510"});
    const auto l4 = posting({.schd = "302 11 730", .schk = "201 00 000"});
    const auto l5 = posting({.schd = "402 20 211", .schk = "302 11 730"});
    const auto l6 = posting({.schd = "206 00 120", .schk = "201 11 510"});
    const auto l7 = posting({.schd = "302 11 730", .schk = "205 00 130"});
    const auto l8 = posting({.schd = "401 20 241", .schk = "101 34 310"});
    const auto l9 = posting({.schd = "401 20 241", .schk = "101 34 310", .statan2 = "809"});
    // In none: a transfer whose kind fits, a 402 20 account whose article is the expense
    // kind's, a section-5 posting, which only list 5 would read.
    posting({.schd = "401 20 241", .schk = "101 34 310", .statan2 = "804"});
    posting({.schd = "402 20 111", .schk = "302 11 730"});
    posting({.schd = "501 15 211", .schk = "502 11 211"}, nullptr);
    // A balance stands in the KOSGU list only, whatever the correspondences hold.
    const auto b = bal({.sch = "206 00 120", .sumd = 7});

    const std::map<int, std::set<QString>> expected = {
        {1, {p(l1)}}, {2, {p(l2)}}, {3, {p(l3)}},
        {4, {p(l4)}}, {5, {p(l5)}}, {6, {p(l6), QStringLiteral("2:%1").arg(b)}},
        {7, {p(l7)}}, {8, {p(l8)}}, {9, {p(l9)}},
    };
    EXPECT_EQ(lists(), expected);
}

TEST_F(ConsistencyListsTest, Section5StaysOutOfEveryListButThe40220One) {
    const auto wrong = posting({.schd = "501 15 211", .schk = "402 20 211"}, nullptr);
    const std::map<int, std::set<QString>> expected = {{5, {p(wrong)}}};
    EXPECT_EQ(lists(), expected);
}

TEST_F(ConsistencyListsTest, TransferListsOnlyFrom2022) {
    openYear(2021);
    session->odate.SetCurDate(QDate(2021, 6, 15));
    dbFolder.replace(QLatin1String("2024"), QLatin1String("2021"));
    ASSERT_TRUE(QDir().mkpath(dbFolder));
    QFile(dbFolder + QLatin1String(reporting::kContainerName)).open(QIODevice::WriteOnly);
    pair("401 20 241", "101 34 310");
    ASSERT_TRUE(db->exec(u"DELETE FROM korschb WHERE fl_year = 2024"));
    ASSERT_TRUE(db->insert(
        u"korschb",
        {{"fl_year", 2021}, {"schd", "401 20 241"}, {"schk", "101 34 310"}, {"zur", "1"}}));
    post({.schd = "401 20 241", .schk = "101 34 310"});
    ASSERT_TRUE(db->exec(u"UPDATE documents SET datdok = '2021-06-10'"));
    EXPECT_TRUE(lists().empty());
}

TEST_F(ConsistencyListsTest, MessagesAsTheUserReadsThem) {
    EXPECT_EQ(reporting::listMessage(1),
              "У этих проводок пустой журнал операций.\r\rВ отчет они не попадут.");
    EXPECT_EQ(reporting::listMessage(5),
              "У этих проводок счет \"402 20\" сформирован не верно.\r\rВ отчет они не "
              "попадут.\r\rДля исправления ситуации - нажмите Проверки в Администрировании.");
    EXPECT_EQ(reporting::listMessage(8),
              "У этих проводок при безвозмездной передаче не проставлен КВР передачи.\r\r"
              "Проверьте проводки в \"работе над ошибками\".");
    EXPECT_EQ(reporting::listMessage(9),
              "У этих проводок при безвозмездной передаче возможно не верный КВР передачи.\r\r"
              "Проверьте проводки в \"работе над ошибками\".");
}

}  // namespace
}  // namespace vorn::test
