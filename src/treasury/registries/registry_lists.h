#pragma once

// The master and detail lists of the registry of Treasury documents: plain computations over
// bound SQL that return the rows, their columns in the order of the kind's list shape
// (registry_kinds.h). The master list holds the organisation's documents whose list date
// lies within the bounds that are set; the detail list the lines of one document.

#include "platform/db/value.h"

#include <QDate>

#include <cstdint>
#include <optional>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
class cls_Org;
}

namespace vorn::treasury {

struct RegistryBounds {
    QDate from;  // invalid: no lower bound
    QDate to;    // invalid: no upper bound
};

// The master list of the kind; nothing for an unknown kind or a failed query (the installed
// handler has been told).
std::optional<db::Rows> registryMaster(db::Database& db, int kind, int org,
                                       const RegistryBounds& bounds);

// The scope a detail list is read in: the organisation and year whose subdivisions count for
// a posted request, and the services that lay out budget codes and read long texts.
struct RegistryDetailScope {
    int org = 0;
    int year = 0;
};

// The detail list of the document `id` (with its posting `idDoc` for kind 2); empty rows with
// the shape's columns for id 0 or a kind without detail.
db::Rows registryDetail(db::Database& db, shell::cls_Org& oorg, int kind, std::int64_t id,
                        std::int64_t idDoc, const RegistryDetailScope& scope);

}  // namespace vorn::treasury
