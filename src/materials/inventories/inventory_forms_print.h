#pragma once

// The inventory lists, the discrepancy statement, the two reconciliations with the ledger, the
// turnover statement of non-financial assets and the receipts and write-offs by documents as
// workbooks: the rows of the grid's copy each form takes, the texts of its slots, its
// tables handed to the template engine.

#include "platform/db/sql_condition.h"
#include "ui/grids/grid_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vorn::shell {
class Session;
}

namespace vorn::materials::inventories {

// What the statement's window holds when a form is printed.
struct FormsChoice {
    QDate from;
    QDate to;
    QString kind;         // the one budget kind chosen, else empty
    QStringList kinds;    // the budget kinds the chooser gives
    QString kindCaption;  // the chooser's shown code, sign and name (budgetKindCaption)
    QString account;      // "SSS GG KKK", or empty
    QString accountName;  // as its box names it
    QString place;        // code, or empty
    QString placeName;    // as its box shows it
    QString person;
    QString personName;
    // The last computation's condition on the lines of its period (over d, o, dv, mdop).
    db::SqlCondition period;
    // The type of means chosen, as a condition on a column of its keys; none for all.
    std::function<db::SqlCondition(const QString&)> means;
    bool allItems = false;  // " Все": every item of the account's group on the food sheet
    // Told of each sheet made while more are to come (the note, the sheet, the count).
    std::function<void(const QString&, int, int)> note;
};

struct FormsOutcome {
    bool handled = false;       // the form is one of these
    bool ok = false;            // a workbook was written, or the form printed nothing by its rule
    QString message;            // a refusal, to be shown
    bool focusAccount = false;  // the refusal wants the account box
    QString file;               // the workbook saved
    int sheets = 0;
};

// The form of `code` over the grid's copy `copy` under the grid's condition `filter`. The
// forms built elsewhere come back unhandled.
FormsOutcome printInventoryForm(shell::Session& session, const QString& copy,
                                const grids::GridCondition& filter, const QString& code,
                                const FormsChoice& choice);

}  // namespace vorn::materials::inventories
