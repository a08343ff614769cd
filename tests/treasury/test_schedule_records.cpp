/*
 * Checks what happens to the stored rows when registers are numbered, copied and deleted and when
 * a schedule's lines are brought into step with it. Rows hang on each other in three levels, from
 * AP_Reestr through AP_Docum to AP_Docum_Table, and the tests count or compare each level after an
 * operation. For a copy, the shift in days is worked out from the header first, then applied to
 * the header, and both are passed on to the copying. A copy that fails must leave the three tables
 * as they were, and a deletion must spare the rows of other registers and schedules.
 */
#include "treasury/schedules/schedule_records.h"

#include "schedule_fixture.h"

namespace vorn::treasury {
namespace {

using Records = test::ScheduleDatabase;

// The result is the highest number of the year plus one, whichever organisation it belongs to.
// Only leading digits count: " 5x" is 5 and beats 4, giving 6, while a number that starts with a
// letter counts as 0. The neighbouring registers of 31 December and 1 January sit right at the
// edges of the year.
TEST_F(Records, NextRegisterNumberCountsEveryOrganisationOfTheYear) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> numbers;  // number, organisation
        const char* expected;
    } cases[] = {
        {"no register in the year", {}, "1"},
        {"another organisation's 12", {{"12", kOrg + 1}, {"3", kOrg}}, "13"},
        {"a number without digits counts 0", {{"А7", kOrg}}, "1"},
        {"blanks before the digits", {{" 5x", kOrg}, {"4", kOrg}}, "6"},
    };
    for (const Case& c : cases) {
        // The cases share one table, so the registers of the case before have to go first.
        ASSERT_TRUE(db->exec(u"DELETE FROM AP_Reestr"));
        for (const auto& [number, org] : c.numbers) {
            reestr(number, QDate(2024, 2, 1), org);
        }
        // Registers of other years never count.
        reestr("99", QDate(2023, 12, 31));
        reestr("98", QDate(2025, 1, 1));
        EXPECT_EQ(nextRegisterNumber(*db, 2024), QString::fromUtf8(c.expected)) << c.what;
    }
}

// Gives each test a source register dated ten days before a fixed today, with two schedules of
// three lines each, one line of each kind.
class RegisterCopy : public Records {
protected:
    void SetUp() override {
        Records::SetUp();
        source = reestr("12", today.addDays(-10));
        for (const char* nom : {"1", "2"}) {
            const auto s = schedule(source, nom, today.addDays(-9), 4242);
            line(s, 1, "90107010000000000111226", 10.10);
            line(s, 2, "90107010000000000111226", 20.20);
            line(s, 3, "90107010000000000111226", 30.30);
        }
    }
    const QDate today{2024, 3, 20};
    std::int64_t source = 0;
    // The date columns of a schedule that move with the copy. They are left out of the comparison
    // of equal values and checked pair by pair instead.
    const QStringList dates = {"DATE_FORM_RR", "DATE_UTV",     "DATE_UTV_BA",
                               "DATE_UTV_LBO", "DATE_UTV_POF", "DATE_PP"};
};

TEST_F(RegisterCopy, MovesEveryDateAndKeepsEveryOtherValue) {
    const RegisterHeader header = *readRegister(*db, source);
    const qint64 days = copyShift(header, today);
    // From 10 to 20 March: the register's date lands on today, and its other dates move by the
    // same ten days, so the approval stays one day after it.
    EXPECT_EQ(days, 10);
    const RegisterHeader moved = shiftedHeader(header, days);
    EXPECT_EQ(moved.DATE_R_RR, today);
    EXPECT_EQ(moved.DATE_UTV_R_R, today.addDays(1));
    EXPECT_EQ(moved.NOM_R_RR, "12");
    const auto copy = copyRegister(*db, source, moved, kOrg, days);
    ASSERT_TRUE(copy);
    EXPECT_EQ(*readRegister(*db, *copy), moved);

    // Every schedule equal to its source but for its key, its register, its posting and the
    // moved dates; the request number stays.
    const QStringList schedulePart = QStringList{"ID", "ID_Reestr", "ID_PP"} + dates;
    EXPECT_EQ(rowsOf("AP_Docum", "ID_Reestr = ?", {*copy}, schedulePart),
              rowsOf("AP_Docum", "ID_Reestr = ?", {source}, schedulePart));
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum WHERE ID_Reestr = ? AND ID_PP = -1 AND "
                    "NOM_PP = '17'",
                    {*copy}),
              2);
    // Copy and source are paired by schedule number, which is unique within this register. Each
    // row then holds six pairs, the copy's date at the even index and the source's right after it.
    auto pairs = db->query(
        u"SELECT c.DATE_FORM_RR, s.DATE_FORM_RR, c.DATE_UTV, s.DATE_UTV, c.DATE_UTV_BA, "
        u"s.DATE_UTV_BA, c.DATE_UTV_LBO, s.DATE_UTV_LBO, c.DATE_UTV_POF, s.DATE_UTV_POF, "
        u"c.DATE_PP, s.DATE_PP FROM AP_Docum c JOIN AP_Docum s ON s.NOM_RR = c.NOM_RR "
        u"AND s.ID_Reestr = ? WHERE c.ID_Reestr = ?",
        {source, *copy});
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 2u);
    for (const auto& p : *pairs) {
        for (int i = 0; i < 12; i += 2) {
            const QDate was = p[i + 1].date();
            // A date missing in the source must stay missing in the copy and not turn into a
            // shifted one.
            EXPECT_EQ(p[i].date(), was.isValid() ? was.addDays(10) : QDate()) << i;
        }
    }
    const QStringList linePart = {"ID", "ID_Docum"};
    EXPECT_EQ(rowsOf("AP_Docum_Table", "ID_Docum IN (SELECT ID FROM AP_Docum WHERE ID_Reestr = ?)",
                     {*copy}, linePart),
              rowsOf("AP_Docum_Table", "ID_Docum IN (SELECT ID FROM AP_Docum WHERE ID_Reestr = ?)",
                     {source}, linePart));
    // Two registers of two schedules with three lines each; the source has kept its own six.
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 12);
}

