#include "shell/services/registry_settings.h"

#include "platform/db/database.h"
#include "shell/services/adm_parameters.h"

namespace vorn::shell {

QString registryOrder(db::Database& db, int org) {
    const QString& key = kRegistryOrderKey;
    // The rest of the key after its name, trailing blanks cut, is the organisation's code.
    const auto v = db.scalar(
        u"SELECT parameter FROM admin WHERE kod >= ? AND kod < ? AND "
        u"substr(kod, 1, ?) = ? AND rtrim(substr(kod, ?)) = ? ORDER BY id LIMIT 1",
        {key, prefixEnd(key), int(key.size()), key, int(key.size()) + 1, QString::number(org)});
    if (!v) {
        db.insert(u"admin", {{QStringLiteral("kod"), key + QString::number(org)},
                             {QStringLiteral("parameter"), QStringLiteral("1")}});
        return QStringLiteral("1");
    }
    return v->text().trimmed();
}

QString registryHeadPost(AdmParameters& oadm) {
    return oadm.SelectParameter(QStringLiteral("rukname_plp_"), true, {}, kHeadPostDefault)
        .trimmed();
}

QString registryChiefAccountantPost(AdmParameters& oadm) {
    return oadm
        .SelectParameter(QStringLiteral("glbuhname_plp_"), true, {}, kChiefAccountantPostDefault)
        .trimmed();
}

}  // namespace vorn::shell
