/*
 * Seeds a database with linked rows through small insert helpers, so that a test starts from known
 * keys and sums. SetUp runs top down: the organisation's row and the session values come first,
 * then the bank, whose key the client and the office carry, then the document, whose counter ties
 * the posted request to its operations. request() merges the fields it is given into defaults that
 * read the client key, and line() hangs detail rows on a key that request() returned. The keys
 * stay in members for the tests.
 */
#pragma once

// An organisation with its header values, a client and a Treasury body with their banks,
// and cash-withdrawal requests: one posted (its operations without extras, one of them of a
// subdivision outside the working year, one hidden), one not posted with cash-plan symbols
// 40, 40 and 50, and one of extra-budgetary activity with ten-character target articles.

#include "platform/db/database.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QDate>
#include <QTemporaryDir>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace,
// where QString lives. A null and an empty string both print as a bare pair of quotes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {

class RequestFiles : public ShellDatabase {
protected:
    static constexpr int kOrg = 5;
    static inline const QDate kToday{2024, 3, 5};

    void SetUp() override {
        ShellDatabase::SetUp();
        // The row carries the number that m_kodorg gets below and is in place before FillValues()
        // runs. The parameters set afterwards go to an oorg that is already filled.
        ASSERT_TRUE(
            db->insert(u"konfigb", {{"c_tab", kOrg}, {"organ", "Школа"}, {"glava", "075"}}));
        // The organisation and year have to agree with c_org and fl_year of the rows below;
        // m_size_cstat of 10 is the length of target articles such as 0220100590.
        auto& pub = session->pub;
        pub.m_kodorg = kOrg;
        pub.m_year = 2024;
        pub.m_size_cstat = 10;
        pub.m_caption_date = QDate(2024, 1, 15);
        ASSERT_TRUE(session->oorg.FillValues());
        session->odate.SetCurDate(kToday);
        // QTemporaryDir gives its path without a closing slash; with one added, a test can append
        // a file name directly.
        out = folder.path() + QLatin1Char('/');
        auto& org = session->oorg;
        org.SetParamAdmins(QStringLiteral("KOD_UBP"), QStringLiteral("03123"));
        org.SetParamAdmins(QStringLiteral("NAME_UBP"), QStringLiteral("МБОУ Школа № 5"));
        org.SetParamAdmins(QStringLiteral("BUDG_LEVEL"), QStringLiteral("3"));
        // The client's row below has kod_tofk 4600 and the office's 4612, so a code met in a
        // result tells which of the three places it came from.
        org.SetParamAdmins(QStringLiteral("KOD_TOFK"), QStringLiteral("4800"));
        org.SetParamAdmins(QStringLiteral("NAME_TOFK"), QStringLiteral("УФК по области"));
        org.SetParamAdmins(QStringLiteral("NAME_FO"), QStringLiteral("Финансовое управление"));
        org.SetParamAdmins(QStringLiteral("NAME_UBP_GRS"),
                           QStringLiteral("Управление образования"));
        org.SetParamAdmins(QStringLiteral("OKPO_FO"), QStringLiteral("02290123"));

        const auto bank = insert(
            u"table_bank",
            {{"im", "Отделение Липецк"}, {"bik", "044206001"}, {"korsch", "40102810945370000039"}});
        client = insert(u"bankrekb", {{"org", "МБОУ Школа № 5"},
                                      {"orgbankname", ""},
                                      {"inn", "4826012345"},
                                      {"kpp", "482601001"},
                                      {"kod_bp", "03123"},
                                      {"lnrs", "03234643210"},
                                      {"nrs", "03234643420000004600"},
                                      {"mn_ok", "УФК по Липецкой области"},
                                      {"kod_tofk", "4600"},
                                      {"inn_ok", "4826001111"},
                                      {"rs", "401028109453700"},
                                      {"c_bank", bank}});
        office = insert(u"bankrekb", {{"org", "Отдел № 12 УФК по Липецкой области"},
                                      {"orgbankname", "ОФК Липецк"},
                                      {"inn", "4826001111"},
                                      {"kpp", "48260100"},
                                      {"kod_bp", "4612"},
                                      {"lnrs", "03464601234"},
                                      {"mn_ok", "УФК по Липецкой области"},
                                      {"kod_tofk", "4612"},
                                      {"c_bank", bank}});
        ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", kOrg}, {"fl_year", 2024}, {"kod", "01"}}));
        // Code 99 exists for 2023 alone. The third operation carries it, so a search limited to
        // the working year 2024 finds no subdivision for it.
        ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", kOrg}, {"fl_year", 2023}, {"kod", "99"}}));
        // The budget kinds of the year are the fixture's own.
        ASSERT_TRUE(db->exec(u"DELETE FROM vidbudb"));
        // The first pair is spelled out because the list's element type is deduced from it; the
        // second can then be bare braces. Kind 2 refers to 4, so a mix-up of vidb and vbrefer
        // shows on it, while on kind 1 it would not.
        for (const auto& [vidb, refer] : {std::pair{"1", "1"}, {"2", "4"}}) {
            ASSERT_TRUE(
                db->insert(u"vidbudb", {{"vidb", vidb}, {"vbrefer", refer}, {"fl_year", 2024}}));
        }

        // The posted request.
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", kOrg}, {"koddok", "22"}, {"numdok", "з1"}, {"datdok", QDate(2024, 3, 4)}}));
        // Read before any other insert, which would replace the last key. operation() writes this
        // member into its rows, so it must be set before the first call.
        counter = db->lastInsertId();
        posted = request({{"Num_ZVK", "12"},
                          {"ID_Doc", counter},
                          {"ID_Org_PAY", office},
                          {"LS_PAY", "03234643210"}});
        // The three visible sums make 500.25 + 1000 + 300 = 1800.25; with the hidden 50 they would
        // make 1850.25. Section 0702 goes in before 0701, so key order and section order differ.
        operation("0702", "0220100590", "612", "241", "01", 500.25, true, "1");
        operation("0701", "0210100590", "611", "241", "01", 1000, true, "1");
        operation("0701", "0210100590", "611", "226", "99", 300, true, "2");
        operation("0709", "0210100590", "611", "226", "01", 50, false, "1");

        // The request not posted.
        unposted = request({{"Num_ZVK", "13"}, {"ID_Org_PAY", 0}, {"LS_PAY", ""}});
        // The three lines make 300 + 200 + 100.5 = 600.5. By symbol that is 500 for 40, from two
        // lines that differ in section and KodFin, and 100.5 for 50.
        line(unposted, {{"Glava", "075"},
                        {"Razdel", "0701"},
                        {"Statia", "0210100590"},
                        {"Vid", "611"},
                        {"EClass", "241"},
                        {"Sum", 300.0},
                        {"KOD_IST", 2},
                        {"CHECK_KAS", "40"},
                        {"PURPOSE", "Заработная плата"},
                        {"KodFin", "1"}});
        line(unposted, {{"Glava", ""},
                        {"Razdel", "0702"},
                        {"Statia", "0220100590"},
                        {"Vid", "611"},
                        {"EClass", "266"},
                        {"Sum", 200.0},
                        {"KOD_IST", 1},
                        {"CHECK_KAS", "40"},
                        {"PURPOSE", "Пособия"},
                        {"NOTE", "май"},
                        {"KodFin", "2"}});
        line(unposted, {{"Glava", "075"},
                        {"Razdel", "0701"},
                        {"Statia", "0210100590"},
                        {"Vid", "611"},
                        {"EClass", "226"},
                        {"Sum", 100.5},
                        {"KOD_IST", 1},
                        {"CHECK_KAS", "50"},
                        {"PURPOSE", "Командировки"},
                        {"KodFin", "1"}});

        // The extra-budgetary request.
        offBudget = request({{"Num_ZVK", "14"}, {"Table_Null", true}, {"ID_Org_PAY", office}});
        // A single line of 75, under the one request here that sets Table_Null.
        line(offBudget, {{"Glava", "075"},
                         {"Razdel", "0701"},
                         {"Statia", "0210100590"},
                         {"Vid", "611"},
                         {"EClass", "226"},
                         {"Sum", 75.0},
                         {"KOD_IST", 1},
                         {"CHECK_KAS", "50"},
                         {"PURPOSE", "Услуги"},
                         {"KodFin", "1"}});
    }

