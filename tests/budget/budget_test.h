#pragma once

// A session of organisation 5 in 2030 (working date 15.03.2030) whose year is open, with a
// small classification of its own (no delivered data reaches 2030), and helpers that write
// plan rows straight into the tables.

#include "shell/shelltest.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {

struct Plan {
    const char* kind = "R";
    const char* razdel = "0102";  // the section, or the whole income or source code
    const char* stat = "211";
    const char* statadm = "075";
    const char* podrazd = "0000000000";
    double sum1 = 0;
    double sum2 = 0;
    const char* vidb = "1";
    int year = 2030;
    int org = 5;
    int id_means = 0;
    const char* cstat = "0110000010";
    const char* vrash = "111";
    const char* statan = "";
};

class BudgetTest : public ShellDatabase {
protected:
    static constexpr int kYear = 2030;

    void SetUp() override {
        ShellDatabase::SetUp();
        openYear(kYear);
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(kYear, 3, 15));
        const char* stats[][3] = {{"211", "Заработная плата", "0"},
                                  {"213", "Начисления", "0"},
                                  {"210", "Оплата труда", "1"}};
        for (auto& s : stats) {
            ASSERT_TRUE(db->insert(u"tsp14", {{"fl_year", kYear},
                                              {"stat", s[0]},
                                              {"im", s[1]},
                                              {"fl_itog", QString::fromUtf8(s[2]).toInt()}}));
        }
        ASSERT_TRUE(
            db->insert(u"tsp1n", {{"fl_year", kYear}, {"razdel", "0102"}, {"im", "Глава"}}));
        ASSERT_TRUE(
            db->insert(u"tsp12", {{"fl_year", kYear}, {"cstat", "0110000010"}, {"im", "Ц"}}));
        ASSERT_TRUE(db->insert(u"tsp13", {{"fl_year", kYear}, {"vrash", "111"}, {"im", "Фонд"}}));
        ASSERT_TRUE(db->insert(
            u"tsp2n",
            {{"fl_year", kYear}, {"razdel", "000 1 01 02010 01 0000 110"}, {"im", "НДФЛ"}}));
        ASSERT_TRUE(db->insert(u"tsp15", {{"fl_year", kYear},
                                          {"razdel", "000 01 05 02 01 10 0000 510"},
                                          {"im", "Увеличение остатков"}}));
        ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "010"}, {"kod", "БЮДЖ"}, {"im", "б"}}));
        means = db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer();
        ASSERT_TRUE(db->insert(
            u"sprpodrb",
            {{"c_org", 5}, {"fl_year", kYear}, {"kod", "0000000000"}, {"org", "Учреждение"}}));
        ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                             {"fl_year", kYear},
                                             {"kod", "0102000000"},
                                             {"org", "Отдел"},
                                             {"cstat", "0110000010"},
                                             {"vrash", "111"}}));
    }

    void openYear(int year) {
        session->pub.m_year = year;
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", year}}));
            ASSERT_TRUE(db->insert(
                u"korschb", {{"fl_year", year}, {"schd", "000"}, {"schk", QString::number(i)}}));
        }
        if (count("SELECT count(*) FROM vidbudb WHERE fl_year = ?", {year}) == 0) {
            for (const char* kind : {"1", "2"}) {
                ASSERT_TRUE(db->insert(u"vidbudb", {{"fl_year", year}, {"vidb", kind}}));
            }
        }
    }

    std::int64_t plan(const Plan& p, const char* table = "budb") {
        const bool r = QString::fromUtf8(p.kind) == QLatin1String("R");
        EXPECT_TRUE(db->insert(QString::fromLatin1(table), {{"c_org", p.org},
                                                            {"data", QDate(p.year, 2, 1)},
                                                            {"fl_what", p.kind},
                                                            {"vidb", p.vidb},
                                                            {"razdel", p.razdel},
                                                            {"stat", r ? p.stat : ""},
                                                            {"statadm", r ? p.statadm : ""},
                                                            {"podrazd", r ? p.podrazd : ""},
                                                            {"cstat", r ? p.cstat : ""},
                                                            {"vrash", r ? p.vrash : ""},
                                                            {"statan", p.statan},
                                                            {"sum1", p.sum1},
                                                            {"sum2", p.sum2},
                                                            {"id_means", p.id_means}}));
        return db->scalar(QStringLiteral("SELECT max(c_tab) FROM %1").arg(table))->integer();
    }

    qint64 count(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->integer() : -1;
    }

    std::int64_t means = 0;
    ScriptedAnswers answers;
};

}  // namespace vorn::test
