#pragma once

// The statements that make the rows of the two tables the database keeps itself, the document
// journal's list (documents_journal) and the postings' monthly turnovers (operab_months):
// shared by the rules that keep them row by row and by the bulk rewrite that brings them up
// to date set-based (bulk_rewrite.h), so that both count alike.

#include <QString>

namespace vorn::shell::schema::kept {

// The table whose one row, while a bulk rewrite holds it inside its transaction, keeps the
// per-row rules of the postings and documents from running; empty at every other moment.
inline constexpr const char* kGuardTable = "bulk_rewrite";
// The condition a rule's WHEN tests: no bulk rewrite holds the guard.
QString guardHeldOff();

// A document's fields that its journal row repeats, besides its key.
inline constexpr const char* kShownFields[] = {"c_org",      "datdok", "koddok", "numdok",
                                               "datecreate", "soder",  "rsch",   "c_dogovor"};
QString shownFieldList();
// The codes of a document's first operation that its journal row repeats.
inline constexpr const char* kFirstCodes[] = {"kspad", "kodad", "kspak", "kodak"};

// What an operation `o` adds to its document's sums, in kopecks, and whether the sum without
// the 500 and 017/018 accounts counts it.
QString unitsOf(const QString& o);
QString countedOf(const QString& o);
// The sums of the operations of the document `counter` names (exact, in kopecks; none
// without an operation), with and without the 500 and 017/018 accounts.
QString sumOf(const QString& counter);
QString sumNo500Of(const QString& counter);
// The journal's columns in the order of its rows as the two statements below give them.
QString journalColumnList();
// The journal's rows of the documents `which` picks (over documents d), read, and written
// whole.
QString journalSelectOf(const QString& which);
QString journalRowsOf(const QString& which);

// What a posting's turnover is kept by, besides its organisation and month: every column the
// journals, statements, books and the movement by analytics group and choose postings by.
inline constexpr const char* kTurnoverKeys[] = {
    "schd",      "schk",    "vidb",   "kspad",   "kodad",   "kspak",   "kodak",   "kodandopd",
    "kodandopk", "statadm", "razdel", "cstat",   "vrash",   "stat",    "podrazd", "koran",
    "koran2",    "koran3",  "statan", "statan2", "statan3", "statdop", "id_means"};
// A key's value on a posting's row (OLD, NEW, a table's name; empty for the bare column), as
// the months keep it.
QString turnoverValue(const char* key, const QString& row);
QString turnoverKeys(const QString& row);
// The months of the postings `which` picks (over operab), summed from the postings and added
// to what the table holds of them.
QString turnoverSumsOf(const QString& which);

}  // namespace vorn::shell::schema::kept
