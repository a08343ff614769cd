/*
 * Checks two modal windows, one that asks for a free text and one that asks for an account code
 * under a mask, with a list to choose from. A callback queued by a zero timer plays the user while
 * the blocking `ask` runs, and the test then examines the returned struct. Its flag tells a
 * confirmation from a cancel, since an empty text can be confirmed too. On a cancel the struct
 * carries the starting value, whatever was typed.
 */
#include "ui/grids/form_enter_string2_ui.h"
#include "ui/grids/form_enter_string_ui.h"

#include "shell/shell_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <functional>

using namespace vorn;
using namespace vorn::grids;

namespace {

// Runs `act` on the modal dialog of that type once it is up.
template <typename Dialog>
void whenShown(const std::function<void(Dialog*)>& act) {
    // The timer fires inside the event loop of the dialog, so this is called before the dialog is
    // opened. If another window is the active modal one, the cast gives null and `act` does not
    // run.
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            act(d);
        }
    });
}

TEST(EnterString, TheCaptionIsTheHintAfterTheCallersOwn) {
    // With no caption from the caller the hint stands alone, still with its two leading blanks.
    form_enter_string bare({}, {}, {}, {});
    EXPECT_EQ(bare.caption(), "  (Enter - подтверждение; ESC - отмена;)");
    form_enter_string named("Введите имя шаблона", 100, 0, {});
    EXPECT_EQ(named.caption(), "Введите имя шаблона  (Enter - подтверждение; ESC - отмена;)");
    EXPECT_EQ(named.left(), 100);
    EXPECT_EQ(named.top(), std::nullopt);  // 0 is empty: centred on that axis
}

// The same `start` is passed to each call, so the text returned after a cancel can be told from
// the typed one.
TEST(EnterString, OkEnterEscAndTheCloseBox) {
    const EnterStringResult start{false, "Новый шаблон"};
    // Enter with the text emptied: an empty text, confirmed.
    whenShown<EnterStringDialog>([](EnterStringDialog* d) {
        EXPECT_EQ(d->txtNewString->text(), "Новый шаблон");
        // The box has the focus from the start, so the user can type at once.
        EXPECT_EQ(d->focusWidget(), d->txtNewString);
        d->txtNewString->clear();
        QTest::keyClick(d->txtNewString, Qt::Key_Return);
    });
    EnterStringResult r = EnterStringDialog::ask({}, {}, {}, start);
    EXPECT_TRUE(r.m_Flag_Select);
    EXPECT_EQ(r.m_NewString, "");

    whenShown<EnterStringDialog>([](EnterStringDialog* d) {
        d->txtNewString->setText("  Зарплата за март ");
        d->Command1->click();
    });
    r = EnterStringDialog::ask("Имя", {}, {}, start);
    EXPECT_TRUE(r.m_Flag_Select);
    EXPECT_EQ(r.m_NewString, "  Зарплата за март ");  // untrimmed

    for (bool escape : {true, false}) {
        whenShown<EnterStringDialog>([escape](EnterStringDialog* d) {
            d->txtNewString->setText("другое");
            if (escape) {
                QTest::keyClick(d->txtNewString, Qt::Key_Escape);
            } else {
                d->close();
            }
        });
        r = EnterStringDialog::ask({}, {}, {}, start);
        EXPECT_FALSE(r.m_Flag_Select);
        // The typed text is dropped and the starting one comes back.
        EXPECT_EQ(r.m_NewString, "Новый шаблон");
    }
}

// Opens the code window on accounts of 2024. The tests depend on their order in the list: rows 0,
// 1 and 2 as inserted.
class EnterCode : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        for (const char* sch : {"302 11 000", "401 20 211", "401 20 271"}) {
            ASSERT_TRUE(db->insert(u"schetab", {{"sch", sch}, {"imsch", sch}, {"fl_year", 2024}}));
        }
    }
    // Starts from an unset flag and an empty code, which is what a cancel is expected to return.
    EnterString2Result ask(const QString& column,
                           const std::function<void(EnterString2Dialog*)>& act) {
        whenShown<EnterString2Dialog>(act);
        return EnterString2Dialog::ask(*db, vars, {}, {}, column, {}, {}, {false, ""});
    }
};

TEST_F(EnterCode, TheCodeComesBackWithTheBlanksOfItsMask) {
    EnterString2Result r = ask("schd", [](EnterString2Dialog* d) {
        EXPECT_EQ(d->windowTitle(), " Введите код Дебета");
        // Only digits are typed and the mask puts in the separators: 40120271 becomes "401 20
        // 271".
        QTest::keyClicks(d->txtKodReplace, "40120271");
        QTest::keyClick(d->txtKodReplace, Qt::Key_Return);
    });
    EXPECT_TRUE(r.m_Flag_Select);
    EXPECT_EQ(r.m_KodReplace, "401 20 271");
    r = ask("schd", [](EnterString2Dialog* d) {
        QTest::keyClicks(d->txtKodReplace, "401");
        QTest::keyClick(d->txtKodReplace, Qt::Key_Return);
    });
    EXPECT_EQ(r.m_KodReplace, "401       ");  // ten characters
    for (bool escape : {true, false}) {
        r = ask("schd", [escape](EnterString2Dialog* d) {
            QTest::keyClicks(d->txtKodReplace, "401");
            if (escape) {
                QTest::keyClick(d->txtKodReplace, Qt::Key_Escape);
            } else {
                d->close();
            }
        });
        EXPECT_FALSE(r.m_Flag_Select);
        EXPECT_EQ(r.m_KodReplace, "");
    }
}

// Two modal windows are nested here: the list opens over the code window while the callback of the
// latter is still running.
TEST_F(EnterCode, TheLookupStartsOnTheTypedCodeAndOnlyAChoiceReplacesIt) {
    // Declared outside the callbacks because it is checked after both windows have closed.
    QModelIndex startedOn;
    EnterString2Result r = ask("schd", [&](EnterString2Dialog* d) {
        QTest::keyClicks(d->txtKodReplace, "40120");
        // Esc in the list leaves the typed value.
        whenShown<CodeLookupDialog>([&](CodeLookupDialog* list) {
            startedOn = list->list->currentIndex();
            QTest::keyClick(list->list, Qt::Key_Escape);
        });
        QTest::keyClick(d->txtKodReplace, Qt::Key_F1);
        // The display text keeps the mask's blanks, so it shows that the list changed nothing.
        EXPECT_EQ(d->txtKodReplace->displayText(), "401 20    ");
        // A right click on the third row takes its code.
        whenShown<CodeLookupDialog>([](CodeLookupDialog* list) {
            // Row 2 is "401 20 271". The click goes to the viewport, since the rectangle of a row
            // is in viewport coordinates.
            const QRect row = list->list->visualRect(list->list->model()->index(2, 0));
            QTest::mouseClick(list->list->viewport(), Qt::RightButton, {}, row.center());
        });
        QTest::mouseClick(d->txtKodReplace, Qt::RightButton);
        QTest::keyClick(d->txtKodReplace, Qt::Key_Return);
    });
    // Of the three codes, "401 20 211" in row 1 is the first to begin with the typed 401 20.
    EXPECT_EQ(startedOn.row(), 1);
    EXPECT_TRUE(r.m_Flag_Select);
    EXPECT_EQ(r.m_KodReplace, "401 20 271");
}

}  // namespace
