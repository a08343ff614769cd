/*
 * Tests the colour settings of a grid: editing samples, storing them and placing the window. The
 * form loads the stored colours with `Init`, changes only its samples while the user picks, and
 * writes the parameters in `cmdOk`. Its return value tells the grid whether to reload its palette.
 * Colour choices come from scripted answers, queued in the order in which they will be asked for.
 * The last test checks the placement arithmetic by itself.
 */
#include "ui/grids/form_set_grid_color.h"

#include "ui/grids/grids_test.h"

using namespace vorn;
using namespace vorn::grids;

namespace {

class GridColourDialog : public test::GridFixture {
protected:
    QString stored(const char* key) { return admParameters.SelectParameter(key); }
    test::ScriptedAnswers answers;
};

TEST_F(GridColourDialog, ShowsTheStoredColoursAndStoresNothingUntilOk) {
    // Stored before the form loads, so sample 3 has to show this value and not its default.
    admParameters.UpdateParameter("grd_color_gr2", "255");
    form_set_grid_color form(admParameters, ui);
    form.Init();
    EXPECT_EQ(form.samples()[0].colour, GridPalette::defaults().back_color);
    EXPECT_EQ(form.samples()[3].colour, ColourNumber{255});
    EXPECT_EQ(form.samples()[5].text, "  цвет помеченной строки");
    // The first answer is used by paint(1). The empty one cancels paint(2), which leaves that
    // sample unchanged.
    answers.answerColor(ui::Rgb{10, 20, 30}).answerColor(std::nullopt);
    form.paint(1);
    EXPECT_EQ(form.samples()[1].colour, ColourNumber::fromRgb(10, 20, 30));
    form.paint(2);  // cancelled
    EXPECT_EQ(form.samples()[2].colour, GridPalette::defaults().color_gr1);
    form.setDefault(3);
    EXPECT_EQ(form.samples()[3].colour, GridPalette::defaults().color_gr2);
    // Esc: the form goes without OK.
    EXPECT_FALSE(form.m_return_value);
    EXPECT_EQ(stored("grd_lockcolor"), QString::number(GridPalette::defaults().lock_color.value));
    // The sample already went back to its default, but the parameter keeps 255 because OK was not
    // pressed.
    EXPECT_EQ(stored("grd_color_gr2"), "255");
}

TEST_F(GridColourDialog, EveryDefaultThenOkStoresTheSixDefaultsAndTheGridRepaints) {
    // All colours start as 0, which is black, so a default that is not stored afterwards would
    // stand out.
    for (const auto& k : paletteKeys()) {
        admParameters.UpdateParameter(k.key, "0");
    }
    // Total rows take the first group colour and the others the background. Rows 5 and 0 below
    // show one case each.
    grid->SetAll_DynamicBackColor = ColourRule::choose(
        GridCondition::isTrue("itog"), PaletteColour::color_gr1, PaletteColour::back_color);
    grid->set_color_palette();
    loadJournal();
    // Asks the model for the colour the row is painted with, so the check covers the repaint and
    // not just the parameters.
    const auto back = [this](int row) {
        return ColourNumber{
            grid->model().data(grid->model().index(row, 2), GridModel::BackColourRole).toInt()};
    };
    ASSERT_EQ(back(5), kBlack);
    // The grid runs this callback as its settings dialog, and the returned flag reports that the
    // colours were stored.
    grid->grid_color_settings([this] {
        form_set_grid_color form(admParameters, ui);
        form.Init();
        for (int i = 0; i < 6; ++i) {
            form.setDefault(i);
        }
        form.cmdOk();
        return form.m_return_value;
    });
    for (const auto& k : paletteKeys()) {
        EXPECT_EQ(stored(k.key), QString::number(k.byDefault.value)) << k.key;
    }
    EXPECT_EQ(back(5), GridPalette::defaults().color_gr1);
    EXPECT_EQ(back(0), GridPalette::defaults().back_color);
}

TEST(PlaceNear, NinetyLeftAndSeventyAboveAndBackInsideTheArea) {
    const QSize dialog(300, 200);
    const QSize area(1280, 900);
    const QPoint designed(400, 300);
    // From 500, 400 the window goes to 500 - 90 = 410 and 400 - 70 = 330. Negative results become
    // 0. At the far edges it keeps 7 from the right and 26 from the bottom: 1280 - 300 - 7 = 973
    // and 900 - 200 - 26 = 674. If either coordinate is missing, the designed position is used.
    const struct {
        std::optional<int> left;
        std::optional<int> top;
        QPoint at;
    } cases[] = {
        {50, 30, {0, 0}},
        {500, 400, {410, 330}},
        {1200, 400, {1280 - 300 - 7, 330}},
        {500, 850, {410, 900 - 200 - 26}},
        {60, 850, {0, 674}},
        {std::nullopt, std::nullopt, designed},
        {500, std::nullopt, designed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeNear(c.left, c.top, dialog, area, designed), c.at)
            << c.left.value_or(-1) << "," << c.top.value_or(-1);
    }
}

}  // namespace
