/*
 * Drives two modal edit windows through their widgets and checks both what the window returns and
 * what lands in the database. The fixture seeds one row for each window. Its helpers build a form
 * on that data, queue a callback with a zero timer and then run the dialog, which blocks until the
 * callback closes it. The callback therefore has to be queued before the run. Confirming gives
 * back a row key, while cancelling gives an empty optional from one window and false from the
 * other.
 */
#include "ui/grids/form_edit_simple2_ui.h"
#include "ui/grids/form_enter_string4_ui.h"

#include "shell/shell_fixture.h"
#include "ui/panels/panels_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace vorn;
using namespace vorn::grids;
using shell::sameValue;

namespace {

// Queues `act` for the event loop that the modal dialog starts, so call it before the blocking
// run. When the timer fires and the active modal widget is missing or of another type, the cast
// gives null and `act` is skipped without a failure. `act` has to end by closing the dialog, or
// the run does not return.
template <typename Dialog>
void whenShown(const std::function<void(Dialog*)>& act) {
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            act(d);
        }
    });
}

class EditWindows : public test::ShellFixture {
protected:
    // The base fixture goes first because it provides `db`. The ASSERTs stop the set-up at the
    // first failed statement.
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(db->exec(u"CREATE TABLE tpl (id INTEGER PRIMARY KEY, name TEXT)"));
        ASSERT_TRUE(db->exec(u"INSERT INTO tpl VALUES (4, 'Зарплата')"));
        // This item takes code 01 in group 010. The duplicate check relies on it, and so does the
        // key 2 expected for the next item.
        ASSERT_TRUE(
            db->insert(u"table_enumerate", {{"gr", "010"}, {"kod", "01"}, {"im", "Бюджет"}}));
    }
    // Opens the window on row 4 of `tpl`. The result is the row key after a save and nullopt after
    // a cancel.
    std::optional<XValue> rename(const std::function<void(EnterString4Dialog*)>& act) {
        form_enter_string4 form(*db, 4, "E", 100, 100, "tpl", "id", "name");
        whenShown<EnterString4Dialog>(act);
        return EnterString4Dialog::run(form);
    }
    // An `id` of false adds an item to group 010, and a key edits that row. The result is the key
    // of the saved row, or false when cancelled.
    XValue editItem(const XValue& id, const std::function<void(EditSimple2Dialog*)>& act) {
        form_edit_simple2 form(*db, ui, id, "E", 100, 100, "table_enumerate", "010");
        whenShown<EditSimple2Dialog>(act);
        return EditSimple2Dialog::run(form);
    }
    // Reads the table itself, so a check fails if the window closed without writing.
    QString stored() { return db->scalar(u"SELECT name FROM tpl WHERE id = 4")->text(); }

    test::ScriptedAnswers answers;
};

// The steps share row 4: each starts from the text the previous one stored, so their order
// matters.
TEST_F(EditWindows, TheSingleValueFormByOkEnterEscOrItsClosing) {
    auto r = rename([](EnterString4Dialog* d) {
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(d->txtNewString->text(), "Зарплата");
        d->txtNewString->setText("Аванс");
        d->cmdOk->click();
    });
    ASSERT_TRUE(r);
    // The value handed back is the key, not the new text.
    EXPECT_TRUE(sameValue(*r, 4));
    EXPECT_EQ(stored(), "Аванс");
    r = rename([](EnterString4Dialog* d) {
        d->txtNewString->setText("Премия");
        QTest::keyClick(d->txtNewString, Qt::Key_Return);
    });
    EXPECT_EQ(stored(), "Премия");
    // Esc and closing the window must both leave the text stored by the Enter step.
    for (bool escape : {true, false}) {
        r = rename([escape](EnterString4Dialog* d) {
            d->txtNewString->setText("Другое");
            if (escape) {
                QTest::keyClick(d->txtNewString, Qt::Key_Escape);
            } else {
                d->close();
            }
        });
        EXPECT_EQ(r, std::nullopt);
        EXPECT_EQ(stored(), "Премия");
    }
    // "N" opens no window at all.
    form_enter_string4 refused(*db, {}, "N", 100, 100);
    EXPECT_EQ(EnterString4Dialog::run(refused), std::nullopt);
}

