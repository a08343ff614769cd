#include "platform/ui/translations.h"

#include <QApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

TEST(QtTranslations, QtsOwnDialogsSpeakRussian) {
    ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    // Debian: qt6-translations-l10n, which the install script adds.
    ASSERT_TRUE(vorn::ui::installQtTranslations(*qApp));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Перейти к:");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
    // The type column of the file dialogs, which Qt's translation leaves out.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), "Папка");
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Unknown"), "Неизвестно");
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Other"), "Other");
    EXPECT_FALSE(vorn::ui::installQtTranslations(*qApp, QLocale(QLocale::Esperanto)));
    for (auto* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// The file dialogs read their dates from the system's time locale: it is made Russian where
// the system names no language, and a language the user chose stays.
TEST(QtTranslations, TheSystemsDatesAreRussianUnlessSetOtherwise) {
    const struct {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        const char* timeAfter;
    } cases[] = {
        {"", "", "C.UTF-8", "ru_RU.UTF-8"},
        {"", "", "", "ru_RU.UTF-8"},
        {"", "POSIX", "ru_RU.UTF-8", "ru_RU.UTF-8"},
        {"", "en_GB.UTF-8", "C", "en_GB.UTF-8"},
        {"", "ru_RU.KOI8-R", "C", "ru_RU.KOI8-R"},
        {"", "", "ru_RU.UTF-8", ""},
        {"de_DE.UTF-8", "", "C", ""},
    };
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_TIME"), qgetenv("LANG")};
    const char* names[] = {"LC_ALL", "LC_TIME", "LANG"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll) + "|" + c.lcTime + "|" + c.lang);
        const char* values[] = {c.lcAll, c.lcTime, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (*values[i]) {
                qputenv(names[i], values[i]);
            } else {
                qunsetenv(names[i]);
            }
        }
        vorn::ui::preferRussianDates();
        EXPECT_EQ(qgetenv("LC_TIME"), QByteArray(c.timeAfter));
    }
    for (int i = 0; i < 3; ++i) {
        if (saved[i].isEmpty()) {
            qunsetenv(names[i]);
        } else {
            qputenv(names[i], saved[i]);
        }
    }
}

}  // namespace
