#include "ui/grids/value_filter.h"

#include "platform/db/database.h"

namespace vorn::grids {

QString anyPartPattern(const QString& text) {
    QString pattern = db::Database::likeEscape(text);
    pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
    pattern.replace(QLatin1Char('?'), QLatin1Char('_'));
    return QLatin1Char('%') + pattern + QLatin1Char('%');
}

SqlCondition ValueFilter::condition(const QString& columnSql) const {
    // vlower, not lower: the engine's own knows only the Latin letters.
    if (anyPart) {
        return {QStringLiteral("vlower(%1) LIKE ? ESCAPE '\\'").arg(columnSql),
                {anyPartPattern(text)}};
    }
    return {QStringLiteral("substr(vlower(%1), 1, ?) = ?").arg(columnSql),
            {int(text.size()), text}};
}

SqlCondition ValueFilter::condition() const {
    return condition(db::Database::quoteName(column));
}

}  // namespace vorn::grids
