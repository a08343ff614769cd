#pragma once

// The print of the journal of inter-budget transfers: its lines as the grid shows them, under
// the organisation, the period and the groups, filled through the template engine.

#include "ledger/print_place.h"
#include "ledger/transfer_journal.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDate>

namespace vorn::ledger {

inline constexpr const char* kTransferJournalTemplate =
    "t_Журнал движения межбюджетных трансфертов.xlt";

struct TransferJournalPrint : PrintPlace {
    QDate from;
    QDate to;
    TransferGrouping grouping = TransferGrouping::ByCode;
};

// "по коду дохода", "по коду администратора", "по организациям"
QString transferGroupingText(TransferGrouping grouping);

// Writes, saves and shows the workbook.
shell::ExcelResult printTransferJournal(db::Database& db, const std::vector<TransferLine>& lines,
                                        const TransferJournalPrint& p);

}  // namespace vorn::ledger
