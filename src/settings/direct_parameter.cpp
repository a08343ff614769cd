#include "settings/direct_parameter.h"

#include "shell/services/adm_parameters.h"

namespace vorn::settings {

QString directParameter(db::Database& db, const QString& key, const QString& byDefault) {
    // Among the keys that begin with the text, through their index.
    auto v = db.scalar(
        u"SELECT parameter FROM admin WHERE kod >= ? AND kod < ? AND trim(kod) = ? "
        u"ORDER BY id LIMIT 1",
        {key, shell::prefixEnd(key), key});
    if (v) {
        return v->text();
    }
    db.insert(u"admin", {{QStringLiteral("kod"), key}, {QStringLiteral("parameter"), byDefault}});
    return byDefault;
}

bool setDirectParameter(db::Database& db, const QString& key, const QString& value) {
    if (!db.exec(u"UPDATE admin SET parameter = ? WHERE kod >= ? AND kod < ? AND trim(kod) = ?",
                 {value, key, shell::prefixEnd(key), key})) {
        return false;
    }
    return db.changes() > 0;
}

}  // namespace vorn::settings
