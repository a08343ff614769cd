#pragma once

// The few settings that live in one row of admin found by its key's exact text (trimmed),
// outside the general key layout: the numbering of payment orders and of the cash book. The
// settings window and the cash book's parameters read and write them through these two.

#include "platform/db/database.h"

#include <QString>

namespace vorn::settings {

// The value of the first row whose trimmed key is `key`; when there is none, a row with the
// default is stored and the default given.
QString directParameter(db::Database& db, const QString& key, const QString& byDefault);
// The value written into every row of that key; false when none was written.
bool setDirectParameter(db::Database& db, const QString& key, const QString& value);

}  // namespace vorn::settings
