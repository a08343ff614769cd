#include "shell/services/cls_date.h"
#include "shell/services/cls_org.h"
#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::shell;

namespace {

class ParentalFeesTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        date.SetCurDate(QDate(2024, 3, 15));
    }

    long long insert(const char* table, std::vector<std::pair<QString, db::Value>> values) {
        EXPECT_TRUE(db->insert(QString::fromUtf8(table), values));
        return static_cast<long long>(db->lastInsertId());
    }
    long long group(int org = 5, long long schedule = 0) {
        return insert("RP_Grup", {{"ID_Org", org}, {"ID_GrafRab", schedule}});
    }
    long long accrue(long long grp, long long child, QDate month, double sum, int days = 0) {
        const long long n = insert("RP_Nachisl", {{"ID_Grup", grp}, {"Date", month}});
        return insert("RP_NachislList",
                      {{"ID_Nachisl", n}, {"ID_Dety", child}, {"Summa", sum}, {"Day", days}});
    }
    long long pay(long long grp, long long child, QDate date, double sum, long long posted = -1) {
        const long long batch = insert("RP_Viplate", {{"ID_Grup", grp}, {"Data", date}});
        return insert("RP_ViplateList", {{"ID_Viplate", batch},
                                         {"ID_Deti", child},
                                         {"Data", date},
                                         {"Summa", sum},
                                         {"ID_Nachisl", posted}});
    }
    void transfer(long long from, long long to, long long child, QDate leave, double sum) {
        insert("RP_Transfer", {{"ID_Deti", child},
                               {"Summa", sum},
                               {"ID_GrupIn", from},
                               {"DateIn", leave},
                               {"ID_GrupOut", to},
                               {"DateOut", leave.addDays(1)}});
    }
    db::Rows rows(const QString& cursor) {
        return *db->query(QStringLiteral("SELECT * FROM %1 ORDER BY ID_Grup, 2, 3").arg(cursor));
    }

    cls_Org org{*db, vars, admParameters, date, ui};
    const QDate march{2024, 3, 1};
    const QDate marchEnd{2024, 3, 31};
};

TEST_F(ParentalFeesTest, TheBalancesOfAMonth) {
    const long long g = group();
    accrue(g, 7, QDate(2024, 2, 1), 100, 18);
    pay(g, 7, QDate(2024, 2, 20), 60);
    pay(g, 7, QDate(2024, 3, 10), 100);
    accrue(g, 7, march, 100, 21);
    EXPECT_EQ(org.GetBalans("tmp_b", march, marchEnd), 1);
    auto r = rows("tmp_b");
    EXPECT_EQ(r[0]["ID_Org"].integer(), 5);
    EXPECT_EQ(r[0]["StNach"].money(), Money::fromWhole(100));
    EXPECT_EQ(r[0]["StVipl"].money(), Money::fromWhole(60));
    EXPECT_EQ(r[0]["FnNach"].money(), Money::fromWhole(200));
    EXPECT_EQ(r[0]["FnVipl"].money(), Money::fromWhole(160));
    EXPECT_EQ(r[0]["DayAll"].integer(), 21);
    EXPECT_EQ(r[0]["ID_Uchet"].integer(), -1);
    EXPECT_EQ(org.GetBalans("tmp_t", march, marchEnd, true), 1);
    auto t = rows("tmp_t");
    EXPECT_EQ(t[0]["StSumma"].money(), Money::fromWhole(40));
    EXPECT_EQ(t[0]["FnSumma"].money(), Money::fromWhole(40));
    EXPECT_EQ(t[0]["StSummaD"].money(), Money::fromWhole(40));
    EXPECT_EQ(t[0]["Nach"].money(), Money::fromWhole(100));
    EXPECT_EQ(t[0]["Vipl"].money(), Money::fromWhole(100));
    EXPECT_EQ(t[0]["KolDetAll"].integer(), 1);
    EXPECT_EQ(t[0]["KolDet"].integer(), 0);
    // The working date's month when no dates are given.
    EXPECT_EQ(org.GetBalans(), 1);
    EXPECT_EQ(rows("tmp_Balans")[0]["FnNach"].money(), Money::fromWhole(200));
}

