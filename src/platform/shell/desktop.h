#pragma once

// The desktop's own programs: a file or folder opened with the program the desktop gives
// its kind (a workbook with the spreadsheet program).

#include <QString>
#include <QStringList>

namespace vorn::desktop {

// Opens the file with its default program; false when the desktop refused. While showing
// is switched off (tests, CI, VORN_NO_SHOW=1) nothing is started and the file is only
// recorded in shown().
bool openWithDefaultProgram(const QString& path);

void setShowingEnabled(bool enabled);
bool showingEnabled();
// The files asked to be shown while showing was off, oldest first.
const QStringList& shown();
void clearShown();

}  // namespace vorn::desktop
