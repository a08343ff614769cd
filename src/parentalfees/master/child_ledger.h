#pragma once

// The ledger of one child's account with the kindergarten: every opening balance, accrual,
// correction, payment and transfer of the child over its whole history, in date order, and
// the running balance of the rows shown. The child statement shows it; the recalculation of
// the child's transfers reads the same rows.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::parentalfees {

// The kinds of entry, as the ledger's Tip holds them.
enum class LedgerKind { TransferOut, TransferIn, Opening, Accrual, Payment, Correction };
QString ledgerTip(LedgerKind kind);
// The kind's label, padded with blanks to 20 characters.
QString ledgerLabel(LedgerKind kind);

struct LedgerRow {
    LedgerKind kind = LedgerKind::Opening;
    QString Opis;      // the kind's label
    QDate Date;        // empty for an opening balance
    QString GrupName;  // "Группа удалена :(" for a group that is gone
    Money summa;       // a debt raised positive
    Money SummaAll;    // the running balance of the rows shown
    QDate DatOper;     // the accrual's date, for accruals and corrections
    QString Tip;
    std::int64_t ID = 0;  // RP_Transfer, RP_ViplateList or RP_NachislList by the kind
    std::int64_t ID_Grup = 0;
    QDate sortDate;  // an opening balance sorts at its group's first entry
};

// The child's entries by sorting date (an empty date first), kind and group, the running
// balance over all of them; nothing when the child's rows cannot be read.
std::optional<std::vector<LedgerRow>> childLedger(db::Database& db, std::int64_t child);

// The rows of one group, or of all when none is given, with the running balance over those.
std::vector<LedgerRow> shownLedger(const std::vector<LedgerRow>& ledger,
                                   std::optional<std::int64_t> group);

struct LedgerGroup {
    std::int64_t id = 0;
    QString name;
};
// The distinct groups met in the ledger, by name.
std::vector<LedgerGroup> ledgerGroups(const std::vector<LedgerRow>& ledger);

// The amounts of the child's transfers set to the balance the child had in the group left on
// the day of leaving, the moves taken by that day, each later one counting the amounts set
// before it: a transfer whose group left holds no entry by that day keeps its amount.
// Payments count by their own date, as the balances everywhere else count them. The changed
// transfers with their new amounts; nothing when the rows cannot be read.
struct TransferAmount {
    std::int64_t transfer = 0;
    Money amount;
};
std::optional<std::vector<TransferAmount>> recalculatedTransfers(db::Database& db,
                                                                 std::int64_t child);

}  // namespace vorn::parentalfees
