/*
 * Tests the classification code that a picker shows in three boxes: body, programme and tail. The
 * first tests cover the text layout alone, splitting a value by its variant and joining it back.
 * The later ones look codes and accounts up in the database, where the variant decides which code
 * table is searched and the account decides which variants may be chosen. The fixed widths tie the
 * two together: a part in the wrong place would be read back as another part.
 */
#include "ui/controls/income_code.h"

#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::controls;

namespace {

// The variant is needed because the body has 13 places for income and 14 for the other variant.
// With blanks, a programme of 4 and a tail of 3, a value has 22 or 23 places, and the leading "000
// " makes 26 or 27.
TEST(IncomeCodeLayout, TheValueSplitsByTheVariantAndJoinsBack) {
    const struct {
        const char* variant;
        const char* value;
        IncomeCodeParts parts;
    } cases[] = {
        {"Д", "2 07 05000 10 0000 180", {"2 07 05000 10", "0000", "180"}},
        {"И", "01 03 01 00 10 0000 810", {"01 03 01 00 10", "0000", "810"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QString variant = QString::fromUtf8(c.variant);
        EXPECT_EQ(splitIncomeValue(variant, c.value), c.parts);
        EXPECT_EQ(joinIncomeValue(c.parts), c.value);
        const QString whole = "000 " + joinIncomeValue(c.parts);
        EXPECT_EQ(whole.size(), variant == kIncome ? 26 : 27);
        EXPECT_EQ(whole, variant == kIncome ? "000 2 07 05000 10 0000 180"
                                            : "000 01 03 01 00 10 0000 810");
        // A whole code from the list gives its body, the programme after its first place,
        // and its tail.
        const IncomeCodeParts back = splitWholeIncomeCode(variant, whole);
        EXPECT_EQ(back.body, c.parts.body);
        // The programme is 0000 in the code, and three places are returned because its first one
        // is skipped.
        EXPECT_EQ(back.programma, "000");
        EXPECT_EQ(back.xvostik, c.parts.xvostik);
    }
    // An empty picker gives only the blanks between its parts.
    EXPECT_EQ(joinIncomeValue({}).trimmed(), "");
}

// A code typed short keeps its programme and tail in their places: read back, each part is
// what was typed.
TEST(IncomeCodeLayout, APartTypedShortKeepsTheOthersInTheirPlaces) {
    // A short part is filled with blanks up to its width: "1 01" takes 4 of the 13 places of the
    // body, and "00" takes 2 of the 4 of the programme. Without the filling, the split would take
    // characters of the next part into the body.
    const struct {
        const char* variant;
        IncomeCodeParts typed;
    } cases[] = {
        {"Д", {"1 01 02010 1", "0000", "110"}},
        {"Д", {"1 01", "00", "110"}},
        {"И", {"01 03 01", "0000", "810"}},
        {"Д", {"", "", ""}},
    };
    for (const auto& c : cases) {
        const QString variant = QString::fromUtf8(c.variant);
        const QString value = joinIncomeValue(variant, c.typed);
        SCOPED_TRACE(value.toStdString());
        const IncomeCodeParts back = splitIncomeValue(variant, value);
        // The parts read back still carry the filling, so they are trimmed before the comparison.
        EXPECT_EQ(back.body.trimmed(), c.typed.body);
        EXPECT_EQ(back.programma.trimmed(), c.typed.programma);
        EXPECT_EQ(back.xvostik.trimmed(), c.typed.xvostik);
    }
    // For parts of full length, and for an empty picker, the form with a variant gives the same
    // text as the one without.
    EXPECT_EQ(joinIncomeValue(kIncome, {"2 07 05000 10", "0000", "180"}), "2 07 05000 10 0000 180");
    EXPECT_EQ(joinIncomeValue(kIncome, {}), joinIncomeValue({}));
}

TEST(IncomeCodeLayout, TheVariantButtonStepsThroughTheAllowed) {
    // The step wraps round at the end of the list, and a list of one returns its own entry. A
    // variant that is not in the list gives an empty one.
    const QStringList both{kIncome, kSource};
    EXPECT_EQ(nextVariant(both, kSource), kIncome);
    EXPECT_EQ(nextVariant(both, kIncome), kSource);
    EXPECT_EQ(nextVariant(both, kExpenditure), "");  // not among them
    EXPECT_EQ(nextVariant({kExpenditure}, kExpenditure), kExpenditure);
    EXPECT_EQ(nextVariant({QString()}, ""), "");
}

// Income codes are stored in tsp2n and the other variant's in tsp15. One income body appears with
// two tails and also with programme 0001, so the tests can tell which of the similar rows was
// picked.
class IncomeCodes : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO tsp2n (razdel, im, fl_itog, fl_year) VALUES
                ('000 2 07 05000 10 0000 180', 'Прочие безвозмездные', 0, 2024),
                ('000 2 07 05000 10 0000 150', 'Безвозмездные (150)', 0, 2024),
                ('000 2 07 05000 10 0001 180', 'По программе', 0, 2024),
                ('000 1 00 00000 00 0000 000', 'Налоговые доходы', 1, 2024),
                ('000 1 13 01990 10 0000 130', 'Прошлогодний', 0, 2023);
            INSERT INTO tsp15 (razdel, im, fl_itog, fl_year) VALUES
                ('000 01 03 01 00 10 0000 810', 'Погашение кредитов', 0, 2024);
            INSERT INTO schetab (fl_year, sch, an, andop_def, andop_r, andop_d, andop_i) VALUES
                (2024, '205 31 560', '03', 'Д', 0, 1, 1),
                (2024, '502 01 226', '00', 'Р', 1, 0, 0),
                (2024, '401 10 000', '00', '', 0, 0, 0);
        )"));
    }
    // The code table and its conditions are derived from the variant and vars anew at each call.
    CodeBook book(const QString& variant) { return incomeVariant(variant, vars).book; }

