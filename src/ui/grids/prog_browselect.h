#pragma once

// prog_browselect: a register of the organisation at work shown in the record reference
// window for browsing and choice. The menu opens it over the municipal institutions.

#include "ui/controls/record_lookup.h"

#include <QString>

#include <optional>

namespace vorn::grids {

// The window's settings for a table; nothing for a table that the launcher does not serve.
std::optional<controls::RecordBook> prog_browselect_book(const QString& table);

}  // namespace vorn::grids
