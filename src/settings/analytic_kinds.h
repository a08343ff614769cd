#pragma once

// The analytic kinds every organisation starts with, and their items: the organisation card
// seeds them into a new organisation, and the Checks add the ones an older organisation lacks.

#include <utility>
#include <vector>

namespace vorn::settings {

struct SeedKind {
    const char16_t* kod;
    const char16_t* im;
    std::vector<std::pair<const char16_t*, const char16_t*>> items;  // kodan, im
};

const std::vector<SeedKind>& seedKinds();

}  // namespace vorn::settings
