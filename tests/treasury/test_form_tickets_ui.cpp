// The receipts' windows opened from their bar: the register, the editor's refusal of a receipt
// without its payer, a receipt changed with a line typed in the grid, and its date typed whole.

#include "shell/app/forms.h"
#include "shell/app/mainmenu.h"
#include "shell/services/menu_lock.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "treasury/receipts/form_tickets_ui.h"
#include "treasury/treasury_forms_ui.h"
#include "ui/controls/cls_date_ui.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace vorn::treasury {
namespace {

// Saves a picture of the window for a person to look at, and only when VORN_SHOT names a folder;
// unset or empty, it does nothing. The window is shown and waited for first, so that the picture
// is of a window already on the screen.
void shoot(QWidget& w, const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w.show();
        QTest::qWaitForWindowExposed(&w);
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

// Opens the forms as the menu does, but without modal loops. registerForms is given a function
// that takes each dialog in place of exec and passes it to onDialog, where the test works its
// controls. As in the tests without windows, an unannounced message is a failure.
class TicketWindows : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 1;
        session->odate.SetCurDate(QDate(2024, 6, 3));
        session->odate.SetDate();
        session->pub.m_kodorg = 1;
        ASSERT_TRUE(db->exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (1, 'Детский сад')"));
        ASSERT_TRUE(db->insert(u"bankrekb", {{"org", "Иванова Мария Петровна"}}));
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        // The function looks at onDialog when a dialog opens, not now, so a test may set it after
        // SetUp. With onDialog empty the dialog is simply taken as closed.
        registerForms(registry, *session, main, [this](QDialog& d) {
            if (onDialog) {
                onDialog(d);
            }
            // Rejected even after a successful save. The register must still show the changed sum
            // afterwards, so its refresh cannot wait for Accepted.
            return int(QDialog::Rejected);
        });
    }

    shell::FormRegistry registry;
    shell::Blokirovka lock;
    QWidget main;
    std::function<void(QDialog&)> onDialog;
    test::ScriptedAnswers answers;
};

TEST_F(TicketWindows, TheRegisterAndTheEditorFromTheBar) {
    form_tickets form(*session);
    Receipt r = form.fresh();
    r.komu = db->scalar(u"SELECT max(c_tab) FROM bankrekb")->integer();
    r.tip = QStringLiteral("Оплата за питание");
    r.lines = {{QStringLiteral("Питание, май"), Quantity::fromWhole(20), QStringLiteral("дн"),
                Money::fromWhole(95), QString()}};
    // Stored before the register opens, so that it has one row: number 1, 20 at 95.00, which is
    // 1900.00.
    ASSERT_TRUE(form.save(r));

    shell::MainMenu menu(registry, lock);
    const shell::MenuBar* bar = nullptr;
    for (const auto& pad : shell::MainMenu::pads()) {
        for (const auto& b : pad.bars) {
            // The bar is found by the program it starts, so its place and caption in the menu may
            // change without breaking the test.
            if (b.action.program == QLatin1String("form_tickets")) {
                bar = &b;
            }
        }
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(menu.isAvailable(*bar));
    bool registerShown = false, editorShown = false;
    // What to do in the next receipt editor. It must be set before the click that opens one, as an
    // empty std::function throws when called.
    std::function<void(QDialog&)> editor;
    // This function is entered again from within itself: a click on Add or Edit in the register
    // opens the editor, which arrives here as a second dialog while the register's branch is still
    // running.
    onDialog = [&](QDialog& d) {
        if (qobject_cast<ReceiptDialog*>(&d)) {
            editor(d);
        }
        if (auto* list = qobject_cast<grids::PeriodRegisterWindow*>(&d)) {
            registerShown = true;
            EXPECT_EQ(list->windowTitle(), "Квитанции");
            ASSERT_EQ(list->grid->rowCount(), 1);
            EXPECT_EQ(list->grid->item(0, 2)->text(), "Иванова Мария Петровна");
            EXPECT_EQ(list->grid->item(0, 4)->text(), "1900,00");
            shoot(*list, "form_tickets");
            // A new receipt without its payer is refused; the editor stays open.
            editor = [&](QDialog& e) {
                auto* ed = qobject_cast<ReceiptDialog*>(&e);
                ASSERT_NE(ed, nullptr);
                // Number 1 is stored, so the new receipt proposes 2.
                EXPECT_EQ(ed->txtNumber->text(), "2");
                ed->txtTip->setText(QStringLiteral("Родительская плата"));
                // Purpose and line are filled in properly, which leaves the missing payer as the
                // only ground for refusal.
                ed->addLine();
                ed->grid->item(0, 0)->setText(QStringLiteral("Плата за июнь"));
                ed->grid->item(0, 2)->setText(QStringLiteral("1"));
                ed->grid->item(0, 3)->setText(QStringLiteral("1500"));
                answers.expect(QStringLiteral("Выберите, от кого принято."));
                QTest::mouseClick(ed->cmdSave, Qt::LeftButton);
                // savedKey stays 0 until a save has gone through.
                EXPECT_EQ(ed->savedKey(), 0);
            };
            QTest::mouseClick(list->cmdAdd, Qt::LeftButton);
            EXPECT_EQ(list->grid->rowCount(), 1);
            // The stored receipt: a line typed with a quantity of four decimals is refused,
            // then taken once it is mended.
            editor = [&](QDialog& e) {
                auto* ed = qobject_cast<ReceiptDialog*>(&e);
                ASSERT_NE(ed, nullptr);
                editorShown = true;
                EXPECT_EQ(ed->lblPayer->text(), "Иванова Мария Петровна");
                ASSERT_EQ(ed->grid->rowCount(), 1);
                ed->addLine();
                ed->grid->item(1, 0)->setText(QStringLiteral("Молоко"));
                ed->grid->item(1, 1)->setText(QStringLiteral("л"));
                ed->grid->item(1, 2)->setText(QStringLiteral("2,2505"));
                ed->grid->item(1, 3)->setText(QStringLiteral("89,90"));
                // The line that the save refuses has no sum and adds nothing to the total,
                // rather than one of a quantity rounded.
                EXPECT_EQ(ed->grid->item(1, 5)->text(), "");
                // Only the stored line counts: 20 at 95.00.
                EXPECT_EQ(ed->lblTotal->text(), "Итого: 1900,00");
                answers.expect(QStringLiteral("Количество в строке 2 (\"2,2505\")"));
                QTest::mouseClick(ed->cmdSave, Qt::LeftButton);
                EXPECT_EQ(ed->savedKey(), 0);
                ed->grid->item(1, 2)->setText(QStringLiteral("2,5"));
                // 2.5 at 89.90 is 224.75, and with 1900.00 that makes 2124.75. The total follows
                // the typing, before any save.
                EXPECT_EQ(ed->lblTotal->text(), "Итого: 2124,75");
                shoot(*ed, "form_tickets_edit");
                // The same window saves after the refusal, without being opened again.
                QTest::mouseClick(ed->cmdSave, Qt::LeftButton);
                EXPECT_GT(ed->savedKey(), 0);
            };
            // Edit works on the current row, so one has to be chosen first.
            list->grid->setCurrentCell(0, 0);
            QTest::mouseClick(list->cmdEdit, Qt::LeftButton);
            EXPECT_EQ(list->grid->item(0, 4)->text(), "2124,75");
            // The delete asks, and No keeps it.
            answers.expect(QStringLiteral("Удалить квитанцию № 1 ?"), ui::kAnswerNo);
            // The answer No was queued just above, as the question comes up during this click.
            QTest::mouseClick(list->cmdDelete, Qt::LeftButton);
            EXPECT_EQ(list->grid->rowCount(), 1);
        }
    };
    ASSERT_TRUE(menu.choose(*bar));
    // The checks inside the callbacks count only if the callbacks ran; without these flags a menu
    // that opened nothing would pass.
    EXPECT_TRUE(registerShown);
    EXPECT_TRUE(editorShown);
    EXPECT_TRUE(answers.finished());
    // The line of the meals and the milk added to it. The refused receipt left no lines behind.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM tickets_spec")->integer(), 2);
}

// The receipt's date is typed whole: a day past its month is refused with the message and
// nothing is stored; a date that exists is stored as typed.
// Enter ends the typing of the number or the kind of payment: it neither opens the payer's
// list nor adds, removes or writes anything.
TEST_F(TicketWindows, EnterInABoxRunsNoCommand) {
    form_tickets form(*session);
    Receipt r = form.fresh();
    int lists = 0;
    // Stands in for the payer's list: it counts its openings and chooses nobody.
    ReceiptDialog d(form, *session, r, [&](QWidget*) {
        ++lists;
        return std::optional<std::int64_t>();
    });
    d.show();
    // Keys are sent only once the window is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Gives back the names of whatever Enter set off in the two boxes; an empty list is the good
    // result.
    const QStringList opened =
        test::pressEnterInWidgets(d, std::vector<QWidget*>{d.txtNumber, d.txtTip});
    EXPECT_EQ(opened.join(u',').toStdString(), "");
    EXPECT_EQ(lists, 0);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM tickets")->integer(), 0);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(TicketWindows, TheReceiptDateIsTypedWholeOrRefused) {
    form_tickets form(*session);
    Receipt r = form.fresh();
    r.komu = db->scalar(u"SELECT max(c_tab) FROM bankrekb")->integer();
    r.tip = QStringLiteral("Оплата за питание");
    r.lines = {{QStringLiteral("Питание, май"), Quantity::fromWhole(20), QStringLiteral("дн"),
                Money::fromWhole(95), QString()}};
    // The payer is already in the receipt, so the list is never needed and answers with no choice.
    ReceiptDialog d(form, *session, r, [](QWidget*) { return std::optional<std::int64_t>(); });
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.activateWindow();
    // Typing goes through the keyboard focus, which a widget gets only in the active window.
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.txtDate->BASE_TEXT1->text(), "03.06.2024");
    // Clears the box and types digits alone; the dots come from the box, so "31022024" is quoted
    // in the message as 31.02.2024.
    const auto typeDate = [&](const char* digits) {
        QLineEdit* box = d.txtDate->BASE_TEXT1;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(digits));
    };
    typeDate("31022024");
    answers.expect(QStringLiteral("Такой даты нет: 31.02.2024"));
    d.cmdSave->click();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(d.savedKey(), 0);
    // The refused date must not be turned into a neighbouring one, such as 2 March, and stored.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM tickets")->integer(), 0);

    // Typed into the same window, which the refusal left open and usable.
    typeDate("15032024");
    d.cmdSave->click();
    EXPECT_GT(d.savedKey(), 0);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM tickets WHERE date = '2024-03-15'")->integer(), 1);
}

}  // namespace
}  // namespace vorn::treasury
