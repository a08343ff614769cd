#pragma once

// The prints of the cash book: the book in the unified form 0504514, a sheet of the workbook
// for each sheet of the book, and the journal of registration of the receipt and disbursement
// orders, each filled through the template engine from the rows the computation gave.

#include "ledger/cash_book.h"
#include "ledger/print_place.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDate>
#include <QString>

namespace vorn::ledger {

inline constexpr const char* kCashBookTemplate = "t_Кассовая книга.xlt";
inline constexpr const char* kCashJournalTemplate = "t_Журнал регистрации кассовых документов.xlt";

using CashBookPrint = PrintPlace;

// The rows of one sheet as the form has them: the opening, the lines, the day's totals and the
// closing; each with its number, text, account, receipt and disbursement.
struct CashSheetLine {
    QString numdok;
    QString text;
    QString account;
    Money receipt;
    Money disbursement;
};
std::vector<CashSheetLine> sheetLines(const CashBookSheet& sheet);

// Writes, saves and shows the workbook; nothing written for a book without sheets.
shell::ExcelResult printCashBook(db::Database& db, const CashBook& book, const CashBookPrint& p);
shell::ExcelResult printCashJournal(db::Database& db, const CashBook& book, const QDate& from,
                                    const QDate& to, const CashBookPrint& p);

}  // namespace vorn::ledger
