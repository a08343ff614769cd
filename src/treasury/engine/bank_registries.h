#pragma once

// The lines of the parental-fee registries for the bank: what each child's parents owe today
// (a negative amount is an overpayment), one line per child or per account and name as the
// registry groups them, in the registry's order.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
class ParentalFees;
}

namespace vorn::treasury {

struct RegistryLine {
    QString account;  // the child's Sch
    QString fullName;
    QString surname, firstName, patronymic;  // of the order
    QString address;
    QString parentName;
    QString organisation;  // the name of the balance's organisation
    Money amount;
};

// The lines of "DC", "BC", "BC1" or "BC2" from the balances from yesterday to `today`; BC1
// and BC2 only of `onlyOrganisation` when one is given. Children whose card is gone, marked
// to be left out or without an account take no part.
std::vector<RegistryLine> registryLines(db::Database& db, shell::ParentalFees& fees,
                                        const QString& kind, const QDate& today,
                                        std::optional<int> onlyOrganisation = std::nullopt);

// The registry's text fields keep the bank's separator out of their values.
QString registryText(const QString& text, const QString& kind);

}  // namespace vorn::treasury
