#include "admin/admin_parameters.h"

#include "platform/db/database.h"

namespace vorn::admin {

std::optional<QString> exactParameter(db::Database& db, const QString& key) {
    auto rows =
        db.query(u"SELECT parameter FROM admin WHERE trim(kod) = ? ORDER BY id LIMIT 1", {key});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    return (*rows)[0][0].text();
}

bool setExactParameter(db::Database& db, const QString& key, const QString& value) {
    db::Transaction t(db);
    if (!t.isActive()) {
        return false;
    }
    auto found = db.scalar(u"SELECT count(*) FROM admin WHERE trim(kod) = ?", {key});
    if (!found) {
        return false;
    }
    const bool ok =
        found->integer() > 0
            ? db.update(u"admin", {{QStringLiteral("parameter"), value}}, u"trim(kod) = ?", {key})
            : db.insert(u"admin",
                        {{QStringLiteral("kod"), key}, {QStringLiteral("parameter"), value}});
    return ok && t.commit();
}

QString folderOf(const QString& path) {
    const int cut =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? QString() : path.left(cut + 1);
}

}  // namespace vorn::admin
