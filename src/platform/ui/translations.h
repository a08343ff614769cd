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

}  // namespace vorn::ui
