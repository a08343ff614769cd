#pragma once

// The statement of cash movements: for a period, the receipts and disbursements of the
// institution's cash accounts (those of group 201: the bank accounts and the till) by the
// budget codes their postings carry (budget kind, section, target article, expense kind,
// economic article). Two switches add a column each: the cash accounts' balance stored at 1
// January of the year, by the same codes, and the year's allocations of the expenditure plan.

#include "ledger/statement_filter.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorn::ledger {

struct CashMovementSwitches {
    bool yearOpening = false;  // "Остатки на начало года"
    bool allocations = false;  // "Ассигнования Годовые"
};

struct CashMovementLine {
    bool total = false;  // the line of all codes, last
    QString vidb;
    QString razdel;
    QString cstat;
    QString vrash;
    QString stat;
    Money yearOpening;   // zero when the switch is off
    Money allocation;    // zero when the switch is off
    Money receipt;       // cash accounts on the debit side
    Money disbursement;  // on the credit side
};

// The lines in code order, a code with any figure once, then the total line (always there);
// nothing when a statement failed. `year` is the working year of the openings and plan.
std::optional<std::vector<CashMovementLine>> cashMovement(db::Database& db,
                                                          const StatementChoice& choice, int year,
                                                          const CashMovementSwitches& switches);

// The postings behind a code line's receipt (`receipt`) or disbursement, over operab "o" and
// documents "d"; on the total line every posting of that side.
db::SqlCondition cashMovementPostings(const StatementChoice& choice, const CashMovementLine& line,
                                      bool receipt);

}  // namespace vorn::ledger
