#pragma once

// The undo of one transfer of a child between groups: the child registered again in the
// group it left, its registration in the group joined deleted, the transfer row deleted.
// Used by the hub's transfer history (a line of transfers, or one child of a line) and by
// the child's statement.

#include <QDate>

#include <cstdint>

namespace vorn::db {
class Database;
}

namespace vorn::parentalfees {

struct TransferToUndo {
    std::int64_t id = 0;        // the RP_Transfer row
    std::int64_t child = 0;     // ID_Deti
    std::int64_t groupIn = 0;   // the group left, ID_GrupIn
    QDate dateIn;               // the day it was left, DateIn
    QDate dateOut;              // the first day in the group joined, DateOut
    std::int64_t stayIn = -1;   // the registration in the group left; 0 or less: none
    std::int64_t stayOut = -1;  // the registration in the group joined; 0 or less: none
};

// Runs the statements of the undo; false when one of them failed (the caller's error
// handling has been told). With no registration in the group left, the child's latest one
// there is reopened, or one is made from the day of leaving with the coefficient of the
// registration in the group joined. The registration in the group joined goes only when the
// transfer made it (it begins on DateOut); one the child had there before, which the transfer
// only kept open, stays. Within the caller's transaction.
bool undoTransfer(db::Database& db, TransferToUndo t);

// The registrations of the transfer row that exist: its stored references where their row
// is there, -1 where it is gone.
TransferToUndo existingStaysOf(db::Database& db, std::int64_t transfer);
// The transfer row with its references as they are stored.
TransferToUndo storedStaysOf(db::Database& db, std::int64_t transfer);

}  // namespace vorn::parentalfees
