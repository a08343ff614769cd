#pragma once

// The corrections of postings and correspondences: the 2017 income postings of element code
// "01" put right, and the allowed correspondences of the corrections of errors of past years
// added from their update file.

#include <QString>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}

namespace vorn::admin::corrections {

extern const QString kIncomeQuestion;         // "Проверить правильность проводок по коду ..."
extern const QString kIncomeDone;             // "Корректировка выполнена !!!"
extern const QString kCorrespondenceQuestion;  // "    Обновить Корреспонденцию счетов ???"

// Inside the caller's transaction: the year's postings of "205" to "401 10" of element code
// "01" moved to debit "210 02", then those of "210 02" to "205" of that element deleted with
// their material lines. False when a statement failed.
bool correctIncomePostings(db::Database& db, int year);
// The button: nothing outside 2017, the question, the work alone in the database in one
// transaction, the closing message.
bool runIncomeCorrection(shell::Session& session);

// The correspondences of update\u_korschb_isp added where the year lacks their pair, every
// year of the file, in one transaction; the file read whole and checked first. The message
// of a refused file or of a failure, else the closing message (also without a file).
bool runCorrespondenceUpdate(shell::Session& session, const QString& folder);

}  // namespace vorn::admin::corrections
