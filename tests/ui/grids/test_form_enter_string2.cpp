/*
 * Tests the logic behind the code window without opening it: the settings of each column, the
 * translation of masks and the lookup list. The column settings are compared with a golden
 * listing. The lookup tests seed their tables, open the list with a typed code and read the rows
 * back through the form. Opening gives the row to start on, or nothing if there is no list to
 * show.
 */
#include "ui/grids/form_enter_string2.h"

#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::grids;

namespace {

TEST(ReplaceColumns, AreKeptInTheirListing) {
    // An empty diff means that the listing matches the golden file.
    EXPECT_EQ(test::goldenDiff("ui/grids/form_enter_string2_columns.txt",
                               form_enter_string2::listing().toUtf8()),
              "");
    // An unknown name gives an empty column rather than an error.
    const ReplaceColumn none = form_enter_string2::column("kodandopd");  // without _d or _i
    EXPECT_TRUE(none.captionText.isEmpty());
    EXPECT_TRUE(none.table.isEmpty());
}

TEST(ReplaceColumns, TheMasksOfTheFormsAsTheToolkitsMasks) {
    // A 9 becomes an optional digit 0 and an X an optional character x, and blanks are escaped as
    // fixed separators. The tail after the semicolon makes a blank stand for an unfilled position.
    EXPECT_EQ(form_enter_string2::toolkitMask("999 XX XXX"), "000\\ xx\\ xxx; ");
    EXPECT_EQ(form_enter_string2::toolkitMask("9999"), "0000; ");
    EXPECT_EQ(form_enter_string2::toolkitMask(""), "");
    // The lengths of the income and source codes.
    EXPECT_EQ(form_enter_string2::column("kodandopk_d").mask.size(), 26);
    EXPECT_EQ(form_enter_string2::column("kodandopd_i").mask.size(), 27);
}

// Seeds rows that should be listed next to rows that should not, so that a lost condition on year
// or organisation shows up as an extra code.
class CodeLookup : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // "401 10 172" belongs to 2023. Were it listed, it would take row 1 and shift the codes
        // after it.
        for (auto [sch, year] : {std::pair{"302 11 000", 2024},
                                 {"401 10 172", 2023},
                                 {"401 20 211", 2024},
                                 {"401 20 271", 2024}}) {
            ASSERT_TRUE(db->insert(u"schetab", {{"sch", sch}, {"imsch", sch}, {"fl_year", year}}));
        }
        for (auto [kod, org, year] : {std::tuple{"0100000001", 5, 2024},
                                      {"0100000002", 6, 2024},
                                      {"0100000003", 5, 2023},
                                      {"0100000004", 5, 2024}}) {
            ASSERT_TRUE(db->insert(
                u"sprpodrb", {{"kod", kod}, {"org", kod}, {"c_org", org}, {"fl_year", year}}));
        }
        for (const char* kod : {"A1", "B2"}) {
            ASSERT_TRUE(db->insert(u"table_spr_koran", {{"kod", kod}, {"im", kod}}));
        }
    }
    // The codes of the open lookup, in order.
    static QStringList codes(form_enter_string2& form) {
        QStringList out;
        // Null when no lookup is open, and the result is then an empty list.
        CursorModel* rows = form.lookupRows();
        for (int i = 0; rows && i < rows->totalRows(); ++i) {
            out << form.lookupCode(i);
        }
        return out;
    }
};

TEST_F(CodeLookup, StartsOnTheFirstCodeThatBeginsWithTheTypedOne) {
    form_enter_string2 form(*db, vars, {}, {}, "schd");
    EXPECT_EQ(form.caption(), " Введите код Дебета");
    // The blanks left by the mask do not count: the search is for 401, and row 0 begins with 302.
    EXPECT_EQ(form.openLookup("401       "), 1);
    EXPECT_EQ(codes(form), QStringList({"302 11 000", "401 20 211", "401 20 271"}));
    EXPECT_EQ(form.openLookup("401 20 27 "), 2);
    EXPECT_EQ(form.openLookup("999       "), 0);  // none: the first row
    EXPECT_EQ(form.openLookup("          "), 0);
    // The name is taken while the cursor is still open, as it is needed after the close.
    const QString cursor = db->cursorNames().filter("tmp_lookup_").value(0);
    form.closeLookup();
    EXPECT_FALSE(db->cursorExists(cursor));
}

TEST_F(CodeLookup, EachColumnListsItsOwnRows) {
    form_enter_string2 podrazd(*db, vars, {}, {}, "podrazd");
    // The first match is row 0, so this checks that a row was returned, not that its number is
    // nonzero.
    ASSERT_TRUE(podrazd.openLookup("01"));
    EXPECT_EQ(codes(podrazd), QStringList({"0100000001", "0100000004"}));  // 5 in 2024 only
    form_enter_string2 koran(*db, vars, {}, {}, "koran", "Свой заголовок");
    EXPECT_EQ(koran.caption(), "Свой заголовок");
    ASSERT_TRUE(koran.openLookup("B"));
    EXPECT_EQ(codes(koran), QStringList({"A1", "B2"}));
    // These columns have no list, so opening returns nothing and there is no row model.
    for (const char* without : {"statan3", "rsch"}) {
        form_enter_string2 none(*db, vars, {}, {}, without);
        EXPECT_FALSE(none.openLookup("12")) << without;
        EXPECT_EQ(none.lookupRows(), nullptr);
    }
    // An empty box (a column without a mask) opens nothing.
    form_enter_string2 koranEmpty(*db, vars, {}, {}, "koran");
    EXPECT_FALSE(koranEmpty.openLookup(""));
}

}  // namespace