    // Uses EXPECT because ASSERT needs a function returning void. After a failed insert the test
    // is marked failed but runs on, and the key returned is then not that of a new row.
    std::int64_t insert(QStringView table, const std::vector<std::pair<QString, db::Value>>& v) {
        EXPECT_TRUE(db->insert(table, v));
        return db->lastInsertId();
    }

    // Adds a request built from the defaults, with the fields of more added or put in their place.
    // A name given twice in more keeps its last value, since the earlier entry is erased like a
    // default.
    std::int64_t request(std::vector<std::pair<QString, db::Value>> more) {
        // The client key is read at the time of the call, so the client has to be inserted first.
        // Comm holds a line break and a double space on purpose of its value: text compared with
        // it must account for both.
        std::vector<std::pair<QString, db::Value>> v = {
            {"ID_Org", kOrg},
            {"Date_ZVK", QDate(2024, 3, 4)},
            {"Vid_PL", "1"},
            {"NAME_BUD", "Бюджет города Липецка"},
            {"GLAVA_GRBS", "075"},
            {"ID_Org_RCP", client},
            {"DATE_LIM", QDate(2024, 3, 11)},
            {"NOM_BO", "0123456789012345"},
            {"Dol_Ruk", "Директор"},
            {"Name_Ruk", "Петров П.П."},
            {"Dol_Buh", "Главный бухгалтер"},
            {"Name_Buh", "Сидорова С.С."},
            {"Time_PAY", QDate(2024, 3, 4)},
            {"Dol_Dov", "Кассир"},
            {"Name_Dov", "Иванова И.И."},
            {"Name_Doc", "Паспорт гражданина РФ"},
            {"Nom_Doc", "4204 123456"},
            {"ORG_Doc", "ОВД Советского округа"},
            {"Date_Doc", QDate(2010, 5, 20)},
            {"Check_Nom", "7654321"},
            {"Check_Ser", "НЧ"},
            {"Check_Date", QDate(2024, 3, 4)},
            {"DATE_CHECK_LIM", QDate(2024, 3, 14)},
            {"Comm", "Выдать\r\nдо  15 часов"},
            {"Dol_Isp", "Бухгалтер"},
            {"Name_Isp", "Козлова К.К."},
        };
        for (auto& m : more) {
            // Names are compared exactly, with case: "nom_bo" would not replace "NOM_BO" but stand
            // beside it, naming the column twice.
            std::erase_if(v, [&](const auto& e) { return e.first == m.first; });
            v.push_back(std::move(m));
        }
        return insert(u"RF_Zayvka", v);
    }

