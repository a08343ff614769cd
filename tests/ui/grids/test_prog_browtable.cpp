/*
 * Checks the settings that prog_browtable_params gives for a table name and a year, and how
 * form_spr_grid behaves when opened with them. A listing for two years is compared with a stored
 * text, and single settings are checked by value where a year or an argument decides them. The
 * last test fills tables through its fixture, runs the editing commands on read-only windows and
 * then looks at which rows are shown.
 */
#include "ui/grids/prog_browtable.h"

#include "grids_fixture.h"

using namespace vorn;
using namespace vorn::grids;

namespace {

// Each table's settings, for a working year before the long target articles and one after;
// VORN_UPDATE_GOLDEN=1 lists them anew after a deliberate change.
TEST(ProgBrowtable, TheTablesSettingsAreListedForReview) {
    // Both years go into one text, so a single stored listing covers them, and the difference
    // found is also the failure message.
    const QString listing = browtableListing(2015, 7) + browtableListing(2024, 10);
    const std::string diff =
        test::goldenDiff(QStringLiteral("ui/grids/prog_browtable.txt"), listing.toUtf8());
    EXPECT_TRUE(diff.empty()) << diff;
}

TEST(ProgBrowtable, TheAdditionalCodesMaskFollowsTheWorkingYear) {
    // The years stand on both sides of each change: the mask differs between 2015 and 2016 and
    // again between 2023 and 2024, while 2016 and 2023 share one.
    const struct {
        int year;
        const char* mask;
    } cases[] = {
        {2015, "999 9999 9999999 999 999 ##########"},
        {2016, "999 9999 XXXXXXXXXX 999  XXXXXXXXXXXX XXXXXX"},
        {2023, "999 9999 XXXXXXXXXX 999  XXXXXXXXXXXX XXXXXX"},
        {2024, "999 9999 XXXXXXXXXX 999  XXXXXXXXXXXXXXXXXXXX"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prog_browtable_params("tsp17", c.year, 10)->lMaskKod, c.mask) << c.year;
    }
}

TEST(ProgBrowtable, AnEmptyNameIsTheSectionsAndAnUnknownOneOpensNothing) {
    auto sections = prog_browtable_params("", 2024, 10);
    ASSERT_TRUE(sections);
    EXPECT_EQ(sections->lTable, "tsp1n");
    // An unknown name gives an empty result, which tests as false.
    EXPECT_FALSE(prog_browtable_params("table_stat_dop", 2024, 10));
    // The last two arguments are top, then left. They differ so that a swap would show.
    auto placed = prog_browtable_params("tsp13", 2024, 10, 200, 300);
    EXPECT_EQ(placed->lTop, 200);
    EXPECT_EQ(placed->lLeft, 300);
    EXPECT_EQ(prog_browtable_params("tsp12", 2015, 7)->lLenghtKod, 7);
}

class BrowtableBooks : public test::GridsTest {};

TEST_F(BrowtableBooks, TheOperationCodesAndPairsAreReadOnlyAndOldRowsWait) {
    // For 2024, 211 is an ordinary row, 212 carries a ret_urn mark and 213 belongs to another
    // year, so each reason for leaving a row out has its own record.
    add("tspgs", {{"vop", "211"}, {"im", "Заработная плата"}, {"fl_year", 2024}});
    add("tspgs", {{"vop", "212"}, {"im", "Прочие выплаты"}, {"ret_urn", "old"}, {"fl_year", 2024}});
    add("tspgs", {{"vop", "213"}, {"im", "Начисления"}, {"fl_year", 2023}});
    add("pril5", {{"stat", "211"}, {"vrash", "111"}, {"fl_year", 2024}});
    add("pril5", {{"stat", "211"}, {"vrash", "121"}, {"fl_year", 2024}});
    for (const char* table : {"tspgs", "pril5", "pril6"}) {
        SCOPED_TRACE(table);
        form_spr_grid form(*session, *prog_browtable_params(table, 2024, 10));
        // Reaching the edit dialog is itself the failure; the empty result only lets the command
        // finish.
        form.editDialog = [](const SprEditRequest&) -> std::optional<SprEditResult> {
            ADD_FAILURE() << "an edit dialog in a read-only window";
            return std::nullopt;
        };
        form.Init();
        EXPECT_TRUE(form.EnableNoModify());
        form.cmdNew();
        form.cmdEdit();
        form.cmdDelete();
        form.cmdMark();
        form.deleteallan();
    }
    form_spr_grid codes(*session, *prog_browtable_params("tspgs", 2024, 10));
    codes.Init();
    EXPECT_EQ(test::GridsTest::codes(codes), QStringList({"211"}));
    // Switching the option reads the list again without another Init. It brings back 212 but not
    // 213, whose year still differs.
    codes.setOptRet_urn(true);
    EXPECT_EQ(test::GridsTest::codes(codes), QStringList({"211", "212"}));
    // The pairs show the expense kind as the name, in the order of both fields.
    form_spr_grid pairs(*session, *prog_browtable_params("pril5", 2024, 10));
    pairs.Init();
    auto rows = pairs.shownRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].im, "111");
    EXPECT_EQ(rows[1].im, "121");
    EXPECT_FALSE(pairs.optRet_urnEnabled());
    // The count covers hidden rows too, so it shows that the new, delete and deleteallan commands
    // above left the table's row count alone.
    EXPECT_EQ(one("SELECT count(*) FROM tspgs"), "3");
}

}  // namespace
