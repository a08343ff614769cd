#pragma once

// The payment-order register of a working day as the table ImportPlat.DBF: one row of fixed
// columns per payment order of the account, every requisite as the order itself holds it,
// with the register's remarks collected per order and the table's own report beside it.

#include "platform/dbf/dbf.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

struct RegisterSettings;

// The name of the table and of its report.
inline constexpr const char* kRegisterTableName = "ImportPlat.DBF";
inline constexpr const char* kRegisterTableLog = "ImportPlat.log";

// The table's 57 columns; the target article as wide as the working year's.
std::vector<dbf::Field> registerTableFields(int targetWidth);

struct RegisterTable {
    std::vector<dbf::Record> rows;
    QStringList report;     // "Номер =" lines and remarks, or the single line of a clean write
    bool remarks = false;
    // False when an order or its posting could not be read: the rows are then only part of
    // the day, which is not to be written.
    bool complete = true;
};

RegisterTable composeRegisterTable(db::Database& db, int organisation, QDate date,
                                   const RegisterSettings& settings, int targetWidth);

// The table written into `folder` (replacing the earlier one), its report kept beside it when
// the settings ask, and the user told. A day without orders leaves the earlier table.
struct RegisterTableOutcome {
    enum Kind { NoOrders, CannotCreate, Written } kind = NoOrders;
    QString path;
    RegisterTable table;
};
RegisterTableOutcome writeRegisterTable(db::Database& db, ui::Ui& ui, int organisation, QDate date,
                                        const RegisterSettings& settings, int targetWidth,
                                        const QString& folder);

}  // namespace vorn::treasury
