#pragma once

// form_kassbook_new, the window of the cash book and the journal of registration of cash
// orders: its plain half. It shares the statements' scheme (form_vedoper): the menu is locked
// while it is open, the period and the choosers are read at each build. The three settings of
// the book are read from the parameter store at each build, so that a change in the settings
// group the window opens counts at once.

#include "ledger/cash_book.h"
#include "ledger/cash_book_print.h"
#include "ledger/form_vedoper.h"

#include <optional>

namespace vorn::ledger {

// The book as the browse window shows it: for each sheet its heading, its opening, its lines,
// the day's totals and its closing.
StatementDisplay cashBookDisplay(const QString& title, const CashBook& book);

class form_kassbook_new : public form_vedoper {
public:
    static constexpr const char* kCaption = " Кассовая книга и журнал регистрации";
    static constexpr const char* kHeading = "Кассовая книга";
    static constexpr const char* kNothing = "За выбранный период операций по кассе нет.";
    // The variant of the batch-operation parameters dialog that holds the book's settings.
    static constexpr int kSettingsVariant = 5;

    using form_vedoper::form_vedoper;

    // "Вывести": false when nothing was shown.
    bool cmdGo(const StatementFilters& f);
    // "Кассовая книга" and "Журнал регистрации": the book of the filters as they stand,
    // printed; a period without a sheet is said so and prints nothing.
    shell::ExcelResult cmdPrintBook(const StatementFilters& f, const CashBookPrint& p);
    shell::ExcelResult cmdPrintJournal(const StatementFilters& f, const CashBookPrint& p);

    const CashBook& book() const { return book_; }

    // The postings behind an order's amount at row `row` of the last build's display and the
    // grid's display `position` (4 the receipt, 5 the disbursement); nothing from the other
    // rows and columns.
    std::optional<db::SqlCondition> drillDown(int row, int position,
                                              const QString& enumerate) const;

private:
    std::optional<CashBook> compute(const StatementFilters& f);
    CashBookChoice choice_;
    CashBook book_;
};

}  // namespace vorn::ledger
