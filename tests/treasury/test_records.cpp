/*
 * Checks three separate helpers for treasury records: reading and proposing record numbers,
 * carrying dates over as day offsets from a base, and dropping a pending record unless it is kept.
 * Only the number proposal needs a database, which the test makes afresh; the others work on plain
 * values.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QTemporaryDir>

#include "platform/db/database.h"
#include "support/testsupport.h"
#include "treasury/records/day_offsets.h"
#include "treasury/records/pending_record.h"
#include "treasury/records/record_numbers.h"

using namespace vorn;
using namespace vorn::treasury;

// Reading skips blanks and stops at the first character that is no digit; a text with no leading
// digits counts as 0. At most 18 digits are taken, so the 22 nines give 18 nines and the value
// fits 64 bits.
TEST(TreasuryRecordNumbers, LeadingDigitsAfterBlanks) {
    struct Case {
        const char16_t* text;
        std::int64_t value;
    } cases[] = {{u"", 0},      {u"12", 12},
                 {u"А7", 0},    {u" 5x", 5},
                 {u"   ", 0},   {u"007", 7},
                 {u"12/3", 12}, {u"\t9", 9},
                 {u"1 2", 1},   {u"9999999999999999999999", 999999999999999999}};
    for (const auto& c : cases) {
        EXPECT_EQ(leadingNumber(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(TreasuryRecordNumbers, ProposesOneAboveTheLargestInTheScope) {
    QTemporaryDir dir;
    auto opened = test::freshDatabase(dir.path());
    ASSERT_TRUE(opened);
    db::Database& db = *opened;
    ASSERT_TRUE(db.execScript(u"CREATE TABLE r (n TEXT, org INTEGER);"));
    // The organisation is bound to the "?" of the query, and that query alone sets the scope. A
    // width of 0 means no padding.
    const auto next = [&](int org, int width = 0) {
        return proposeNumber(db, u"SELECT n FROM r WHERE org = ?", {org}, width);
    };
    EXPECT_EQ(next(1), QStringLiteral("1"));
    ASSERT_TRUE(db.execScript(
        u"INSERT INTO r VALUES ('12', 2), ('А7', 1), (' 5x', 1), ('3', 1), (NULL, 1);"));
    // The rows of organisation 1 read as 0, 5 and 3, with the NULL ignored, so 6 follows; the 12
    // belongs to the other scope.
    EXPECT_EQ(next(1), QStringLiteral("6"));
    EXPECT_EQ(next(2), QStringLiteral("13"));
    EXPECT_EQ(next(2, 6), QStringLiteral("000013"));
    // Padding never cuts a number that is already wider.
    EXPECT_EQ(padNumber(QStringLiteral("1234567"), 6), QStringLiteral("1234567"));
    // A number longer than can be read counts by its first digits, or starts the numbering
    // again where the caller asks for it.
    ASSERT_TRUE(db.execScript(u"INSERT INTO r VALUES ('1234567890123456789', 2);"));
    // The first 18 of the 19 digits are read, and one is added to them.
    EXPECT_EQ(next(2), QStringLiteral("123456789012345679"));
    EXPECT_EQ(proposeNumber(db, u"SELECT n FROM r WHERE org = ?", {2}, 9, LongNumbers::StartAgain),
              QStringLiteral("000000001"));
    EXPECT_TRUE(tooLongToRead(u" 1234567890123456789x"));
    EXPECT_FALSE(tooLongToRead(u"123456789012345678"));
    EXPECT_FALSE(tooLongToRead(u"x1234567890123456789"));
}

TEST(TreasuryDayOffsets, DatesKeepTheirDistanceFromTheBase) {
    const QDate fifth(2024, 3, 5);
    const QDate twentieth(2024, 5, 20);
    EXPECT_EQ(dayOffset(QDate(2024, 3, 6), fifth), 1);
    // An offset of 1 taken from one base gives the day after the other base.
    EXPECT_EQ(dateFromOffset(dayOffset(QDate(2024, 3, 6), fifth), twentieth), QDate(2024, 5, 21));
    EXPECT_EQ(dayOffset({}, fifth), kNoDateOffset);
    EXPECT_FALSE(dateFromOffset(kNoDateOffset, twentieth).isValid());
    // A date exactly 100 days before the base is stored as the "no date" mark.
    EXPECT_FALSE(dateFromOffset(dayOffset(fifth.addDays(-100), fifth), fifth).isValid());
    // One day nearer than the mark, the date survives the round trip.
    EXPECT_EQ(dateFromOffset(dayOffset(fifth.addDays(-99), fifth), fifth), fifth.addDays(-99));
    // The first date is the base if it is valid, otherwise the second.
    EXPECT_EQ(offsetBase({}, twentieth), twentieth);
    EXPECT_EQ(offsetBase(fifth, twentieth), fifth);
}

// The callback receives the key when an unkept record is discarded or goes out of scope; the inner
// blocks end each record before the final check.
TEST(TreasuryPendingRecord, DropsUnlessKept) {
    std::vector<std::int64_t> dropped;
    const auto drop = [&](std::int64_t key) { dropped.push_back(key); };
    {
        PendingRecord kept(7, drop);
        kept.keep();
    }
    { PendingRecord left(8, drop); }
    {
        PendingRecord moved(9, drop);
        // After the move only the new object owns key 9. Neither the second discard nor the two
        // destructors may report it again.
        PendingRecord into = std::move(moved);
        into.discard();
        into.discard();
    }
    { PendingRecord none(0, drop); }
    // Key 7 was kept and key 0 stands for no record, so neither is dropped.
    EXPECT_EQ(dropped, (std::vector<std::int64_t>{8, 9}));
}
