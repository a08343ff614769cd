#pragma once

// The payment orders of a working day as the Treasury files and registers take them: which
// orders of an account are the day's, and whose requisites each order's payer and recipient
// carry. Every writer of payment orders reads them here, so that the register, its table and
// the order files agree on what was paid that day and to whom.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
class StreamedRow;
}

namespace vorn::treasury {

// What picks the day's orders.
struct DayOrderFilter {
    int organisation = 0;
    QDate date;
    QString account;  // compared with trailing blanks ignored
    // Only orders whose payment order holds a payer's taxpayer number (not null), as the order
    // files select them. The table keeps no null there (an empty number is not a missing one),
    // so with the present schema it selects the same orders.
    bool withInn = false;
};

// A payment order document of the day.
struct DayOrder {
    qint64 counter = 0;
    QString account;  // the document's, trailing blanks removed
    QString number;   // as stored
    QDate date;
};

// The documents of kind "21" of the organisation dated the day, of the account, whose payment
// order bears the same date; a document without a payment order is not one of them. Ordered
// by account, then by number compared as text ("10" before "9"), then by counter, so that a
// file written twice from the same data is the same file.
std::vector<DayOrder> dayPaymentOrders(db::Database& db, const DayOrderFilter& filter);

// One side of a payment order as a file writes it. The values are the linked requisites
// row's when the order links to a row that exists, even where that row's value is empty, and
// the order's own copies otherwise; the bank values likewise those of the linked row's bank
// when the row and its bank exist.
struct OrderParty {
    bool linked = false;      // the order's link names an existing requisites row
    bool bankLinked = false;  // and that row's bank exists
    qint64 requisites = 0;    // the link as stored (0 without one)
    QString inn;
    QString kpp;
    QString name;  // the row's org, else the order's
    QString account;
    QString bik;
    QString bankName;
    QString correspondentAccount;
    // The name the bank knows the party by: the row's orgbankname, else the order's name.
    QString nameForBank;
    // Of the requisites row only, empty without it.
    QString personalAccount;  // lnrs
    QString treasuryCode;     // kod_tofk
    QString treasuryName;     // mn_ok
    QString budgetCode;       // kod_bp
    QString okpo;
    // Of the bank row only, empty without it.
    QString bankRegion;
};

struct OrderParties {
    OrderParty payer;
    OrderParty recipient;
    QString recipientPersonalAccount;  // the order's lschp
};

// The payer and the recipient of the payment order of `counter`; none when the document has
// no payment order (or the database cannot be read).
std::optional<OrderParties> orderParties(db::Database& db, qint64 counter);

// What an order says of the payment itself, as stored in its payment order.
struct OrderTerms {
    Money sum;                    // sumpl
    std::optional<QString> kind;  // vpl; none when null
    QString priority;             // opl
    QDate due;                    // srok
    QString uin;
    QString purpose1;  // naznplat1
    QString purpose2;  // naznplat2
    // The budget-payment fields n101 and n104 to n110, as stored.
    QString n101, n104, n105, n106, n107, n108, n109, n110;
};

struct OrderDetails {
    OrderParties parties;
    OrderTerms terms;
};

// The parties and the terms of many orders read at once, as orderParties reads one: for each
// counter in its place, none for a document without a payment order.
std::vector<std::optional<OrderDetails>> orderDetails(db::Database& db,
                                                      const std::vector<qint64>& counters);

// A day's order with its parties and terms.
struct DayOrderDetails {
    DayOrder document;
    OrderDetails details;
};

// The day's orders as dayPaymentOrders picks and orders them, each with its parties and terms
// as orderDetails reads them, in one statement for the whole day: the files that write every
// order of the day read them so. A requisites row that many orders link to is read once.
std::vector<DayOrderDetails> dayOrderDetails(db::Database& db, const DayOrderFilter& filter);

// The same orders with the same values, by the same statement, given to `each` one at a time
// in their order, for a writer that is done with an order before the next: the order given is
// valid during the call only. A text that is the same as the order before's is the same text
// (shared, not made again). False when the day cannot be read: the orders given before then
// are to be dropped, as dayOrderDetails gives none.
bool forEachDayOrder(db::Database& db, const DayOrderFilter& filter,
                     const std::function<void(const DayOrderDetails&)>& each);

// What a writer reads beside each order by the same statement: its columns, put after the
// order's, and the joins they come from, put after the order's (the documents are `d`, their
// payment orders `t`). Both are the writer's own SQL text, never a value.
struct DayColumns {
    QStringView columns;
    QStringView joins;
};

// The day's orders as above, each given with the row it was read from and the place of the
// first of the writer's columns in it; the same row of the same order, valid during the call.
bool forEachDayOrder(db::Database& db, const DayOrderFilter& filter, const DayColumns& extra,
                     const std::function<void(const DayOrderDetails&, const db::StreamedRow&,
                                              int)>& each);

}  // namespace vorn::treasury
