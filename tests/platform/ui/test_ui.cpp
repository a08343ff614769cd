/*
 * Checks a scripted user interface: answers are queued ahead and taken in order, and a box without
 * one is reported through onUnexpected and still answered. ScopedUi makes the script the one that
 * messageBox() and current() reach.
 */
#include "platform/ui/scriptedui.h"

#include <gtest/gtest.h>

using namespace vorn::ui;

TEST(ScriptedUi, AnswersInOrderAndReportsTheUnexpected) {
    ScriptedUi s;
    QStringList unexpected;
    s.onUnexpected = [&](const QString& w) { unexpected << w; };
    // Part of the box's text is enough: the box itself asks "Записать документ ?".
    s.expect("Записать документ", kAnswerNo).answerDialog("/tmp/x.dbf");
    ScopedUi installed(&s);
    EXPECT_EQ(messageBox("Записать документ ?", kYesNo + kIconQuestion + kDefault2, " Подтверждение"),
              kAnswerNo);
    EXPECT_EQ(current().getFile("Файл", "", ""), "/tmp/x.dbf");
    EXPECT_TRUE(s.finished());
    EXPECT_TRUE(unexpected.isEmpty());
    // Unscripted: reported, and answered with the default button.
    EXPECT_EQ(messageBox("Завершить ?", kYesNo + kDefault2, " Выход"), kAnswerNo);
    EXPECT_EQ(messageBox("Готово", kOk, " Информация"), kAnswerOk);
    EXPECT_EQ(unexpected.size(), 2);
    // Scripted and unscripted message boxes are both recorded, the file dialog is not.
    ASSERT_EQ(s.shown().size(), 3u);
    EXPECT_EQ(s.shown()[1].caption, " Выход");
}

TEST(ScriptedUi, PasswordsAnsweredInOrder) {
    ScriptedUi s;
    QStringList unexpected;
    s.onUnexpected = [&](const QString& w) { unexpected << w; };
    // The nullopt scripts a cancelled box. An unscripted box gives nullopt too, but is reported.
    s.answerPassword(QStringLiteral("p1")).answerPassword(std::nullopt);
    EXPECT_FALSE(s.finished());
    EXPECT_EQ(s.getPassword(" Пароль", ""), std::optional<QString>("p1"));
    EXPECT_EQ(s.getPassword(" Пароль", ""), std::nullopt);
    EXPECT_TRUE(s.finished());
    EXPECT_EQ(s.getPassword(" Пароль", ""), std::nullopt);
    EXPECT_EQ(unexpected, QStringList{"unexpected password box:  Пароль"});
}

TEST(ScriptedUi, ButtonCodes) {
    EXPECT_EQ(answersOf(kYesNoCancel), (QList<int>{kAnswerYes, kAnswerNo, kAnswerCancel}));
    // One sum carries buttons, icon and default, each read separately; the default index counts
    // from 0.
    EXPECT_EQ(buttonsOf(4 + 32 + 256), kYesNo);
    EXPECT_EQ(iconOf(4 + 32 + 256), kIconQuestion);
    EXPECT_EQ(defaultButtonIndex(4 + 32 + 256), 1);
    EXPECT_EQ(defaultButtonIndex(3 + 512), 2);
}
