#pragma once

// How a record lookup asks for the record reference window: the lookup's settings, the
// statement of its rows when it builds one, the key to stand on and the two values the window
// hands on to its edit form. The window gives back the chosen key, or nothing when it was
// closed without a choice.

#include "ui/controls/requisites_lookups.h"

namespace vorn::controls {

struct RecordListRequest {
    RecordLookupSettings settings;
    // A complete statement of the rows (save_sql); empty: the table under save_where.
    QString save_sql;
    db::Args args;
    std::int64_t key = 0;
    QString save_var1;
    QString save_var2;
    // The anchor in the coordinates of the form, as for the code lookups.
    int top = 0;
    int left = 0;
};

class RecordListOpener {
public:
    virtual ~RecordListOpener() = default;
    virtual std::optional<std::int64_t> choose(const RecordListRequest& request) = 0;
};

}  // namespace vorn::controls
