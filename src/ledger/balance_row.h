#pragma once

// One opening balance of an account (a row of ostatb) as the ledger's readers hold it, the
// reading of its extra code, and the statements every writer of balances shares.

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::ledger {

// The extra code kodandop: administrator, blank, body, blank, programme, blank, tail. The
// body of an income code is "9 99 99999 99" and of a source code "99 99 99 99 99", so the
// two tell themselves apart by the blank at character 6 or 7.
struct ExtraCode {
    QString administrator;  // characters 1 to 3
    QString code;           // from character 5 on
    bool income = false;    // a blank at character 6
    bool source = false;    // a blank at character 7
};
ExtraCode kodandop(const QString& stored);
// The stored text of an administrator and a code (body, programme and tail).
QString composeKodandop(const QString& administrator, const QString& code);

struct BalanceRow {
    std::int64_t c_tab = 0;
    int c_org = 0;
    QDate data;
    QString vidb;
    QString sch;
    Money sumd;
    Money sumk;
    QString an;
    QString kodan;
    QString andop;
    QString kodandop;
    QString statadm;
    QString razdel;
    QString podrazd;
    QString cstat;
    QString vrash;
    QString stat;
    QString statan;
    QString statan2;
    QString statan3;
    QString statdop;
    QString koran;
    QString koran2;
    QString koran3;
    QString rsch;
    std::int64_t id_means = 0;   // 0: none (also a stored null)
    std::int64_t c_dogovor = 0;  // 0: none (also a stored null)

    // Shown beside the stored fields.
    QString iman;        // kind - item - name; empty when the item is not the organisation's
    QString meanstype;   // the code of the type of means
    QString im_dogovor;  // the contract's name
    bool fl_sel = false;

    Money balance() const { return sumd - sumk; }
    // The 24 code fields (all stored fields but the sums), compared without trailing blanks.
    bool sameCodes(const BalanceRow& other) const;
    // Every stored field but the key.
    bool sameStored(const BalanceRow& other) const;
};

// The text fields among the code fields, by column name, in the table's order.
struct TextField {
    const char* column;
    QString BalanceRow::*member;
};
const std::vector<TextField>& textFields();

// A field of a row by its column name as the grids show it: sums with two decimals after a
// comma, the shown fields as they are; empty for a name the row does not have.
QString shownField(const BalanceRow& row, QStringView field);

// The shown text of an analytic item: trimmed kind, " - ", trimmed item, " - ", its name.
QString itemText(const QString& an, const QString& kodan, const QString& name);

// The balances that `where` picks (its columns over the alias "o"), with the shown fields of
// the organisation's analytic items, types of means and contracts, ordered as the editor lists
// them. Nothing when the statement fails.
std::optional<std::vector<BalanceRow>> readBalances(db::Database& db, int organisation,
                                                    const db::SqlCondition& where);
// The scope of a list of balances: the budget kinds and the month chosen when it was
// applied. The organisation and the year are given each time the condition is made, so a
// list reloaded after a change of organisation or year shows the new ones. No kinds: no row.
struct BalanceFilter {
    QStringList kinds;
    int month = 1;

    QDate firstDay(int year) const { return QDate(year, month, 1); }
    // Over the table's columns prefixed by `prefix` ("o." for the readers, "" for a delete).
    db::SqlCondition condition(const QString& prefix, int organisation, int year) const;
};

// One stored row by its key; nothing when it is gone.
std::optional<BalanceRow> readBalance(db::Database& db, std::int64_t key);

// The stored fields as a write takes them; `withContract` false leaves c_dogovor to the
// table's default.
std::vector<std::pair<QString, db::Value>> storedValues(const BalanceRow& row,
                                                        bool withContract = true);
// Inserts the row (its key aside); the new key, or nothing.
std::optional<std::int64_t> insertBalance(db::Database& db, const BalanceRow& row,
                                          bool withContract = true);
// Removes balances with the operab_dop rows that belong to them (counter 0, id the key).
bool deleteBalances(db::Database& db, const std::vector<std::int64_t>& keys);

}  // namespace vorn::ledger
