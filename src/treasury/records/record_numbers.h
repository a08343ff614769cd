#pragma once

// Proposed numbers of the Treasury documents (registers, schedules, notices, statements,
// powers of attorney, contracts): one above the largest number already given in the scope the
// caller names.

#include <cstdint>

#include <QString>
#include <QStringView>

#include "platform/db/database.h"

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

// The value of a number's leading digits after its leading blanks: "12" 12, " 5x" 5, "А7" 0,
// "" 0. At most 18 digits are read, so that no stored text can overflow the count.
std::int64_t leadingNumber(QStringView text);

// True when the number's leading digits are more than leadingNumber reads.
bool tooLongToRead(QStringView text);

// What a number too long to read does to the proposal: it counts by the digits that are read,
// or the numbering starts again at 1 (as contracts are numbered).
enum class LongNumbers { Counted, StartAgain };

// One above the largest leading number among the first column of `sql`'s rows (its values
// bound to the ? in order), left-padded with zeros to `width` characters (0: not padded).
// A failed query proposes "1" (the database's handler has reported the failure).
QString proposeNumber(db::Database& db, QStringView sql, const db::Args& args = {}, int width = 0,
                      LongNumbers longNumbers = LongNumbers::Counted);

// The proposal as the number column `column` of `table` keeps it: whole when it fits the
// column; otherwise nothing, after the message that asks for a number typed by hand, since the
// column would keep the proposal cut and so perhaps equal to a number given before.
QString fittingNumber(const QString& proposal, QStringView table, QStringView column, ui::Ui& ui);

// `number` padded with zeros on the left to `width` characters; a longer one is kept whole.
QString padNumber(const QString& number, int width);

}  // namespace vorn::treasury
