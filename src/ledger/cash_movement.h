#pragma once

// The statement of cash movements: for a period, the receipts and disbursements of the
// institution's cash accounts (those of group 201: the bank accounts and the till) by the
// budget codes their postings carry: the budget kind with the functional codes (section, target
// article, expense kind) or with the economic article, as the workstation chooses. The
// workstation's switches add columns: the cash accounts' balance stored at the start of the
// year (the first day of the opening month, as the general ledger opens it), the year's allocations
// of the expenditure plan, the financing of the period by the ways it is recorded (received on
// internal settlements, the credit of 304 04; disbursed from the budget, the debit of 402 20;
// recorded off the balance, the debit of 031), with the total of the financing block, the actual
// expenses (the debit of 401 20) and the execution of the allocations by the financing and by the
// disbursements, in per cent.

#include "ledger/statement_filter.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorn::ledger {

struct CashMovementSwitches {
    bool yearOpening = false;     // "Остатки на начало года"
    bool allocations = false;     // "Ассигнования Годовые"
    bool financing30404 = false;  // "Финансирование с 30404"
    bool financing40220 = false;  // "Финансирование с 40220"
    bool financing031 = false;    // "Финансирование с 031"
    bool blockTotals = false;     // "Колонка Всего (у каждого блока)"
    bool execution = false;       // 'Колонки "Исполняемость"'
    bool actual = false;          // "Колонки Фактических расходов"
    bool byArticle = false;       // "По статьям (ЭКР)" rather than "По разделам (ФКР)"
};

// The figures of a line, in the order of the statement's columns after the codes.
enum class CashFigure {
    YearOpening,
    Allocation,
    Financing30404,
    Financing40220,
    Financing031,
    FinancingTotal,
    Receipt,
    Disbursement,
    Actual,
    FinancingExecution,     // the financing's total of the allocation, per cent
    DisbursementExecution,  // the disbursements of the allocation, per cent
};

// The figures the switches show, in the columns' order.
std::vector<CashFigure> cashFigures(const CashMovementSwitches& switches);
// A figure's column heading.
QString cashFigureTitle(CashFigure figure);
// Whether a figure is a sum of postings of the period (its drill-down lists them).
bool postedFigure(CashFigure figure);

struct CashMovementLine {
    bool total = false;  // the line of all codes, last
    QString vidb;
    QString razdel;  // the functional codes, empty by articles
    QString cstat;
    QString vrash;
    QString stat;  // the economic article, empty by sections
    Money yearOpening;
    Money allocation;
    Money financing30404;
    Money financing40220;
    Money financing031;
    Money financingTotal;  // of the financing columns switched on
    Money receipt;         // cash accounts on the debit side
    Money disbursement;    // on the credit side
    Money actual;
    // Nothing without an allocation.
    std::optional<Money> financingExecution;
    std::optional<Money> disbursementExecution;

    Money figure(CashFigure f) const;
};

// The lines in code order, a code with any figure switched on once, then the total line
// (always there); nothing when a statement failed. A figure switched off is zero. `year` is the
// working year of the plan; `balanceDate` the day the year's opening balances are stored on.
std::optional<std::vector<CashMovementLine>> cashMovement(db::Database& db,
                                                          const StatementChoice& choice, int year,
                                                          const QDate& balanceDate,
                                                          const CashMovementSwitches& switches);

// The postings behind a posted figure of a line, over operab "o" and documents "d"; on the
// total line every posting of that figure; nothing for another figure.
std::optional<db::SqlCondition> cashMovementPostings(const StatementChoice& choice,
                                                     const CashMovementSwitches& switches,
                                                     const CashMovementLine& line,
                                                     CashFigure figure);

}  // namespace vorn::ledger
