#pragma once

// The names of the months and the days of the week as the program writes them: capitalised,
// in the nominative ("Январь", "Понедельник") and the genitive ("Января"), and the short
// forms ("Янв", "ПН"). Index 0 is January and Monday; callers that need the lower case or a
// number before the name make it from these.

#include <QStringList>

namespace vorn::shell {

const QStringList& monthNames();
const QStringList& monthNamesGenitive();
const QStringList& monthNamesShort();

const QStringList& weekdayNames();
const QStringList& weekdayNamesGenitive();
const QStringList& weekdayNamesShort();

// The same list in the lower case ("январь", "понедельник").
QStringList lowerCase(const QStringList& names);

}  // namespace vorn::shell
