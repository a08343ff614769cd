// The shared services of oadm and oorg read the real parameter stores.

#include "shell/services/cls_adm.h"
#include "shell/services/cls_date.h"
#include "shell/services/cls_org.h"
#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::shell;

namespace {

class ServiceHooks : public test::ShellFixture {};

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

}  // namespace
