#pragma once

// The text rules of the payment-order register, shared by its text files and its table.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

namespace vorn::treasury {

// The widths the register gives the dialog's names: the budget's (the formats of group A and
// the table) and the Treasury body's (every format but 2007.07, and the table).
constexpr int kRegisterBudgetName = 210;
constexpr int kRegisterTreasuryName = 120;

// Trimmed, CR and LF as blanks, runs of blanks as one.
QString registerSqueezed(const QString& text);
// The same with "№" as "N".
QString registerCleaned(const QString& text);
// The same as a view: of the text itself where the rules leave it as it is, as they mostly
// do, else of the cleaned text made in `scratch`.
QStringView registerCleaned(const QString& text, QString& scratch);
// Trimmed, every blank removed.
QString registerWithoutBlanks(const QString& text);
// Day.month.year, two digits for the day and the month, four for the year; empty for none.
QString registerDate(const QDate& date);
// The amount in kopecks, its digits alone ("-" in front of a negative one).
QString registerKopecks(const Money& amount);
// The whole number a text holds, trimmed; 0 for an empty text or one that is no number.
qint64 registerNumber(const QString& text);

// The characters of a text that code page 1251 lacks, each once, in their order (a character
// beyond the 16-bit range whole); empty when it has them all. The file writes each as "?".
QString registerForeignCharacters(QStringView text);

// The code of the payment order's kind of payment, and the kind as it was read (trimmed, in
// lower case). `urgent` gives "срочно" its code 4; without it an urgent order is unknown.
struct RegisterKind {
    QString code;
    QString read;
    bool known = true;
};
RegisterKind registerPaymentKind(const QString& kind, bool urgent = true);

// The purpose of a text file: trimmed, LF and CR as blanks unless kept, "№" as "N", runs of
// blanks as one.
QString registerPurpose(const QString& text, bool keepLf, bool keepCr);
// The purpose of the two texts one after the other, made by the same rules in one pass and set
// down at `out`, which has room for both; how many characters it set down.
qsizetype registerPurposeInto(QStringView first, QStringView second, bool keepLf, bool keepCr,
                              char16_t* out);

// The codes of internal and external financing of a posting's extra codes, without blanks.
struct RegisterSources {
    QString internal;
    QString external;
};
RegisterSources registerSources(const QString& credit, const QString& debit);
// Whether the posting's accounts are those the sources are written for.
bool registerSourceAccounts(const QString& debit, const QString& credit);

}  // namespace vorn::treasury
