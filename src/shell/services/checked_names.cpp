/*
 * Puts a catalog lookup in front of SQL that is built from names, since a bound parameter cannot
 * stand for a table or column. Both checks go through catalogTable, and a miss goes through refuse
 * and ends in nullopt, which callers must test before they build a statement.
 */
#include "shell/services/checked_names.h"

#include "shell/schema/schema.h"

namespace vorn::shell {
namespace {

void refuse(db::Database& db, const QString& message, const std::source_location& where) {
    // Without a handler the refusal is silent, and nullopt is the caller's one sign of it.
    if (const auto& handler = db.errorHandler()) {
        handler(db::DbError{1001, message, 0, {}}, where);
    }
}

}  // namespace

const db::TableDef* catalogTable(const db::Database& db, QStringView table) {
    const db::Catalog& catalog = db.catalog() ? *db.catalog() : schema::catalog();
    return catalog.find(table);
}

std::optional<QString> checkedTable(db::Database& db, QStringView table,
                                    std::source_location where) {
    if (!catalogTable(db, table)) {
        refuse(db, QStringLiteral("Таблица \"%1\" не описана в программе").arg(table), where);
        return std::nullopt;
    }
    return db::Database::quoteName(table);
}

std::optional<QString> checkedColumn(db::Database& db, QStringView table, QStringView column,
                                     std::source_location where) {
    const db::TableDef* def = catalogTable(db, table);
    if (!def) {
        refuse(db, QStringLiteral("Таблица \"%1\" не описана в программе").arg(table), where);
        return std::nullopt;
    }
    if (!def->column(column)) {
        refuse(db, QStringLiteral("В таблице \"%1\" нет поля \"%2\"").arg(table, column), where);
        return std::nullopt;
    }
    // Hands back the column alone; a statement that also names the table needs checkedTable for
    // that part.
    return db::Database::quoteName(column);
}

}  // namespace vorn::shell
