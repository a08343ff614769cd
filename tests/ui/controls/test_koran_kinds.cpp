/*
 * Tests how a choice in an analytics list becomes a condition on a column of the host's postings.
 * The row number selects the form: all, marked, all but marked, or one code, with -1 for a typed
 * code. A code is compared either as text or, when the last argument is true, through the key of
 * its row. Conditions are run against a temporary table, and the numbers of the postings that pass
 * are compared.
 */
#include "ui/controls/koran_kinds.h"

#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::controls;

namespace {

// The additional analytics 1 with codes that hold quotes, and a host's postings that carry
// them; the types of means of table_enumerate beside another group.
class KoranConditions : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO table_spr_koran (kod, im, fl_def, fl_sel) VALUES
                ('A"1', 'С кавычкой', 0, 0),
                ('A', 'Просто А', 1, 0),
                ('O''B', 'С апострофом', 0, 0),
                ('Z', 'Последний', 1, 0);
            CREATE TEMP TABLE ops (id INTEGER, koran TEXT, id_means INTEGER);
            INSERT INTO ops VALUES (1, 'A"1', 0), (2, 'A', 0), (3, 'O''B', 0), (4, 'A"1'' OR ''1''=''1', 0),
                                   (5, '', 0);
            INSERT INTO table_enumerate (c_tab, gr, kod, im, fl_sel) VALUES
                (20, '010', '01', 'Бюджет', 0), (21, '010', '02', 'Субсидия', 0),
                (22, '002', '02', 'Не тип средств', 1);
            INSERT INTO ops VALUES (6, '', 20), (7, '', 21), (8, '', 22);
        )"));
    }

    // The postings that the condition lets through.
    std::vector<int> ids(const BookCondition& c) {
        QString sql = "SELECT id FROM ops";
        if (!c.isEmpty()) {
            sql += " WHERE " + c.sql;
        }
        std::vector<int> out;
        auto rows = db->query(sql + " ORDER BY id", c.args);
        EXPECT_TRUE(rows) << sql.toStdString();
        if (rows) {
            for (auto r : *rows) {
                out.push_back(int(r[0].integer()));
            }
        }
        return out;
    }
    // Adds marks and does not clear earlier ones. The table and the filter are put into the text,
    // since a table name cannot be bound in SQL; the callers pass fixed text.
    void mark(const char* table, const QString& where) {
        ASSERT_TRUE(db->exec(
            QStringLiteral("UPDATE %1 SET fl_sel = 1 WHERE %2").arg(QLatin1String(table), where)));
    }
};

TEST_F(KoranConditions, ACodeWithQuotesMatchesOnlyItself) {
    KoranBook book(*db, *koranKind(1), {});
    // The fourth code contains both kinds of quotes and would change the meaning of the SQL if it
    // were pasted in. As a bound value it finds just posting 4, which holds the same text.
    const struct {
        const char* code;
        std::vector<int> ids;
    } cases[] = {
        {"A\"1", {1}}, {"A", {2}}, {"O'B", {3}}, {"A\"1' OR '1'='1", {4}},
        {" A ", {2}},  // trimmed, as the list holds it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(book.condition("koran", kKoranSetRows, c.code, false)), c.ids) << c.code;
        EXPECT_EQ(ids(book.condition("koran", -1, c.code, false)), c.ids) << "text mode" << c.code;
    }
    EXPECT_TRUE(book.condition("koran", -1, "", false).isEmpty()) << "an empty box: no condition";
}

TEST_F(KoranConditions, TheSetRowsReadTheMarksWhenTheConditionRuns) {
    KoranBook book(*db, *koranKind(1), {});
    const auto all = ids({});
    EXPECT_TRUE(book.condition("koran", int(KoranRow::All), {}, false).isEmpty());
    // Both conditions are built before anything is marked and run again after the marks change.
    // They therefore have to look the marks up in the table when they run; a list of codes copied
    // here would still give the first result.
    const BookCondition selected = book.condition("koran", int(KoranRow::Selected), {}, false);
    const BookCondition others = book.condition("koran", int(KoranRow::AllButSelected), {}, false);
    EXPECT_TRUE(ids(selected).empty()) << "nothing marked: the selected rows are none";
    EXPECT_EQ(ids(others), all) << "nothing marked: all but them are all";
    mark("table_spr_koran", "kod IN ('A\"1', 'O''B')");
    EXPECT_EQ(ids(selected), (std::vector<int>{1, 3})) << "the marks of the moment count";
    EXPECT_EQ(ids(others), (std::vector<int>{2, 4, 5, 6, 7, 8}));
}