TEST_F(RegisterCopy, ASourceWithoutDatesIsCopiedWithoutDates) {
    const auto bare = reestr("5", QDate());
    const auto s = schedule(bare, "1", QDate());
    line(s, 1, "901", 1);
    const RegisterHeader header = *readRegister(*db, bare);
    // Without a date there is nothing to measure from, so the shift is 0 and the header goes over
    // unchanged. The dates of the schedule are stored as empty text, which the count below relies
    // on.
    EXPECT_EQ(copyShift(header, today), 0);
    const auto copy = copyRegister(*db, bare, shiftedHeader(header, 0), kOrg, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(*readRegister(*db, *copy), header);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum WHERE ID_Reestr = ? AND DATE_FORM_RR = '' "
                    "AND DATE_UTV = '' AND DATE_PP = ''",
                    {*copy}),
              1);
}

TEST_F(RegisterCopy, AFailureHalfWayLeavesNoCopyAtAll) {
    // The fourth line copied (the first of the second schedule) is refused.
    ASSERT_TRUE(db->exec(
        u"CREATE TRIGGER refuse_copy BEFORE INSERT ON AP_Docum_Table "
        u"WHEN (SELECT count(*) FROM AP_Docum_Table) >= 9 BEGIN SELECT RAISE(ABORT, 'disk full'); "
        u"END"));
    test::ScriptedAnswers answers;
    // The failure has to be reported to the user as well as returned to the caller.
    answers.expect("Произошла ошибка");
    const RegisterHeader header = *readRegister(*db, source);
    EXPECT_FALSE(copyRegister(*db, source, shiftedHeader(header, 10), kOrg, 10));
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 6);
}

TEST_F(Records, DeletesTakeWhatHangsOnARowAndLeaveThePosting) {
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", kOrg}, {"koddok", "24"}, {"numdok", "1"}}));
    const std::int64_t posting = db->lastInsertId();
    const auto kept = reestr("1", QDate(2024, 3, 1));
    const auto keptSchedule = schedule(kept, "1", QDate(2024, 3, 1));
    line(keptSchedule, 1, "901", 5);
    const auto gone = reestr("2", QDate(2024, 3, 1));
    for (const char* nom : {"1", "2"}) {
        const auto s = schedule(gone, nom, QDate(2024, 3, 1), posting);
        line(s, 1, "901", 5);
        line(s, 3, "901", 5);
    }
    ASSERT_TRUE(deleteRegister(*db, gone));
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 1);
    // Both deleted schedules pointed at this posting, yet it belongs to the documents table and
    // has to survive them.
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE counter = ?", {posting}), 1);

    // A second schedule in the same register shows that deleteSchedule goes by the schedule's key:
    // its neighbour and the neighbour's line stay.
    const auto other = schedule(kept, "2", QDate(2024, 3, 2));
    line(other, 2, "901", 5);
    ASSERT_TRUE(deleteSchedule(*db, keptSchedule));
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum WHERE ID_Reestr = ?", {kept}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table WHERE ID_Docum = ?", {other}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 1);
}

TEST_F(Records, LinesFollowTheSavedSchedule) {
    const auto s = schedule(reestr("1", QDate(2024, 3, 1)), "1", QDate(2024, 3, 1));
    for (int tip : {1, 2, 3}) {
        line(s, tip, "901", 1);
    }
    // Puts the lines into a state that differs from the expected one, so the year and the two
    // cleared flags can only come from followSchedule.
    ASSERT_TRUE(db->exec(u"UPDATE AP_Docum_Table SET Year = 0, Enable = 1"));
    // The three flags belong to kinds 1, 2 and 3 in that order, and the rows below are read by
    // kind, so index 1 is the one that stays enabled.
    ASSERT_TRUE(followSchedule(*db, s, QDate(2025, 1, 9), {false, true, false}));
    auto rows = db->query(u"SELECT Tip, Year, Enable FROM AP_Docum_Table ORDER BY Tip");
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0][1].integer(), 2025);
    EXPECT_FALSE((*rows)[0][2].logical());
    EXPECT_TRUE((*rows)[1][2].logical());
    EXPECT_FALSE((*rows)[2][2].logical());
    // An empty date sets the year back to 0 and does not leave the earlier 2025 in place.
    ASSERT_TRUE(followSchedule(*db, s, QDate(), {true, true, true}));
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table WHERE Year = 0 AND Enable = 1"), 3);
}

}  // namespace
}  // namespace vorn::treasury
