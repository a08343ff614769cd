#pragma once

// A child's figure typed into a cell of the list of a month's sheet or accrual. The cell is
// read at the places its column keeps, as the line editor reads the same figures: taken whole
// or refused with the words that say why, never cut, rounded or read as 0.

#include "ui/controls/number_mask.h"

#include <QString>

#include <optional>

namespace vorn::parentalfees {

enum class CellFigure { Coefficient, Days, Hours, Amount };

// The decimals a figure's column keeps: 4, 0, 2 and 2.
int cellDecimals(CellFigure figure);

struct CellReading {
    std::optional<controls::ScaledNumber> number;  // at the column's decimals
    QString refusal;                               // why not, when there is no number
};

// A coefficient has four decimals, the days are whole, the hours and the amount have two; all
// have the nine or twelve whole places of their boxes. Only an amount may be below 0, and an
// empty cell is no figure.
CellReading readCell(CellFigure figure, const QString& typed);

}  // namespace vorn::parentalfees
