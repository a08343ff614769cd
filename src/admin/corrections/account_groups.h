#pragma once

// The replacement of a group of the fixed-asset accounts ("101 03" by "101 02", "101 07" by
// "101 08") in the working year: the account balances move to the new group, and each item of
// the old group with balances in the year gets a copy in the new group that takes over the
// year's balances and movement lines; the item itself keeps its account and its earlier years.
// Done once per year, pair of groups and scope, kept by a flag of the parameter store; the
// whole replacement with its flag runs in one transaction while no other workstation is in.

#include <QChar>
#include <QString>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}

namespace vorn::admin::corrections {

extern const QString kGroupsBefore2018;  // "Замену счетов Можно производить только ..."
extern const QString kCodeExists;        // "Не получается автоматически создать код ..."

struct GroupReplacement {
    int year = 0;
    int organisation = 0;
    bool limited = false;  // only the organisation's rows
    QChar from;            // the kind digit of the group replaced
    QChar to;              // the kind digit of the group put in its place

    // "2018_10103_10102", with "_" and the organisation in a limited run.
    QString flagKey() const;
};

enum class GroupResult { Done, Failed, CodeExists, NumberTooLarge };

// Steps of the replacement, inside the caller's transaction, the flag set last.
GroupResult replaceAccountGroup(db::Database& db, const GroupReplacement& run);

// The button: the year's test, the flag, the two questions, the guarded run, the message.
bool change_gr_sch(shell::Session& session, QChar from, QChar to, bool onlyCurrentOrg);

}  // namespace vorn::admin::corrections
