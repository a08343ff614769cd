#pragma once

// Cursors that a window makes under fixed names, which the windows it opens find them by, when
// it is opened over another window of its kind (a modal one from inside the other): the other's
// cursors of those names are kept under names of their own while this one is open, and get
// their names back when it closes: the cursors of those names made meanwhile are dropped then.
// A kept cursor takes its indexes with it, under the indexes' own names.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vorn::db {

class Database;

class CursorsAside {
public:
    CursorsAside(Database& db, const QStringList& names);
    ~CursorsAside();
    CursorsAside(const CursorsAside&) = delete;
    CursorsAside& operator=(const CursorsAside&) = delete;

private:
    Database& db_;
    std::vector<std::pair<QString, QString>> kept_;  // the name, and the one it is kept under
};

}  // namespace vorn::db
