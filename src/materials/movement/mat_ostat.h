#pragma once

// The balances of the material line editor's credit account, per item, storage place and
// responsible person, from the balance date to the document's date: what the button "Мат."
// offers as a line. A plain computation over the editor's sources; materials (accounts of
// 105) carry quantity and sum, the other accounts (fixed assets and the like) quantity,
// balance value, accrued depreciation and residual value.

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "shell/services/cls_material.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn::materials {

struct MatOstatQuery {
    int org = 0;
    QString account;   // the operation's credit account as it stands
    QString vidb;      // the operation's budget kind
    QDate balanceDate; // the first day counted
    QDate documentDate;  // the last day counted
    // Filters; empty: none.
    QString kodmat, kodxr, kodmol;
    // The item account prefix of the account (fixed assets only).
    QString prefix;
    shell::cls_Material::Tables tables;  // the five sources; empty names: the tables
};

struct MatOstatRow {
    std::int64_t c_tab = 0;
    QString kodmat, immat, numinv, kodxr, imxr, kodmol, immol;
    Quantity kolm;
    Money summ;     // materials: the balance sum; assets: the residual value
    Money cena;     // assets: the balance value
    Money am_nach;  // assets: the accrued depreciation
};

// Whether the button lists a credit account at all.
bool matOstatAccount(const QString& creditAccount);
// The account the balances are kept on: seven characters and "000", 105 39 read as 105 38.
QString matOstatBalanceAccount(const QString& creditAccount);
bool matOstatMaterials(const QString& creditAccount);

// The balances in the order item, place, person; c_tab numbers them from 1.
std::vector<MatOstatRow> matOstatRows(db::Database& db, const MatOstatQuery& query);

// The list window's columns for the kind (cells of a record window's description).
std::vector<QStringList> matOstatColumns(bool materials);

}  // namespace vorn::materials
