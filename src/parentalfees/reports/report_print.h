#pragma once

// The bodies of the reports that the chooser prints: each fills its template through the
// template engine with the rows its computation gives.

#include "parentalfees/reports/form_rod_othet.h"
#include "parentalfees/reports/memorial_order.h"

#include <QString>

#include <map>

namespace vorn::shell {
class cls_Date;
class cls_Org;
}  // namespace vorn::shell

namespace vorn::parentalfees::reports {

// The folder that holds templates\ and the folder of the workbooks; the engine's own (the
// program folder and its reports folder) when empty.
struct OutputPlace {
    QString templates;
    QString output;
};

// What a body prints: the text slots and the one table with its column kinds.
struct OrderPrint {
    QString templateName;  // "templates\" and the workbook's file
    std::map<int, QString> texts;
    std::map<int, double> amounts;  // slots written ten wide with two decimals
    QString kinds;
    QStringList names;  // the columns' names; c1, c2 ... when empty
    bool formatLines = true;
    QString marks;  // the columns shaded in the table's rows, counted from its first column
    std::vector<OrderRow> rows;
};

// The print of a memorial order (reports 1 to 4) for the chooser's values.
OrderPrint memorialPrint(db::Database& db, shell::cls_Org& oorg, int kodorg,
                         const FeeReport& report, const PrintValues& v);

// The town memorial order and the quarterly compensation (the window's second procedure).
OrderPrint townPrint(db::Database& db, shell::cls_Org& oorg, int kodorg, const PrintValues& v);
OrderPrint compensationPrint(db::Database& db, shell::cls_Org& oorg, const shell::cls_Date& odate,
                             int kodorg, const PrintValues& v);

// The quarterly reports (numbers 7 to 9) in the new layout or the old one.
OrderPrint quarterlyPrint(db::Database& db, shell::cls_Org& oorg, int kodorg,
                          const FeeReport& report, const PrintValues& v, bool newLayout);

// Fills the template with the print and saves (and shows) the workbook; false when the
// engine failed (it has said why). The path of the saved workbook goes to `saved`.
bool exportPrint(db::Database& db, const OrderPrint& print, const QDate& date, bool zerosEmpty,
                 const OutputPlace& place, QString* saved = nullptr);

// The bodies of the chooser: every report goes to its body; a timesheet whose period end is
// not the 28th to the 31st is refused with a message, and the window stays.
form_rod_othet::RunBody reportBodies(db::Database& db, ui::Ui& ui, shell::cls_Org& oorg,
                                     const shell::cls_Date& odate, int kodorg,
                                     OutputPlace place = {});

}  // namespace vorn::parentalfees::reports