TEST_F(ParentalFeesTest, OpeningBalancesStaysAndOneGroup) {
    const long long a = group();
    const long long b = group(6);
    insert("RP_ViplateList",
           {{"ID_Viplate", 0}, {"ID_Deti", 7}, {"ID_Nachisl", a}, {"Summa", -150}});
    accrue(b, 8, march, 50);
    const long long stay = insert("RP_Uchet", {{"ID_Grup", a}, {"ID_Deti", 7}, {"DateSt", march}});
    insert("RP_Uchet",
           {{"ID_Grup", a}, {"ID_Deti", 9}, {"DateSt", march}, {"DateFn", QDate(2024, 3, 20)}});
    EXPECT_EQ(org.GetBalans("tmp_all", march, marchEnd), 2);
    auto all = rows("tmp_all");
    EXPECT_EQ(all[0]["NachBal"].money(), Money::fromWhole(150));
    EXPECT_TRUE(all[0]["Uchet"].logical());
    EXPECT_EQ(all[0]["ID_Uchet"].integer(), stay);
    EXPECT_EQ(all[1]["ID_Org"].integer(), 6);
    EXPECT_EQ(org.GetBalans("tmp_one", march, marchEnd, b), 1);
    EXPECT_EQ(rows("tmp_one")[0]["ID_Dety"].integer(), 8);
    EXPECT_EQ(org.GetBalans("tmp_tot", march, marchEnd, true), 2);
    auto tot = rows("tmp_tot");
    EXPECT_EQ(tot[0]["KolDet"].integer(), 1);  // the stay that ended on the 20th is not current
    EXPECT_EQ(tot[1]["FnSummaD"].money(), Money::fromWhole(50));
    EXPECT_TRUE(db->cursorExists("tmp_tot_Group2"));
    EXPECT_TRUE(org.lUseInMask("tmp_tot*"));
    EXPECT_FALSE(db->cursorExists("tmp_tot_Group2"));
}

TEST_F(ParentalFeesTest, TransfersCountOnTheirDaysAndTwoAlikeCountTwice) {
    const long long a = group();
    const long long b = group();
    transfer(a, b, 7, march.addDays(-1), 30);  // arrives in b on the start date
    transfer(a, b, 8, marchEnd, 25);           // arrives in b the day after the end
    transfer(a, b, 8, marchEnd, 25);           // the same again: a second transfer
    EXPECT_EQ(org.GetBalans("tmp_p", march, marchEnd), 4);
    auto r = rows("tmp_p");
    // a: child 7 left before the start, child 8 on the end date.
    EXPECT_EQ(r[0]["StPer"].money(), Money::fromWhole(-30));
    EXPECT_EQ(r[1]["StPer"].money(), Money());
    EXPECT_EQ(r[1]["FnPer"].money(), Money::fromWhole(-50));
    // b: child 7 arrived on the start date, child 8 on the day after the end.
    EXPECT_EQ(r[2]["StPer"].money(), Money::fromWhole(30));
    EXPECT_EQ(r[3]["StPer"].money(), Money());
    EXPECT_EQ(r[3]["FnPer"].money(), Money::fromWhole(50));
    // The select read within another statement gives the cursor's rows, and stores none.
    db->dropCursor(QStringLiteral("tmp_p"));
    const QString select = org.BalansSelect("tmp_p", march, marchEnd);
    EXPECT_FALSE(db->cursorExists("tmp_p"));
    auto read =
        *db->query(QStringLiteral("SELECT * FROM (%1) b ORDER BY ID_Grup, 2, 3").arg(select));
    EXPECT_EQ(read.columns, r.columns);
    EXPECT_EQ(read.data, r.data);
    // Without the records: the same rows, less the two columns that come of them.
    db->dropCursor(QStringLiteral("tmp_p_DetiUchet"));
    const QString bare = org.BalansSelect("tmp_p", march, marchEnd, false);
    EXPECT_FALSE(db->cursorExists("tmp_p_DetiUchet"));
    auto balances =
        *db->query(QStringLiteral("SELECT * FROM (%1) b ORDER BY ID_Grup, 2, 3").arg(bare));
    ASSERT_EQ(balances.columns.size() + 2, r.columns.size());
    ASSERT_EQ(balances.data.size(), r.data.size());
    for (std::size_t i = 0; i < r.data.size(); ++i) {
        for (qsizetype c = 0; c < balances.columns.size(); ++c) {
            EXPECT_EQ(balances.columns[c], r.columns[c]);
            EXPECT_EQ(balances.data[i][std::size_t(c)], r.data[i][std::size_t(c)]) << i << " " << c;
        }
    }
}

