/*
 * Checks the SQL conditions that ValueFilter makes from typed text by running them on a small
 * table and comparing the names kept. The typed text travels as a bound value beside a fixed
 * statement. A second test covers joining two conditions together with their values.
 */
#include "ui/grids/value_filter.h"

#include "support/testsupport.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::grids;

namespace {

// The names a filter is tried on, and which of them each typed text keeps.
TEST(ValueFilter, TypedTextIsMatchedAsItStandsWithOnlyTheTwoWildcards) {
    // The directory is declared before the database and so outlives it: locals are destroyed in
    // reverse order.
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir.path());
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec(u"CREATE TEMP TABLE names (im TEXT)"));
    // Several names differ only where a pattern could mislead: "100%" beside "1000" for the
    // percent sign, "a_b" beside "axb" for the underscore.
    const QStringList names = {"Бюджетные ВЕДОМСТВА",
                               "Фонд 100% резерва",
                               "Фонд 1000 резерва",
                               "a_b",
                               "axb",
                               "O'Brien",
                               "Сказал \"да\"",
                               "back\\slash",
                               "дом",
                               "Семёнов П.",
                               "СЕМЕНОВА А.",
                               "д/с Ёлочка"};
    for (const QString& n : names) {
        ASSERT_TRUE(db->exec(u"INSERT INTO names VALUES (?)", {n}));
    }
    // With anyPart set the text may stand anywhere in the name, otherwise only at its start:
    // "ведом" finds "Бюджетные ВЕДОМСТВА" in the first way and nothing in the second.
    const struct {
        const char* text;
        bool anyPart;
        QStringList kept;
    } cases[] = {
        {"ведом", true, {"Бюджетные ВЕДОМСТВА"}},
        {"бюдж", false, {"Бюджетные ВЕДОМСТВА"}},
        {"ведом", false, {}},
        {"100%", true, {"Фонд 100% резерва"}},
        {"a_b", true, {"a_b"}},
        {"a?b", true, {"a_b", "axb"}},
        {"a?b", false, {}},  // at the start the wildcards are plain characters
        {"фонд*резерва", true, {"Фонд 100% резерва", "Фонд 1000 резерва"}},
        {"o'brien", false, {"O'Brien"}},
        {"\"да\"", true, {"Сказал \"да\""}},
        {"\\", true, {"back\\slash"}},
        {"' or '1'='1", true, {}},
        // ё and е are one letter to a search, typed either way, in any case.
        {"семенов", false, {"Семёнов П.", "СЕМЕНОВА А."}},
        {"семён", false, {"Семёнов П.", "СЕМЕНОВА А."}},
        {"елоч", true, {"д/с Ёлочка"}},
        {"ёлочка", false, {}},
        {"", true, names},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SqlCondition where = ValueFilter{"im", c.anyPart, c.text}.condition();
        // Whatever is typed, the statement is the same; only the bound value differs.
        EXPECT_EQ(where.sql, (ValueFilter{"im", c.anyPart, "x"}.condition().sql));
        // Ordering by rowid gives the names in the order they were inserted, so the lists compare
        // directly and an empty text must return names unchanged.
        auto rows = db->query(
            QString("SELECT im FROM names WHERE %1 ORDER BY rowid").arg(where.sql), where.args);
        ASSERT_TRUE(rows);
        QStringList kept;
        for (auto r : *rows) {
            kept << r[0].text();
        }
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(ValueFilter, ConditionsJoinWithTheirValuesInOrder) {
    const SqlCondition a{"x = ?", {1}};
    const SqlCondition b{"y = ?", {"два"}};
    // Each side is put in brackets, so an OR inside one could not spread to the other. The values
    // follow the order of the placeholders: 1 for x, then "два" for y.
    const SqlCondition both = SqlCondition::join(a, b);
    EXPECT_EQ(both.sql, "(x = ?) AND (y = ?)");
    EXPECT_EQ(both.args, (db::Args{1, "два"}));
    // An empty side drops out, leaving the other without brackets or AND.
    EXPECT_EQ(SqlCondition::join({}, b).sql, "y = ?");
    EXPECT_EQ(SqlCondition::join(a, {}).args, db::Args{1});
}

}  // namespace
