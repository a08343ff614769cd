#pragma once

// The contract lookup without its widget: the list of the organisation's contracts (or of
// those with an accepted budget obligation), its columns, the text a chosen contract shows
// and the fields of the contract, its counterparty and its register data.

#include "ui/controls/requisites_lookups.h"

namespace vorn::controls {

inline const QString kContractsCaption = QStringLiteral(" Договора");
inline const QString kObligationsCaption =
    QStringLiteral(" Сведения о принятых Бюджетных обязательствах");

// The settings of the lookup in a mode: budget obligations (fl_sved_bo) or contracts. The
// selective condition keeps apart the contracts that ended before the working year.
RecordBook contractLookup(const shell::PublicVars& vars, bool obligations);
// Seven cells a column: the six of the window and the order of the print after a sort.
ColumnCells contractColumns(bool obligations);

// The statement the list opens over: the organisation's contracts whose counterparty exists,
// in the budget obligation mode those that carry an obligation, under the host's condition.
struct ContractList {
    QString sql;
    db::Args args;
};
ContractList contractList(const shell::PublicVars& vars, bool obligations,
                          const BookCondition& where);

class ContractLookups {
public:
    ContractLookups(db::Database& db, const shell::PublicVars& vars) : db_(db), vars_(vars) {}

    // What the name box shows for a key: nothing for key 0 (the box keeps its text), the
    // empty text for a contract that no longer exists.
    std::optional<QString> shown(std::int64_t key, bool obligations);
    // A field of the contract (ob_soder when none is named), its counterparty's name, a field
    // of its register data (numreestr); nothing without a contract or such a row.
    std::optional<db::Value> field(std::int64_t key, const QString& name);
    std::optional<QString> counterparty(std::int64_t key);
    std::optional<db::Value> fieldDop(std::int64_t key, const QString& name);
    // The first contract of the organisation carrying the obligation number; 0 for an empty
    // number or none.
    std::int64_t keyOfObligation(const QString& number);

private:
    db::Database& db_;
    const shell::PublicVars& vars_;
};

}  // namespace vorn::controls
