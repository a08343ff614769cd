#pragma once

#include "platform/db/database.h"

#include <QString>

#include <optional>

namespace vorn::shell {

class cls_Error;

// The marker row that the repair of a damaged table writes and takes away again: the column
// it sets and the value it sets it to. Nothing for a table the repair does not know.
struct PackMarker {
    QString column;
    db::Value value;
};
std::optional<PackMarker> packMarkerFor(const QString& table);

// Checks, repairs and compacts every table of the container and rebuilds every index. It
// needs the database to itself: when this program does not hold it exclusively already it
// takes it for the run, and when another program has it open it refuses with a message and
// changes nothing. Errors go to the installed handler, which records them in `error`; a step
// that fails does not stop the steps after it. False when refused.
bool prog_pack(db::Database& db, cls_Error& error);

// The repair particular to one damaged table: its marker row is inserted and deleted again
// by its own key, so that rows which happen to hold the marker value stay.
void insert_delete(db::Database& db, const QString& table);

}  // namespace vorn::shell
