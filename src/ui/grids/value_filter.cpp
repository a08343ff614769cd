#include "ui/grids/value_filter.h"

#include "platform/db/database.h"
#include "platform/text.h"

namespace vorn::grids {

QString anyPartPattern(const QString& text) {
    QString pattern = db::Database::likeEscape(text);
    pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
    pattern.replace(QLatin1Char('?'), QLatin1Char('_'));
    return QLatin1Char('%') + pattern + QLatin1Char('%');
}

SqlCondition ValueFilter::condition(const QString& columnSql) const {
    // vfold, not lower: the engine's own knows only the Latin letters, and a search takes
    // ё as е on both sides.
    const QString sought = text::folded(text);
    if (anyPart) {
        return {QStringLiteral("vfold(%1) LIKE ? ESCAPE '\\'").arg(columnSql),
                {anyPartPattern(sought)}};
    }
    return {QStringLiteral("substr(vfold(%1), 1, ?) = ?").arg(columnSql),
            {int(sought.size()), sought}};
}

SqlCondition ValueFilter::condition() const {
    return condition(db::Database::quoteName(column));
}

}  // namespace vorn::grids
