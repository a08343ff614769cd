// The balance date of a year and the postings that move the stored balances to a period's
// first day.

#include "ledger/period_balance.h"
#include "shell/schema/schema.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::ledger;

namespace {

// The parameter's text is read as a month, and the balance date is the first day of that month in
// the given year: "4" for 2023 gives 1 April 2023. Empty text stands for January and surrounding
// blanks are ignored. Whatever is not a whole number from 1 to 12 gives no date and a message that
// quotes the value and names begin_month, so 4.5 is refused rather than cut to 4.
TEST(BalanceDate, MonthOfTheParameter) {
    struct Case {
        const char* value;
        int month;  // 0: refused
    } cases[] = {{"", 1},   {"1", 1}, {"4", 4}, {" 12 ", 12}, {"12", 12},
                 {"13", 0}, {"0", 0}, {"x", 0}, {"-1", 0},    {"4.5", 0}};
    for (const Case& c : cases) {
        QString message;
        const auto date = balanceDate(QString::fromUtf8(c.value), 2023, &message);
        if (c.month == 0) {
            EXPECT_FALSE(date) << c.value;
            EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(c.value))) << c.value;
            EXPECT_TRUE(message.contains(QStringLiteral("begin_month")));
        } else {
            ASSERT_TRUE(date) << c.value;
            EXPECT_EQ(*date, QDate(2023, c.month, 1));
        }
    }
}

// The span lies between the balance date and the first day of the period and is half-open: from
// belongs to it, before does not. For balances of 1 April and a period from 10 June it covers 1
// April to 9 June with sign 1, as those postings must be added. For a period from 1 February it
// covers February and March with sign -1, as the April balances already contain them.
TEST(OpeningSpan, AfterOnAndBeforeTheBalanceDate) {
    const QDate april(2023, 4, 1);
    const OpeningSpan after = openingSpan(april, QDate(2023, 6, 10));
    EXPECT_EQ(after.sign, 1);
    EXPECT_EQ(after.from, april);
    EXPECT_EQ(after.before, QDate(2023, 6, 10));
    EXPECT_TRUE(openingSpan(april, april).empty());
    const OpeningSpan before = openingSpan(april, QDate(2023, 2, 1));
    EXPECT_EQ(before.sign, -1);
    EXPECT_EQ(before.from, QDate(2023, 2, 1));
    EXPECT_EQ(before.before, april);
}

