// The session: its service objects read the real parameter stores and the working date, and
// the failures of its database reach oerror.

#include "shell/services/cls_adm.h"
#include "shell/services/cls_date.h"
#include "shell/services/cls_org.h"
#include "shell/services/session.h"
#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::shell;

namespace {

class ServiceHooks : public test::ShellFixture {};

using SessionTest = test::ShellFixture;

TEST_F(ServiceHooks, GuardsAndTheLogReadTheTableAdmin) {
    cls_Adm adm(*db, vars, date, ui);
    adm.InsertParameter("date_close_period", "31.03.2024", true);
    test::ScriptedAnswers ui;
    ui.expect("Дата 31.03.2024 находится в заблокированном периоде.");
    EXPECT_FALSE(adm.CheckDateClosePeriod(QDate(2024, 3, 31)));
    EXPECT_TRUE(adm.CheckDateClosePeriod(QDate(2024, 4, 1)));

    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"numdok", "1"}}));
    EXPECT_GT(adm.SaveOperation(1, "ADD"), 0);
    EXPECT_FALSE(adm.InsertDocumentsHistory(1));
    adm.UseInTables();
    QStringList rows = adminRows();
    EXPECT_TRUE(rows.contains("log_operation=1")) << rows.join(", ").toStdString();
    EXPECT_TRUE(rows.contains("history_log=0"));
    EXPECT_TRUE(rows.contains("terminal_server=0"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ServiceHooks, TheNumberedChoiceIsKeptPerOrganisation) {
    cls_Org org(*db, vars, admParameters, date, ui);
    QString current;
    org.setListChooser([&](const QList<QStringList>&, const QString& c) {
        current = c;
        return std::optional<QString>("3");
    });
    EXPECT_EQ(org.GetListSelect("print_pko", {"a", "b", "c"}), "3");
    EXPECT_EQ(current, "1");
    EXPECT_EQ(org.GetParamAdmins("print_pko"), "3");
    org.GetListSelect("print_pko", {"a", "b", "c"});
    EXPECT_EQ(current, "3");
    EXPECT_TRUE(errors.empty());
}

TEST_F(SessionTest, OwnsTheDatabaseAndJoinsItsServices) {
    db::Database* raw = db.get();
    vars.m_kodorg = 7;
    Session session(std::move(db), vars, ui, QDate(2023, 11, 2));
    EXPECT_EQ(&session.database(), raw);
    // The working date sets the working year; every service reads the session's variables.
    EXPECT_EQ(session.pub.m_year, 2023);
    EXPECT_EQ(session.odate.GetDate(), QDate(2023, 11, 2));
    session.oadm.InsertParameter("def_vidb_with_org", "4", 7, 2023);
    EXPECT_EQ(session.oorg.Get_statadm(), session.oorg.Get_statadm(7, "4"));
    session.oorg.SetParamAdmins("print_pko", "2");
    EXPECT_EQ(session.oorg.GetParamAdmins("print_pko", {}, 7), "2");
    // A failed statement reaches oerror, which shows its message.
    test::ScriptedAnswers answers;
    answers.expect("структура базы данных не соответствует");
    EXPECT_FALSE(session.database().exec(u"SELECT * FROM no_such_table"));
    EXPECT_TRUE(session.oerror.GetFlag());
}

}  // namespace
