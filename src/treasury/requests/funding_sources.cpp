/*
 * Builds the captions of the sources of funds; the flag changes the wording of the first one.
 */
#include "treasury/requests/funding_sources.h"

namespace vorn::treasury {

QStringList fundingSources(bool localBudget) {
    // Each caption's digit is its position counted from 1. The request print drops the first three
    // characters, so the "n - " opening must stay.
    return {
        localBudget ? QStringLiteral("1 - средства местного бюджета")
                    : QStringLiteral("1 - средства бюджета"),
        QStringLiteral("2 - средства от приносящей доход деятельности"),
        QStringLiteral("3 - средства дополнительного бюджетного финансирования"),
        QStringLiteral("4 - средства для финансирования мероприятий по оперативно-розыскной "
                       "деятельности"),
        QStringLiteral("5 - средства, поступающие во временное распоряжение бюджетных учреждений"),
        QStringLiteral("6 - средства юридических лиц"),
    };
}

}  // namespace vorn::treasury
