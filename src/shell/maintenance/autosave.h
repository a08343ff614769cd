#pragma once

// The daily autosave: one zip archive of the data folder per calendar day, made by the
// first confirmation of the working date that can have the database alone for a moment.

#include <QDate>
#include <QString>

namespace vorn::db {
class Database;
}

namespace vorn::shell {

struct PublicVars;
class AdmParameters;

// "day 2024.07.20.zip".
QString autosaveName(const QDate& day);
// The folder that holds the year folders: the parameter path_to_autosave with "days", the
// program's save\days for its own dat\, else save\days in the data folder's parent folder.
QString autosaveRoot(const QString& pathToAutosave, const QString& pathdat);
// Where the day's archive lies.
QString autosavePath(const QString& pathToAutosave, const QString& pathdat, const QDate& day);

enum class AutosaveResult { Made, AlreadyMade, DatabaseBusy, Failed };

// Makes the day's archive when it is missing. The database goes into it as one consistent
// snapshot taken while no other program has it open; the archive takes its name only when
// whole. A busy database is no failure: the next confirmation tries again.
AutosaveResult makeDailyAutosave(db::Database& db, const PublicVars& vars, AdmParameters& adm,
                                 const QDate& today);

}  // namespace vorn::shell
