#include "parentalfees/records/fee_records.h"

#include "shell/shell_fixture.h"
#include "support/peer.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

class FeeRecords : public test::ShellFixture {
protected:
    std::int64_t count(const QString& sql, const db::Args& args = {}) {
        return db->scalar(sql, args)->integer();
    }
};

TEST(FeeMonth, TheMonthOfADateRunsFromItsFirstToItsLastDay) {
    EXPECT_EQ(monthOf(QDate(2024, 2, 17)).first, QDate(2024, 2, 1));
    EXPECT_EQ(monthOf(QDate(2024, 2, 17)).last, QDate(2024, 2, 29));
    EXPECT_EQ(monthOf(QDate(2023, 12, 31)).last, QDate(2023, 12, 31));
    EXPECT_FALSE(monthOf(QDate()).first.isValid());
}

// One stay against the day and the month of 1 to 31 March 2024.
TEST(FeeRegistration, OnADayAndDuringAMonth) {
    struct Case {
        const char* what;
        QDate start, end;
        bool onFirst;  // registered on 1 March
        bool inMarch;  // registered during March
    } cases[] = {
        {"open, begun before", {2024, 1, 10}, {}, true, true},
        {"ended on the month's first day", {2024, 1, 10}, {2024, 3, 1}, true, true},
        {"ended the day before", {2024, 1, 10}, {2024, 2, 29}, false, false},
        {"begun on the month's last day", {2024, 3, 31}, {}, false, true},
        {"begun the month after", {2024, 4, 1}, {}, false, false},
        {"begun and ended inside", {2024, 3, 5}, {2024, 3, 9}, false, true},
    };
    for (const auto& c : cases) {
        const StayDates stay{c.start, c.end};
        EXPECT_EQ(registeredOn(stay, QDate(2024, 3, 1)), c.onFirst) << c.what;
        EXPECT_EQ(registeredDuring(stay, QDate(2024, 3, 20)), c.inMarch) << c.what;
    }
}

TEST_F(FeeRecords, TheConditionsInQueriesAgreeWithTheRules) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Uchet (ID, DateSt, DateFn) VALUES (1, '2024-01-10', ''),
            (2, '2024-01-10', '2024-03-01'), (3, '2024-01-10', '2024-02-29'),
            (4, '2024-03-31', ''), (5, '2024-04-01', ''), (6, '2024-03-05', '2024-03-09');
    )"));
    auto ids = [this](const QString& where, const db::Args& args) {
        return db
            ->scalar(QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM RP_Uchet "
                                    "u WHERE ") +
                         where + QStringLiteral(" ORDER BY ID)"),
                     args)
            ->text();
    };
    EXPECT_EQ(ids(registeredOnSql("u"), registeredOnArgs(QDate(2024, 3, 1))), "1,2");
    EXPECT_EQ(ids(registeredDuringSql("u"), registeredDuringArgs(monthOf(QDate(2024, 3, 20)))),
              "1,2,4,6");
}

TEST(FeePosting, OnlyALinkAboveZeroIsPosted) {
    EXPECT_TRUE(isPosted(std::int64_t(12)));
    EXPECT_FALSE(isPosted(std::int64_t(0)));
    EXPECT_FALSE(isPosted(std::int64_t(-1)));
    EXPECT_FALSE(isPosted(db::Value()));
    EXPECT_TRUE(isPosted(db::Value(3)));
}

TEST(FeePaymentKind, TheBoxAndTheAmountGiveTheKind) {
    EXPECT_EQ(paymentKind(true, Money::fromWhole(150)), "с");
    EXPECT_EQ(paymentKind(true, -Money::fromWhole(80)), "в");
    EXPECT_EQ(paymentKind(true, Money()), "в");
    EXPECT_EQ(paymentKind(false, Money::fromWhole(150)), "");
}

