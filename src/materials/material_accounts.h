#pragma once

// The material account groups of a working year: the accounts the internal moves and the
// registries of material lines are chosen by, and the two operation-level accounts of one.

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vorn::materials {

struct AccountGroup {
    QString sch, name;
};

// The condition on schetab (its columns unqualified) that keeps the material account groups
// of a year: accounts of class "1" with operation code "000", group not "00", neither "104"
// nor "109", and a second group digit other than "0" unless the account is "102".
db::SqlCondition materialGroupCondition(int year);

// The groups of the year in code order.
std::vector<AccountGroup> materialAccountGroups(db::Database& db, int year);

// The first two accounts of the group's six characters whose operation code is not "000",
// in code order: debit and credit. Nothing when the chart of the year has fewer than two.
std::optional<std::pair<QString, QString>> groupAccounts(db::Database& db, int year,
                                                         const QString& group);

}  // namespace vorn::materials
