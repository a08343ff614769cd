#pragma once

// Step 12: the exchange table tmp_ginn, written from the assembled rows of tmp_cursor_gl4 into
// the data folder's tmp/ and copied into res/ of the reporting program's folder under a name
// made from the tax number; then the start of the reporting program (or of its updater when an
// update was announced and the user chose it). The program is started from an argument list:
// no folder or tax number can split its command line or add a command to it.

#include "platform/db/value.h"
#include "platform/dbf/dbf.h"
#include "reporting/variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorn::ui {
class Ui;
}

namespace vorn::reporting {

inline constexpr const char* kAssembly = "tmp_cursor_gl4";
inline constexpr const char* kExchangeFile = "tmp_ginn.dbf";
inline constexpr const char* kUpdaterProgram = "Vorn_Plus.exe";

// The 50 fields of the exchange table, in their order.
const std::vector<dbf::Field>& exchangeFields();
// The fields of a variant's table: 50, 49 (no pri, dopkod 8 wide) or 46 (no col_p1, rasd769,
// bo_next and pri, dopkod 4 wide, the transfer codes 24 wide).
const std::vector<dbf::Field>& exchangeFields(ExchangeVariant variant);

// The table's records from rows of any columns: each field takes the column of its name
// (letter case aside), blank when the rows have none; columns without a field are dropped.
// Then the fix-ups: with the section filled, an empty target article becomes `sizeCstat`
// zeros and an empty expense kind "000", on either side. Texts are cut to their fields as the
// table is written.
std::vector<dbf::Record> exchangeRecords(const db::Rows& rows, int sizeCstat,
                                         ExchangeVariant variant = ExchangeVariant::Current);

// The copy's name: characters 3 to 10 of the tax number and ".dbf", path characters replaced.
QString exchangeCopyName(const QString& inn);

// Where the two files go.
struct ExchangeFiles {
    QString working;  // <data folder>/tmp/tmp_ginn.dbf
    QString copy;     // <program folder>/res/<exchangeCopyName>
};
ExchangeFiles exchangeFiles(const QString& dataFolder, const QString& programFolder,
                            const QString& inn);

// Writes the working table anew (its folder made), and replaces the copy with it, making the
// program's folder and its res/ when missing. False with *error when a file could not be
// written.
bool writeExchange(const ExchangeFiles& files, const std::vector<dbf::Record>& records,
                   dbf::Error* error, ExchangeVariant variant = ExchangeVariant::Current);

// The reporting program of a working year: rkch + the year's last two digits + .exe.
QString reportingProgramName(int year);
// Its arguments: "<tax number>*<database folder>" and the report month without a leading zero.
QStringList reportingArguments(const QString& inn, const QString& dbFolder, int month);

// Starts a program from its argument list in a working folder; false when it did not start.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments,
                                          const QString& workingFolder)>;

struct LaunchInput {
    QString programFolder;  // txtPath
    QString dbFolder;       // txtPathDB
    QString inn;            // trimmed
    int year = 0;
    int month = 0;
    bool updateAnnounced = false;  // fl_otch
    // The editions before 2016: before 2014 no update question, and the newest program of the
    // year that is there (2013, 2012, then 2011), without a message of its own.
    bool olderEditions = false;
};

struct LaunchResult {
    bool started = false;
    bool updater = false;    // fl_ob: the user chose the updater
    bool closeForm = false;  // the updater was started
};

// The update question when one is announced, the program looked up in the folder in any
// letter case, the messages of a missing program, then the start. `beforeStart` runs before
// the start whether or not a program was found (the tables closed), as the run does.
LaunchResult launchReporting(ui::Ui& ui, const LaunchInput& input, const ProgramStarter& start,
                             const std::function<void()>& beforeStart = {});

}  // namespace vorn::reporting
