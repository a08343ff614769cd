#include "shell/forms/form_select_login.h"

#include "platform/password/password.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace vorn;
using namespace vorn::shell;

namespace {

class Login : public test::ShellDatabase {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShellDatabase::SetUp());
        add("admin", password::hash("Админ"));
        add("ivanov", "12345");  // written in the clear by an outside editor
        add("petrov", "");
    }
    void add(const QString& kod, const QString& pas) {
        ASSERT_TRUE(db->insert(u"table_logins", {{"kod", kod}, {"pas", pas}}));
    }
    QString stored(const QString& kod) {
        return db->scalar(u"SELECT pas FROM table_logins WHERE kod = ?", {kod})->text();
    }
    QString loginDef() { return session->oorg.GetLocalSettings("login_def", QString("<none>")); }

    test::ScriptedAnswers answers;
};

TEST_F(Login, AStoredHashLogsInAndAWrongPasswordDoesNot) {
    form_select_login f(*db, session->pub, ui::installedOne());
    form_select_login::Clock::time_point now{};
    f.clock = [&] { return now; };
    f.Init();
    EXPECT_EQ(loginDef(), "");  // the row is made, empty
    ASSERT_EQ(f.users().size(), 3u);
    EXPECT_EQ(f.selected(), 0);
    for (const char* wrong : {"админ", "Админ1", ""}) {
        answers.expect("Неверный пароль");
        EXPECT_FALSE(f.cmdOk(wrong));
    }
    EXPECT_EQ(session->pub.m_kodlogin, 1);
    EXPECT_EQ(loginDef(), "");  // unchanged by refusals
    now += form_select_login::kFirstWait;
    EXPECT_TRUE(f.cmdOk("Админ  "));  // trailing blanks do not count
    EXPECT_EQ(session->pub.m_kodlogin, 1);
    EXPECT_EQ(loginDef(), "admin");
}

TEST_F(Login, AClearTextPasswordIsHashedAfterTheFirstLogin) {
    form_select_login f(*db, session->pub, ui::installedOne());
    f.Init();
    f.select(1);
    answers.expect("Неверный пароль");
    EXPECT_FALSE(f.cmdOk("1234"));
    EXPECT_EQ(stored("ivanov"), "12345");
    EXPECT_TRUE(f.cmdOk("12345"));
    EXPECT_EQ(session->pub.m_kodlogin, 2);
    EXPECT_TRUE(password::isHash(stored("ivanov")));
    EXPECT_FALSE(stored("ivanov").contains("12345"));

    form_select_login again(*db, session->pub, ui::installedOne());
    again.Init();
    EXPECT_EQ(again.selected(), 1);  // the last user of this workstation
    answers.expect("Неверный пароль");
    EXPECT_FALSE(again.cmdOk(stored("ivanov")));  // the hash itself is no password
    EXPECT_TRUE(again.cmdOk("12345"));
}

TEST_F(Login, AnEmptyPasswordFitsAnEmptyOneAndCancelGivesUp) {
    form_select_login f(*db, session->pub, ui::installedOne());
    f.Init();
    f.select(2);
    EXPECT_TRUE(f.cmdOk(""));
    EXPECT_EQ(session->pub.m_kodlogin, 3);
    f.cmdCancel();
    EXPECT_EQ(session->pub.m_kodlogin, 0);
}

TEST_F(Login, AForgottenDefaultNameSelectsTheFirstUser) {
    session->oorg.SetLocalSettings("login_def", "sidorov");
    form_select_login f(*db, session->pub, ui::installedOne());
    f.Init();
    EXPECT_EQ(f.selected(), 0);
    db->exec(u"DELETE FROM table_logins");
    form_select_login empty(*db, session->pub, ui::installedOne());
    empty.Init();
    EXPECT_TRUE(empty.users().empty());
    answers.expect("Неверный пароль");
    EXPECT_FALSE(empty.cmdOk(""));
}

TEST_F(Login, WrongPasswordsInARowMakeEachFurtherTryWaitLonger) {
    using namespace std::chrono_literals;
    form_select_login f(*db, session->pub, ui::installedOne());
    form_select_login::Clock::time_point now{};
    f.clock = [&] { return now; };
    f.Init();
    // The wait after each refusal: none for the first free tries, then doubling to a cap.
    const std::chrono::milliseconds waits[] = {0s, 0s, 2s, 4s, 8s, 16s, 32s, 60s, 60s};
    for (auto wait : waits) {
        answers.expect("Неверный пароль");
        ASSERT_FALSE(f.cmdOk("неверный"));
        EXPECT_EQ(f.waitLeft(), wait);
        if (wait > 0s) {
            // Even the right password is not looked at before the wait is over.
            now += wait - 1ms;
            EXPECT_EQ(f.waitLeft(), 1ms);
            EXPECT_FALSE(f.cmdOk("Админ"));
            EXPECT_EQ(session->pub.m_kodlogin, 1);
            EXPECT_EQ(loginDef(), "");
            now += 1ms;
        }
        EXPECT_EQ(f.waitLeft(), 0s);
    }
    EXPECT_TRUE(f.cmdOk("Админ"));
    EXPECT_EQ(loginDef(), "admin");
}

