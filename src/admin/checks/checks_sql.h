#pragma once

// The statements of the Checks that walk the postings of one organisation and year, shared
// with the tests that check how the engine runs them: through the documents of that
// organisation and year, never over every posting of the database.

#include "platform/db/value.h"
#include "shell/schema/bulk_rewrite.h"

#include <QString>

namespace vorn::admin::checks {

// The condition on operab of the postings of an organisation's documents of a year; its
// three values are those of organisationYear.
QString postingsOfOrganisationYear();
db::Args organisationYear(int organisation, int year);

// A rewrite of postings as the bulk rewrite takes it: what is set, of which postings.
struct PostingRewrite {
    std::vector<shell::schema::BulkRewrite::Set> set;
    QString where;
    QString statement() const { return shell::schema::BulkRewrite::postingsStatement(set, where); }
};

// The default source of one side written into the postings that lack it, for `accounts`
// six-character account beginnings: the set binds the code, the condition the beginnings,
// then organisationYear.
PostingRewrite postingSources(bool debit, int accounts);

// The income section written into the postings with an income code on either side that lack
// it: the set binds the section, the condition organisationYear.
PostingRewrite incomeSection();

}  // namespace vorn::admin::checks
