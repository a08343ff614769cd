#pragma once

// prog_browtable: the code reference window over one budget classification table of the
// working year, with that table's fields, masks, code length and caption, for looking and,
// where allowed, maintaining; the chosen row is not used.

#include "ui/grids/form_spr_grid.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vorn::grids {

// The tables the browser serves, in the order of the menu's popup.
const QStringList& browtableTables();

// The window's parameters for a table ("" stands for tsp1n) in a working year; `sizeCstat`
// is the target article's length of that year (m_size_cstat). Nothing for a table that the
// browser does not serve. `top` and `left` are the offsets of the pointer, 0 for none.
std::optional<SprGridParams> prog_browtable_params(const QString& table, int year, int sizeCstat,
                                                   int top = 0, int left = 0);

// The code mask of the additional codes, which changed with the years.
QString tsp17Mask(int year);

// Every table's settings in a year, as a reviewer reads them;
// tests/golden/ui/grids/prog_browtable.txt holds them.
QString browtableListing(int year, int sizeCstat);

}  // namespace vorn::grids
