/*
 * Supplies a palette of six colours, each read from the parameters under its own key, and rules
 * that pick a colour. A rule is a constant, a palette entry or a condition with two further rules,
 * so rules form a tree that colour() walks down to one result.
 */
#include "ui/grids/grid_colours.h"

namespace vorn::grids {

const std::array<PaletteKey, 6>& paletteKeys() {
    static const std::array<PaletteKey, 6> keys = {{
        {PaletteColour::back_color, "grd_backcolor", ColourNumber::fromRgb(240, 246, 240)},
        {PaletteColour::lock_color, "grd_lockcolor", ColourNumber::fromRgb(210, 225, 220)},
        {PaletteColour::color_gr1, "grd_color_gr1", ColourNumber::fromRgb(204, 204, 255)},
        {PaletteColour::color_gr2, "grd_color_gr2", ColourNumber::fromRgb(255, 220, 255)},
        {PaletteColour::color_gr3, "grd_color_gr3", ColourNumber::fromRgb(210, 225, 220)},
        {PaletteColour::color_sel, "grd_color_sel", ColourNumber::fromRgb(0, 175, 200)},
    }};
    return keys;
}

GridPalette GridPalette::defaults() {
    GridPalette p;
    for (const auto& k : paletteKeys()) {
        p[k.colour] = k.byDefault;
    }
    return p;
}

GridPalette GridPalette::read(shell::ParameterReader& parameters) {
    GridPalette p;
    for (const auto& k : paletteKeys()) {
        // The default is passed as the text of its number, so it is parsed the same way as a
        // stored value.
        p[k.colour] = ColourNumber::fromText(
            parameters.parameter(QString::fromLatin1(k.key), QString::number(k.byDefault.value),
                                 std::nullopt, std::nullopt));
    }
    return p;
}

ColourNumber GridPalette::operator[](PaletteColour c) const {
    // The cast only reuses the other overload, which picks a member and writes nothing.
    return const_cast<GridPalette&>(*this)[c];
}

ColourNumber& GridPalette::operator[](PaletteColour c) {
    switch (c) {
        case PaletteColour::lock_color:
            return lock_color;
        case PaletteColour::color_gr1:
            return color_gr1;
        case PaletteColour::color_gr2:
            return color_gr2;
        case PaletteColour::color_gr3:
            return color_gr3;
        case PaletteColour::color_sel:
            return color_sel;
        case PaletteColour::back_color:
            break;
    }
    return back_color;
}

// Holds rules by value, so it needs the complete ColourRule; copies of a rule share one constant
// Choice through a shared pointer.
struct ColourRule::Choice {
    GridCondition when;
    ColourRule then;
    ColourRule otherwise;
};

ColourRule::ColourRule(ColourNumber constant) : kind_(Kind::Constant), constant_(constant) {}

ColourRule::ColourRule(PaletteColour colour) : kind_(Kind::Palette), palette_(colour) {}

ColourRule ColourRule::choose(const GridCondition& when, const ColourRule& then,
                              const ColourRule& otherwise) {
    // The black is only a filler, which colour() does not read once the kind is Choice.
    ColourRule r(kBlack);
    r.kind_ = Kind::Choice;
    r.choice_ = std::make_shared<const Choice>(Choice{when, then, otherwise});
    return r;
}

ColourNumber ColourRule::colour(const GridPalette& palette,
                                const std::function<bool(const GridCondition&)>& holds) const {
    switch (kind_) {
        case Kind::Constant:
            return constant_;
        case Kind::Palette:
            return palette[palette_];
        case Kind::Choice:
            break;
    }
    // No condition at all holds everywhere, as the constant true does.
    const bool yes = choice_->when.isEmpty() || holds(choice_->when);
    // Only the branch taken is followed: for choose(A, kBlack, choose(B, color_gr1, back_color))
    // with A false and B true, the result is the palette's color_gr1.
    return (yes ? choice_->then : choice_->otherwise).colour(palette, holds);
}

// Appends the conditions of both branches, outer before inner, and keeps duplicates; empty ones
// are left out because colour() does not ask about them.
void ColourRule::conditions(std::vector<GridCondition>& out) const {
    if (kind_ != Kind::Choice) {
        return;
    }
    if (!choice_->when.isEmpty()) {
        out.push_back(choice_->when);
    }
    choice_->then.conditions(out);
    choice_->otherwise.conditions(out);
}

}  // namespace vorn::grids
