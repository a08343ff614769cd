/*
 * Looks up subdivisions, storage places, the persons of a place and enumeration items in seeded
 * tables, calling the lookup classes directly without a widget. Subdivisions and enumeration items
 * are described by a book that names the table or group and may carry the host's extra condition;
 * places and persons are asked for by code alone. The seeds repeat codes across organisations,
 * years, places and groups, so a lookup that drops one of these limits finds a wrong row and
 * fails. One fixture serves the place tests, another the enumeration tests.
 */
#include "ui/controls/place_pickers.h"

#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::controls;

namespace {

const ColourNumber kNameColour = ColourNumber::fromRgb(0, 0, 79);
const ColourNumber kErrorColour = ColourNumber::fromRgb(128, 0, 0);

// Subdivisions of organisation 5 in 2024 beside the same codes of another organisation and of
// another year; two places of the organisation with their persons, one place of another.
class PlacePickers : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        admParameters.InsertParameter("lbl_forecolor_nor", QString::number(kNameColour.value));
        admParameters.InsertParameter("lbl_forecolor_err", QString::number(kErrorColour.value));
        // Persons hang on the place's c_tab through c_xr, not on its code. Code 00001 exists in
        // organisations 5 and 6, so the place has to be resolved within the organisation before
        // its persons are read: for organisation 5 it leads to c_tab 1, never to 3.
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO sprpodrb (c_org, fl_year, kod, org, fl_def) VALUES
                (5, 2024, '0000000000', 'Учреждение в целом', 0),
                (5, 2024, '0701000000', 'Дошкольное образование', 0),
                (5, 2024, '0702000012', 'Школа 12', 1),
                (6, 2024, '0709000000', 'Чужое подразделение', 1),
                (5, 2023, '0801000000', 'Прошлогоднее подразделение', 1);
            INSERT INTO mestxr (c_tab, c_org, kod, im, podrazd) VALUES
                (1, 5, '00001', 'Основной склад', '0701000000'),
                (2, 5, '00002', 'Кухня', ''),
                (3, 6, '00001', 'Чужой склад', '');
            INSERT INTO mol (c_xr, kodmol, im) VALUES
                (1, '001', 'Иванова'), (1, '002', 'Петров'),
                (2, '001', 'Сидорова'), (3, '003', 'Чужой МОЛ');
        )"));
    }

    PlaceChecks checks{*db, vars, admParameters};
    // The table name is settled when the book is built, so a test that changes vars.m_gl_sprpodrb
    // afterwards has to build another book.
    CodeBook book = subdivisionBook(vars);
};

// A shorter code is filled with zeros on the right to ten characters, after trailing blanks are
// dropped: 0701 becomes 0701000000. The filled code is kept even when it is not found, as 07
// shows. A code of blanks alone is neither filled nor refused.
TEST_F(PlacePickers, ASubdivisionCodeIsPaddedAndFoundOnlyInTheOrganisationAndYear) {
    const struct {
        const char* typed;
        const char* kept;
        const char* shown;
        int status;
    } cases[] = {
        {"", "", "", 1},
        {"   ", "   ", "", 1},
        {"0701", "0701000000", "Дошкольное образование", 1},
        {"07", "0700000000", "НЕВЕРНЫЙ КОД !!!", 2},
        {"0702000012", "0702000012", "Школа 12", 1},
        {"0702000012  ", "0702000012", "Школа 12", 1},
        {"0", "0000000000", "Учреждение в целом", 1},
        {"0709", "0709000000", "НЕВЕРНЫЙ КОД !!!", 2},  // another organisation's
        {"0801", "0801000000", "НЕВЕРНЫЙ КОД !!!", 2},  // another year's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto got = checks.subdivision(book, c.typed);
        EXPECT_EQ(got.code, c.kept);
        EXPECT_EQ(got.shown.text, c.shown);
        EXPECT_EQ(got.shown.status, c.status);
        // The colour is compared only where some text is shown; for an empty code it is left open.
        if (c.status == 2) {
            EXPECT_EQ(got.shown.colour, kErrorColour);
        } else if (!QString(c.shown).isEmpty()) {
            EXPECT_EQ(got.shown.colour, kNameColour);
        }
    }
}

