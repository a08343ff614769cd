#pragma once

// The save of a document that its editor opened from the database. Another workstation may
// delete the document while the editor is open: its update then meets no row, and the lines
// written after it would hang on nothing, so the save is refused with a message instead.

#include "platform/db/database.h"
#include "shell/services/record_stamp.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

// Writes values over the row of `table` whose column `keyColumn` is `key`. False when the
// write fails, and, after `gone` is shown, when no row holds that key any more. With the stamp
// the editor took of the row (`read`, when taken), the save is also refused, with the stamp's
// message, when another workstation changed the row since, instead of writing over its change;
// after the write the stamp is taken again, for the editor's next save. The caller's
// transaction is left for it to roll back.
bool updateStoredRow(db::Database& db, ui::Ui& ui, QStringView table,
                     const std::vector<std::pair<QString, db::Value>>& values,
                     QStringView keyColumn, std::int64_t key, const QString& gone,
                     shell::RecordStamp* read = nullptr);

// Writes a new line into `table` under the document of `documentTable` whose ID is
// `document`, in a transaction of its own that `then` (when given) writes in too, with the
// new line's key; the line's key. Nothing when a write fails, and, after `gone` is shown, when
// the document is not there any more: another workstation deleted it, and a line under it
// would stand in no list.
std::optional<std::int64_t> insertStoredLine(
    db::Database& db, ui::Ui& ui, QStringView table,
    const std::vector<std::pair<QString, db::Value>>& values, QStringView documentTable,
    std::int64_t document, const QString& gone, const std::function<bool(std::int64_t)>& then = {});

// The registry lists a document under the month of the first of its dates that is given; one
// with none of them would stand in no month's list, out of reach. False, after `missing` is
// shown, when every date is empty.
bool datedForTheRegistry(ui::Ui& ui, std::initializer_list<QDate> dates, const QString& missing);

}  // namespace vorn::treasury
