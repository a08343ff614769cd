#pragma once

// The settings the registry of payment orders prints with, read and stored the one way that
// the registry and the settings window share.

#include <QString>

namespace vorn::db {
class Database;
}

namespace vorn::shell {

class AdmParameters;

// The key of the registry's sort, followed by the organisation's code.
inline const QString kRegistryOrderKey = QStringLiteral("order_plp_");
// The sort of an organisation's registry: "1" by date and number, anything else by amount
// first. The first row of the key is read; a missing one is stored as "1".
QString registryOrder(db::Database& db, int org);

// The posts printed under the registry when nothing more particular is stored.
inline const QString kHeadPostDefault = QStringLiteral("Руководитель");
inline const QString kChiefAccountantPostDefault = QStringLiteral("Главный бухгалтер");
// The current organisation's rukname_plp_ and glbuhname_plp_, each stored with its default
// at its first reading.
QString registryHeadPost(AdmParameters& oadm);
QString registryChiefAccountantPost(AdmParameters& oadm);

}  // namespace vorn::shell
