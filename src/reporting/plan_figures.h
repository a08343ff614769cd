#pragma once

// Step 7: the plan as it stood at the end of the report month. cur_limb and cur_budb hold the
// plan rows of the run with each quarter net of the amendments of that quarter dated in the
// working year after the report month; tmp_cursor_budb_years_r and _i the groups of the
// allocations with the figures of the three following years. The plan entry, the one row
// type of every plan cursor, is declared here too.

#include "reporting/run_values.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vorn::shell {
class Session;
}

namespace vorn::reporting {

inline constexpr const char* kCurLimb = "cur_limb";
inline constexpr const char* kCurBudb = "cur_budb";
inline constexpr const char* kYearsR = "tmp_cursor_budb_years_r";
inline constexpr const char* kYearsI = "tmp_cursor_budb_years_i";
inline constexpr const char* kPreYears = "tmpTable_pre_years";

// The 22 columns of a plan entry, in their order.
const QStringList& planEntryColumns();
// An empty cursor of the plan entry (replacing one of the name).
bool createPlanCursor(shell::Session& session, const QString& name);

// The options of the launch form that the plan steps read.
struct PlanOptions {
    bool limFromAssig = false;          // "Лимиты из Ассигнований"
    bool nextAssigFromCurrent = false;  // "Ассигнования очередные из текущих"
    bool fromPlan = true;               // "5-й раздел из плана"
};

// The values the plan steps share, fixed at the start of step 7.
struct PlanValues {
    QDate changeDate;      // l_change_date
    QDate quarter[4];      // l_date_1kv to l_date_4kv
    QString limitsSource;  // l_table_budb
    bool autonomous = false;
};

// date_change_plan of the organisation and year as a date; 1 January of the working year when
// it is empty, unreadable or of an earlier year.
QDate changeDate(shell::Session& session, int year);

// The whole of step 7: the run values, cur_limb and cur_budb, the following years. False when
// a statement failed (the handler has been told).
bool buildPlanFigures(shell::Session& session, const RunValues& run, const PlanOptions& options,
                      PlanValues* out);

// select_budb_years: from tmpTable_pre_years (open) the two cursors of the following years;
// the pre-years tables are dropped.
bool select_budb_years(shell::Session& session, const RunValues& run, bool nextAssigFromCurrent);

}  // namespace vorn::reporting
