#pragma once

// The column sets that the invisible objects of the statements hand to the record reference
// window (arr_for_select), kept typed here and turned into the window's cells when it opens,
// and the keys as the window takes and gives them.

#include "platform/db/value.h"
#include "shell/services/xvalue.h"
#include "ui/controls/record_lookup.h"

#include <QString>

#include <vector>

namespace vorn::controls {

// One row of arr_for_select: the result column, its header (empty: the column's name), its
// width in pixels (0: hidden), the ordering a click on its header applies (empty: none),
// whether it can be searched, and the input mask of the search.
struct SelectColumn {
    QString field;
    QString caption;
    int width = 0;
    QString order;
    bool search = false;
    QString mask;
    friend bool operator==(const SelectColumn&, const SelectColumn&) = default;
};
using SelectColumns = std::vector<SelectColumn>;

inline ColumnCells toCells(const SelectColumns& columns) {
    ColumnCells cells;
    cells.reserve(columns.size());
    for (const SelectColumn& c : columns) {
        cells.push_back({c.field, c.caption, QString::number(c.width), c.order,
                         c.search ? QStringLiteral("1") : QString(), c.mask});
    }
    return cells;
}

// A key that a host presets (0 or false: none, so the window starts on its first row).
inline db::Value toKey(const shell::XValue& v) {
    if (v.isEmpty()) {
        return {};
    }
    if (v.isText()) {
        return v.text();
    }
    const double n = v.number();
    return n == double(static_cast<long long>(n)) ? db::Value(static_cast<long long>(n))
                                                  : db::Value(n);
}

// The key of the row the window confirmed, as the host reads it.
inline shell::XValue fromKey(const db::Value& v) {
    if (v.isInteger()) {
        return static_cast<long long>(v.integer());
    }
    if (v.isReal()) {
        return v.real();
    }
    if (v.isNull()) {
        return false;
    }
    return v.text();
}

}  // namespace vorn::controls
