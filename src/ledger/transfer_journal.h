#pragma once

// The journal of inter-budget transfers: for a period, every posting that carries the income
// code of a transfer between budgets on either side (the additional code of the side, of kind
// "Д", in its stored layout: the administrator, a blank, then the code), the code of the
// transfers being those of the gratuitous receipts from other budgets (2 02) and of the returns
// of their remains (2 18, 2 19). The credit side's code is the posting's when it is one of
// them, else the debit side's. The postings are grouped by the income code, by its
// administrator or by the organisation, each group headed by its line with its total, in the
// key's order and in each group by date, document number and entry; the total of all last.

#include "ledger/statement_filter.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::ledger {

// The groups of the journal, as the workstation's setting 5mm_var7_ved stores them.
enum class TransferGrouping { ByCode = 1, ByAdministrator = 2, ByOrganisation = 3 };

struct TransferLine {
    enum class Kind { Group, Posting, Total };
    Kind kind = Kind::Posting;
    QString key;      // the group's: the code, the administrator or the organisation's key
    QString caption;  // a group's: the key with the code's or the organisation's name
    // A posting's.
    std::int64_t id = 0;
    int organisation = 0;
    QDate date;
    QString koddok;
    QString numdok;
    QString soder;
    QString schd;
    QString schk;
    QString vidb;
    QString code;  // the income code as stored, trimmed
    Money sum;     // a group's and the total's: of their postings
};

// Whether an additional code of kind `kind` is the income code of a transfer.
bool transferCode(const QString& kind, const QString& code);

// The journal's lines; nothing when a statement failed. `year` names the income classifier's
// year for the codes' names.
std::optional<std::vector<TransferLine>> transferJournal(db::Database& db,
                                                         const StatementChoice& choice,
                                                         TransferGrouping grouping, int year);

// The postings behind a line, over operab "o" and documents "d": a posting itself, a group's
// postings, or on the total line all of them.
db::SqlCondition transferPostings(const StatementChoice& choice, TransferGrouping grouping,
                                  const TransferLine& line);

}  // namespace vorn::ledger