// A span is cut into the days before first, the whole months from first up to last, and the days
// from last on. 10 February to 21 November, the end not included, gives 10 to 28 February, March
// to October, and 1 to 20 November. With no whole month, first and last both equal before, so the
// leading days take the whole span and the trailing days are empty: 15 January to 10 February is
// read as days alone.
TEST(MonthCut, DaysAroundTheWholeMonthsOfASpan) {
    const auto d = [](int m, int day) { return QDate(2023, m, day); };
    struct Case {
        const char* what;
        QDate from, before;
        QDate first, last;  // equal: no whole month
    } cases[] = {
        {"part-months at both ends", d(2, 10), d(11, 21), d(3, 1), d(11, 1)},
        {"from and to a month's first day", d(1, 1), QDate(2024, 1, 1), d(1, 1), QDate(2024, 1, 1)},
        {"from the last day of a month", d(1, 31), d(3, 1), d(2, 1), d(3, 1)},
        {"within a month", d(4, 2), d(4, 30), d(4, 30), d(4, 30)},
        {"across two part-months", d(1, 15), d(2, 10), d(2, 10), d(2, 10)},
        {"up to a month's first day", d(1, 15), d(2, 1), d(2, 1), d(2, 1)},
        {"no day", d(5, 1), d(5, 1), d(5, 1), d(5, 1)},
        {"reversed", d(6, 1), d(3, 1), d(3, 1), d(3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MonthCut cut = cutAtMonths(c.from, c.before);
        EXPECT_EQ(cut.from, c.from);
        EXPECT_EQ(cut.before, c.before);
        EXPECT_EQ(cut.first, c.first);
        EXPECT_EQ(cut.last, c.last);
        EXPECT_EQ(cut.hasMonths(), c.first != c.last);
    }
}

// Balances stored for April of 201 11: 1000; postings of 201 11 on 10.02, 31.03, 01.04 and
// 20.05; one of another organisation.
class OpeningSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::freshDatabase(dir.path());
        ASSERT_TRUE(db);
        db->setCatalog(&shell::schema::catalog());
        ASSERT_TRUE(shell::schema::catalog().createMissing(*db));
        ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                           {"data", QDate(2023, 4, 1)},
                                           {"sch", "201 11 510"},
                                           {"vidb", "1"},
                                           {"sumd", 1000.0},
                                           {"sumk", 0.0}}));
        // A balance of the same account on another day. The balance queries of these tests set no
        // date, so an opening of 1000 and not 1007 shows that openingSources itself limits the
        // stored rows to the balance date.
        ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                           {"data", QDate(2023, 1, 1)},
                                           {"sch", "201 11 510"},
                                           {"vidb", "1"},
                                           {"sumd", 7.0},
                                           {"sumk", 0.0}}));
        posting(5, QDate(2023, 2, 10), 100);
        posting(5, QDate(2023, 3, 31), 20);
        posting(5, QDate(2023, 4, 1), 3);
        posting(5, QDate(2023, 5, 20), 0.5);
        posting(6, QDate(2023, 3, 1), 9000);
    }
    void posting(int org, const QDate& date, double sum) {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", org}, {"datdok", date}}));
        const auto counter = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", "201 11 510"},
                                           {"schk", "401 10 172"},
                                           {"vidb", "1"},
                                           {"sumop", sum}}));
    }
    // The opening at `start` and the closing at `end` of 201 11 of organisation 5.
    std::pair<Money, Money> figures(const QDate& start, const QDate& end) {
        OpeningQuery q;
        q.postings = QStringLiteral(
            "SELECT o.sumop FROM documents d JOIN operab o ON "
            "o.counter = d.counter");
        q.postingsWhere = {QStringLiteral("d.c_org = ?"), {5}};
        q.balances = QStringLiteral("SELECT b.sumd - b.sumk AS s FROM ostatb b");
        q.balancesWhere = {QStringLiteral("b.c_org = ?"), {5}};
        const auto sources = openingSources(*db, openingSpan(QDate(2023, 4, 1), start), q);
        EXPECT_TRUE(sources);
        Money opening;
        for (const db::Row& r : sources->stored) {
            opening += r["s"].money();
        }
        // The rows carry the amounts as selected, without the direction of the span, so the caller
        // has to apply postingSign. From 1 February: 1000 - 100 - 20 = 880; from 1 May: 1000 + 3 =
        // 1003.
        for (const db::Row& r : sources->postings) {
            opening += sources->postingSign < 0 ? -r["sumop"].money() : r["sumop"].money();
        }
        // Both ends of BETWEEN count, unlike the end of a span, so the period begins exactly where
        // the opening stops and no posting is taken twice. The coalesce covers a period without
        // postings.
        const auto period = db->scalar(
            u"SELECT coalesce(vsum(o.sumop), 0) FROM documents d JOIN operab o ON "
            u"o.counter = d.counter WHERE d.c_org = 5 AND d.datdok BETWEEN ? AND ?",
            {start, end});
        return {opening, opening + period->money()};
    }

    // Declared before db so that it is destroyed after it: the database is closed before its
    // directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
};