    // The accounts and statadm are the same for each operation; the codes, sum and visibility
    // vary. Rows go to the document in counter.
    std::int64_t operation(const char* razdel, const char* cstat, const char* vrash,
                           const char* stat, const char* podrazd, double sum, bool visible,
                           const char* vidb) {
        const auto id = insert(u"operab", {{"counter", counter},
                                           {"sumop", sum},
                                           {"schd", "210 03 560"},
                                           {"schk", "304 05 226"},
                                           {"statadm", "075"},
                                           {"razdel", razdel},
                                           {"cstat", cstat},
                                           {"vrash", vrash},
                                           {"stat", stat},
                                           {"podrazd", podrazd},
                                           {"vidb", vidb},
                                           {"bvisible", visible}});
        // id_2 repeats the row's own key, which is known only after the insert, hence the second
        // statement.
        EXPECT_TRUE(db->exec(u"UPDATE operab SET id_2 = id WHERE id = ?", {id}));
        return id;
    }

    // The parent key is appended here, so v must not name ID_Zayvka itself. Within the body,
    // request is the key and hides the method of that name.
    void line(std::int64_t request, std::vector<std::pair<QString, db::Value>> v) {
        v.emplace_back("ID_Zayvka", request);
        insert(u"RF_ZayvkaTable", v);
    }

    // The directory is removed with the fixture, so files under out last no longer than the test.
    QTemporaryDir folder;
    QString out;
    ui::ScriptedUi answers;
    std::int64_t client = 0, office = 0, counter = 0, posted = 0, unposted = 0, offBudget = 0;
};

}  // namespace vorn::test
