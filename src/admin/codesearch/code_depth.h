#pragma once

// How deep a typed code is compared with a stored one: an account whose tail reads "00 000",
// "000" or "00" stands for every account that begins like it, and so do a section ending in
// "00" and an economic article ending in "00" or "0". The code search and the global code
// replacement both compare by these rules.

#include "platform/db/sql_condition.h"

#include <QString>

namespace vorn::admin {

// The number of leading characters to compare (3, 6, 8, or the whole length) of an account in
// the layout "999 99 999", its outer blanks removed.
int accountDepth(const QString& account);
// 2 for a section whose third and fourth digits are "00", else the whole length.
int sectionDepth(const QString& section);
// 1 for an article whose second and third digits are "00", 2 for one whose third is "0", else
// the whole length.
int articleDepth(const QString& article);

// The condition on `column` (the program's own name) that its first `depth` characters equal
// those of `code` (outer blanks removed), or differ with `negate`. A depth of the code's whole
// length compares the whole stored value, trailing blanks aside.
db::SqlCondition depthCondition(const QString& column, const QString& code, int depth,
                                bool negate = false);

}  // namespace vorn::admin
