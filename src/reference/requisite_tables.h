#pragma once

// The counterparty cards (bankreklist) and their requisite rows by document type (bankrekb):
// the names of the types, the rules every writer keeps (a card is made with its first row of
// type 1 and goes with all its rows, long names overflow into SL_Text, one own-organisation
// mark per organisation) and the usage test that guards a row's delete.

#include "platform/db/database.h"
#include "shell/services/long_texts.h"
#include "shell/services/xvalue.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::reference {

// The document types of requisite rows, 1 to kRequisiteTypeCount; 1 is the main type that
// every card has.
inline constexpr int kRequisiteTypeCount = 6;
inline constexpr int kMainType = 1;
// The width of the stored full name and bank name; a longer one lives whole in SL_Text.
inline constexpr int kNameWidth = 254;

// m_get_tip: the name of a type followed by 50 blanks; -1 gives the count of types, a number
// outside the types its digits, anything else 50 blanks.
QString m_get_tip(const shell::XValue& tip);
// The name of a type as lists show it: its name, or the number's digits.
QString requisiteTypeName(std::int64_t tip);

// A column of another table that holds the key c_tab of a requisite row.
struct RequisiteReference {
    const char* table;
    const char* column;
};
// Every such column: the documents, powers of attorney, contracts and analytic items, the
// Treasury documents and the groups of kindergartens.
const std::vector<RequisiteReference>& requisiteReferences();

// The values of a requisite row as the editor shows and stores them; the names whole.
struct Requisite {
    std::int64_t c_tab = 0;
    std::int64_t id_list = 0;
    int tip = kMainType;
    QString smallorg;
    QString org;          // whole, from SL_Text when id_org is above 0
    QString orgbankname;  // whole, likewise with id_orgbankname
    std::int64_t id_org = 0;
    std::int64_t id_orgbankname = 0;
    QString inn, kpp, nrs, kod_bp, lnrs, okpo, okato, adress;
    std::int64_t c_bank = 0;
    QString mn_ok, kod_tofk, inn_ok, rs;
    QString no_name, no_inn, no_okato;
    QString prim1, ruk_dolg, ruk_fio, gb_dolg, gb_fio;
    int org_def = 0;
    // Not edited here; a copy carries them.
    QString okonh, ks, ls, org_okpo;
};

// A name as a row stores it: the column's first characters and the key of its whole text.
struct StoredName {
    QString column;
    std::int64_t key = 0;
};

class RequisiteTables {
public:
    RequisiteTables(db::Database& db, shell::LongTexts& texts) : db_(db), texts_(texts) {}

    // proverka_del: true when no table refers to the row. Every reference is looked at,
    // the Treasury documents and the groups of kindergartens too, since deleting a row that
    // one of them names leaves that document without its counterparty; a table that this
    // database does not hold yet cannot refer to it.
    bool proverka_del(std::int64_t c_tab);
    // The first table found that refers to the row; nothing when none does.
    std::optional<QString> firstUse(std::int64_t c_tab);
    // Whether `table` (one of the referring tables) names the row.
    bool usedBy(std::int64_t c_tab, const QString& table);

    // A requisite row with its names whole; nothing when there is no such row.
    std::optional<Requisite> read(std::int64_t c_tab);
    // The whole text of a name stored as `column` with the overflow key `key`.
    QString wholeName(const QString& column, std::int64_t key);
    // Stores a name by the overflow rule: a longer name, or any name of a row that already
    // has a record, goes whole into SL_Text under `key` (a new record when it is 0). Nothing
    // when SL_Text refused it.
    std::optional<StoredName> storeName(const QString& name, std::int64_t key);

    // A card with its first row of type 1 from `values` (its names whole); the row's key, or
    // nothing when a write failed (then nothing is kept).
    std::optional<std::int64_t> createCard(const Requisite& values);
    // Inserts a row of `values`' type for `values.id_list`; its overflow keys must be its own
    // (0, or records made for it). The new key, or nothing.
    std::optional<std::int64_t> insertRow(const Requisite& values);
    // `row` inserted with overflow texts of its own, copied from those of `source`, in one
    // transaction.
    std::optional<std::int64_t> insertWithOwnTexts(Requisite row, const Requisite& source);
    // The editor's fields of a row (not its type, card or mark). False when a write failed.
    bool updateRow(std::int64_t c_tab, const Requisite& values);
    // The card's names from a row's short name and full name.
    bool renameCard(std::int64_t id, const QString& name, const QString& nameFull);
    // A copy of the row for the same card and type, with records of its own and no mark.
    std::optional<std::int64_t> copyRow(std::int64_t c_tab);
    // A row of `tip` for the card of `source`, with the source's values as the editor shows
    // them (the picker's row for a card that has none of the type).
    std::optional<std::int64_t> rowOfType(std::int64_t source, int tip);
    // Deletes the row and empties its records.
    bool deleteRow(std::int64_t c_tab);
    // Deletes the card with all its rows and their records.
    bool deleteCard(std::int64_t id);
    // The row becomes organisation `org`'s own: the mark leaves every other row of it.
    bool setOwnMark(std::int64_t c_tab, int org);
    // How many rows of type 1 the card has.
    int mainRows(std::int64_t id);

private:
    // The first referring table that names the row, among all or only `only` when given.
    std::optional<QString> firstUseIn(std::int64_t c_tab, const QString& only);
    std::vector<std::pair<QString, db::Value>> editorColumns(const Requisite& r,
                                                             const StoredName& org,
                                                             const StoredName& bank) const;

    db::Database& db_;
    shell::LongTexts& texts_;
};

}  // namespace vorn::reference
