#pragma once

// The parental-fee routines of oorg: balances of the children's fee accounts, the second
// benefit, working days and hours of a group, the deletion test and the rounding of fees.

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "platform/ui/ui.h"
#include "shell/services/parameter_stores.h"

#include <QDate>
#include <QString>

#include <optional>
#include <variant>

namespace vorn::shell {

struct PublicVars;
class cls_Date;

class ParentalFees {
public:
    ParentalFees(db::Database& db, PublicVars& vars, OrgParameterStore& orgParameters,
                 const cls_Date& date, ui::Ui& ui)
        : db_(db), vars_(vars), orgParameters_(orgParameters), date_(date), ui_(ui) {}
    ParentalFees(const ParentalFees&) = delete;
    ParentalFees& operator=(const ParentalFees&) = delete;

    // The group argument of GetBalans: one group's key, true for totals per group, or
    // nothing for every row.
    using BalansGroup = std::variant<std::monostate, long long, bool>;
    // Builds the cursor of children's fee balances per group (and its intermediate cursors,
    // whose names begin with the same name) and returns its number of rows.
    long long GetBalans(const QString& name = {}, const QDate& start = {}, const QDate& end = {},
                        const BalansGroup& group = {});
    // Builds GetBalans's intermediate cursors and returns the select whose rows are its cursor
    // of every row, so that a caller reads the balances within its own statement rather than
    // storing them and reading them again. Without the records the select has no Uchet and
    // ID_Uchet columns (its rows are the same), and the cursor that finds them is not built.
    QString BalansSelect(const QString& name = {}, const QDate& start = {}, const QDate& end = {},
                         bool withRecords = true);
    // The child's second benefit coefficient on the date in the group; 1.00 when none.
    double nGetRPLgot2Kof(const QDate& date, long long child, long long group);
    // The working hours ("ч") or days of the group from the start to the end date: those
    // stored in the group's accrual of the month when it holds any, else its schedule's.
    double Get_Month_HD(const QString& kind, const QDate& start, long long group,
                        const QDate& end = {});
    // The working days and hours of the group's schedule from the start day to the end day
    // (the earlier of the end date and the last of the start's month), the holidays counted
    // when the schedule says so. Nothing when the group has no schedule.
    struct WorkTime {
        int days = 0;
        Money hours;
    };
    std::optional<WorkTime> scheduleWorkTime(long long group, const QDate& start,
                                             const QDate& end = {});
    // Whether an accrual line (kinds "3", "5") or a payment line ("4") may be deleted; kinds
    // "0" and "1" ask the user.
    bool RP_Is_Delete(const db::Value& kind, const db::Value& key);
    // Fee amounts rounded to kopecks (2) or to whole roubles (0), half away from zero.
    Money RP_Round(double amount);
    bool RP_Set_Round(const db::Value& precision);
    int RP_Get_Round();

private:
    // The cursor's name as given, or the usual one when it is no name for a table.
    static QString balansCursor(const QString& name);

    db::Database& db_;
    PublicVars& vars_;
    OrgParameterStore& orgParameters_;
    const cls_Date& date_;
    ui::Ui& ui_;
    // The fee rounding, not loaded before its first use (-1), and the organisation it was
    // loaded for: the precision is the working organisation's, and the head bar may change
    // that organisation while this object lives.
    int m_rp_round = -1;
    int m_rp_round_org = 0;
    // The one-entry memory of nGetRPLgot2Kof: the arguments of the last computed call.
    QDate p_rp_ddate;
    long long p_rp_niddety = 0;
    long long p_rp_nidgroup = 0;
    double p_rp_nreturn = 1.0;
};

}  // namespace vorn::shell