// Renaming a row of a known table takes no more than its text column stores.
TEST_F(EditWindows, TheSingleValueFormTakesNoMoreThanTheColumnStores) {
    ASSERT_TRUE(db->insert(u"table_template_opera", {{"im", "Зарплата"}}));
    // The row was just added, so the highest key is its own.
    const auto key = db->scalar(u"SELECT max(c_tab) FROM table_template_opera")->integer();
    form_enter_string4 form(*db, qlonglong(key), "E", 100, 100, "table_template_opera", "c_tab",
                            "im");
    // The extra character typed below is a different letter, so the comparison shows that it was
    // the 255th that was dropped.
    const QString longest(254, QLatin1Char('n'));
    whenShown<EnterString4Dialog>([&](EnterString4Dialog* d) {
        d->txtNewString->clear();
        QTest::keyClicks(d->txtNewString, longest + QStringLiteral("m"));
        EXPECT_EQ(d->txtNewString->text(), longest);
        d->cmdOk->click();
    });
    ASSERT_TRUE(EnterString4Dialog::run(form));
    EXPECT_EQ(db->scalar(u"SELECT im FROM table_template_opera WHERE c_tab = ?", {key})->text(),
              longest);
}

TEST_F(EditWindows, TheItemEditorSavesOrStaysAndCancelsToFalse) {
    // The same window is used twice: the first OK meets a taken code and leaves it open, the
    // second saves.
    XValue r = editItem(false, [this](EditSimple2Dialog* d) {
        EXPECT_EQ(d->windowTitle(), "  Введите/измените параметры");
        EXPECT_TRUE(d->chkFlag->isVisibleTo(d));
        d->txtKod->setText("01");
        d->txtIm->setText("Кредит");
        // The message appears during the click, so its answer has to be scripted beforehand.
        answers.expect("Такой код уже существует !!!");
        d->cmdOk->click();
        EXPECT_TRUE(d->isVisible());
        d->txtKod->setText("02");
        d->chkFlag->setChecked(true);
        d->cmdOk->click();
    });
    // The seeded item has key 1, so the added one gets 2.
    EXPECT_TRUE(sameValue(r, 2));
    EXPECT_EQ(db->scalar(u"SELECT fl_def FROM table_enumerate WHERE c_tab = 2")->integer(), 1);

    // The button, Esc in a box and closing the window have to give the same result.
    const std::vector<std::function<void(EditSimple2Dialog*)>> cancels = {
        [](EditSimple2Dialog* d) { d->cmdClose->click(); },
        [](EditSimple2Dialog* d) { QTest::keyClick(d->txtIm, Qt::Key_Escape); },
        [](EditSimple2Dialog* d) { d->close(); },
    };
    for (const auto& cancel : cancels) {
        r = editItem(2, [&](EditSimple2Dialog* d) {
            EXPECT_EQ(d->txtKod->text(), "02");
            d->txtIm->setText("Не то");
            cancel(d);
        });
        EXPECT_TRUE(sameValue(r, false));
    }
    // Checked once after the three cancels: a write by any of them would show here as the other
    // name.
    EXPECT_EQ(db->scalar(u"SELECT im FROM table_enumerate WHERE c_tab = 2")->text(), "Кредит");
}

// The boxes take what their columns store: a code of more than the 60 characters that the
// operation cursors hold it in is neither typed nor pasted in part.
TEST_F(EditWindows, TheItemsBoxesTakeNoMoreThanTheirColumnsStore) {
    const QString code60(60, QLatin1Char('7'));
    const QString name254(254, QLatin1Char('n'));
    XValue r = editItem(false, [&](EditSimple2Dialog* d) {
        // 61 characters, one more than the box takes.
        QGuiApplication::clipboard()->setText(code60 + QStringLiteral("8"));
        d->txtKod->setFocus();
        QTest::keySequence(d->txtKod, QKeySequence::Paste);
        EXPECT_EQ(d->txtKod->text(), "") << "a paste too long is refused whole";
        QGuiApplication::clipboard()->setText(code60);
        // Exactly 60 characters fit, and the typed 9 then finds the box full.
        QTest::keySequence(d->txtKod, QKeySequence::Paste);
        QTest::keyClicks(d->txtKod, "9");
        EXPECT_EQ(d->txtKod->text(), code60);
        d->txtIm->setFocus();
        QTest::keyClicks(d->txtIm, name254 + QStringLiteral("m"));
        EXPECT_EQ(d->txtIm->text(), name254);
        d->cmdOk->click();
    });
    // Anything but false means that the item was saved, so the row read below exists.
    ASSERT_FALSE(sameValue(r, false));
    EXPECT_EQ(db->scalar(u"SELECT kod FROM table_enumerate WHERE c_tab = 2")->text(), code60);
}

}  // namespace
