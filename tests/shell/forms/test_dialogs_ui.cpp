#include "shell/forms/dialog_ui.h"
#include "shell/forms/form_changedate_ui.h"
#include "shell/forms/form_select_db_ui.h"
#include "shell/forms/form_select_login_ui.h"

#include "shell/forms/form_changedate.h"
#include "shell/forms/form_select_db.h"
#include "shell/forms/form_select_login.h"
#include "shell/services/menu_lock.h"
#include "shell/services/public_vars.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include "platform/password/password.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>

using namespace vorn;
using namespace vorn::shell;

namespace {

TEST(UntitledWindows, ShowABlankTitleAndTitledOnesKeepTheirs) {
    std::unique_ptr<QObject> filter(keepUntitledWindowsBlank(*QCoreApplication::instance()));
    QDialog untitled;
    untitled.show();
    EXPECT_EQ(untitled.windowTitle(), " ") << "not the program's file name";
    QDialog titled;
    titled.setWindowTitle(" Справочник Банков");
    titled.show();
    EXPECT_EQ(titled.windowTitle(), " Справочник Банков");
}

TEST(SelectDbDialog, ShowsTheListAndItsMarksAndHandsTheButtonsToTheForm) {
    test::ProgramFolder prog;
    test::ScriptedAnswers answers;
    ASSERT_TRUE(test::writeFile(prog.file("org1/kestro-2011.db"), ""));
    PublicVars vars;
    form_select_db form(vars, ui::installedOne());
    form.Init();
    answers.answerDialog(prog.file("org1/kestro-2011.db"));
    form.cmdSelectPath();
    form.select(2);
    form.cmdMarkDefaultPath();
    form.select(1);
    SelectDbDialog dialog(form);
    dialog.show();
    auto* list = dialog.findChild<QComboBox*>("cboPath");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), " dat\\");
    EXPECT_EQ(list->itemText(1), " " + prog.file("org1") + "/  v");
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdUpdate")->isEnabled());
    EXPECT_TRUE(dialog.windowTitle().trimmed().isEmpty());

    // The program's own folder cannot be removed; the selected one can.
    answers.expect("Удалить этот путь не представляется возможным.");
    dialog.findChild<QToolButton*>("cmdDeletePath")->click();
    EXPECT_EQ(list->count(), 2);
    list->setCurrentIndex(1);
    emit list->activated(1);
    dialog.findChild<QToolButton*>("cmdDeletePath")->click();
    EXPECT_EQ(list->count(), 1);

    dialog.findChild<QPushButton*>("cmdOk")->click();  // dat\ starts as an empty database
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(vars.m_pathdat, "dat\\");
    auto db = form.takeDatabase();
}

// A second workstation works on the first one's folder: at its restart the dialog offers that
// folder, and OK opens it, not an empty database in its own dat\.
TEST(SelectDbDialog, ARestartPreselectsTheFolderOpenedLast) {
    test::ProgramFolder prog;
    test::ScriptedAnswers answers;
    ASSERT_TRUE(test::freshDatabase(prog.file("server/dat")));
    const QString server = prog.file("server/dat") + "/";
    {
        PublicVars vars;
        form_select_db first(vars, ui::installedOne());
        first.Init();
        answers.answerDialog(server + "kestro-2011.db");
        first.cmdSelectPath();
        ASSERT_TRUE(first.cmdOk());
        first.takeDatabase();
    }
    PublicVars vars;
    form_select_db form(vars, ui::installedOne());
    form.Init();
    SelectDbDialog dialog(form);
    dialog.show();
    auto* list = dialog.findChild<QComboBox*>("cboPath");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), " " + server);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblLastOpened")->text(), server);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(vars.m_pathdat, server);
    EXPECT_FALSE(QFile::exists(prog.file("dat/kestro-2011.db")));
    auto db = form.takeDatabase();
}

