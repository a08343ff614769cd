#pragma once

// Beside the material account groups of a year (movement/material_account_groups.h): the
// same rule as a condition for the account lookups, and the two operation-level accounts of
// one group.

#include "materials/movement/material_account_groups.h"
#include "platform/db/database.h"
#include "platform/db/sql_condition.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vorn::materials {

// The condition on schetab (its columns unqualified) that keeps the material account groups
// of a year, as isMaterialAccountGroup tells them.
db::SqlCondition materialGroupCondition(int year);

// The first two accounts of the group's six characters whose operation code is not "000",
// in code order: debit and credit. Nothing when the chart of the year has fewer than two.
std::optional<std::pair<QString, QString>> groupAccounts(db::Database& db, int year,
                                                         const QString& group);

}  // namespace vorn::materials
