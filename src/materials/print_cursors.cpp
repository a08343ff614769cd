#include "materials/print_cursors.h"

#include "platform/db/sql_condition.h"
#include "shell/services/session.h"

namespace vorn::materials {

PrintCursors::~PrintCursors() {
    for (const QString& c : names_) {
        s_.database().dropCursor(c);
    }
}

QString PrintCursors::make(std::vector<db::Column> columns, const std::vector<db::Args>& rows) {
    db::TableDef def;
    def.name = s_.oadm.GetNameCursor(prefix_);
    def.columns = std::move(columns);
    db::Database& db = s_.database();
    if (!db.createCursor(def.name, def)) {
        return {};
    }
    names_ << def.name;
    return fill(def.name, int(def.columns.size()), rows) ? def.name : QString();
}

bool PrintCursors::refill(const QString& name, int columns, const std::vector<db::Args>& rows) {
    return s_.database().exec(
               QStringLiteral("DELETE FROM %1").arg(db::Database::quoteName(name))) &&
           fill(name, columns, rows);
}

bool PrintCursors::fill(const QString& name, int columns, const std::vector<db::Args>& rows) {
    db::Database& db = s_.database();
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(db::Database::quoteName(name), db::placeholders(columns));
    for (const db::Args& r : rows) {
        if (!db.exec(insert, r)) {
            return false;
        }
    }
    return true;
}

QString PrintCursors::make(const QStringList& names, const QString& kinds,
                           const std::vector<db::Args>& rows) {
    using namespace db::col;
    std::vector<db::Column> columns;
    for (int i = 0; i < names.size(); ++i) {
        switch (kinds[i].unicode()) {
            case 'M':
                columns.push_back(B(names[i], 2).null());
                break;
            case 'Q':
                columns.push_back(B(names[i], 3).null());
                break;
            case 'P':
                columns.push_back(B(names[i], 6).null());
                break;
            case 'I':
                columns.push_back(I(names[i]).null());
                break;
            default:
                columns.push_back(C(names[i], 254));
        }
    }
    return make(std::move(columns), rows);
}

}  // namespace vorn::materials
