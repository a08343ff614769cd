#pragma once

// The group accounts of non-financial assets without depreciation and production costs, on
// which the opening balances of materials and fixed assets are kept: the accounts of the
// working year beginning with "1", with "000" in characters 8 to 10, without "00" in
// characters 5 and 6, not of 104 or 109, and without "0" in character 6 unless of 102.

#include "platform/db/database.h"

#include <QString>

#include <vector>

namespace vorn::materials {

struct AccountGroup {
    QString sch, imsch;
};

bool isMaterialAccountGroup(const QString& sch);
// Ordered by code.
std::vector<AccountGroup> materialAccountGroups(db::Database& db, int year);
// The accounts of the working year that `accept` takes, ordered by code.
std::vector<AccountGroup> accountsOfYear(db::Database& db, int year,
                                         bool (*accept)(const QString& sch));

}  // namespace vorn::materials
