#pragma once

// The balance of accounts at the start of a period, as every book of the ledger computes it:
// the balances stored at the balance date, moved to the period's first day by the postings
// between the two. Each book gives its own choice of postings and of stored rows; this gives
// the signed rows the opening is the sum of.

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace vorn::ledger {

// The first day of the month begin_month names ("1" to "12"; empty is "1") in the year.
// Nothing for any other value, with the message that names it.
std::optional<QDate> balanceDate(const QString& beginMonth, int year, QString* message);

// The postings that carry the stored balances at `balanceDate` to `periodStart`: from the
// balance date to the day before the period, added; or, for a period that starts earlier,
// from its first day to the day before the balance date, taken away. No span when the two
// days are one.
struct OpeningSpan {
    QDate balanceDate;
    QDate from;    // the first day of the postings counted
    QDate before;  // the day after the last one
    int sign = 0;  // +1 added, -1 taken away, 0 none
    bool empty() const { return sign == 0; }
};
OpeningSpan openingSpan(const QDate& balanceDate, const QDate& periodStart);

// A span of days [from, before) cut at the months, for the turnovers the database keeps by
// month: the days before its first whole month [from, first), the whole months [first, last)
// and the days after them [last, before). A span that holds no whole month is all days, with
// `first` and `last` at its end.
struct MonthCut {
    QDate from;
    QDate first;
    QDate last;
    QDate before;
    bool hasMonths() const { return first < last; }
};
MonthCut cutAtMonths(const QDate& from, const QDate& before);

// What a book counts. The postings: its statement over operab "o", joined to documents "d"
// where it reads them (select list, joins and all), narrowed by its own condition and by the
// span's dates; the
// stored rows: its statement over ostatb "b", narrowed by its own condition and the balance
// date.
struct OpeningQuery {
    QString postings;
    db::Args postingsArgs;  // the values the statement itself binds, before its condition's
    db::SqlCondition postingsWhere;
    QString postingsTail;       // after the condition: a grouping, an order
    db::Args postingsTailArgs;  // the values the tail binds, after the condition's
    QString balances;
    db::Args balancesArgs;
    db::SqlCondition balancesWhere;
    QString balancesTail;  // after the condition: a grouping
    // The stored rows' date column: the account balances' own, or another table's (the
    // material balances' "dv.datoper"). Without a `balances` statement no stored row is read:
    // a closing balance that takes its stored rows from the opening's call.
    QString balanceDateColumn = QStringLiteral("b.data");
    // A second statement of postings over the same span, with the first's columns, whose rows
    // follow the first's: the other side of an account, read through that side's own index.
    QString morePostings;
    db::Args morePostingsArgs;
    db::SqlCondition morePostingsWhere;
    QString morePostingsTail;
    // The date the span is taken on: the document's, or its copy on the posting
    // ("o.doc_datdok"), which the account indexes hold.
    QString dateColumn = QStringLiteral("d.datdok");
    // When given, every posting is handed to it as the engine reads it, and none is held: a
    // span of a year's postings summed by the caller as they come. The monthly rows below
    // come to it the same way.
    std::function<void(const db::StreamedRow&)> eachPosting;
    // The same sums over the turnovers the database keeps by month, with the first's columns:
    // when given, the whole months of the span are read from it (its month column holding
    // each month's first day) and only the days of a month the span takes in part from the
    // first statement.
    QString months;
    db::Args monthsArgs;
    db::SqlCondition monthsWhere;
    QString monthsTail;
    db::Args monthsTailArgs;
    QString monthColumn;
    // The second statement's sums over the months, as `months` is to the first: when given
    // beside it, the second statement too reads only the days of the months taken in part.
    // Without it the second statement reads the whole span.
    QString moreMonths;
    db::Args moreMonthsArgs;
    db::SqlCondition moreMonthsWhere;
    QString moreMonthsTail;
};

// The signed source rows of the balance at the period start: the stored rows count as they
// are, the postings with the span's sign. A closing balance is this opening plus the book's
// own postings of the period, so it always holds the postings from the balance date to the
// period's end once. A query that streams its postings gets none here, only their sign.
struct OpeningSources {
    db::Rows stored;
    db::Rows postings;
    int postingSign = 0;
};
std::optional<OpeningSources> openingSources(db::Database& db, const OpeningSpan& span,
                                             const OpeningQuery& query);

// After a change of organisation or working date: a bound on the first (last) day of a month
// of the working year, in another month than the working date's, moves to the first (last)
// day of the working month; any other bound stays.
void moveToWorkingMonth(QDate& from, QDate& to, const QDate& today, int year);

}  // namespace vorn::ledger
