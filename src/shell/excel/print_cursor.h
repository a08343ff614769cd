#pragma once

// A table of a print as a cursor that a template's block reads, dropped with the print. Its
// rows are read back in the order they were added.

#include "platform/db/catalog.h"
#include "platform/db/database.h"
#include "platform/db/sql_condition.h"

#include <QString>

#include <utility>
#include <vector>

namespace vorn::shell {

class PrintCursor {
public:
    PrintCursor(db::Database& db, const QString& prefix, std::vector<db::Column> columns)
        : db_(db), columns_(int(columns.size())) {
        db::TableDef def;
        def.name = db_.nextCursorName(prefix);
        def.columns = std::move(columns);
        if (db_.createCursor(def.name, def)) {
            name_ = def.name;
        }
    }
    ~PrintCursor() {
        if (!name_.isEmpty()) {
            db_.dropCursor(name_);
        }
    }
    PrintCursor(const PrintCursor&) = delete;
    PrintCursor& operator=(const PrintCursor&) = delete;
    bool clear() {
        return !name_.isEmpty() &&
               db_.exec(QStringLiteral("DELETE FROM ") + db::Database::quoteName(name_));
    }
    bool add(const db::Args& values) {
        return !name_.isEmpty() &&
               db_.exec(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                            .arg(db::Database::quoteName(name_), db::placeholders(columns_)),
                        values);
    }
    const QString& name() const { return name_; }

    // Text columns c1 to cn of the width a print cell takes.
    static std::vector<db::Column> textColumns(int n) {
        std::vector<db::Column> out;
        for (int i = 1; i <= n; ++i) {
            out.push_back(db::col::C(QStringLiteral("c%1").arg(i), 254));
        }
        return out;
    }

private:
    db::Database& db_;
    int columns_;
    QString name_;
};

}  // namespace vorn::shell
