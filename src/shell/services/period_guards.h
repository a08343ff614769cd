#pragma once

// The guards that forms ask before they change data: the closed period and the open year.

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/parameter_stores.h"

#include <QDate>

#include <cstdint>
#include <optional>

namespace vorn::shell {

struct PublicVars;

class PeriodGuards {
public:
    PeriodGuards(db::Database& db, PublicVars& vars, ParameterReader& parameters, ui::Ui& ui)
        : db_(db), vars_(vars), parameters_(parameters), ui_(ui) {}
    PeriodGuards(const PeriodGuards&) = delete;
    PeriodGuards& operator=(const PeriodGuards&) = delete;

    // True when data of that date may change; false, after the message, in the closed period.
    bool CheckDateClosePeriod(const QDate& date);
    // The same for the date of a document; a document that does not exist is refused.
    bool CheckDateClosePeriod(std::int64_t counter);
    // True when the chart of accounts and the correspondences of the year (the working year
    // when none is given) hold at least 50 rows each; false, after a message unless quiet.
    // With the message comes the offer to fill the year from the latest filled one (YearFill).
    bool CheckOpenYear(std::optional<int> year = std::nullopt, bool quiet = false);
    // Nothing to close between forms: the database holds no table open. Reads the switch all
    // the same, so that it is stored with its default. Always true.
    bool UseInTables();

private:
    db::Database& db_;
    PublicVars& vars_;
    ParameterReader& parameters_;
    ui::Ui& ui_;
};

}  // namespace vorn::shell
