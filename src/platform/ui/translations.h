#pragma once

// Qt's own words (the buttons and labels of its file dialogs, the context menus of its edit
// boxes) in the language of the program's users.

#include <QLocale>

class QCoreApplication;

namespace vorn::ui {

// Loads Qt's translations for `locale` from Qt's translations folder and installs them on
// the application, which owns them. False when they are not there (the words stay English).
bool installQtTranslations(QCoreApplication& app,
                           const QLocale& locale = QLocale(QLocale::Russian, QLocale::Russia));

// The toolkit's file dialogs show the files' dates in the system's locale, whatever the
// program's own is ("28 Dec 2026" under a locale of C). Called before the application is made,
// it gives the dates of a system that names no language for its time (C, POSIX or nothing) the
// Russian form (28.12.2026). A language the user chose, and a locale forced for everything
// (LC_ALL), are left as they are.
void preferRussianDates();

}  // namespace vorn::ui
