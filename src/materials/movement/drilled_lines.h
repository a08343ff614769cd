#pragma once

// The list of material lines behind a figure of a turnover statement: each line with its
// operation and document, its item, its place and person, and the operation's type of means,
// in the columns of the material-line layout of call_documents. The statements give the
// conditions over the aliases d, o, dv, m, mdop, x, l and en; every value is bound.

#include "platform/db/sql_condition.h"

namespace vorn::materials {

db::SqlCondition drilledMaterialLines(int kodOrg, const db::SqlCondition& where);

}  // namespace vorn::materials
