#pragma once

// The desktop in place of the Windows shell: files and folders open with the desktop's
// own program (a workbook with the spreadsheet program), and programs start from an
// argument list, never through a command interpreter, so no text given to them can turn
// into a command.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace vorn::desktop {

// Opens a file or folder with the program the desktop associates with it. False when the
// desktop refused. While showing is switched off (tests, CI, VORN_NO_SHOW=1) nothing is
// started and the file is only recorded in shown().
bool openWithDefault(const QString& path);

// Opens a file of plain text in the desktop's text program (VORN_TEXT_PROGRAM names one of
// the user's choosing), whatever the file's name says of its type; the desktop's opener when
// no text program is found. Showing switched off and the recorder behave as above.
bool openAsText(const QString& path);

void setShowingEnabled(bool enabled);
bool showingEnabled();
// The files asked to be shown while showing was off, oldest first.
const QStringList& shown();
void clearShown();

// Starts a program and does not wait for it. An empty working folder keeps ours. False
// when it could not be started (not found, not executable).
bool startDetached(const QString& program, const QStringList& arguments,
                   const QString& workingFolder = {});

// Runs a program to its end and gives its exit code; -1 when it could not be started or
// crashed.
int run(const QString& program, const QStringList& arguments, const QString& workingFolder = {});

// The program a name stands for: a path as given, or a bare name found on the search path;
// empty when there is none.
QString findProgram(const QString& name);

// Tests put a recorder in place of the desktop's opener; an empty function restores it.
using Opener = std::function<bool(const QUrl&)>;
void setOpener(Opener opener);

}  // namespace vorn::desktop