TEST_F(PlacePickers, ASubdivisionIsLookedUpUnderTheHostsConditionAndTheCachedName) {
    // The pattern fits Школа 12 alone, so 0701 is refused although the organisation has it.
    book.save_where = {"org LIKE ?", {"Школа%"}};
    EXPECT_EQ(checks.subdivision(book, "0701").shown.status, 2);
    EXPECT_EQ(checks.subdivision(book, "0702000012").shown.status, 1);

    // The cursor holds one row of the real table, which lets the checks below tell the two sources
    // apart.
    ASSERT_TRUE(db->createCursor("tmp_m_sprpodrb_1",
                                 u"SELECT * FROM sprpodrb WHERE c_org = 5 AND kod = '0701000000'"));
    vars.m_gl_sprpodrb = "tmp_m_sprpodrb_1";
    const CodeBook cached = subdivisionBook(vars);
    EXPECT_EQ(cached.save_table, "tmp_m_sprpodrb_1");
    EXPECT_EQ(checks.subdivision(cached, "0701").shown.status, 1);
    // This code is still in sprpodrb, so status 2 proves that the lookup reads the cached table.
    // The condition set on the first book does not reach this one.
    EXPECT_EQ(checks.subdivision(cached, "0702000012").shown.status, 2);
}

TEST_F(PlacePickers, TheDefaultSubdivisionIsTheOrganisationsOfTheYearOrNone) {
    EXPECT_EQ(checks.defaultSubdivision(book), "0702000012");
    // The update leaves the marks of organisation 6 and of 2023 in place, so a lookup missing
    // either limit would return one of those codes.
    ASSERT_TRUE(db->exec(u"UPDATE sprpodrb SET fl_def = 0 WHERE c_org = 5 AND fl_year = 2024"));
    // The defaults of organisation 6 and of 2023 are not this one's.
    EXPECT_EQ(checks.defaultSubdivision(book), "");
}

// An empty code means all places or all persons, and emptyIsEmpty replaces that wording with no
// text. Person 001 exists in both places of the organisation, so the place decides the name: 00002
// with 001 gives Сидорова, not Иванова.
TEST_F(PlacePickers, PlacesAndPersonsShowTheirNamesAndAcceptAnyCode) {
    const struct {
        const char* place;
        const char* person;  // nullptr: the place picker
        bool emptyIsEmpty;
        const char* shown;
        bool wrong;
    } cases[] = {
        {"", nullptr, false, "Все склады.", false},
        {"", nullptr, true, "", false},
        {"00001", nullptr, false, "Основной склад", false},
        {" 00002 ", nullptr, false, "Кухня", false},
        {"00003", nullptr, false, "НЕВЕРНЫЙ КОД !!!", true},
        {"00001", "", false, "Все коды МОЛ.", false},
        {"00001", "", true, "", false},
        {"00001", "002", false, "Петров", false},
        {"00002", "001", false, "Сидорова", false},
        {"00002", "002", false, "НЕВЕРНЫЙ КОД !!!", true},  // a person of another place
        {"00001", "003", false, "НЕВЕРНЫЙ КОД !!!", true},  // of another organisation's place
        {"", "001", false, "НЕВЕРНЫЙ КОД !!!", true},       // no place: no person is found
    };
    for (const auto& c : cases) {
        // A null person must be replaced before it is joined to the string, as a std::string
        // cannot take a null pointer.
        SCOPED_TRACE(std::string(c.place) + "/" + (c.person ? c.person : "-"));
        const CheckShown got = c.person ? checks.person(c.place, c.person, c.emptyIsEmpty)
                                        : checks.place(c.place, c.emptyIsEmpty);
        EXPECT_EQ(got.text, c.shown);
        // The name colour is expected even where the text is empty.
        EXPECT_EQ(got.colour, c.wrong ? kErrorColour : kNameColour);
    }
}

