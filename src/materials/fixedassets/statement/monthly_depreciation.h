#pragma once

// The depreciation of one month for an item row of the statement by places, and the year's
// rules it follows: which units are depreciated at all, which are written off whole at once.
// The write-off of low-value assets reads the same rules.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorn::materials::fixedassets {

// The year's rules of depreciation.
struct DepreciationRules {
    int year = 0;
    Money lowerLimit;                 // a unit's balance value must exceed it to be depreciated
    Money upperLimit;                 // at or below it the residual value is written off at once
    QStringList groups;               // the account groups depreciated above the lower limit
    bool allCommissionYears = false;  // go_amort_on_40000 "1" before the new rules

    static constexpr int kNewRulesYear = 2018;
    static constexpr int kOldAtOnceYear = 2011;
    static constexpr std::int64_t kLowerNew = 10000;
    static constexpr std::int64_t kLowerOld = 3000;
    static constexpr std::int64_t kUpperNew = 100000;
    static constexpr std::int64_t kUpperOld = 40000;

    // `atOnceEveryYear`: the database parameter go_amort_on_40000 is "1".
    static DepreciationRules forYear(int year, bool atOnceEveryYear);

    bool newRules() const { return year >= kNewRulesYear; }
    // A unit worth `value` for `quantity` pieces, compared exactly: value > limit x quantity.
    bool aboveLower(Fixed<5> value, Quantity quantity) const;
    bool atOrBelowUpper(Fixed<5> value, Quantity quantity) const;
    // The residual value is written off at once for an item commissioned in `commissioned`
    // (none: no date of commissioning).
    bool atOnceForYear(std::optional<int> commissioned) const;
    // The item's own account and library-fund mark make it depreciated whatever its value.
    bool libraryFund(const QString& ownAccount, bool mark) const;
    bool qualifyingGroup(const QString& rowAccount) const;
};

// What the month's depreciation of one row reads.
struct DepreciationInput {
    bool itemRow = true;  // gr3 1
    bool chain = true;    // the item has its materspr_dop and materspr_dop2 rows
    QString sch;          // the row's asset account, "101 34"
    QString ownSch;       // the item's own account
    Quantity kolm_ok;
    Money summ_ok;     // exact, before the statement's rounding
    Fixed<5> cena_ok;  // exact, before the statement's rounding
    QDate datvvod;     // empty: no date of commissioning
    bool bib_fond = false;
    int metod_amort = 0;
    Fixed<6> nizn;  // annual rate in percent
};

inline constexpr int kNoDepreciationMethod = 3;

// A raw month's depreciation kept exact: balance value (five decimals) times rate (six
// decimals) over 1200 is a whole number of units of 1 / (1200 x 10^11) roubles, so the
// finished columns are rounded once from it.
struct RawDepreciation {
    static constexpr __int128 kPerRouble = __int128(1200) * 100000000000LL;
    __int128 units = 0;

    static RawDepreciation whole(Money m) {
        return {__int128(m.units()) * (kPerRouble / Money::kFactor)};
    }
    bool isZero() const { return units == 0; }
    // Rounded half away to kopecks.
    Money rounded() const;
};

// The month's raw depreciation of the month of `periodEnd`.
RawDepreciation rawMonthlyDepreciation(const DepreciationInput& in, const DepreciationRules& rules,
                                       const QDate& periodEnd);

struct MonthlyDepreciation {
    Money am_mes;
    Money summ_oo;
};

// The finished columns from the raw value and the exact residual value; zero on totals.
MonthlyDepreciation finishMonthlyDepreciation(RawDepreciation raw, Money summ_ok, bool itemRow);

}  // namespace vorn::materials::fixedassets
