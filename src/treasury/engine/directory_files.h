#pragma once

// The budget-classification codes that a year's plan uses, as the lines of the Treasury's
// directory files: each distinct code with its names once, in the order of type, code and
// names so that the same plan always gives the same file.

#include <QString>

#include <optional>
#include <tuple>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::treasury {

struct DirectoryItem {
    QString type;  // "10", "20" or "31" in the codes' directory, empty in the others
    QString code;
    QString shortName;
    QString fullName;
    friend bool operator==(const DirectoryItem&, const DirectoryItem&) = default;
    friend bool operator<(const DirectoryItem& a, const DirectoryItem& b) {
        return std::tie(a.type, a.code, a.shortName, a.fullName) <
               std::tie(b.type, b.code, b.shortName, b.fullName);
    }
};

// The lines of one directory ("DK", "FD", "FF", "FC" or "FN") from the plan rows of every
// organisation dated in the year. `codeType` narrows DK to one type; any other text keeps
// all three. None when the plan or the classifier cannot all be read.
std::optional<std::vector<DirectoryItem>> directoryItems(db::Database& db, int year,
                                                         const QString& kind,
                                                         const QString& codeType = {});

// The first text of the progress window of a directory.
QString directoryTitle(const QString& kind);

}  // namespace vorn::treasury
