#pragma once

// The statements of the Checks that walk the postings of one organisation and year, shared
// with the tests that check how the engine runs them: through the documents of that
// organisation and year, never over every posting of the database.

#include "platform/db/value.h"

#include <QString>

namespace vorn::admin::checks {

// The condition on operab of the postings of an organisation's documents of a year; its
// three values are those of organisationYear.
QString postingsOfOrganisationYear();
db::Args organisationYear(int organisation, int year);

// The default source of one side written into the postings that lack it, for `accounts`
// six-character account beginnings: the code, the beginnings, then organisationYear.
QString postingSourcesStatement(bool debit, int accounts);

// The income section written into the postings with an income code on either side that lack
// it: the section, then organisationYear.
QString incomeSectionStatement();

}  // namespace vorn::admin::checks
