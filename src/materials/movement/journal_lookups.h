#pragma once

// What the month's registry of material lines (form_opermat) and the registry of internal
// moves (form_opermat_move) read alike: the names of the places and their persons, and the
// narrowing to the chooser's budget kinds.

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>

namespace vorn::materials {

// The names of a place and of its person, by the codes of both, all trimmed.
using PlacePersonNames = std::map<std::pair<QString, QString>, std::pair<QString, QString>>;
// The places of an organisation with their persons; none where they cannot be read.
PlacePersonNames placePersonNames(db::Database& db, int organisation);

// Narrows `where` to the operations (o) of the budget kinds given, compared trimmed: a list
// that names none (a chooser with no kind marked) keeps no operation; no list leaves `where`
// as it is.
void appendBudgetKinds(db::SqlCondition& where, const std::optional<QStringList>& vidbs);

}  // namespace vorn::materials
