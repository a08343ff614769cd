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

}  // namespace
