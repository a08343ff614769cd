#pragma once

// The operations of the fixed-asset statement that take assets off their place or move them:
// write-off and gratuitous transfer (2), write-off of low-value assets (7), internal move
// (8), lease out (15) and return from lease (16). Each reads its settings, makes the checks
// the operations share and its own, asks, and writes one generated document from the source
// rows of the last computation by places.

#include "materials/generated_documents.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials::fixedassets {

// One row of the grid cursor as the operations read it.
struct SourceRow {
    int gr3 = 0;  // 1 on an item row
    QString kodxr, kodmol, kodmat;
    QString koran, koran2, koran3;
    Quantity kolm_ok;
    Money summ_ok;  // closing residual value
    Money cena_ok;  // closing balance value
    Money am_nach;  // accumulated depreciation
    bool fl_sel = false;
};

// What the operations take of the last computation (not of the boxes, which may have been
// changed since).
struct OperationScope {
    QString vidb;     // the one budget kind computed; empty for several
    QString account;  // the asset account computed ("101 34 000"); empty for none
    QDate upper;      // the period's upper date
    bool filterOnKoran = false;
    std::vector<SourceRow> rows;
};

// A place of the current organisation with its subdivision and, with the analytics band,
// the row's analytics; its items in the order of the rows.
struct PlaceGroup {
    QString kodxr, podrazd, koran, koran2, koran3;
    std::vector<SourceRow> items;
};

// The asset operation code of an account: 310, 320 (102, 108 54), 330 (103, 108 55) and,
// where `intangible` is set, 352 for 111 6.
QString assetOperationCode(const QString& account, bool intangible = true);
// The lower limit of a unit's balance value: 10000 from 2018, 3000 before.
Money lowerLimit(int year);
// A unit balance value not above the limit, compared exactly.
bool unitWithin(Money balance, Quantity quantity, Money limit);

class AssetOperations {
public:
    explicit AssetOperations(shell::Session& session) : s_(session) {}

    // The operations this class runs.
    static bool runs(const QString& code);
    // Runs operation 2, 7, 8, 15 or 16 on the scope. True when the document was written.
    bool run(const QString& code, const OperationScope& scope);

    // The common checks 1 to 4: the closed period of the working date, one budget kind, an
    // account, not a total account. False after the message.
    bool commonChecks(const OperationScope& scope);
    // The question before anything is written; true for Yes.
    bool confirm(const QString& question);
    // The place groups of the source rows taken by `take`, only places of the current
    // organisation and rows that hold something at the period's end, in the order of place,
    // subdivision and analytics.
    std::vector<PlaceGroup> placeGroups(const OperationScope& scope,
                                        const std::function<bool(const SourceRow&)>& take);
    // Each place's subdivision checked in turn; false at the first that fails (its message
    // shown).
    bool subdivisionsValid(const std::vector<PlaceGroup>& groups);
    // The place is one of the current organisation's and the person one of its persons. A
    // code the settings kept after the place or person went, or one typed wrong, names
    // neither, and the items must not be moved there.
    bool placeHasPerson(const QString& place, const QString& person);
    // The account is an off-balance account (a lease account with `lease`) of the working
    // year's chart. One the settings kept from another year, or one typed wrong in the
    // dialog, is none, and no item may be put on it.
    bool offBalanceAccount(const QString& account, bool lease = false);

    // Writes one generated document as a run and tells its number and date; false when it
    // was not written.
    bool writeDocument(GeneratedDocument doc);

    // The document written by the last run that wrote one.
    std::optional<WrittenDocument> written;
    // Handed to the run's transaction (tests).
    std::function<bool()> beforeCommit;

private:
    QString setting(const char* key, bool perOrganisation, const char* byDefault);
    void noMarkedRows();
    // The place groups of the marked rows with their subdivisions checked; nothing after the
    // message.
    std::optional<std::vector<PlaceGroup>> markedGroups(const OperationScope& scope);
    void warning(const QString& text);
    bool writeOff(const OperationScope& scope, bool lowValue);
    bool move(const OperationScope& scope);
    bool lease(const OperationScope& scope, bool back);
    documents::Operation classified(const PlaceGroup& g, const OperationScope& scope,
                                    const QString& statadm);

    shell::Session& s_;
};

}  // namespace vorn::materials::fixedassets
