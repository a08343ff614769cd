#pragma once

// The clearing of the parental-fee data of every organisation: the accruals, attendance sheets,
// transfers and payments always, then, as the user answers, the registrations, the children and
// the groups. Tariffs, schedules, coefficients, holidays and the ledger's documents stay. The
// button is offered only when the working date is the service date `rp_clear_date`.

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vorn::ui {
class Ui;
}
namespace vorn::shell {
class Session;
}

namespace vorn::admin::corrections {

// The service date (a setting of the whole database, no organisation or year); 01.01.2000
// when none is stored or the stored text is not a date.
QDate clearingServiceDate(shell::Session& session);
bool clearingOffered(shell::Session& session);

struct ClearingChoice {
    bool registrations = false;
    bool children = false;
    bool groups = false;
};
// The four questions, all asked before anything is deleted; nothing when the first is refused.
std::optional<ClearingChoice> askClearing(ui::Ui& ui);
// The tables emptied for a choice, in the order they are emptied.
std::vector<QString> clearedTables(const ClearingChoice& choice);

// Asks, then empties the tables in one guarded transaction (refused while another workstation
// is in; nothing deleted on a failure) and says so.
bool runParentalFeeClearing(shell::Session& session);

}  // namespace vorn::admin::corrections
