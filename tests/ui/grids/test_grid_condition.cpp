/*
 * Runs grid conditions against the rows of the host table and compares the keys they let through,
 * so what is tested is the effect of the SQL and not its wording. A condition yields its text and
 * puts its values into an argument list, and the query is run with both. The tests go from single
 * conditions to joined ones, then to the folding of ё and е, and last to the pattern built from
 * typed wildcards.
 */
#include "ui/grids/grid_condition.h"

#include "ui/grids/grids_test.h"

using namespace vorn;
using namespace vorn::grids;

namespace {

class Conditions : public test::GridFixture {
protected:
    // The keys of the host's rows that the condition lets through.
    std::vector<int> keys(const GridCondition& c) {
        // sql() fills args while it writes the text, so it has to run before the query, and the
        // same args must go with that text.
        db::Args args;
        const QString sql = "SELECT c_tab FROM host WHERE " + c.sql(args) + " ORDER BY c_tab";
        std::vector<int> out;
        auto rows = db->query(sql, args);
        // A failed query gives an empty list, which would pass for a case expecting no rows. This
        // check makes it fail and prints the statement.
        EXPECT_TRUE(rows) << sql.toStdString();
        if (rows) {
            for (auto r : *rows) {
                out.push_back(int(r[0].integer()));
            }
        }
        return out;
    }
};

TEST_F(Conditions, TypedTextAndValuesStandOnlyForThemselves) {
    using Op = GridCondition::Op;
    // The keys are c_tab values. The last argument of typed() chooses between the beginning
    // (false) and any part (true): "ван" finds nothing with false, but rows 1 and 4 with true.
    // Typed text is trimmed and its case ignored, so " ИВАН " finds the same two. Only * and ? are
    // wildcards: "1%предоплата" finds nothing, since % stands for itself. Blank text lets all six
    // rows through.
    const struct {
        const char* what;
        GridCondition condition;
        std::vector<int> keys;
    } cases[] = {
        {"begins, any letter case", GridCondition::typed("im", " ИВАН ", false), {1, 4}},
        {"begins is no part", GridCondition::typed("im", "ван", false), {}},
        {"any part", GridCondition::typed("im", "ван", true), {1, 4}},
        {"* is any run", GridCondition::typed("im", "ив*мар", true), {4}},
        {"? is any one", GridCondition::typed("im", "o?brien", true), {3}},
        {"% is itself", GridCondition::typed("im", "100%", false), {5}},
        {"% matches no run", GridCondition::typed("im", "1%предоплата", true), {}},
        {"_ is no one character", GridCondition::typed("im", "опл_та", true), {}},
        {"_ found as _", GridCondition::typed("im", "та_2", true), {5}},
        {"double quotes", GridCondition::equal("im", "ООО \"Ромашка\""), {2}},
        {"typed double quotes", GridCondition::typed("im", "ооо \"ром", false), {2}},
        {"single quote", GridCondition::typed("im", "o'brien", false), {3}},
        {"a quote that would end a literal", GridCondition::equal("im", "x' OR '1'='1"), {}},
        {"trailing blanks ignored", GridCondition::equal("numdok", "3  "), {1}},
        {"numbers compare as numbers", GridCondition::compare("summa", Op::Less, 0), {2}},
        {"greater or equal",
         GridCondition::compare("summa", Op::GreaterOrEqual, 320.25),
         {1, 4, 6}},
        {"a logical field", GridCondition::isTrue("itog"), {6}},
        {"the constant true", GridCondition::always(), {1, 2, 3, 4, 5, 6}},
        {"no condition", GridCondition(), {1, 2, 3, 4, 5, 6}},
        {"empty typed text is no condition",
         GridCondition::typed("im", "  ", true),
         {1, 2, 3, 4, 5, 6}},
        {"not", !GridCondition::isTrue("itog"), {1, 2, 3, 4, 5}},
        {"a written condition binds its values",
         GridCondition::written("summa > ? AND itog = ?", {100, 0}),
         {1, 4}},
        {"joined, each side keeps its own values",
         GridCondition::typed("im", "иван", false) && GridCondition::written("summa > ?", {1000}),
         {1}},
        {"an empty written text is no condition", GridCondition::written(" "), {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys(c.condition), c.keys) << c.what;
    }
}

TEST_F(Conditions, AHostAlternativeKeepsItsMeaningInsideTheJoinedFilter) {
    // The host keeps the total row or the January documents; the user then asks for
    // names beginning with "ив".
    const GridCondition host =
        GridCondition::isTrue("itog") ||
        GridCondition::compare("datdok", GridCondition::Op::Less, "2024-02-01");
    EXPECT_EQ(keys(host), (std::vector<int>{1, 2, 4, 6}));
    // The host's OR must stay grouped when the AND is added. Ungrouped, it would read as "itog, or
    // January and ив", and the total row 6 would come back although its name does not begin with
    // "ив".
    const GridCondition joined = host && GridCondition::typed("im", "ив", false);
    EXPECT_EQ(keys(joined), (std::vector<int>{1, 4}));
    // Fields are listed in the order they are met, the host's before the user's.
    EXPECT_EQ(joined.fields(), (QStringList{"itog", "datdok", "im"}));
    // An empty side gives the other, so a grid without a host condition filters by the
    // user's alone.
    EXPECT_EQ((GridCondition() && host).identity(), host.identity());
    EXPECT_EQ((host || GridCondition()).identity(), host.identity());
}

TEST_F(Conditions, ASearchTakesYoAsYeWhicheverIsTypedOrStored) {
    using Op = GridCondition::Op;
    // Row 7 is written with ё in mixed case and row 8 with Е in capitals, so each search below has
    // to bridge both the letter and the case.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO host VALUES (7, '6', '2024-04-01', 'Фёдоров Пётр', 0, 0, 0, "
                 u"'01.04.2024'), (8, '7', '2024-04-02', 'ФЕДОРОВА', 0, 0, 0, '02.04.2024')"));
    EXPECT_EQ(keys(GridCondition::typed("im", "Федоров", false)), (std::vector<int>{7, 8}));
    EXPECT_EQ(keys(GridCondition::typed("im", "фёдоров", false)), (std::vector<int>{7, 8}));
    // Typed with е, it must find the stored Пётр; row 8 has no such name.
    EXPECT_EQ(keys(GridCondition::typed("im", "петр", true)), (std::vector<int>{7}));
    // The grid's own search hands the text over lower-cased, with its ё as typed.
    EXPECT_EQ(keys(GridCondition::compare("im", Op::BeginsWith, "фёд")), (std::vector<int>{7, 8}));
    // The pattern may match inside the name: "ёдор" in row 7 and "ЕДОР" in row 8.
    EXPECT_EQ(keys(GridCondition::compare("im", Op::Matches, "ё*р")), (std::vector<int>{7, 8}));
}

TEST(WildcardPattern, EscapesWhatLikeWouldReadAndTurnsTheUsersWildcards) {
    // The user's * and ? become LIKE's % and _, the run and the single character.
    EXPECT_EQ(wildcardPattern("a*b?c"), "a%b_c");
    EXPECT_EQ(wildcardPattern("50%_x\\"), "50\\%\\_x\\\\");
}

}  // namespace
