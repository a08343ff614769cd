#pragma once

// The rules that every writer and reader of the parental-fee records keeps, each written once:
// the month of the registers, a child's registration in a group, the posting link, the
// opening balance of a child in a group, the kind of a payment line, and the one header of a
// group and month (sheet, accrual, payment batch).

#include "platform/db/fixed.h"
#include "platform/db/value.h"
#include "shell/services/record_stamp.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace vorn::db {
class Database;
}

namespace vorn::parentalfees {

// The month of a date, from its first to its last day.
struct Month {
    QDate first;
    QDate last;
};
Month monthOf(const QDate& date);

// A stay of a child in a group (RP_Uchet): an invalid end is an open stay.
struct StayDates {
    QDate start;
    QDate end;
};
// Registered on the day: begun on or before it and not ended before it.
bool registeredOn(const StayDates& stay, const QDate& day);
// Registered during the month of the day: begun by its last day and not ended before its first.
bool registeredDuring(const StayDates& stay, const QDate& dayOfMonth);
// The same two tests as conditions over the stay's alias, with their values in order
// (registeredOnArgs, registeredDuringArgs), for the queries that list children.
QString registeredOnSql(const QString& alias);
db::Args registeredOnArgs(const QDate& day);
QString registeredDuringSql(const QString& alias);
db::Args registeredDuringArgs(const Month& month);

// A child's full name over the alias of RP_Deti: surname, first name and patronymic, each
// trimmed, joined by single blanks.
QString fullNameSql(const QString& alias);

// An accrual's ID_Provodka or a payment line's ID_Nachisl: the posting document's counter
// when above 0; -1, 0 or anything less is not posted.
bool isPosted(std::int64_t link);
bool isPosted(const db::Value& link);

// The opening balance of a child in a group: the RP_ViplateList row with ID_Viplate 0, the
// group in ID_Nachisl and an empty Data, its Summa the balance with the sign turned. The
// child card, the registration and the statement read and write it through these alone.
struct OpeningBalance {
    std::int64_t id = 0;
    Money balance;  // as shown: a debt positive
};
// The row, the lowest key where an older database holds more than one; nothing when none.
std::optional<OpeningBalance> findOpeningBalance(db::Database& db, std::int64_t child,
                                                 std::int64_t group);
// Stores the balance: the row updated, inserted when missing, deleted when the balance is
// zero (with any repeats of it). Within the caller's transaction, or one of its own.
bool writeOpeningBalance(db::Database& db, std::int64_t child, std::int64_t group, Money balance);
// Every opening-balance row of the child in the group goes (the stay moved elsewhere).
bool deleteOpeningBalance(db::Database& db, std::int64_t child, std::int64_t group);
// Those rows whole, by key: the part of an editor's stamp that its save of the balance
// overwrites.
shell::RecordStamp::Part openingBalanceRows(std::int64_t child, std::int64_t group);

// The kind of a payment line entered by hand: with the write-off or refund box on, "с" for an
// amount above zero and "в" for any other; with it off, blank.
QString paymentKind(bool writeOffOrRefund, Money amount);

// Fee amounts are kept to the organisation's rounding (`places` decimals: 2, or 0 for whole
// roubles): the message that sends a typed amount it would change back to be typed so.
QString feeRoundingText(Money typed, int places);

// The headers of a group and month, each dated the month's first day.
enum class Header { Sheet, Accrual, Batch };
// The header's table and its date column.
QString headerTable(Header header);
QString headerDateColumn(Header header);
// The header of the group for the month of the day: its key, the lowest where an older
// database holds two; nothing when there is none (or the read failed).
std::optional<std::int64_t> findHeader(db::Database& db, Header header, std::int64_t group,
                                       const QDate& dayOfMonth);
// The same, created when missing. The find and the insert run inside one write transaction
// (the caller's, or one of its own), so that two workstations never make two headers.
std::optional<std::int64_t> headerOf(db::Database& db, Header header, std::int64_t group,
                                     const QDate& dayOfMonth);

}  // namespace vorn::parentalfees
