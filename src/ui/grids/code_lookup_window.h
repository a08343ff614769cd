#pragma once

// The pickers' lookup is the code reference window: a picker's book and starting code become
// the window's parameters.

#include "ui/controls/code_check.h"
#include "ui/grids/form_spr_grid.h"

namespace vorn::shell {
struct PublicVars;
}

namespace vorn::grids {

// The window's parameters for one opening of a picker's book; the analytic kind that a
// picker prepared its cursor for comes from the session's variables.
SprGridParams sprGridParamsFor(const controls::LookupRequest& request,
                               const shell::PublicVars& pub);

}  // namespace vorn::grids
