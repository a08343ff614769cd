#pragma once

// The prints of the general ledger: the journal–general ledger from the lines the grid shows,
// and the turnover-balance sheet rolled up from all account totals of the computation, each
// filled into its template through the template engine.

#include "ledger/glbook/glbook.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::ledger {

// The period as the prints head it: "  за  март 2024 г." for one whole month of the working
// year, else "с  01.03.2024 по 30.04.2024".
QString glbookPeriodText(const QDate& from, const QDate& to, int workingYear);

// One line of the turnover-balance sheet.
struct TurnoverLine {
    QString text;
    Money ostnd;
    Money ostnk;
    Money obord;
    Money obork;
    Money ostkd;
    Money ostkk;
    int formatline = 0;  // 0 budget kind, 1 account group, 2 synthetic account, 3 total
};
// From the account totals (level 1) of all lines, whatever the grid shows: a line per budget
// kind, the account groups and synthetic accounts netted, the total as the totals stand.
std::vector<TurnoverLine> turnoverSheet(const std::vector<GlbookRow>& rows);

enum class GlbookPrintKind { Ledger = 1, TurnoverSheet = 2 };

// The four switchable pairs of sheet columns: "ост. нач. года" C-D, "ост. нач. пер." E-F,
// "обор. с нач. года" I-J, "ост. на конец пер." K-L.
using ColumnSwitches = std::array<bool, 4>;

struct GlbookPrintValues {
    QString organfull;
    QDate workingDate;
    QDate from;
    QDate to;
    int year = 0;
    QString glavfio;
    QString okpo;
    QString isp_fio;
    QString isp_dlg;
    QString uchreditel;
    bool cellByCell = false;  // excel_fast "1"
    QString templatesFolder;
    QString outputFolder;
    QString shownFolder;  // where the copy shown to the user goes (the program's dat\tmp)
    QString cursorName;   // the print's own table while it is written
};

struct GlbookPrinted {
    bool ok = false;
    QString saved;  // the workbook in the output folder, every column shown
    QString shown;  // the copy opened for the user (the ledger hides its switched-off pairs)
};

// Value 1 prints `rows` as they are given (the grid's lines, in its order); value 2 rolls the
// sheet up from `rows`, which must then be all lines of the computation.
GlbookPrinted printGlbook(db::Database& db, GlbookPrintKind kind,
                          const std::vector<GlbookRow>& rows, const GlbookPrintValues& values,
                          const ColumnSwitches& switches);

}  // namespace vorn::ledger