TEST_F(ParentalFeesTest, TheSecondBenefitOfAChild) {
    EXPECT_DOUBLE_EQ(org.nGetRPLgot2Kof(march, 7, 1), 1.0);
    EXPECT_DOUBLE_EQ(org.nGetRPLgot2Kof(march, 0, 1), 1.0);
    const long long half = insert("RP_Lgot", {{"Kof", 0.5}});
    const long long quarter = insert("RP_Lgot", {{"Kof", 0.25}});
    const long long a = group();
    const long long b = group();
    insert("RP_Uchet",
           {{"ID_Grup", a}, {"ID_Deti", 9}, {"DateSt", QDate(2024, 1, 1)}, {"ID_Lgota2", half}});
    insert("RP_Uchet",
           {{"ID_Grup", b}, {"ID_Deti", 9}, {"DateSt", QDate(2024, 3, 1)}, {"ID_Lgota2", quarter}});
    insert("RP_Uchet", {{"ID_Grup", b},
                        {"ID_Deti", 9},
                        {"DateSt", QDate(2024, 5, 1)},
                        {"ID_Lgota2", -1}});  // no second benefit
    EXPECT_DOUBLE_EQ(org.nGetRPLgot2Kof(QDate(2024, 2, 1), 9, a), 0.5);
    EXPECT_DOUBLE_EQ(org.nGetRPLgot2Kof(QDate(2024, 3, 5), 9, b), 0.25);
    EXPECT_DOUBLE_EQ(org.nGetRPLgot2Kof(QDate(2024, 2, 1), 9, b), 0.25);  // b's later stay
    // No group asked for: the first stay's, since no later one is of "the group asked for".
    EXPECT_DOUBLE_EQ(org.nGetRPLgot2Kof(QDate(2024, 3, 5), 9, 0), 0.5);
    // The same call again is answered from memory, not from the tables.
    ASSERT_TRUE(db->exec(u"UPDATE RP_Lgot SET Kof = 0.75"));
    EXPECT_DOUBLE_EQ(org.nGetRPLgot2Kof(QDate(2024, 3, 5), 9, 0), 0.5);
    EXPECT_DOUBLE_EQ(org.nGetRPLgot2Kof(QDate(2024, 3, 6), 9, 0), 0.75);
}

TEST_F(ParentalFeesTest, WorkingDaysAndHoursOfAGroup) {
    const long long week =
        insert("RP_GrafRab",
               {{"Prazd", true}, {"D_PN", 8}, {"D_VT", 8}, {"D_SR", 8}, {"D_CHT", 8}, {"D_PT", 8}});
    const long long g = group(5, week);
    const QDate september(2025, 9, 1);  // a Monday, 30 days
    EXPECT_EQ(org.Get_Month_HD("д", september, g), 22);
    EXPECT_EQ(org.Get_Month_HD("ч", september, g), 176);
    insert("RP_Prazd", {{"Date", QDate(2000, 9, 10)}, {"Work", 0}});  // a Wednesday in 2025
    EXPECT_EQ(org.Get_Month_HD("д", september, g), 21);
    EXPECT_EQ(org.Get_Month_HD("ч", september, g), 168);
    EXPECT_EQ(org.Get_Month_HD("д", september, g, QDate(2025, 9, 9)), 7);  // holiday after
    EXPECT_EQ(org.Get_Month_HD("ч", QDate(2025, 9, 10), g, QDate(2025, 9, 12)), 16);
    // A stay that ends in a later month counts to the month's end; one that ended before the
    // start counts nothing.
    EXPECT_EQ(org.Get_Month_HD("д", QDate(2025, 9, 15), g, QDate(2025, 10, 10)), 12);
    EXPECT_EQ(org.Get_Month_HD("д", QDate(2025, 9, 15), g, QDate(2025, 8, 20)), 0);
    insert("RP_Prazd", {{"Date", QDate(2000, 9, 11)}, {"Work", 4}});  // a short day
    EXPECT_EQ(org.Get_Month_HD("ч", september, g), 164);
    EXPECT_EQ(org.Get_Month_HD("д", september, g), 21);
    insert("RP_Nachisl", {{"ID_Grup", g}, {"Date", september}, {"Day", 20}, {"Clock", 160}});
    EXPECT_EQ(org.Get_Month_HD("д", QDate(2025, 9, 17), g), 20);
    EXPECT_EQ(org.Get_Month_HD("ч", QDate(2025, 9, 17), g), 160);
    EXPECT_EQ(org.Get_Month_HD("д", september, group()), 0);  // no schedule
}

