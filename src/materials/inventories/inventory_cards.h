#pragma once

// The cards of quantity-and-sum accounting of items: the movement rows of each item (the
// lines of the period with their receipt and issue rules, what moves the opening balance to
// the period's start, the stored openings and, for the card with off-balance accounts, the
// placements, removals and moves of those accounts), their groups by budget kind and
// classification, and the lines of one item's sheet; and the names of the sheets.

#include "materials/inventories/inventory_forms.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::materials::inventories {

// What a row is to the card.
enum class CardRowClass { Opening = 1, Period = 2 };
// The order of a row among the movements of one day: the stored openings of the card with
// off-balance accounts (0), ordinary documents (1), off-balance rows (2).
inline constexpr int kCardOrderOpening = 0;
inline constexpr int kCardOrderDocument = 1;
inline constexpr int kCardOrderOffBalance = 2;

// One movement row as it is read; only the amounts its source names are set.
struct CardRow {
    std::int64_t docKey = 0;
    int kindOrder = kCardOrderDocument;
    CardRowClass rowClass = CardRowClass::Period;
    QString kodmat;
    QDate date;
    QString kindName;
    QString number;
    QString content;
    QString vidb;
    QString kodxr, imxr;
    QString kodmol, immol;
    Quantity kolBalance;  // at the balance date
    Money sumBalance;
    Quantity kolBeforeD, kolBeforeK;  // receipts and issues before the period
    Money sumBeforeD, sumBeforeK;
    Quantity kolD, kolK;  // of the period
    Money sumD, sumK;
};

// A row after the rows alike were summed: its opening (the balance at the balance date with
// the receipts less the issues before the period) and its movement of the period, with the
// classification parts of its place and its own budget kind.
struct CardMovement {
    std::int64_t docKey = 0;
    int kindOrder = kCardOrderDocument;
    CardRowClass rowClass = CardRowClass::Period;
    QString kodmat;
    QDate date;
    QString kindName, number, content;
    QString vidb;
    QString kodxr, imxr, kodmol, immol;
    Quantity kolOpen;
    Money sumOpen;
    Quantity kolD, kolK;
    Money sumD, sumK;
    KbkParts kbk;
    // A line of the period: the receipt's price when it has a quantity, else the issue's,
    // else zero; zero for the openings.
    Price price() const;
};

// The rows summed by document, order, class, item, date, kind name, number, content, budget
// kind, place and person, in that order.
std::vector<CardMovement> aggregateCardRows(const std::vector<CardRow>& rows);

// A line of an item's sheet.
struct CardLine {
    QString date;  // the date, the group label or its total's caption
    QString number;
    QString content;
    std::optional<Price> price;
    std::optional<Quantity> kolD, kolK, kolOst;
    std::optional<Money> sumD, sumK, sumOst;
    int formatline = 0;
};

struct CardSheet {
    std::vector<CardLine> lines;
    QString place;   // slot 6: the one place name of the item's rows, else empty
    QString person;  // slot 23: the one person name, else empty
};

// The sheet of one item from its rows: a header per budget kind (1), per budget kind and group
// label its opening (2), movements (0) and total (4), and the grand total (3) last.
CardSheet cardSheet(const std::vector<CardMovement>& rows);

// The group label of a row: the classification label without the account, with the row's
// place on a new line when the item's rows carry several places, and its person in brackets
// (after a blank, or on a new line without the place) when they carry several persons.
QString cardGroupLabel(const CardMovement& row, bool severalPlaces, bool severalPersons);

// The content of an off-balance row's line: a placement (no giving place), a removal (no
// receiving place) or a move, on the receiving (`receipt`) or the giving side.
struct OffBalanceText {
    QString kindName;
    QString content;
};
OffBalanceText offBalanceText(bool receipt, bool hasReceiving, bool hasGiving,
                              const QString& account);

// The sheets' names for items in their order: each trimmed name cut to 25 characters and
// stripped of the characters a sheet name may not hold; a name equal to the one before it
// (whatever the case) takes " (1)", " (2)" ... counting the run.
QStringList cardSheetNames(const QStringList& itemNames);
inline constexpr const char* kSheetNameRemoved = "!;:\\/&?[]%$#@*№";

// The note of the progress window while the sheets are made.
QString cardProgressNote(int sheet, int count, const QString& itemName);

}  // namespace vorn::materials::inventories
