/*
 * Tests the filter models without widgets: a choice, or a typed list in text mode, becomes a
 * condition that is run against a small table of postings. The expected posting numbers show what
 * the condition lets through, so its SQL text is not compared. The choices and the "marked" flags
 * live in the database, and the tests change the flags between calls to show when a filter reads
 * them. Init() loads the rows and picks the default, so it has to run before a choice is made and
 * again after the year or the table changes.
 */
#include "ui/controls/filter_controls.h"

#include "shell/services/cls_date.h"
#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::controls;

namespace {

// The budget kinds of 2024 in a stored order that is not the order of their codes, one kind
// of another year, the additional analytics 1 with quotes in their codes, and a host's
// postings that carry both.
class FilterControls : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        vars.m_kodorg = 5;
        vars.m_year = 2024;
        ASSERT_TRUE(
            db->execScript(uR"(
            DELETE FROM vidbudb;
            INSERT INTO vidbudb (vidb, sign, im, fl_year, fl_sel) VALUES
                ('4', 'ВБ', 'Внебюджет', 2024, 0),
                ('1', 'Б', 'Бюджет', 2024, 0),
                ('2', 'С', 'Субсидия', 2024, 0),
                ('3', 'П', 'Прошлый год', 2023, 1);
            INSERT INTO table_spr_koran (kod, im, fl_def, fl_sel) VALUES
                ('Б"1', 'Кавычка', 1, 0), ('Б', 'Без', 0, 0), ('O''K', 'Апостроф', 1, 0);
            CREATE TEMP TABLE ops (id INTEGER, vidb TEXT, koran TEXT);
            INSERT INTO ops VALUES (1, '1', 'Б"1'), (2, '2', 'Б'), (3, '4', 'O''K'),
                                   (4, '3', 'Б"1" OR "1"="1'), (5, '1', '');
        )"));
    }
    // Runs the condition as a host would, with its values bound through args. An empty condition
    // gets no WHERE and so returns all postings. A failed query is reported and then counts as no
    // rows, so the comparison in the caller fails as well.
    std::vector<int> ids(const BookCondition& c) {
        QString sql = "SELECT id FROM ops";
        if (!c.isEmpty()) {
            sql += " WHERE " + c.sql;
        }
        std::vector<int> out;
        auto rows = db->query(sql + " ORDER BY id", c.args);
        EXPECT_TRUE(rows) << sql.toStdString();
        for (auto r : rows.value_or(db::Rows{})) {
            out.push_back(int(r[0].integer()));
        }
        return out;
    }
    void markKinds(const char* codes) {
        // Rewrites the flag of every row, those of other years included: a kind keeps or gains its
        // mark if its code occurs in the argument. "14" marks 1 and 4 and clears 2 and 3. This
        // works because the codes here are single characters.
        ASSERT_TRUE(db->exec(u"UPDATE vidbudb SET fl_sel = instr(?, vidb) > 0", {codes}));
    }
};

TEST_F(FilterControls, BudgetKindsOfTheChoiceReachTheHostAsBoundCodes) {
    VidbFilter v(*db, vars, admParameters);
    v.Init();
    // Three set rows (all, marked, all but marked) come before the three kinds of 2024; the kind
    // of 2023 is not listed.
    ASSERT_EQ(v.rows().size(), 6u);
    EXPECT_EQ(v.get_kod(), "1") << "the default kind of the organisation and year";
    EXPECT_EQ(ids(v.condition("vidb")), (std::vector<int>{1, 5}));
    EXPECT_EQ(v.getvidbstring(true), "Бюджет") << "with captions, its name";
    EXPECT_EQ(v.getvidbstring(), "\"1\"");
    // The choice "*" is still a restriction: it lists the kinds of the year, so posting 4 with the
    // 2023 kind drops out. "x" with 1 and 4 marked leaves 2, hence posting 2. When a choice leaves
    // no kind at all, the condition is empty and posting 4 comes back. The strings follow the
    // stored order, 4 before 1.
    const struct {
        const char* choice;
        const char* marked;
        const char* string;  // without captions
        const char* names;
        std::vector<int> ids;
    } cases[] = {
        {"*", "", "\"4\",\"1\",\"2\"", "Внебюджет, Бюджет, Субсидия", {1, 2, 3, 5}},
        {"v", "", "", "", {1, 2, 3, 4, 5}},  // nothing marked: no restriction
        {"v", "14", "\"4\",\"1\"", "Внебюджет, Бюджет", {1, 3, 5}},
        {"x", "14", "\"2\"", "Субсидия", {2}},
        {"x", "124", "", "", {1, 2, 3, 4, 5}},  // every kind marked: none is left
    };
    for (const auto& c : cases) {
        markKinds(c.marked);
        v.set_vidb(c.choice);
        EXPECT_EQ(v.getvidbstring(), c.string) << c.choice << c.marked;
        EXPECT_EQ(v.getvidbstring(true), c.names) << c.choice << c.marked;
        EXPECT_EQ(ids(v.condition("vidb")), c.ids) << c.choice << c.marked;
    }
    v.set_vidb("v");
    EXPECT_TRUE(v.cmdVidbEnabled());
    v.set_vidb("9");
    EXPECT_EQ(v.chosen(), 3) << "a code that no row holds: the first kind";
    // Row 3 holds code 1 although 4 was inserted first, so the list is ordered differently from
    // the joined string above.
    EXPECT_EQ(v.get_value(), "1");
}

