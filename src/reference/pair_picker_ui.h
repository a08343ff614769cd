#pragma once

// A small modal list of correspondences to choose one from: the pairs of a cursor (c_tab,
// schd, schk, im), read through a model as the list scrolls.

#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace vorn::db {
class Database;
}

namespace vorn::reference {

// The key of the chosen pair (Enter, a double click or OK), or nothing when it was closed.
std::optional<std::int64_t> choosePair(db::Database& db, const QString& cursor,
                                       const QString& caption, QPoint at, QWidget* parent);

}  // namespace vorn::reference
