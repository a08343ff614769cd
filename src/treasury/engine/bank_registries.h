#pragma once

// The lines of the parental-fee registries for the bank: what each child's parents owe today
// (a negative amount is an overpayment), one line per child or per account and name as the
// registry groups them, in the registry's order.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
class ParentalFees;
}

namespace vorn::treasury {

// The texts are views of the Registry that holds the line.
struct RegistryLine {
    QStringView account;  // the child's Sch
    QStringView fullName;
    QStringView address;
    QStringView parentName;
    QStringView organisation;  // the name of the balance's organisation
    Money amount;
};

// The lines with the texts they show. A registry holds a few thousand lines, so their texts
// are kept together rather than one string each.
struct Registry {
    std::vector<RegistryLine> lines;
    QString texts;
    std::vector<QString> organisations;
    // False when a balance, a card or an organisation's name could not be read: the lines
    // are then only part of the registry, which is not to be sent.
    bool complete = true;

    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    // The strings keep their storage when moved, and so the lines' views stay valid.
    Registry(Registry&&) = default;
    Registry& operator=(Registry&&) = default;
};

// The lines of "DC", "BC", "BC1" or "BC2" from the balances from yesterday to `today`; BC1
// and BC2 only of `onlyOrganisation` when one is given. Children whose card is gone, marked
// to be left out or without an account take no part.
Registry registryLines(db::Database& db, shell::ParentalFees& fees, const QString& kind,
                       const QDate& today, std::optional<int> onlyOrganisation = std::nullopt);

// The registry's text fields keep the bank's separator out of their values.
QString registryText(const QString& text, const QString& kind);

}  // namespace vorn::treasury