TEST_F(FeeRecords, AnOpeningBalanceIsStoredWithItsSignTurnedAndGoesAtZero) {
    // A payment line of the same child and a balance in another group stay as they are.
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data)
            VALUES (1, 4, 7, -1, 50, '2024-03-02'), (2, 0, 7, 9, -20, '');
    )"));
    EXPECT_FALSE(findOpeningBalance(*db, 7, 3));
    ASSERT_TRUE(writeOpeningBalance(*db, 7, 3, Money::fromWhole(150)));
    auto found = findOpeningBalance(*db, 7, 3);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->balance, Money::fromWhole(150));
    EXPECT_EQ(count("SELECT Summa FROM RP_ViplateList WHERE ID = ?", {found->id}), -150);
    EXPECT_EQ(count("SELECT ID_Viplate FROM RP_ViplateList WHERE ID = ?", {found->id}), 0);

    ASSERT_TRUE(writeOpeningBalance(*db, 7, 3, -Money::fromWhole(40)));
    EXPECT_EQ(findOpeningBalance(*db, 7, 3)->id, found->id);
    EXPECT_EQ(findOpeningBalance(*db, 7, 3)->balance, -Money::fromWhole(40));

    // A zero balance leaves no row, repeats of an older database included.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO RP_ViplateList (ID_Deti, ID_Nachisl, Summa) VALUES (7, 3, 5)"));
    ASSERT_TRUE(writeOpeningBalance(*db, 7, 3, Money()));
    EXPECT_FALSE(findOpeningBalance(*db, 7, 3));
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList"), 2);
    // A zero balance where there was none writes nothing.
    ASSERT_TRUE(writeOpeningBalance(*db, 8, 3, Money()));
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList"), 2);
    EXPECT_EQ(findOpeningBalance(*db, 7, 9)->balance, Money::fromWhole(20));
}

TEST_F(FeeRecords, AHeaderOfAGroupAndMonthIsFoundOrMadeOnce) {
    struct Case {
        Header header;
        const char* table;
        const char* date;
    } cases[] = {{Header::Sheet, "RP_Posech", "Date"},
                 {Header::Accrual, "RP_Nachisl", "Date"},
                 {Header::Batch, "RP_Viplate", "Data"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_FALSE(findHeader(*db, c.header, 3, QDate(2024, 3, 20)));
        const auto made = headerOf(*db, c.header, 3, QDate(2024, 3, 20));
        ASSERT_TRUE(made);
        EXPECT_EQ(headerOf(*db, c.header, 3, QDate(2024, 3, 1)), made);
        EXPECT_EQ(findHeader(*db, c.header, 3, QDate(2024, 3, 31)), made);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT %1 FROM %2").arg(c.date, c.table))->text(),
                  "2024-03-01");
        // Another group and another month have headers of their own.
        EXPECT_NE(headerOf(*db, c.header, 4, QDate(2024, 3, 20)), made);
        EXPECT_NE(headerOf(*db, c.header, 3, QDate(2024, 4, 1)), made);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(c.table)), 3);
        // An older database with two: the first is the one.
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO %1 (ID_Grup, %2) VALUES (3, '2024-03-01')")
                                 .arg(c.table, c.date)));
        EXPECT_EQ(headerOf(*db, c.header, 3, QDate(2024, 3, 20)), made);
    }
    // A new accrual is not posted and made from no sheet.
    EXPECT_EQ(db->scalar(u"SELECT ID_Provodka || '/' || ID_Posech FROM RP_Nachisl ORDER BY ID "
                         u"LIMIT 1")
                  ->text(),
              "-1/-1");
}

TEST_F(FeeRecords, AHeaderMadeInsideAWriterIsGoneWithItsRollBack) {
    {
        db::Transaction t(*db);
        ASSERT_TRUE(headerOf(*db, Header::Batch, 3, QDate(2024, 3, 20)));
        EXPECT_TRUE(db->inTransaction());
    }
    EXPECT_FALSE(findHeader(*db, Header::Batch, 3, QDate(2024, 3, 20)));
}

// Another workstation makes the batch of the same group and month and has not committed yet:
// this workstation's find waits for it and then finds its batch, so the month keeps one.
TEST_F(FeeRecords, TwoWorkstationsMakingTheSameHeaderLeaveOne) {
    test::Peer peer(QStringLiteral(FEE_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + data.path()), "ok");
    ASSERT_EQ(peer.ask("begin"), "ok");
    const QString theirs = peer.ask("batch 3 2024-03-20");
    ASSERT_TRUE(theirs.startsWith("ok ")) << theirs.toStdString();
    int waits = 0;
    db->setBusyObserver([&] {
        if (waits++ == 0) {
            peer.send("commit");
        }
    });
    const auto ours = headerOf(*db, Header::Batch, 3, QDate(2024, 3, 5));
    EXPECT_EQ(peer.reply(), "ok");
    ASSERT_TRUE(ours);
    EXPECT_EQ(QString::number(*ours), theirs.mid(3));
    EXPECT_GE(waits, 1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Viplate"), 1);
}

}  // namespace
