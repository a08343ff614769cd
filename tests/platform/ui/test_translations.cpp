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

}  // namespace