// An empty or unknown place is no failure: the call still succeeds and leaves a cursor without
// rows. Place 00001 must not list the person of organisation 6 who sits under the same place code.
TEST_F(PlacePickers, ThePersonListHoldsThePersonsOfOnePlaceOfTheOrganisation) {
    const struct {
        const char* place;
        QStringList persons;
    } cases[] = {
        {"00001", {"001 Иванова", "002 Петров"}},
        {"00002", {"001 Сидорова"}},
        {"", {}},
        {"00009", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        ASSERT_TRUE(checks.preparePersons(c.place));
        auto rows = db->query(u"SELECT kodmol, im FROM tmp_cursor_mol ORDER BY kodmol");
        ASSERT_TRUE(rows);
        QStringList got;
        for (auto r : *rows) {
            got << r[0].text() + " " + r[1].text();
        }
        EXPECT_EQ(got, c.persons);
    }
}

// Items of two groups; "010" has a default, "013" has none.
class Enumerations : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Two items of group 010 are marked as default, so the tests can tell the first marked
        // item from any marked one, and a condition can move the choice to the second.
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO table_enumerate (c_tab, gr, kod, im, fl_def) VALUES
                (1, '000', 'A', 'Нулевая группа', 0),
                (2, '010', '2', 'Собственные доходы', 0),
                (3, '010', '4', 'Субсидии на выполнение задания', 1),
                (4, '010', '5', 'Субсидии на иные цели', 1),
                (5, '013', 'R1', 'Реестр контрактов', 0);
        )"));
    }

    EnumerationItems items{*db};
    // The tests change its group, view and condition freely, because each test gets a new fixture
    // and with it a new book.
    EnumerationBook book;
};

// A key from another group counts as no item: 3 shows nothing in group 000 but has a name in 010.
// The view column changes what is shown, not what kodOf returns, so key 4 viewed by kod gives 5
// both times.
TEST_F(Enumerations, AKeyShowsOnlyAnItemOfTheGroup) {
    const struct {
        const char* group;
        const char* view;
        std::int64_t key;
        const char* shown;
        const char* kod;
    } cases[] = {
        {"000", "im", 1, "Нулевая группа", "A"},
        {"000", "im", 3, "", ""},  // the default group offers only its own items
        {"010", "im", 3, "Субсидии на выполнение задания", "4"},
        {"010", "kod", 4, "5", "5"},
        {"010", "im", 5, "", ""},
        {"010", "im", 0, "", ""},
        {"010", "im", 99, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " in " + c.group);
        book.save_field_gr_value = c.group;
        book.save_field_view = c.view;
        EXPECT_EQ(items.shown(book, c.key), c.shown);
        EXPECT_EQ(items.kodOf(book, c.key), c.kod);
    }
}

// Zero stands for no item found, and no seeded row has that key. Trailing blanks in the code are
// ignored.
TEST_F(Enumerations, ACodeGivesTheFirstItemOfTheGroupUnderTheCondition) {
    book.save_field_gr_value = "010";
    EXPECT_EQ(items.keyOfKod(book, "5"), 4);
    EXPECT_EQ(items.keyOfKod(book, "5  "), 4);
    EXPECT_EQ(items.keyOfKod(book, ""), 0);
    EXPECT_EQ(items.keyOfKod(book, "R1"), 0);  // of group "013"
    // The condition leaves item 2 alone in the group, so code 5, found a moment ago, now gives 0.
    book.save_where = {"im LIKE ?", {"Собств%"}};
    EXPECT_EQ(items.keyOfKod(book, "5"), 0);
    EXPECT_EQ(items.keyOfKod(book, "2"), 2);
}

// Of the marked items 3 and 4 the lower key wins, and excluding 3 moves the default to 4. Unlike
// keyOfKod, a missing default is reported as nullopt, not as 0.
TEST_F(Enumerations, TheDefaultIsTheGroupsFirstMarkedItemOrNone) {
    book.save_field_gr_value = "010";
    EXPECT_EQ(items.defaultKey(book), 3);
    book.save_where = {"c_tab <> ?", {3}};
    EXPECT_EQ(items.defaultKey(book), 4);
    // Item 5 passes the condition still set on the book, so the missing default comes from its
    // unset mark.
    book.save_field_gr_value = "013";
    EXPECT_EQ(items.defaultKey(book), std::nullopt);
}

}  // namespace