TEST_F(KoranConditions, TypesOfMeansCompareTheirKeysWithinTheirGroup) {
    // The second part limits the book to group 010, with the group bound as a value.
    KoranBook book(*db, *koranKind(11), {"gr = ?", {"010"}});
    EXPECT_EQ(book.get_c_tab("02"), 21) << "not the row of another group";
    EXPECT_EQ(book.get_c_tab("99"), 0);
    // Code 02 is turned into key 21 of this group, which posting 7 carries. Code 99 has no row, so
    // its key is 0 and it matches postings 1 to 5.
    EXPECT_EQ(ids(book.condition("id_means", kKoranSetRows, "02", true)), std::vector<int>{7});
    EXPECT_EQ(ids(book.condition("id_means", kKoranSetRows, "99", true)),
              (std::vector<int>{1, 2, 3, 4, 5}))
        << "a code without a key compares with 0";
    mark("table_enumerate", "c_tab = 20");
    EXPECT_EQ(ids(book.condition("id_means", int(KoranRow::Selected), {}, true)),
              std::vector<int>{6})
        << "the marked row of another group does not count";
    // Posting 8 stays in because its marked row belongs to group 002; just posting 6, with key 20,
    // is left out.
    EXPECT_EQ(ids(book.condition("id_means", int(KoranRow::AllButSelected), {}, true)),
              (std::vector<int>{1, 2, 3, 4, 5, 7, 8}));
}

// A host names its column bare, with its table's alias, or as an expression of its own; each
// is compared as the column it names, never as a quoted text.
TEST(KoranHostColumns, AColumnIsQuotedAnExpressionKeptAsWritten) {
    // The alias and the column are quoted one by one, as "o.koran" in a single pair of quotes
    // would name one column with a dot in it. A call such as coalesce must stay bare to remain an
    // expression.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"koran", "\"koran\""},
        {"o.koran", "\"o\".\"koran\""},
        {"coalesce(o.id_means, 0)", "coalesce(o.id_means, 0)"},
    };
    for (const auto& [column, written] : cases) {
        EXPECT_EQ(hostColumn(QString::fromUtf8(column)).toStdString(), written) << column;
    }
}

TEST_F(KoranConditions, TheListHasTheSetRowsAndStartsOnTheLastDefault) {
    // Starts at -1, which is not a row, so a list that never sets it would be noticed.
    int start = -1;
    const auto rows = KoranBook(*db, *koranKind(1), {}).list(&start);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].name, "Все варианты");
    EXPECT_EQ(rows[1].name, "Выбранные коды");
    EXPECT_EQ(rows[2].name, "Исключая выбранные коды");
    EXPECT_EQ(rows[3].code, "A") << "in the order of the code";
    EXPECT_EQ(rows[6].code, "Z");
    // The codes sort as A, A"1, O'B, Z in rows 3 to 6. A and Z are both defaults, and Z in row 6
    // wins.
    EXPECT_EQ(start, 6) << "two defaults: the later one in the order";
    ASSERT_TRUE(db->exec(u"DELETE FROM table_spr_koran"));
    EXPECT_EQ(KoranBook(*db, *koranKind(1), {}).list(&start).size(), 3u);
    // The variable still held 6 from the first list, so 0 shows that it is reset when there is no
    // default.
    EXPECT_EQ(start, 0);
    // A number without a kind gives null, so the result may be dereferenced directly, as the tests
    // above do, just for a number known to exist.
    EXPECT_EQ(koranKind(0), nullptr);
    EXPECT_EQ(koranKind(13), nullptr);
    EXPECT_EQ(koranKind(5)->caption, " Группы Обязательств по Договорам");
}

}  // namespace
