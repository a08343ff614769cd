#pragma once

// What the month's sheet and the month's accrual of a group share: the title of the month,
// the groups offered for a new header, the children of a group, and the two-list chooser
// over a form's list of children.

#include "parentalfees/master/form_rod_plata_edit_grup.h"
#include "parentalfees/records/fee_records.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::parentalfees {

// "январь" to "декабрь" for the month of the date.
QString monthName(const QDate& date);

struct GroupChoice {
    std::int64_t key = 0;
    QString name;
};
// The organisation's groups that are not hidden or are `own`, and, unless `taken` is true,
// that have no header of the kind for the month other than `edited`, by name. Nothing when
// the read failed.
std::optional<std::vector<GroupChoice>> groupsOffered(db::Database& db, Header header, int kodOrg,
                                                      const Month& month,
                                                      std::optional<std::int64_t> own,
                                                      std::optional<std::int64_t> edited,
                                                      bool taken = false);

// A child of a group as the lists name it.
struct GroupChild {
    std::int64_t child = 0;
    QString name;  // surname, first name and patronymic, up to 60 characters
};
// A child of a group by one of its stays, as the payment forms list them.
struct StayChild {
    std::int64_t id = 0;
    QString surname;
    QString name;
    QString patronymic;
    QDate removed;  // the stay's end, empty while registered
    // Surname, first name and patronymic, each trimmed, joined by single blanks.
    QString fullName() const;
};
// The stays of the group begun on or before `startedBy` and not ended before `endedFrom`
// (whatever their end with `withRemoved`), by surname; a child with two such stays twice.
std::vector<StayChild> stayChildren(db::Database& db, std::int64_t group, const QDate& startedBy,
                                    const QDate& endedFrom, bool withRemoved);

// A child's figures in a group for a period: the opening balance (accruals less payments
// before the start, the opening-balance row counted), the payments from the start to the end,
// the accruals from the start to `accruedTo`, and the closing balance; with `transfers`, a
// transfer counts minus its sum in the group left and plus it in the group come to, in the
// opening when dated by the start and in the closing when dated after it by `accruedTo`.
struct ChildFigures {
    Money opening;
    Money accrued;
    Money paid;
    Money closing;
};
ChildFigures childFigures(db::Database& db, std::int64_t child, std::int64_t group,
                          const QDate& start, const QDate& end, const QDate& accruedTo,
                          bool transfers);

// The full name of a child as the lists show it, cut to their 60 characters.
QString childListName(const QString& fullName);

// The chooser of the children of `group` registered on the month's first day, over a form's
// list: `listed` gives the children of the list, `add` puts a child in it, `remove` takes
// one out and `clear` empties it.
form_rod_plata_edit_grup::Call childrenChooser(db::Database& db, std::int64_t group,
                                               const Month& month,
                                               std::function<std::vector<GroupChild>()> listed,
                                               std::function<void(const GroupChild&)> add,
                                               std::function<void(std::int64_t child)> remove,
                                               std::function<void()> clear);

}  // namespace vorn::parentalfees