TEST_F(ParentalFeesTest, WhatMayBeDeleted) {
    const long long g = group();
    const long long old = accrue(g, 7, QDate(2024, 2, 1), 100);
    const long long current = accrue(g, 7, march, 100);
    const long long unposted = pay(g, 7, QDate(2024, 3, 2), 10);
    const long long posted = pay(g, 7, QDate(2024, 3, 3), 10, 42);
    EXPECT_FALSE(org.RP_Is_Delete("3", old));
    EXPECT_TRUE(org.RP_Is_Delete("5", current));
    ASSERT_TRUE(db->exec(u"UPDATE RP_Nachisl SET ID_Provodka = 12 WHERE Date = ?", {march}));
    EXPECT_FALSE(org.RP_Is_Delete("3", current));
    EXPECT_TRUE(org.RP_Is_Delete("4", unposted));
    EXPECT_FALSE(org.RP_Is_Delete("4", posted));
    EXPECT_FALSE(org.RP_Is_Delete("4", 999));
    EXPECT_FALSE(org.RP_Is_Delete("9", unposted));
    EXPECT_FALSE(org.RP_Is_Delete(4, unposted));
    EXPECT_FALSE(org.RP_Is_Delete("4", "x"));
    test::ScriptedAnswers answers;
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerYes);
    answers.expect("Вы уверены", ui::kAnswerNo);
    EXPECT_TRUE(org.RP_Is_Delete("0", 1));
    EXPECT_FALSE(org.RP_Is_Delete("1", 1));
    EXPECT_EQ(answers.shown()[0].caption, "Предупреждение...");
    EXPECT_EQ(answers.shown()[0].flags, ui::kYesNo | ui::kIconExclamation | ui::kDefault2);
}

TEST_F(ParentalFeesTest, FeeRoundingIsKeptPerOrganisation) {
    EXPECT_EQ(org.RP_Get_Round(), 2);
    EXPECT_EQ(org.RP_Round(2.675), Money::fromUnits(268));
    EXPECT_FALSE(org.RP_Set_Round("x"));
    EXPECT_TRUE(org.RP_Set_Round(0));
    EXPECT_EQ(org.RP_Round(10.4), Money::fromWhole(10));
    cls_Org restarted(*db, vars, admParameters, date, ui);
    EXPECT_EQ(restarted.RP_Get_Round(), 0);
    EXPECT_EQ(restarted.RP_Round(10.5), Money::fromWhole(11));
    EXPECT_EQ(restarted.RP_Round(-10.5), Money::fromWhole(-11));
    vars.m_kodorg = 6;
    EXPECT_EQ(cls_Org(*db, vars, admParameters, date, ui).RP_Get_Round(), 2);
}

TEST_F(ParentalFeesTest, FeeRoundingFollowsAChangeOfWorkingOrganisation) {
    const int first = vars.m_kodorg;
    ASSERT_TRUE(org.RP_Set_Round(0));
    // Another organisation chosen in the head bar rounds by its own setting, and setting it
    // there leaves the first one's alone.
    vars.m_kodorg = first + 1;
    EXPECT_EQ(org.RP_Get_Round(), 2);
    EXPECT_EQ(org.RP_Round(10.4), Money::fromUnits(1040));
    ASSERT_TRUE(org.RP_Set_Round(2));
    vars.m_kodorg = first;
    EXPECT_EQ(org.RP_Get_Round(), 0);
    EXPECT_EQ(org.RP_Round(10.4), Money::fromWhole(10));
}

}  // namespace
