#pragma once

// An update file of the program's update folder, read whole before anything of it is written:
// opened read-only, its header checked against its size, its records bounded, each column that
// the update reads present with a type of its kind, and every value checked against the column
// it goes to. A file that fails any test is refused with its name and the line at fault, and
// none of it is applied.

#include "platform/db/value.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::admin::updates {

// What a column of the file must hold.
struct FileColumn {
    enum Kind {
        Year,     // a numeric column with a four-digit year
        Text,     // a character column; `width` > 0 bounds it (a key that must fit its column)
        Logical,  // a logical column
        Number,   // a numeric column
    };
    const char* name;
    Kind kind;
    int width = 0;
    // A text that must be exactly `width` characters without blanks (a code in its layout).
    bool exact = false;
};

// One record of the file: its line (the record's place, from 1) and its values in the order of
// the columns asked for.
struct FileRow {
    int line = 0;
    std::vector<db::Value> values;
    const db::Value& operator[](std::size_t i) const { return values[i]; }
    QString text(std::size_t i) const { return values[i].text(); }
    int year() const { return int(values[0].integer()); }
};

struct FileRead {
    std::vector<FileRow> rows;
    // Empty when the file was taken; otherwise why it was refused: "<file>, строка N: ...".
    QString refusal;
};

// The file in `folder` named `name` + ".dbf", any spelling of the name; nothing when there is
// none.
std::optional<QString> findUpdateFile(const QString& folder, const QString& name);

// Reads the file whole. `maxBytes` bounds what its records may take as held.
FileRead readUpdateFile(const QString& path, const std::vector<FileColumn>& columns,
                        qint64 maxBytes = qint64(128) << 20);

// The distinct years of the rows, in the order they first come.
std::vector<int> yearsOf(const std::vector<FileRow>& rows);

}  // namespace vorn::admin::updates
