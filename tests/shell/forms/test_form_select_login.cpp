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
    f.Init();
    EXPECT_EQ(loginDef(), "");  // the row is made, empty
    ASSERT_EQ(f.users().size(), 3u);
    EXPECT_EQ(f.selected(), 0);
    for (const char* wrong : {"админ", "Админ1", ""}) {
        answers.expect("Неверный пароль");
        EXPECT_FALSE(f.cmdOk(wrong));
    }
    EXPECT_EQ(session->pub.m_kodlogin, 1);
    EXPECT_EQ(loginDef(), "");        // unchanged by refusals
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

}  // namespace
