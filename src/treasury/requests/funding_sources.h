#pragma once

// The six sources of funds of a cash expense request, as its window lists them and as the
// export of the requests filters by them (position n, from 1, is the source n).

#include <QStringList>

namespace vorn::treasury {

// The sources in order; `localBudget` (ZR_KOD_IST_1) names the first one the local budget's.
QStringList fundingSources(bool localBudget = false);

}  // namespace vorn::treasury
