#include "reference/editor_keys_ui.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// A box that takes F1 as its lookup, as the program's boxes do.
class LookupBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int lookups = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
            ++lookups;
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

class EditorKeys : public ::testing::Test {
protected:
    void SetUp() override {
        box = new LookupBox(&editor);
        (new QVBoxLayout(&editor))->addWidget(box);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        editor.show();
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        box->setFocus();
        QTest::keyClick(box, key, modifiers);
    }

    QWidget editor;
    LookupBox* box = nullptr;
    int saves = 0;
};

// The editor's F1 is silent, but a box's F1 is the box's lookup still.
TEST_F(EditorKeys, CtrlSSavesAndF1InABoxOpensItsLookup) {
    reference::installEditorKeys(&editor, [this] { ++saves; });
    press(Qt::Key_F1);
    EXPECT_EQ(box->lookups, 1);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
}

// A key the editor gives a command of its own before (the contract editor's Ctrl+P, its print)
// keeps it: a silent binding of the same key beside it left the key to neither.
TEST_F(EditorKeys, AKeyTheEditorBindsItselfKeepsItsCommand) {
    int prints = 0;
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), &editor);
    QObject::connect(print, &QShortcut::activated, [&] { ++prints; });
    reference::installEditorKeys(&editor, [this] { ++saves; });
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(prints, 1);
}

}  // namespace