// The count of wrong passwords is the user's, in the database: a new start of the program
// (a new dialog, its steady clock begun anew) goes on with what is left of the wait and gives
// no free tries; the wall clock's time since the last refusal counts against it. A right
// password clears the count; another user's count is his own.
TEST_F(Login, ANewStartGoesOnWithTheWaitAndARightPasswordClearsIt) {
    using namespace std::chrono_literals;
    QDateTime wall(QDate(2024, 3, 15), QTime(9, 0, 0));
    form_select_login::Clock::time_point now{};
    auto dialog = [&] {
        auto f = std::make_unique<form_select_login>(*db, session->pub, ui::installedOne());
        f->clock = [&] { return now; };
        f->wallClock = [&] { return wall; };
        f->Init();
        return f;
    };
    {
        auto f = dialog();
        for (int i = 0; i < 4; ++i) {
            now += f->waitLeft();
            answers.expect("Неверный пароль");
            ASSERT_FALSE(f->cmdOk("неверный"));
        }
    }
    // Four refusals: the fourth asks 4 s, of which the wall clock has shown some passing.
    EXPECT_EQ(db->scalar(u"SELECT fail_count FROM table_logins WHERE kod = 'admin'")->integer(), 4);
    wall = QDateTime(QDate(2024, 3, 15), QTime(9, 1, 0));
    ASSERT_TRUE(
        db->exec(u"UPDATE table_logins SET fail_time = '2024-03-15 09:00:59' WHERE "
                 u"kod = 'admin'"));
    {
        auto f = dialog();
        EXPECT_EQ(f->waitLeft(), 3s);  // 4 s after the last refusal, one of them gone
        EXPECT_FALSE(f->cmdOk("Админ"));
        // Another user has no wait of his.
        f->select(2);
        EXPECT_EQ(f->waitLeft(), 0s);
        f->select(0);
        EXPECT_EQ(f->waitLeft(), 3s);
    }
    // A clock set back puts the refusal ahead: the wait is whole, not longer.
    wall = QDateTime(QDate(2024, 3, 14), QTime(9, 0, 0));
    EXPECT_EQ(dialog()->waitLeft(), 4s);
    // The wait over, the right password logs in and clears the count: the next start gives
    // its free tries again.
    wall = QDateTime(QDate(2024, 3, 15), QTime(9, 2, 0));
    EXPECT_TRUE(dialog()->cmdOk("Админ"));
    EXPECT_EQ(db->scalar(u"SELECT fail_count FROM table_logins WHERE kod = 'admin'")->integer(), 0);
    auto f = dialog();
    answers.expect("Неверный пароль");
    ASSERT_FALSE(f->cmdOk("неверный"));
    EXPECT_EQ(f->waitLeft(), 0s);
}

// A database of an earlier build keeps its users without the count of wrong passwords until
// the start, after the login, brings it up to date: the login says nothing about the
// database, and the tries still wait, counted for this dialog.
TEST_F(Login, ADatabaseOfAnEarlierBuildLogsInAndStillMakesTheTriesWait) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(db->exec(u"DROP TABLE table_logins"));
    ASSERT_TRUE(
        db->exec(u"CREATE TABLE table_logins (c_tab INTEGER PRIMARY KEY AUTOINCREMENT, "
                 u"kod TEXT NOT NULL DEFAULT '', pas TEXT NOT NULL DEFAULT '', "
                 u"Field1 TEXT NOT NULL DEFAULT '')"));
    add("admin", "Админ");
    add("ivanov", "12345");
    form_select_login f(*db, session->pub, ui::installedOne());
    form_select_login::Clock::time_point now{};
    f.clock = [&] { return now; };
    f.Init();
    for (auto wait : {0s, 0s, 2s}) {
        answers.expect("Неверный пароль");
        ASSERT_FALSE(f.cmdOk("неверный"));
        EXPECT_EQ(f.waitLeft(), wait);
    }
    EXPECT_FALSE(f.cmdOk("Админ"));  // inside the wait
    f.select(1);
    EXPECT_EQ(f.waitLeft(), 0s);  // another user's tries are his own
    f.select(0);
    EXPECT_EQ(f.waitLeft(), 2s);
    now += 2s;
    EXPECT_TRUE(f.cmdOk("Админ"));
    EXPECT_EQ(session->pub.m_kodlogin, 1);
    EXPECT_EQ(loginDef(), "admin");
    EXPECT_TRUE(password::isHash(stored("admin")));
}

}  // namespace