TEST(ChangeDateDialog, TheDateBoxHasTheFocusButIsLeftOutOfTheTabOrder) {
    test::ProgramFolder prog;
    auto db = test::freshDatabase(prog.file("dat"));
    ASSERT_TRUE(db);
    Session session(std::move(db), PublicVars{}, ui::installedOne(), QDate(2024, 3, 15));
    Blokirovka lock;
    form_changedate form(session, lock);
    ChangeDateDialog dialog(form);
    EXPECT_EQ(dialog.windowTitle(), "  Дата расчета");
    auto* box = dialog.findChild<QLineEdit*>("txtCurrentDate");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "15.03.2024");
    EXPECT_EQ(dialog.focusWidget(), box);
    EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(dialog.findChild<QPushButton*>("btnOk")->text(), "О К");
    auto* cancel = dialog.findChild<QPushButton*>("btnCancel");
    EXPECT_EQ(cancel->text(), "Отмена");
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_TRUE(lock.locked());
    dialog.reject();
    EXPECT_FALSE(lock.locked());
}

class ChangeDateTyping : public test::ShellDatabase {
protected:
    test::ScriptedAnswers answers;
};

TEST_F(ChangeDateTyping, ADateIsTypedOverItsDigitsAndAnImpossibleOneIsRefused) {
    Session& session = *this->session;
    ASSERT_TRUE(session.odate.SetCurDate(QDate(2024, 3, 15)));
    session.odate.SetDate();
    Blokirovka lock;
    form_changedate form(session, lock);
    form.today = [] { return QDate(2024, 3, 15); };
    ChangeDateDialog dialog(form);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* box = dialog.findChild<QLineEdit*>("txtCurrentDate");
    auto* ok = dialog.findChild<QPushButton*>("btnOk");
    ASSERT_TRUE(box->hasFocus());
    for (const char* impossible : {"31022024", "00000000", "29021900"}) {
        box->setCursorPosition(0);
        QTest::keyClicks(box, impossible);
        answers.expect("Такой даты нет: " + box->text());
        ok->click();
        EXPECT_TRUE(dialog.isVisible()) << impossible;
        EXPECT_TRUE(box->hasFocus()) << impossible;
        EXPECT_EQ(session.odate.GetDate(), QDate(2024, 3, 15)) << impossible;
    }
    EXPECT_EQ(box->text(), "29.02.1900");  // as typed, never another date
    box->setCursorPosition(6);
    QTest::keyClicks(box, "24");  // over the year's first two digits
    EXPECT_EQ(box->text(), "29.02.2400");
    box->selectAll();
    QTest::keyClicks(box, "290224");
    EXPECT_EQ(box->text(), "29.02.24");
    ok->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(box->text(), "29.02.2024");
    EXPECT_EQ(session.odate.GetDate(), QDate(2024, 2, 29));
}

class LoginDialogTest : public test::ShellDatabase {
protected:
    test::ScriptedAnswers answers;
};

TEST_F(LoginDialogTest, EnterIsOneTryAndOkIsRefusedWhileTheWaitRuns) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(db->insert(u"table_logins", {{"kod", "admin"}, {"pas", password::hash("Админ")}}));
    form_select_login form(*db, session->pub, ui::installedOne());
    form_select_login::Clock::time_point now{};
    form.clock = [&] { return now; };
    LoginDialog dialog(form);
    dialog.show();
    auto* pass = dialog.findChild<QLineEdit*>("txtPass");
    auto* ok = dialog.findChild<QPushButton*>("cmdOk");
    auto* wait = dialog.findChild<QLabel*>("lblWait");
    auto enter = [&](const QString& typed) {
        pass->setText(typed);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(pass, &key);
    };
    for (int i = 0; i < form_select_login::kFreeTries; ++i) {
        answers.expect("Неверный пароль");  // once for each Enter
        enter("нет");
    }
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(wait->text(), "Следующая попытка через 2 с");
    enter("Админ");  // refused unseen while the wait runs
    EXPECT_TRUE(dialog.isVisible());
    now += 1500ms;
    dialog.refreshWait();
    EXPECT_EQ(wait->text(), "Следующая попытка через 1 с");
    now += 500ms;
    dialog.refreshWait();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(wait->text(), "");
    pass->setText("Админ");
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(session->pub.m_kodlogin, 1);
}

}  // namespace
