#pragma once

// The five quantities of a child's month in a group, from the figures that the balance
// service (oorg.GetBalans, BalansSelect) gives per group and child: the opening balance, the
// month's accruals, transfers and payments, and the closing balance. Written once, for every
// reader of the balances: the hub's settlements and client-bank registers, the reports and
// the transfer of children between groups.

#include <QString>

namespace vorn::parentalfees {

struct BalanceColumns {
    QString opening;      // NachBal + StNach - StVipl + StPer
    QString accrued;      // FnNach - StNach
    QString transferred;  // FnPer - StPer
    QString paid;         // FnVipl - StVipl
    QString closing;      // NachBal + FnNach - FnVipl + FnPer
};

// The quantities as expressions over the alias of the service's rows, each rounded to the
// kopeck; `alias` is a plain name written by the program.
BalanceColumns balanceColumns(const QString& alias);

}  // namespace vorn::parentalfees
