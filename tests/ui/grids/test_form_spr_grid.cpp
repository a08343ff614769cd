/*
 * Checks which row a form_spr_grid window opens on, which rows its scopes, toggles and filter let
 * through, how its searches move the current row, and what cmdOk leaves as the choice. The fixture
 * supplies the session, the database and the rows; a test turns a SprGridParams into a window,
 * calls Init and only then looks at the codes. Windows opened in one test share the session, so a
 * year or a stored parameter changed there reaches later windows too. The last test needs no
 * window: it checks how positional arguments become a SprGridParams.
 */
#include "ui/grids/form_spr_grid.h"

#include "grids_fixture.h"

using namespace vorn;
using namespace vorn::grids;

namespace {

class SprGrid : public test::GridsTest {};

TEST_F(SprGrid, OpensOnTheCodeOnItsPrefixOrOnTheFirstRow) {
    departments();
    // A code stored with its trailing blanks, as an older edition left it.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO tsp11 (ved, im, fl_year) VALUES ('61  ', 'С пробелами', 2024)"));
    // "40" is no code itself, so the first code beginning with it, 401, is taken; "999" begins
    // none and falls back to the first row. " 61 " finds the stored "61  " because outer blanks do
    // not count in the comparison, yet the current code comes back with its blanks as stored.
    const struct {
        const char* value;
        const char* current;
    } cases[] = {
        {"402", "402"}, {"40", "401"}, {"999", "401"}, {"", "401"}, {" 61 ", "61  "}, {"5", "510"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        form_spr_grid form(*session, departmentsWindow(c.value));
        form.Init();
        EXPECT_EQ(currentCode(form), c.current);
    }
}

TEST_F(SprGrid, SummaryAndSupersededRowsWaitForTheirToggles) {
    economicArticles();
    // On a summary row's code while summary rows are hidden: not on that row.
    form_spr_grid form(*session, economicArticlesWindow("210"));
    form.Init();
    EXPECT_EQ(codes(form), QStringList({"211", "212", "221"}));
    // 210 is hidden and begins no visible code, so the opening falls back to the first visible
    // row.
    EXPECT_EQ(currentCode(form), "211");
    EXPECT_TRUE(form.optItogEnabled());
    EXPECT_TRUE(form.optRet_urnEnabled());
    form.setOptItog(true);
    // 200 and 210 are the summary rows; 213 is superseded and still waits for its own toggle.
    EXPECT_EQ(codes(form), QStringList({"200", "210", "211", "212", "221"}));
    form.setOptRet_urn(true);
    EXPECT_EQ(codes(form), QStringList({"200", "210", "211", "212", "213", "221"}));
    form.setOptItog(false);
    // The toggles are independent: hiding the summary rows again leaves 213 in place.
    EXPECT_EQ(codes(form), QStringList({"211", "212", "213", "221"}));

    // The colours: summary rows, superseded rows, and the rest alike whatever their mark.
    EXPECT_EQ(form.rowColour(true, "old"), controls::ColourNumber::fromRgb(124, 190, 190));
    EXPECT_EQ(form.rowColour(false, "old"), controls::ColourNumber::fromRgb(192, 192, 192));
    EXPECT_EQ(form.rowColour(false, "vorn"), controls::ColourNumber::fromRgb(210, 240, 240));
    EXPECT_EQ(form.rowColour(false, ""), controls::ColourNumber::fromRgb(210, 240, 240));
    form_spr_grid plain(*session, departmentsWindow());
    plain.Init();
    // This window is not set up for summary or superseded rows, so even the mark "old" gets no
    // colour.
    EXPECT_FALSE(plain.rowColour(false, "old"));
    EXPECT_FALSE(plain.optItogEnabled());
}

TEST_F(SprGrid, TheScopesOfYearOrganisationAndCallerAreBoundValues) {
    economicArticles();
    SprGridParams p = economicArticlesWindow();
    p.lYear = false;
    // The pattern travels apart from the condition's text and is bound to its placeholder. In
    // LIKE, _ is one character and % any run, so "2_%" takes codes of two or more characters that
    // begin with 2.
    p.lWhere = {"stat LIKE ?", {"2_%"}};
    form_spr_grid form(*session, p);
    form.Init();
    form.setOptItog(true);
    form.setOptRet_urn(true);
    // With the year scope off, 290 joins the list; it is the one row that belongs to 2023, as the
    // next window shows.
    EXPECT_EQ(codes(form), QStringList({"200", "210", "211", "212", "213", "221", "290"}));
    session->pub.m_year = 2023;  // read when the rows are loaded
    SprGridParams year = economicArticlesWindow();
    form_spr_grid earlier(*session, year);
    earlier.Init();
    EXPECT_EQ(codes(earlier), QStringList({"290"}));

    add("mestxr", {{"c_org", 5}, {"kod", "00001"}, {"im", "Склад"}});
    add("mestxr", {{"c_org", 6}, {"kod", "00002"}, {"im", "Чужой склад"}});
    SprGridParams places;
    places.lField1 = "kod";
    places.lField2 = "im";
    places.lTable = "mestxr";
    // Limits the rows to the session's organisation, which is 5 here, so the place of organisation
    // 6 stays out.
    places.lC_Org = true;
    form_spr_grid own(*session, places);
    own.Init();
    EXPECT_EQ(codes(own), QStringList({"00001"}));
}

TEST_F(SprGrid, FindByAnyPartNextWrapsAndNoMatchGoesToTheFirstRow) {
    departments();
    form_spr_grid form(*session, departmentsWindow());
    form.Init();
    // Sets the column that func_find_callback searches from here on, so it has to come before the
    // first callback.
    form.cmdFind(SprColumn::Name);
    EXPECT_EQ(form.column_for_find(), "im");
    // The dialog lower-cases the text; the names are compared lower-cased too.
    form.func_find_callback("ведом", "1", "0");
    EXPECT_EQ(currentCode(form), "401");
    form.func_find_callback("ведом", "1", "1");
    EXPECT_EQ(currentCode(form), "510");
    form.func_find_callback("ведом", "1", "1");  // past the last match: the first again
    EXPECT_EQ(currentCode(form), "401");
    // The * stands for any run of characters.
    form.func_find_callback("у*ление", "1", "0");
    EXPECT_EQ(currentCode(form), "402");
    // 401 has the text further inside its name, so it is passed over and 510, whose name begins
    // with it, is found.
    form.func_find_callback("ведом", "0", "0");  // at the start only
    EXPECT_EQ(currentCode(form), "510");
    form.func_find_callback("нет такого", "1", "1");  // nothing at all: the first row
    EXPECT_EQ(currentCode(form), "401");
    form.func_find_callback("нет такого", "1", "0");
    EXPECT_EQ(currentCode(form), "<none>");

    // Typing that matches nothing leaves no row; the next find-next starts at the first.
    form.findWhileTyping(SprColumn::Code, "52");
    EXPECT_EQ(currentCode(form), "520");
    form.findWhileTyping(SprColumn::Code, "99");
    EXPECT_EQ(currentCode(form), "<none>");
    // Typing in the code column did not change the column of the dialog's search: the text is
    // still looked for in the names.
    form.func_find_callback("управление", "1", "1");
    EXPECT_EQ(currentCode(form), "402");
    // Typing compares case as it stands, unlike the dialog.
    form.findWhileTyping(SprColumn::Name, "финансовое");
    EXPECT_EQ(currentCode(form), "<none>");
    form.findWhileTyping(SprColumn::Name, "Финансовое ");
    EXPECT_EQ(currentCode(form), "520");
    // The flag column has nothing to find.
    form.cmdFind(SprColumn::Flag);
    EXPECT_EQ(form.column_for_find(), "");
}

TEST_F(SprGrid, AFilterIsDroppedByAnOrderChangeAndItsToggleThenLifts) {
    departments();
    form_spr_grid form(*session, departmentsWindow());
    form.findValueDialog = [](const FindValueArgs& args, SprColumn) {
        EXPECT_EQ(args.lColFiltr, "im");
        return std::optional<ValueFilter>(ValueFilter{args.lColFiltr, true, "управ"});
    };
    form.Init();
    // The click below passes false, which leaves the toggle as it stands, so it has to be pressed
    // first. With true the click turns the toggle over itself.
    form.setOptFiltr(true);
    form.optFiltrClick(false, SprColumn::Name);
    EXPECT_EQ(codes(form), QStringList({"402", "520"}));
    EXPECT_EQ(currentCode(form), "402");
    form.orderBy(SprColumn::Name);
    // The new order reloads all four rows without the filter, while the toggle stays down. The
    // next click therefore lifts the toggle instead of opening the dialog.
    EXPECT_EQ(codes(form), QStringList({"401", "510", "402", "520"}));
    EXPECT_EQ(currentCode(form), "402");  // the row it stood on
    EXPECT_TRUE(form.optFiltr());
    form.optFiltrClick(true, SprColumn::Name);  // from the menu: the toggle flips up
    EXPECT_FALSE(form.optFiltr());
    EXPECT_EQ(codes(form).size(), 4);

    // A dialog closed without a condition lifts the toggle and keeps the rows.
    form.findValueDialog = [](const FindValueArgs&, SprColumn) {
        return std::optional<ValueFilter>();
    };
    form.optFiltrClick(true, SprColumn::Code);
    EXPECT_FALSE(form.optFiltr());
    EXPECT_EQ(codes(form).size(), 4);
}

TEST_F(SprGrid, ACachedCopyOpensReadOnlyWhateverTheCallerSays) {
    ASSERT_TRUE(db->createCursor("tmp_m_tsp11_1", u"SELECT * FROM tsp11"));
    SprGridParams p = departmentsWindow();
    p.lTable = "tmp_m_tsp11_1";
    // The caller asks for changes to be allowed, so a true answer below can come only from the
    // window itself.
    p.lNoModify = false;
    form_spr_grid form(*session, p);
    form.Init();
    EXPECT_TRUE(form.EnableNoModify());
}

TEST_F(SprGrid, TheChoiceIsTheStoredCodeOrNothing) {
    departments();
    {
        form_spr_grid form(*session, departmentsWindow("510"));
        form.Init();
        form.cmdOk();
        EXPECT_EQ(form.m_return_value(), QString("510"));
    }
    {
        form_spr_grid form(*session, departmentsWindow());
        form.Init();
        // No code begins with 9, so no row is current and cmdOk has nothing to return.
        form.findWhileTyping(SprColumn::Code, "9");
        form.cmdOk();
        EXPECT_FALSE(form.m_return_value());
    }
    ASSERT_TRUE(db->exec(u"DELETE FROM tsp11"));
    form_spr_grid empty(*session, departmentsWindow());
    empty.Init();
    empty.cmdOk();
    EXPECT_FALSE(empty.m_return_value());

    EXPECT_TRUE(empty.enterChooses());
    // The parameter is read at each call: the answer changes on a window that is already open.
    session->oadm.UpdateParameter("spr_entervarious", "2");
    EXPECT_FALSE(empty.enterChooses());
}

TEST_F(SprGrid, TheNameAreaIsRememberedForTheNextWindow) {
    departments();
    {
        // The block ends the first window before the second is built, so the second can learn of
        // the name area only from what was stored.
        form_spr_grid form(*session, departmentsWindow());
        form.Init();
        EXPECT_FALSE(form.optView());
        form.setOptView(true);
    }
    form_spr_grid again(*session, departmentsWindow());
    again.Init();
    EXPECT_TRUE(again.optView());
    EXPECT_EQ(one("SELECT parameter FROM admin WHERE kod = 'spr_grid_view'"), "2");
}

TEST_F(SprGrid, PositionalArgumentsTakeOnlyWhatTheirPlaceTakes) {
    // An empty QVariant leaves its place at the default. The table is fifth, the code mask
    // eleventh, and the two lengths are twelfth and fifteenth.
    auto p = SprGridParams::fromArgs({QVariant(), "kod", "im", QVariant(), "edizm", QVariant(),
                                      QVariant(), "единицы измерения", false, QVariant(), "999", 3,
                                      false, QVariant(), 10});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->lTable, "edizm");
    EXPECT_EQ(p->lMaskKod, "999");
    EXPECT_EQ(p->lLenghtKod, 3);
    EXPECT_EQ(p->lLenghtIm, 10);
    EXPECT_FALSE(p->lNoModify);
    // A condition would be text to run; a number where a switch goes is a mistake.
    EXPECT_FALSE(SprGridParams::fromArgs({"", "kod", "im", "", "edizm", "1=1"}));
    EXPECT_FALSE(SprGridParams::fromArgs({"", "kod", "im", "", "edizm", "", "", "", 1}));
}

}  // namespace