    IncomeCodeCheck check{*db, vars, admParameters};
};

TEST_F(IncomeCodes, TheBodyIsCheckedWithTheProgrammeZeroAndFillsTheTail) {
    // The tail typed so far works as a beginning: "1" fits both 150 and 180, and the first in code
    // order, 150, is taken although 180 was inserted first. A tail that fits nothing, such as 999,
    // is an error and leaves the box alone. A summary code is an error as well, yet its tail is
    // still returned. An empty body counts as correct, with no text.
    const struct {
        const char* variant;
        const char* body;
        const char* tail;
        const char* text;
        int status;
        const char* filled;  // the tail the box takes; "-" for none
    } cases[] = {
        {"Д", "2 07 05000 10", "180", "Прочие безвозмездные", 1, "180"},
        // An empty tail finds the first code of the body in code order.
        {"Д", "2 07 05000 10", "", "Безвозмездные (150)", 1, "150"},
        {"Д", "2 07 05000 10", "1", "Безвозмездные (150)", 1, "150"},  // a partial tail
        {"Д", "2 07 05000 10", "999", "НЕВЕРНЫЙ КОД !!!", 2, "-"},
        {"Д", "1 00 00000 00", "", "ИТОГОВЫЙ КОД !!!", 2, "000"},   // summary, tail still filled
        {"Д", "1 13 01990 10", "130", "НЕВЕРНЫЙ КОД !!!", 2, "-"},  // another year's
        {"Д", "", "", "", 1, "-"},
        {"И", "01 03 01 00 10", "810", "Погашение кредитов", 1, "810"},
        {"И", "01 03 01 00 10", "", "Погашение кредитов", 1, "810"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " " + c.body + " " + c.tail);
        const auto r = check.check(book(QString::fromUtf8(c.variant)), c.body, c.tail);
        EXPECT_EQ(r.shown.text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.shown.status, c.status);
        // The tail is optional, and "-" stands for no value, which is different from a tail that
        // is empty.
        EXPECT_EQ(r.xvostik.value_or("-"), c.filled);
    }
}

TEST_F(IncomeCodes, AnAccountGivesItsDefaultAndAllowedVariants) {
    auto income = check.variantsOf("205 31 560");
    ASSERT_TRUE(income);
    EXPECT_EQ(income->andop_def, kIncome);
    // The allowed variants come from the flag columns of the account's row, here andop_d and
    // andop_i, in this order.
    EXPECT_EQ(income->allowed, QStringList({kIncome, kSource}));
    // An account of "50" is found with "0" in place 5.
    auto obligation = check.variantsOf("502 11 226");
    ASSERT_TRUE(obligation);
    EXPECT_EQ(obligation->allowed, QStringList({kExpenditure}));
    // An account with no flag set yields a list holding one empty variant, not an empty list, so
    // stepping through it still has an entry to return. An account that is not in the table gives
    // no value at all.
    EXPECT_EQ(check.variantsOf("401 10 000")->allowed, QStringList({QString()}));
    EXPECT_FALSE(check.variantsOf("302 00 000"));
}

TEST_F(IncomeCodes, WithoutProgrammeCodesTheDefaultProgrammeIsZero) {
    // The fixture stores no programme codes, so this is the fallback: four zeros for the two
    // variants whose value has a programme part, and nothing for expenditure.
    EXPECT_EQ(check.defaultProgramme(kIncome), "0000");
    EXPECT_EQ(check.defaultProgramme(kSource), "0000");
    EXPECT_EQ(check.defaultProgramme(kExpenditure), "");
}

}  // namespace
