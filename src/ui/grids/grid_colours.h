#pragma once

// The colours of the journal grids: the palette of six colours that the database keeps for
// every grid, every user and every workstation, and the colour rules that the hosts give
// for their rows and columns. A rule names a palette colour rather than its value, so a
// grid whose palette is read again paints with the new colours without being loaded again.

#include "shell/services/parameter_stores.h"
#include "ui/controls/control_look.h"
#include "ui/grids/grid_condition.h"

#include <array>
#include <functional>
#include <memory>

namespace vorn::grids {

using controls::ColourNumber;

inline constexpr ColourNumber kBlack{0};
inline constexpr ColourNumber kWhite{255 + 256 * 255 + 65536 * 255};
// The text of a negative value in a column that shows them in red.
inline constexpr ColourNumber kNegativeRed{200};

enum class PaletteColour { back_color, lock_color, color_gr1, color_gr2, color_gr3, color_sel };

struct PaletteKey {
    PaletteColour colour;
    const char* key;  // in the table admin, for the whole database
    ColourNumber byDefault;
};

// The six colours in the order in which they are read and stored.
const std::array<PaletteKey, 6>& paletteKeys();

struct GridPalette {
    ColourNumber back_color;  // the cells' own back colour
    ColourNumber lock_color;  // locked columns
    ColourNumber color_gr1;   // rows of the hosts' first group (totals ...)
    ColourNumber color_gr2;
    ColourNumber color_gr3;  // also a column's cells where its back-colour rule does not hold
    ColourNumber color_sel;  // marked rows

    static GridPalette defaults();
    // Reads the six parameters; a key that is missing is stored with its default.
    static GridPalette read(shell::ParameterReader& parameters);

    ColourNumber operator[](PaletteColour c) const;
    ColourNumber& operator[](PaletteColour c);
    friend bool operator==(const GridPalette&, const GridPalette&) = default;
};

// A colour as a rule gives it: a constant, a colour of the palette, or one of two colours by
// a condition on the row, nested as deep as needed.
class ColourRule {
public:
    ColourRule(ColourNumber constant);
    ColourRule(PaletteColour colour);
    static ColourRule rgb(int red, int green, int blue) {
        return ColourRule(ColourNumber::fromRgb(red, green, blue));
    }
    static ColourRule choose(const GridCondition& when, const ColourRule& then,
                             const ColourRule& otherwise);

    // The colour for a row: `holds` tells whether a condition of the rule holds there.
    ColourNumber colour(const GridPalette& palette,
                        const std::function<bool(const GridCondition&)>& holds) const;
    // Every condition the rule may ask about.
    void conditions(std::vector<GridCondition>& out) const;

private:
    struct Choice;
    enum class Kind { Constant, Palette, Choice };
    Kind kind_ = Kind::Constant;
    ColourNumber constant_;
    PaletteColour palette_ = PaletteColour::back_color;
    std::shared_ptr<const Choice> choice_;
};

}  // namespace vorn::grids
