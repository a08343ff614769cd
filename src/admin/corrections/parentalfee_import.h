#pragma once

// The import of the parental-fee data of one organisation of another database of this program
// into the working organisation: its groups and children with their registrations, tariffs,
// attendance sheets, accruals, transfers and payments, and the work schedules and payment
// coefficients those rows name. Every row gets a new key here and every link between them is
// pointed at the new keys. The other database is only read. Accruals come without their ledger
// documents (ID_Provodka -1) and groups without their bank (ID_Bank 0): neither is carried.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::admin::corrections {

struct SourceOrganisation {
    int key = 0;
    QString name;
};

struct FeeImportCounts {
    int groups = 0;
    int children = 0;
    int registrations = 0;
    int accruals = 0;
    int payments = 0;     // payment lines and opening balances
    int unposted = 0;     // accruals whose ledger document was not carried
    int withoutBank = 0;  // groups whose bank was not carried
};

class FeeImport {
public:
    explicit FeeImport(shell::Session& session);

    // The organisation whose data are taken; nothing to stop. By default each organisation of
    // the other database is offered in turn (Yes takes it, No the next, Cancel stops).
    std::function<std::optional<int>(const std::vector<SourceOrganisation>&)> choose;

    // The question, the folder, the organisation, then the copy in one transaction and the
    // closing message. False when refused, stopped or failed: nothing is changed then.
    bool run();
    // From the data folder `folder` without the question and the folder dialog.
    bool runFrom(const QString& folder);

    const FeeImportCounts& counts() const { return counts_; }

private:
    // The working organisation is one of the database's; told when it is not.
    bool workingOrganisationHeld();

    shell::Session& session_;
    FeeImportCounts counts_;
};

bool runFeeImport(shell::Session& session);

}  // namespace vorn::admin::corrections