TEST_F(FilterControls, AYearWithoutKindsOrWithoutTheDefaultStartsOnAllKinds) {
    // The key ends in the two-digit year and the organisation number, here 24 and 5.
    admParameters.InsertParameter("def_vidb_with_org24_5", "7");
    VidbFilter v(*db, vars, admParameters);
    v.Init();
    EXPECT_EQ(v.chosen(), 0) << "the default names a kind the year lacks";
    // The new year takes effect through the second Init(). With no kinds just the three set rows
    // remain, and choosing all of them must not turn into a condition that matches nothing.
    vars.m_year = 2025;
    v.Init();
    EXPECT_EQ(v.rows().size(), 3u);
    EXPECT_EQ(v.getvidbstring(), "");
    EXPECT_TRUE(v.condition("vidb").isEmpty());
}

TEST_F(FilterControls, TheOrganisationsDefaultKindOfItsSettingsGoesBeforeTheYears) {
    admParameters.InsertParameter("def_vidb_with_org24_5", "2");
    // The organisation's own setting wins if it names a kind of the year, as 4 does. The year has
    // no 9, so that setting is passed over and the year's default 2 is used.
    const struct {
        const char* stored;  // set_par10_vidb_ of the organisation; nullptr: none
        const char* kind;
    } cases[] = {{nullptr, "2"}, {"4", "4"}, {"9", "2"}, {"", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'set_par10_vidb_%'"));
        if (c.stored) {
            admParameters.InsertParameter("set_par10_vidb_5", c.stored);
        }
        // Always present, so a lookup that ignored the organisation number could return 1 and
        // fail.
        admParameters.InsertParameter("set_par10_vidb_6", "1");  // another organisation's
        VidbFilter v(*db, vars, admParameters);
        v.Init();
        EXPECT_EQ(v.get_kod(), c.kind);
    }
}

TEST_F(FilterControls, TextModeMarksTheListedKindsAndListsTheMarked) {
    VidbFilter v(*db, vars, admParameters);
    v.Init();
    v.set_textview(true);
    // The typed text is taken apart into codes and these are bound: 2 and 4 select postings 2 and
    // 3. The choice made by Init() no longer counts in text mode.
    v.set_textbox_value("\"2\", \"4\"");
    EXPECT_EQ(ids(v.condition("vidb")), (std::vector<int>{2, 3}));
    v.markListed();
    auto marked = db->query(u"SELECT vidb FROM vidbudb WHERE fl_sel = 1 ORDER BY vidb");
    ASSERT_TRUE(marked);
    ASSERT_EQ(marked->size(), 3u);
    EXPECT_EQ((*marked)[1][0].text(), "3") << "the other year's mark stays";
    // Also clears the mark of the 2023 kind, so the list that follows holds the kinds of this year
    // alone. It comes out in code order with a blank after the comma, unlike the string built from
    // a choice.
    markKinds("14");
    v.listMarked();
    EXPECT_EQ(v.txtVidb, "\"1\", \"4\"");
    EXPECT_EQ(v.getvidbstring(), "\"1\", \"4\"");
}

// The clear and the marks are one rewrite: a kind that cannot be marked leaves every mark as
// it stood, not all of them cleared.
TEST_F(FilterControls, AMarkThatFailsLeavesTheMarksAsTheyStood) {
    ASSERT_TRUE(db->exec(u"UPDATE vidbudb SET fl_sel = (vidb IN ('1', '3'))"));
    // The trigger lets a clear of kind 4 pass and refuses its mark. ABORT in SQLite undoes just
    // the statement that raised it, so a clear done by an earlier statement would survive unless
    // the whole rewrite is rolled back. Kind 1 would then have lost its mark.
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER refuse_mark BEFORE UPDATE OF fl_sel ON vidbudb WHEN "
                 u"new.fl_sel AND old.vidb = '4' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    VidbFilter v(*db, vars, admParameters);
    v.Init();
    v.set_textview(true);
    v.set_textbox_value("\"2\", \"4\"");
    EXPECT_FALSE(v.markListed());
    auto marked = db->query(u"SELECT vidb FROM vidbudb WHERE fl_sel = 1 ORDER BY vidb");
    ASSERT_TRUE(marked);
    QStringList codes;
    for (auto r : *marked) {
        codes << r[0].text();
    }
    EXPECT_EQ(codes, (QStringList{"1", "3"}));
}

TEST_F(FilterControls, ACodeWithAQuoteMatchesOnlyItself) {
    MarkedSetFilter k(*db, "table_spr_koran");
    k.Init();
    // This filter has two set rows, so the codes start at row 2. Both the first and the third code
    // are defaults, and the third, in row 4, wins.
    EXPECT_EQ(k.chosen(), 4) << "the last default in stored order";
    EXPECT_EQ(ids(k.condition("koran")), std::vector<int>{3});
    k.set("Б\"1");
    // The quote inside the code is not escaped in this string, so it is fit for showing but not
    // for building SQL.
    EXPECT_EQ(k.liststring(), "\"Б\"1\"");
    EXPECT_EQ(ids(k.condition("koran")), std::vector<int>{1}) << "not the posting that a pasted "
                                                                 "list would let through";
    k.set("Б");
    EXPECT_EQ(ids(k.condition("koran")), std::vector<int>{2});
    k.set("нет такого");
    EXPECT_EQ(k.chosen(), 2) << "the first row of the table";
}

TEST_F(FilterControls, TheMarkedRowWithNothingMarkedRestrictsNothing) {
    MarkedSetFilter k(*db, "table_spr_koran");
    k.Init();
    for (int row : {0, 1}) {
        k.choose(row);
        EXPECT_TRUE(k.codes().isEmpty()) << row;
        EXPECT_EQ(k.liststring(), "") << row;
        EXPECT_EQ(ids(k.condition("koran")).size(), 5u) << row;
    }
    k.set("");
    EXPECT_EQ(k.chosen(), 1) << "the empty code is the marked row";
    EXPECT_TRUE(k.cmdSelEnabled());
    // No Init() follows this update: the marked codes are read from the table at each call. The
    // next two checks depend on that.
    ASSERT_TRUE(db->exec(u"UPDATE table_spr_koran SET fl_sel = 1 WHERE kod <> 'Б'"));
    EXPECT_EQ(k.liststring(), "\"Б\"1\",\"O'K\"") << "the marks of the moment";
    EXPECT_EQ(ids(k.condition("koran")), (std::vector<int>{1, 3}));
    ASSERT_TRUE(db->exec(u"DELETE FROM table_spr_koran"));
    k.Init();
    k.set("Б");
    EXPECT_EQ(k.chosen(), 0) << "an empty table leaves the first row";
}

TEST_F(FilterControls, PlacesPersonsAndMonths) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO mestxr (c_tab, c_org, kod, im) VALUES (1, 5, '00002', 'Склад 2'),
            (2, 5, '00001', 'Склад 1'), (3, 6, '00001', 'Чужой склад');
        INSERT INTO mol (c_xr, kodmol, im) VALUES (2, '001', 'Иванов'), (3, '002', 'Чужой'),
            (1, '003', 'Петров');
    )"));
    // The first entry stands for all places, followed by the two of organisation 5 in code order,
    // so 00001 comes first although it was inserted second.
    const auto places = storagePlaces(*db, 5);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[1].code, "00001");
    // Place codes repeat between organisations, so persons are tied to the place's c_tab. Code
    // 00001 of organisation 5 is c_tab 2, which gives one person; the same code of organisation 6
    // is c_tab 3.
    const auto persons = responsiblePersons(*db, 5, "00001");
    ASSERT_EQ(persons.size(), 2u);
    EXPECT_EQ(persons[0].name, "Все МОЛ");
    EXPECT_EQ(persons[1].name, "Иванов") << "not the person of the other organisation's place";
    EXPECT_EQ(responsiblePersons(*db, 5, "*").size(), 1u);
    // December wraps to 1, and the 31st of March gives April although April has no 31st day.
    EXPECT_EQ(nextMonth(QDate(2024, 12, 5)), 1);
    EXPECT_EQ(nextMonth(QDate(2024, 3, 31)), 4);
    const QStringList months = monthRows(date);
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months[0], "1-е Января      ");
    EXPECT_EQ(months[3], "1-е Апреля      ");
}

}  // namespace
