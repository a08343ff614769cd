#pragma once

// The two cumulative sheets of food products of a month: the food received, one column pair
// per receiving document and one row per supplier and per product, laid into the filled
// workbook at its named blocks; and the food consumed, one column per day, the persons fed
// and the cost of one person-day, as the lines of a table of texts.

#include "materials/inventories/inventory_statement.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn::xlsx {
class Workbook;
}

namespace vorn::materials::inventories {

inline constexpr const char* kFoodAccountMessage = "Выберите счёт !";

// Slot 5 of the receipts sheet: "  за  " and the month's name for a whole month of the working
// year, else "с ", the start, " по " and the end, as `dmy` writes them.
QString foodReceiptsPeriod(const QDate& from, const QDate& to, int year, const QString& monthName,
                           const QString& dmyFrom, const QString& dmyTo);

// A receipt line: an item received by a document from a supplier (the credit analytic).
struct FoodReceipt {
    QString kodmat, immat, edizm;
    QDate date;
    QString number;
    QString kspak, kodak, supplier;
    Quantity kol;
    Money sum;
};

// Lays the receipts into the first sheet at the named ranges col_imorg (suppliers with their
// totals), col_kodmat (products with theirs) and col_date (a column pair per document with its
// suppliers' sums and its products' quantities and sums), growing and trimming each block as
// its spare rows and column pairs require. False when a named range is missing.
bool fillFoodReceipts(xlsx::Workbook& wb, const std::vector<FoodReceipt>& lines);

// --- the consumption sheet ------------------------------------------------------------------
inline constexpr const char* kPersonsCode = "000000000000";

// The column name of a day: "n" and the day plus 500, so that the keys sort by day.
QString foodDayKey(const QDate& date);

struct FoodConsumed {
    QString kodmat;
    int day = 0;
    Quantity kol;
    Money sum;
};
// An operation's persons fed and amount on a day.
struct FoodFed {
    int day = 0;
    QString freeparam1;  // digits; what is no number counts as none
    Money sumop;
};
struct FoodItem {
    QString kod, immat, edizm;
};

struct FoodLine {
    QStringList cells;  // name, code, unit, quantity, price, sum, spare, one per day
    int formatline = 0;
};
struct FoodSheet {
    std::vector<FoodLine> lines;
    std::vector<int> days;  // the day columns, in order
    Money amount;           // the operations' amount over the period
    Quantity persons;       // the persons fed over the period
};

// The persons of a free text; zero for one that does not read as a number.
Quantity foodPersons(const QString& freeparam1);
// The table: three headers, a line per product of `items` (those consumed, or with `allItems`
// every one given) by name, the persons line when operations fed anyone, the person-day line
// and the total. Without consumption and persons, one placeholder day 1.
FoodSheet foodConsumptionSheet(const std::vector<FoodConsumed>& consumed,
                               const std::vector<FoodFed>& fed, const std::vector<FoodItem>& items,
                               bool allItems);

}  // namespace vorn::materials::inventories
