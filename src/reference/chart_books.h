#pragma once

// What the editors of the chart of accounts and of its correspondences share: the journals of
// operations of their drop-downs, the institution types a new row starts with, the name shown
// beside an account, and the look for postings of the year that use an account or a pair.

#include "platform/db/database.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorn::shell {
class AdmParameters;
struct PublicVars;
}  // namespace vorn::shell

namespace vorn::reference {

// One item of a journal drop-down, as it shows: the code with one leading blank, the name
// with two; the first item (" ", "  журнал - не выбран") stands for none.
struct JournalItem {
    QString code;
    QString name;
};
inline const QString kNoJournal = QStringLiteral("  журнал - не выбран");

// The first item and then every journal in order of its code.
std::vector<JournalItem> journalItems(db::Database& db);
// The item whose trimmed code is the trimmed `code`; the first item when none is, or the code
// is empty.
int journalIndexOf(const std::vector<JournalItem>& items, const QString& code);

// Which charts a row belongs to: government, budgetary, autonomous institutions.
struct InstitutionTypes {
    bool is_k = false;
    bool is_b = false;
    bool is_a = false;
};
// A new row belongs to the chart of the organisation's institution type for the working year
// (parameter 2011_plan_sch_, default "1"), and to none for a value it does not know.
InstitutionTypes institutionTypesOfOrganisation(shell::AdmParameters& parameters);

// The name of the working year's account for the organisation's institution type, or
// "НЕВЕРНЫЙ СЧЕТ !!!".
QString accountName(db::Database& db, const shell::PublicVars& vars,
                    shell::AdmParameters& parameters, const QString& code);

// Whether an operation of any organisation, in a document dated in `year`, has the account on
// its debit or its credit side; or has the pair of a debit and a credit.
bool accountUsedInPostings(db::Database& db, int year, const QString& account);
bool pairUsedInPostings(db::Database& db, int year, const QString& debit, const QString& credit);

}  // namespace vorn::reference
