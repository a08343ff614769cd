#pragma once

// The operations of the fixed-asset statement that move assets between accounts and budget
// kinds: onto the treasury accounts (3) and back from them (17), the pair of a disposal and an
// acceptance document; concession of treasury assets (18), one document; transfer onto the
// accounts of especially valuable property (11) and change of budget kind (14), the pair
// through a settlement account. Each reads its settings, checks, asks and writes its
// documents as one run: both of a pair, or none.

#include "materials/fixedassets/operations/asset_operations.h"

#include <QString>

#include <optional>

namespace vorn::shell {
class cls_Error;
}

namespace vorn::materials::fixedassets {

// The accounts of one place group of a transfer: the asset and depreciation accounts it
// leaves (credit of row 1, debit of row 2) and those it arrives on (debit of row 3, credit of
// row 4), with the economic article of its rows.
struct TransferAccounts {
    QString disposal, disposalDepreciation, receiving, receivingDepreciation, stat;
};

// Onto the treasury account of the asset's kind from the statement's account (101 34 000);
// the depreciation codes follow the working year of the rules.
TransferAccounts toTreasury(const shell::cls_Error& rules, const QString& account);
// Back from the treasury account onto the asset account of the item's directory account
// (101 04).
TransferAccounts fromTreasury(const shell::cls_Error& rules, const QString& account,
                              const QString& directoryAccount);
// The income account of an acceptance from the treasury accounts.
QString treasuryIncome(int year);

// Concession: the economic article, the concession account (debit), the treasury account
// with its disposal code (credit) and the depreciation account of the treasury asset.
struct ConcessionAccounts {
    QString stat, concession, treasury, depreciation;
};
// Nothing for a treasury account that has no concession account (108 54, 108 9x).
std::optional<ConcessionAccounts> concessionAccounts(const QString& account);

// The tenth character of a 304 06 settlement account for a budget kind: "1" for kind "1" and
// "2" for the others, the other way round while `changing`.
QChar settlementDigit(const QString& kind, bool changing);
// Whether the working date falls within the change of the institution's type: not more than
// ten days after the change date (or before it); never without a change date.
bool withinTypeChange(const QDate& working, const QDate& changed);

class AccountTransfers {
public:
    explicit AccountTransfers(shell::Session& session) : s_(session) {}

    static bool runs(const QString& code);
    // Runs operation 3, 17, 18, 11 or 14 on the scope. True when the statement is to be
    // computed again: the documents were written, or there was nothing to write.
    bool run(const QString& code, const OperationScope& scope);

    // The documents written by the last run.
    std::vector<WrittenDocument> written;
    // Handed to the run's transaction (tests).
    std::function<bool()> beforeCommit;

private:
    QString setting(const char* key, bool perOrganisation, const QString& byDefault);
    bool tell(const QString& text, const QString& caption);
    bool treasury(const OperationScope& scope, bool back);
    bool concession(const OperationScope& scope);
    bool settlementPair(const OperationScope& scope, bool changeOfKind);
    bool accountChecks(const OperationScope& scope, bool treasuryOnly);
    bool writePair(std::vector<GeneratedDocument> pair, const QString& done);

    shell::Session& s_;
};

}  // namespace vorn::materials::fixedassets
