#include "ui/controls/window_keys_ui.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// The program's own binding of a key, which answers wherever the user is, and a window that
// takes the program's keys while it is active, with a box to type into.
class WindowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        program = new QShortcut(&main);
        program->setContext(Qt::ApplicationShortcut);
        QObject::connect(program, &QShortcut::activated, [this] { ++programRan; });
        box = new QLineEdit(&window);
        (new QVBoxLayout(&window))->addWidget(box);
        controls::takeProgramKeys(window);
    }

    // The key pressed in the box of the shown, active window.
    void press(const QKeySequence& key) {
        main.show();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        const QKeyCombination c = key[0];
        QTest::keyClick(box, c.key(), c.keyboardModifiers());
    }

    QWidget main;
    QWidget window;
    QShortcut* program = nullptr;
    QLineEdit* box = nullptr;
    int programRan = 0;
};

TEST_F(WindowKeys, TheProgramsBindingOfATakenKeyIsSilentInTheWindow) {
    for (const QKeySequence key : {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::Key_F1),
                                   QKeySequence(Qt::CTRL | Qt::Key_Delete)}) {
        SCOPED_TRACE(key.toString().toStdString());
        program->setKey(key);
        programRan = 0;
        press(key);
        EXPECT_EQ(programRan, 0);
    }
    // A key the window does not take is the program's still.
    program->setKey(QKeySequence(Qt::CTRL | Qt::Key_K));
    programRan = 0;
    press(QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_EQ(programRan, 1);
}

// The window's own commands keep their keys among those it takes: Ctrl+S presses its save,
// Ctrl+P its print, as a shortcut or as an action; a command switched off gives the key back
// to silence.
TEST_F(WindowKeys, TheWindowsOwnBindingOfATakenKeyAnswers) {
    int saved = 0;
    int printed = 0;
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &window);
    QObject::connect(save, &QShortcut::activated, [&] { ++saved; });
    auto* print = new QAction(&window);
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    window.addAction(print);
    QObject::connect(print, &QAction::triggered, [&] { ++printed; });

    program->setKey(QKeySequence(Qt::CTRL | Qt::Key_N));
    press(QKeySequence(Qt::CTRL | Qt::Key_S));
    press(QKeySequence(Qt::CTRL | Qt::Key_P));
    press(QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(programRan, 0);

    save->setEnabled(false);
    program->setKey(QKeySequence(Qt::CTRL | Qt::Key_S));
    press(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(programRan, 0);
}

}  // namespace
