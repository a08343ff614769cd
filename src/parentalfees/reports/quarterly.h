#pragma once

// The quarterly reports: per group and child, the payments of a quarter (or a chosen period)
// that carry a compensation of part of the fee by the child's second benefit, with the
// group's tariff, the days and sum accrued, the sum paid and the compensation.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class cls_Org;
}

namespace vorn::parentalfees::reports {

// A month counts 20 days and a day 11 hours when a tariff is turned into another unit.
inline constexpr int kTariffDays = 20;
inline constexpr int kTariffHours = 11;

enum QuarterRowKind { kQuarterChild = 0, kQuarterGroupHeading = 1, kQuarterTotal = 3 };

struct QuarterRow {
    long long group = 0;
    long long child = 0;
    QString nameRod;
    QString nameDety;
    QString numStrah;
    std::optional<Money> tariff;
    double kof = 0;  // the share compensated, 0.2 for 20 %
    double days = 0;
    Money accrued;
    Money paid;
    Money compensation;
    QDate dateMax;
    int kind = kQuarterChild;
};

struct QuarterOptions {
    enum class Variant { All, Grouped, Selected } variant = Variant::All;
    long long group = 0;  // the chosen group of the selected-group report
    bool dayPrice = false;
    bool merge = false;
    bool hideFree = false;  // leaves out the children compensated whole (Kof 1)
    int sort = 1;           // 1 to 4
};

// The period: the calendar quarter of the month of `start` when no end is given, else from
// `start` to the end.
struct Period {
    QDate start;
    QDate end;
};
Period quarterPeriod(const QDate& start, const std::optional<QDate>& end);

// The tariff of a group as a daily or monthly amount: its latest row of all.
std::optional<Money> quarterTariff(db::Database& db, long long group, bool dayPrice);

// The applying parent's name without its " род пл" and " род.пл." tails (a marker counts
// when the end of the text, a blank, a point or a comma follows it), at most 60 long.
QString parentName(const QString& nameRod);

// The list of the period (steps of the rows per group and child, merging, the children
// compensated whole left out when asked).
std::vector<QuarterRow> quarterList(db::Database& db, shell::cls_Org& oorg, int kodorg,
                                    const Period& period, const QuarterOptions& o);

// The printed rows of the list for the variant and sort order, and the totals of the slots.
struct QuarterPrint {
    std::vector<QuarterRow> rows;
    double days = 0;
    Money accrued, paid, compensation;
};
QuarterPrint quarterRows(db::Database& db, const std::vector<QuarterRow>& list,
                         const QuarterOptions& o);

}  // namespace vorn::parentalfees::reports
