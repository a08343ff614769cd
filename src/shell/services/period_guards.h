#pragma once

// The guards that forms ask before they change data: the working organisation, the closed
// period and the open year.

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

    // True when a working organisation is chosen. A new database has none until its first
    // organisation is made, and rows kept for none are read by no book, list or report: false,
    // after the message that says what to choose.
    bool CheckOrganisationChosen();
    static bool organisationChosen(int organisation, ui::Ui& ui);
    // True when data of that date may change; false, after the message, in the closed period.
    bool CheckDateClosePeriod(const QDate& date);
    // The same for the date of a document; a document that does not exist is refused.
    bool CheckDateClosePeriod(std::int64_t counter);
    // The test against a closed-period date read before (many dates against one reading).
    bool CheckDateAgainst(const QDate& date, const QDate& closed);
    // The organisation's closed-period date; when it has none, 1 January 2001, which is
    // stored as its short date text.
    QDate ClosedPeriodDate();
    // The same without storing anything: for work that must leave the database as it was
    // when it is refused.
    QDate StoredClosedPeriodDate();
    // The date of a stored closed-period text in any form that it has been written in:
    // 31/03/24, 31.03.24, 31.03.2024. The empty date for an empty or unreadable text.
    static QDate closedDateOf(const QString& text);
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
