#pragma once

// Small readers the report computations share: the rows of a query (none when it failed), a
// child's full name from three name columns and the sum of a one-value query.

#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QStringList>

namespace vorn::parentalfees::reports {

inline db::Rows rowsOf(std::optional<db::Rows> rows) {
    return rows ? std::move(*rows) : db::Rows{};
}

// The surname, first name and patronymic from column `from` on, each trimmed, joined by
// single blanks.
inline QString fullNameOf(const db::Row& r, int from) {
    QStringList parts;
    for (int i = from; i < from + 3; ++i) {
        const QString p = r[i].text().trimmed();
        if (!p.isEmpty()) {
            parts << p;
        }
    }
    return parts.join(u' ');
}

inline Money sumOf(db::Database& db, QStringView sql, const db::Args& args) {
    const auto v = db.scalar(sql, args);
    return v ? v->money() : Money();
}

}  // namespace vorn::parentalfees::reports