// The last case crosses the balance date: February and March are taken out of the opening and come
// back in the period, so 880 + 100 + 20 + 3 + 0.5 gives 1003.5, the same closing as for May.
TEST_F(OpeningSourcesTest, OpeningAndClosingAroundTheBalanceDate) {
    struct Case {
        const char* what;
        QDate start;
        QDate end;
        double opening;
        double closing;
    } cases[] = {
        {"on the balance date", QDate(2023, 4, 1), QDate(2023, 4, 30), 1000, 1003},
        {"after it: April's postings added", QDate(2023, 5, 1), QDate(2023, 5, 31), 1003, 1003.5},
        {"before it: February and March taken away", QDate(2023, 2, 1), QDate(2023, 2, 28), 880,
         980},
        {"before it, ending after it: the postings from April counted once", QDate(2023, 2, 1),
         QDate(2023, 12, 31), 880, 1003.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [opening, closing] = figures(c.start, c.end);
        EXPECT_EQ(opening, Money::fromDouble(c.opening));
        EXPECT_EQ(closing, Money::fromDouble(c.closing));
    }
}

// The second statement has a condition and bound values of its own, and its rows are put after
// those of the first. The first one's April and May postings lie outside the span and are missing
// from the result.
TEST_F(OpeningSourcesTest, ASecondStatementOfPostingsFollowsTheFirstOverTheSameSpan) {
    OpeningQuery q;
    q.postings = QStringLiteral(
        "SELECT o.sumop AS s FROM documents d JOIN operab o ON o.counter = d.counter");
    q.postingsWhere = {QStringLiteral("d.c_org = ?"), {5}};
    q.morePostings = QStringLiteral(
        "SELECT -o.sumop AS s FROM documents d JOIN operab o ON o.counter = d.counter");
    q.morePostingsWhere = {QStringLiteral("d.c_org = ?"), {6}};
    q.balances = QStringLiteral("SELECT b.sumd AS s FROM ostatb b");
    // February and March: 100 and 20 of organisation 5, then 9000 of organisation 6.
    const auto sources = openingSources(*db, openingSpan(QDate(2023, 4, 1), QDate(2023, 2, 1)), q);
    ASSERT_TRUE(sources);
    std::vector<Money> sums;
    for (const db::Row& r : sources->postings) {
        sums.push_back(r["s"].money());
    }
    // The minus of 9000 is written in the second statement; postingSign is reported beside the
    // rows and not applied to them, or the signs here would be turned.
    EXPECT_EQ(sums, (std::vector<Money>{Money::fromDouble(100), Money::fromDouble(20),
                                        Money::fromDouble(-9000)}));
    EXPECT_EQ(sources->postingSign, -1);
    // The second statement must give the first one's columns.
    q.morePostings = QStringLiteral(
        "SELECT o.sumop AS other FROM documents d JOIN operab o ON o.counter = d.counter");
    EXPECT_FALSE(openingSources(*db, openingSpan(QDate(2023, 4, 1), QDate(2023, 2, 1)), q));
}

// With eachPosting set, the rows go to the callback in the order they would have in postings, the
// first statement's before the second's, and postings stays empty. The stored balances are still
// returned as rows, and the sign has to be taken from the result after the call.
TEST_F(OpeningSourcesTest, StreamedPostingsComeAsTheyWouldBeHeld) {
    OpeningQuery q;
    q.postings = QStringLiteral(
        "SELECT o.sumop AS s FROM documents d JOIN operab o ON o.counter = d.counter");
    q.postingsWhere = {QStringLiteral("d.c_org = ?"), {5}};
    // ORDER BY must follow the WHERE clause, which is joined to the statement later, so it cannot
    // be part of postings.
    q.postingsTail = QStringLiteral(" ORDER BY d.datdok");
    q.morePostings = QStringLiteral(
        "SELECT -o.sumop AS s FROM documents d JOIN operab o ON o.counter = d.counter");
    q.morePostingsWhere = {QStringLiteral("d.c_org = ?"), {6}};
    q.balances = QStringLiteral("SELECT b.sumd AS s FROM ostatb b");
    std::vector<Money> sums;
    q.eachPosting = [&](const db::StreamedRow& row) { sums.push_back(row.value(0).money()); };
    const auto sources = openingSources(*db, openingSpan(QDate(2023, 4, 1), QDate(2023, 2, 1)), q);
    ASSERT_TRUE(sources);
    EXPECT_EQ(sums, (std::vector<Money>{Money::fromDouble(100), Money::fromDouble(20),
                                        Money::fromDouble(-9000)}));
    EXPECT_EQ(sources->postingSign, -1);
    EXPECT_TRUE(sources->postings.empty());
    EXPECT_EQ(sources->stored.size(), 1u);
    // On the balance date nothing is streamed.
    sums.clear();
    ASSERT_TRUE(openingSources(*db, openingSpan(QDate(2023, 4, 1), QDate(2023, 4, 1)), q));
    EXPECT_TRUE(sums.empty());
    q.morePostings = QStringLiteral("SELECT nothing FROM documents d");
    test::ScriptedAnswers answers;
    EXPECT_FALSE(openingSources(*db, openingSpan(QDate(2023, 4, 1), QDate(2023, 2, 1)), q));
}

// The whole months of a span come from the turnovers kept by month, the days around them from
// the postings: the sums are the same, whichever way the span lies.
TEST_F(OpeningSourcesTest, WholeMonthsComeFromTheMonthlyTurnovers) {
    OpeningQuery q;
    q.postings = QStringLiteral(
        "SELECT 'day' AS source, o.sumop AS s FROM documents d JOIN operab o ON "
        "o.counter = d.counter");
    q.postingsWhere = {QStringLiteral("d.c_org = ?"), {5}};
    // The turnovers are kept in hundredths. Dividing by 100.0 gives amounts in the unit of sumop;
    // integer division would turn the 50 of May into 0.
    q.months = QStringLiteral("SELECT 'month' AS source, m.kop / 100.0 AS s FROM operab_months m");
    q.monthsWhere = {QStringLiteral("m.doc_c_org = ?"), {5}};
    q.monthColumn = QStringLiteral("m.month");
    q.balances = QStringLiteral("SELECT b.sumd AS s FROM ostatb b");
    // For balances of 1 January and a start of 2 April, January to March are whole months and 1
    // April is a single day: February gives 100, March 20, the day 3, and January has no row.
    // Balances of 1 April and a start of 11 February leave the posting of the 10th outside, so
    // March's 20 is the one row read; a start on the 10th takes that posting in as a day.
    struct Case {
        const char* what;
        QDate balanceDate;
        QDate start;
        const char* sources;
    } cases[] = {
        {"after it, from a month's first day", QDate(2023, 1, 1), QDate(2023, 4, 1),
         "month 100.00, month 20.00"},
        {"after it, within a month", QDate(2023, 1, 1), QDate(2023, 4, 2),
         "month 100.00, month 20.00, day 3.00"},
        {"within the balance month", QDate(2023, 4, 1), QDate(2023, 4, 15), "day 3.00"},
        {"before it, within a month", QDate(2023, 4, 1), QDate(2023, 2, 11), "month 20.00"},
        {"before it, on the day of a posting", QDate(2023, 4, 1), QDate(2023, 2, 10),
         "day 100.00, month 20.00"},
        {"before it, a whole year", QDate(2024, 1, 1), QDate(2023, 1, 1),
         "month 100.00, month 20.00, month 3.00, month 0.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sources = openingSources(*db, openingSpan(c.balanceDate, c.start), q);
        ASSERT_TRUE(sources);
        QStringList read;
        for (const db::Row& r : sources->postings) {
            read << r["source"].text() + u' ' + r["s"].money().toString();
        }
        EXPECT_EQ(read.join(u", ").toStdString(), c.sources);
    }
    // The statements must give the same columns.
    q.months = QStringLiteral("SELECT m.kop AS other FROM operab_months m");
    EXPECT_FALSE(openingSources(*db, openingSpan(QDate(2023, 1, 1), QDate(2023, 4, 2)), q));
}

// The second statement reads its whole months from the turnovers by month when it has its own
// statement of them, and its whole span from the postings when not.
TEST_F(OpeningSourcesTest, TheSecondStatementTakesItsMonthsWhenItHasThem) {
    OpeningQuery q;
    q.postings = QStringLiteral(
        "SELECT 'day' AS source, o.sumop AS s FROM documents d JOIN operab o ON "
        "o.counter = d.counter");
    q.postingsWhere = {QStringLiteral("d.c_org = ?"), {5}};
    q.months = QStringLiteral("SELECT 'month' AS source, m.kop / 100.0 AS s FROM operab_months m");
    q.monthsWhere = {QStringLiteral("m.doc_c_org = ?"), {5}};
    q.monthColumn = QStringLiteral("m.month");
    q.morePostings = QStringLiteral(
        "SELECT 'day' AS source, -o.sumop AS s FROM documents d JOIN operab o ON "
        "o.counter = d.counter");
    q.morePostingsWhere = {QStringLiteral("d.c_org = ?"), {6}};
    q.balances = QStringLiteral("SELECT b.sumd AS s FROM ostatb b");
    auto read = [&]() {
        const auto sources =
            openingSources(*db, openingSpan(QDate(2023, 1, 1), QDate(2023, 4, 2)), q);
        EXPECT_TRUE(sources);
        QStringList out;
        // EXPECT_TRUE does not stop the lambda, so a failed call is turned into an empty list
        // instead of being dereferenced.
        for (const db::Row& r : sources ? sources->postings : db::Rows{}) {
            out << r["source"].text() + u' ' + r["s"].money().toString();
        }
        return out.join(u", ").toStdString();
    };
    // Without moreMonths the 9000 of 1 March comes as a day although March is a whole month, so
    // the sum is not lost.
    EXPECT_EQ(read(), "month 100.00, month 20.00, day 3.00, day -9000.00");
    q.moreMonths =
        QStringLiteral("SELECT 'month' AS source, -m.kop / 100.0 AS s FROM operab_months m");
    q.moreMonthsWhere = {QStringLiteral("m.doc_c_org = ?"), {6}};
    EXPECT_EQ(read(), "month 100.00, month 20.00, day 3.00, month -9000.00");
}

TEST_F(OpeningSourcesTest, AFailedStatementGivesNothing) {
    OpeningQuery q;
    // The balances can be read and April makes the span non-empty, so the failure comes from the
    // postings alone; the call then gives no result at all rather than the balances by themselves.
    q.postings = QStringLiteral("SELECT nothing FROM documents d");
    q.balances = QStringLiteral("SELECT b.sumd FROM ostatb b");
    test::ScriptedAnswers answers;
    EXPECT_FALSE(openingSources(*db, openingSpan(QDate(2023, 4, 1), QDate(2023, 5, 1)), q));
}

}  // namespace
