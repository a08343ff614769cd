#pragma once

// The checks before a run and the values every step of the run reads: the report and opening
// months, the organisations and budget kinds of the run, the chart of accounts, the quarter
// bounds of the plan steps and the dates the entries are made on. Fixed once per run.

#include "platform/db/sql_condition.h"
#include "reporting/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vorn::shell {
class Session;
class cls_Counter;
}  // namespace vorn::shell

namespace vorn::reporting {

// The file the reporting program keeps its database in, inside its database folder.
inline constexpr const char* kContainerName = "rkbase.dbc";

struct RunValues {
    int year = 0;
    int reportMonth = 0;   // the month of the working date
    int openingMonth = 1;  // begin_month
    QString orgList;       // the organisation codes joined by ","
    QList<int> organisations;
    QStringList kinds;      // the budget kinds chosen, as codes
    bool planType = true;   // 2011_plan_sch_ is "1": the chart of a state institution
    int reportQuarter = 1;  // 1 to 4
    QDate firstDay;         // 1 January: the date of every balance entry
    QDate emptyDate;
    QDate endBound;           // the day after the last day of the report month
    QDate balanceDate;        // the first day of the opening month, where the balances are stored
    bool autonomous = false;  // chkAutonomnoeOrg
    bool typeChange = false;  // change_type_org
    int sizeCstat = 10;       // m_size_cstat
    QString inn;              // the organisation's tax number, trimmed
    ExchangeVariant variant = ExchangeVariant::Current;
    // The run's own counter of running numbers, where the variant has one; else the
    // organisation's.
    std::shared_ptr<shell::cls_Counter> counter;

    const VariantSwitches& is() const { return switches(variant); }

    // The postings of the run: documents dated from the first day of the opening month to the
    // end of the report month. An opening month after the report month takes none.
    QDate periodFrom() const { return QDate(year, openingMonth, 1); }
    QDate periodBefore() const { return endBound; }
    // str_month_where: the month of the document date is at most the report quarter's last.
    int quarterLastMonth() const { return reportQuarter * 3; }
    db::SqlCondition monthWhere(const QString& dateColumn) const;
    // str_god: the year's plan amount of a plan row.
    static QString yearPlanSum(const QString& alias);
    // The organisation and budget-kind conditions on a table's columns.
    db::SqlCondition orgIn(const QString& column) const;
    db::SqlCondition kindIn(const QString& column) const;
};

// The database folder as the reporting program is given it, and its container: a folder
// typed without a trailing separator gets one before the file name.
QString containerPath(const QString& folder);

// What the form gives the checks.
struct RunChoice {
    QString pathDb;     // txtPathDB
    QStringList kinds;  // the chooser's codes
    bool autonomous = false;
    ExchangeVariant variant = ExchangeVariant::Current;
};

// Step 2: the checks in their order; a refusal is the message to show, and the run ends.
struct RunCheck {
    std::optional<RunValues> values;
    QString refusal;
};
RunCheck checksBeforeRun(shell::Session& session, const RunChoice& choice);

// The next running number of the run: its own counter's, else the organisation's.
std::int64_t nextCount(shell::Session& session, const RunValues& values);
// The running numbers the run's statements take (rep_count()) come from here on from the
// run's counter, or from the organisation's when it has none.
void countWith(shell::Session& session, const RunValues& values);

// The refusals of step 2, as the user reads them.
QString refusalYear(int year);
QString refusalContainer();
QString refusalContainerShort();
QString refusalInn();
QString refusalNoKinds();

}  // namespace vorn::reporting
