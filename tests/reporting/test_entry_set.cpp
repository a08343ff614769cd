// The entry set of a run: which postings and balances enter, and what each side of an entry
// carries, as golden listings of one fixture under both rule sets.

#include "reporting/entry_set.h"
#include "reporting_test.h"

namespace vorn::test {
namespace {

constexpr const char* kIncome = "000 1 13 02995 05 0000 130";
constexpr const char* kSource = "000 01 05 02 01 05 0000 510";

class EntrySetTest : public ReportingTest {
protected:
    void SetUp() override {
        ReportingTest::SetUp();
        // Opening month 4, report month 6.
        session->oadm.InsertParameter("begin_month", "4");
        // Left out: kind 90, section 5, an off-balance debit, a month before the opening one,
        // a month after the report month, a kind not chosen, another organisation.
        post({.schd = "302 11 730", .schk = "201 11 510", .koddok = "90"});
        post({.schd = "501 15 211", .schk = "502 11 211"});
        post({.schd = "017", .schk = ""});
        post({.schd = "302 11 730", .schk = "201 11 510", .month = 3});
        post({.schd = "302 11 730", .schk = "201 11 510", .month = 7});
        post({.schd = "302 11 730", .schk = "201 11 510", .vidb = "3"});
        post({.schd = "302 11 730", .schk = "201 11 510"}, 6);
        // Taken: April, with the flags, and each of the analytics choices.
        post({.schd = "302 11 730",
              .schk = "201 11 510",
              .month = 4,
              .numdok = "Закр-1",
              .soder = "ВЫБЫТИЕ",
              .kspad = "05",
              .kodad = "1",
              .kspak = "03",
              .kodak = "2",
              .flags = 1 | 4 | 8,
              .rsch = "03234643"});
        post({.schd = "302 11 730",
              .schk = "201 11 510",
              .vidb = "2",
              .kspad = "00",
              .kodad = "",
              .kspak = "04",
              .kodak = "3",
              .flags = 2});
        post({.schd = "302 11 730",
              .schk = "201 11 510",
              .kspad = "05",
              .kodad = "4",
              .kspak = "04",
              .kodak = "5"});
        // An empty kind is no analytics: the credit side's are taken.
        post(
            {.schd = "302 11 730", .schk = "201 11 510", .kspad = "", .kspak = "05", .kodak = "6"});
        // The 201 34 sides: an income code on the debit, a source code beside an income code,
        // a source code alone.
        post({.schd = "201 34 510", .schk = "401 10 130", .kodandopd = kIncome});
        post({.schd = "201 34 510",
              .schk = "205 31 560",
              .kodandopd = kSource,
              .kodandopk = kIncome});
        post({.schd = "201 34 510", .schk = "304 06 510", .kodandopd = kSource});
        // A gratuitous transfer of a fixed asset.
        post({.schd = "401 20 241", .schk = "101 34 310", .statan2 = "804"});
        // Balances: the rows of the balance date of begin_month (one with both sides), not
        // those of January.
        bal({.sch = "201 11 510",
             .sumd = 100,
             .sumk = 40,
             .month = 4,
             .an = "03",
             .kodan = "7",
             .kodandop = kSource});
        bal({.sch = "205 31 560", .sumd = 0, .sumk = 5, .month = 4, .kodandop = kIncome});
        bal({.sch = "201 11 510", .sumd = 999, .month = 1});
    }

    reporting::RunValues values(bool autonomous) {
        const auto check = reporting::checksBeforeRun(*session, {dbFolder, {"1", "2"}, autonomous});
        EXPECT_TRUE(check.values) << check.refusal.toStdString();
        return check.values.value_or(reporting::RunValues{});
    }

    QByteArray entries(bool autonomous, bool speedUp) {
        const auto v = values(autonomous);
        const auto sets = reporting::takeSourceSets(*session, v, speedUp);
        EXPECT_TRUE(sets);
        EXPECT_TRUE(reporting::buildEntrySet(*session, v, *sets));
        reporting::closeSourceSets(*session, *sets);
        QStringList columns = reporting::entryColumns();
        return listing(QLatin1String(reporting::kEntrySet), columns);
    }
};

TEST_F(EntrySetTest, StateRuleSetListsTheEntriesOfThePeriodAndTheBalances) {
    EXPECT_EQ(goldenDiff("reporting/entry_set_state.txt", entries(false, false)), "");
    EXPECT_EQ(reporting::entryColumns().size(), 39);
}

TEST_F(EntrySetTest, AutonomousRuleSetClassifiesEvery20134Side) {
    EXPECT_EQ(goldenDiff("reporting/entry_set_autonomous.txt", entries(true, false)), "");
}

TEST_F(EntrySetTest, BudgetChartInTheStateRuleSetLeavesCodedSidesUnclassified) {
    session->oadm.InsertParameter("2011_plan_sch_", "2", true, true);
    EXPECT_EQ(goldenDiff("reporting/entry_set_budget_chart.txt", entries(false, false)), "");
}

TEST_F(EntrySetTest, SpeedUpGivesTheSameEntries) {
    // The running numbers go on from run to run; everything else is the same.
    auto withoutCount = [](QByteArray listing) {
        QList<QByteArray> lines = listing.split('\n');
        for (QByteArray& line : lines) {
            QList<QByteArray> cells = line.split('|');
            if (cells.size() > 3) {
                cells.removeAt(3);
            }
            line = cells.join('|');
        }
        return lines;
    };
    const auto plain = withoutCount(entries(false, false));
    const auto fast = withoutCount(entries(false, true));
    EXPECT_EQ(plain, fast);
    EXPECT_GT(plain.size(), 10);
    // The cursors of the speed-up are gone with the run.
    for (const QString& name : db->cursorNames()) {
        EXPECT_FALSE(name.startsWith(QLatin1String("tmpCursor_"))) << name.toStdString();
    }
}

TEST_F(EntrySetTest, RunningNumbersGoOnFromTheCounter) {
    session->oorg.iGetCount(100.0);
    entries(false, false);
    const auto span = db->query(
        u"SELECT min(tmp_count), max(tmp_count), count(*), "
        u"count(DISTINCT tmp_count) FROM tmp_cursor_gl0");
    ASSERT_TRUE(span);
    EXPECT_EQ((*span)[0][0].integer(), 100);
    EXPECT_EQ((*span)[0][1].integer(), 100 + (*span)[0][2].integer() - 1);
    EXPECT_EQ((*span)[0][2].integer(), (*span)[0][3].integer());
    EXPECT_EQ(session->oorg.iGetCount(), double(100 + (*span)[0][2].integer()));
}

TEST_F(EntrySetTest, NoTransfersBefore2022) {
    openYear(2021);
    session->odate.SetCurDate(QDate(2021, 6, 15));
    ASSERT_TRUE(db->exec(u"UPDATE documents SET datdok = replace(datdok, '2024', '2021')"));
    ASSERT_TRUE(db->exec(u"UPDATE ostatb SET data = replace(data, '2024', '2021')"));
    dbFolder.replace(QLatin1String("2024"), QLatin1String("2021"));
    ASSERT_TRUE(QDir().mkpath(dbFolder));
    QFile(dbFolder + QLatin1String(reporting::kContainerName)).open(QIODevice::WriteOnly);
    entries(false, false);
    EXPECT_EQ(count("SELECT count(*) FROM tmp_cursor_gl0 WHERE peredacha"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tmp_cursor_gl0 WHERE nd = '401 20 241'"), 1);
}

}  // namespace
}  // namespace vorn::test
