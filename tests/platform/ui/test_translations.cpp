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
    EXPECT_FALSE(vorn::ui::installQtTranslations(*qApp, QLocale(QLocale::Esperanto)));
    for (auto* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

}  // namespace
