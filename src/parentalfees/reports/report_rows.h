#pragma once

// Small readers the report computations share: the rows of a query (none when it failed), a
// child's full name from three name columns, the order of names and the sum of a one-value
// query.

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "platform/db/functions.h"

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

// Whether name a goes before name b in the order of the database's collation, the one every
// list of the program keeps: the same on every workstation, whatever its language.
inline bool byName(const QString& a, const QString& b) {
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return db::compareCp1251(x.constData(), int(x.size()), y.constData(), int(y.size())) < 0;
}

inline Money sumOf(db::Database& db, QStringView sql, const db::Args& args) {
    const auto v = db.scalar(sql, args);
    return v ? v->money() : Money();
}

}  // namespace vorn::parentalfees::reports
