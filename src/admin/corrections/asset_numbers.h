#pragma once

// The numbers of the working organisation's fixed assets of the working year: the number
// within the account and the register number of the assets that lack either, and the inventory
// card number of those that lack one. Each runs whole in one transaction or not at all.

#include <QString>

#include "platform/db/value.h"

#include <cstdint>
#include <optional>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}

namespace vorn::admin::corrections {

extern const QString kNumbersQuestion;  // "Добавить реестровые номера в ОС, при их отсутствии ???"
extern const QString kNumbersDone;      // "В текущем году у ОС номера проставлены !"
extern const QString kCardsQuestion;
extern const QString kCardsDone;        // "В текущем году у ОС номера карточек проставлены !"
extern const QString kNumberTooLarge;   // a number past 9999

// The greatest number of `column` (its leading digits, 0 without any) among the items with a
// materspr_dop2 row that are shared or the organisation's and meet `items` (SQL over materspr
// m, with its values) into `greatest`: nothing when no item qualifies. False when the reading
// failed.
bool greatestNumber(db::Database& db, const QString& column, int organisation, const QString& items,
                    const db::Args& args, std::optional<std::int64_t>& greatest);
// Four digits with leading zeros.
QString fourDigits(std::int64_t n);
inline constexpr std::int64_t kLargestNumber = 9999;

// Inside the caller's transaction. Nothing when a statement failed; otherwise the refusal,
// empty when the numbers were written. A number past 9999 refuses the run.
std::optional<QString> addRegisterNumbers(db::Database& db, int organisation, int year);
std::optional<QString> addCardNumbers(db::Database& db, int organisation, int year);

// The buttons: the question, the guard, the work, the closing message.
bool runRegisterNumbers(shell::Session& session);
bool runCardNumbers(shell::Session& session);

}  // namespace vorn::admin::corrections
