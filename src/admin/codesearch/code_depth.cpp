#include "admin/codesearch/code_depth.h"

namespace vorn::admin {

int accountDepth(const QString& account) {
    const QString a = account.trimmed();
    if (a.mid(4, 6) == QLatin1String("00 000")) {
        return 3;
    }
    if (a.mid(7, 3) == QLatin1String("000")) {
        return 6;
    }
    if (a.mid(8, 2) == QLatin1String("00")) {
        return 8;
    }
    return int(a.size());
}

int sectionDepth(const QString& section) {
    const QString s = section.trimmed();
    return s.mid(2, 2) == QLatin1String("00") ? 2 : int(s.size());
}

int articleDepth(const QString& article) {
    const QString s = article.trimmed();
    if (s.mid(1, 2) == QLatin1String("00")) {
        return 1;
    }
    if (s.mid(2, 1) == QLatin1String("0")) {
        return 2;
    }
    return int(s.size());
}

db::SqlCondition depthCondition(const QString& column, const QString& code, int depth,
                                bool negate) {
    const QString c = code.trimmed();
    if (depth >= c.size()) {
        // Stored values keep no trailing blanks, so equality is equality of the padded texts.
        return {QStringLiteral("rtrim(%1) %2 ?")
                    .arg(column, negate ? QStringLiteral("<>") : QStringLiteral("=")),
                {c}};
    }
    return {QStringLiteral("substr(%1, 1, %2) %3 ?")
                .arg(column)
                .arg(depth)
                .arg(negate ? QStringLiteral("<>") : QStringLiteral("=")),
            {c.left(depth)}};
}

}  // namespace vorn::admin
