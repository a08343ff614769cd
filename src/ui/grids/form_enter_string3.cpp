/*
 * Keeps the typed code and name for the caller; result_ stays empty until cmdGo runs.
 */
#include "ui/grids/form_enter_string3.h"

namespace vorn::grids {

form_enter_string3::form_enter_string3(EnterString3Args args, CodeAndName shown)
    : args_(std::move(args)), shown_(std::move(shown)) {}

void form_enter_string3::cmdGo(const QString& code, const QString& name) {
    QString kod = code.trimmed();
    // With the flag set, "12 34" becomes "1234"; otherwise inner blanks stay.
    if (args_.nStrtranKod) {
        kod.remove(QLatin1Char(' '));
    }
    result_ = CodeAndName{kod, name.trimmed()};
}

}  // namespace vorn::grids
