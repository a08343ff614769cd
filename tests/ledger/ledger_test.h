#pragma once

// A session of organisation 5 in 2024 (working date 15.03.2024) whose year is open (the
// delivered budget kinds 1 to 7), a small chart and helpers that write balances straight into the
// table.

#include "ledger/balance_row.h"
#include "ledger/form_ostatb.h"
#include "shell/services/menu_lock.h"
#include "shell/shelltest.h"

#include <QString>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {

struct Bal {
    const char* sch;
    double sumd = 0;
    double sumk = 0;
    const char* vidb = "1";
    int month = 1;
    const char* an = "00";
    const char* kodan = "";
    const char* podrazd = "";
    const char* kodandop = "";
};

class LedgerTest : public ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        openYear(2024);
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        // Accounts of the tests' own beside the delivered chart: one by counterparties with
        // income codes.
        const char* chart[][3] = {{"209 99 560", "03", "Д"}};
        for (auto& a : chart) {
            ASSERT_TRUE(db->insert(
                u"schetab", {{"fl_year", 2024}, {"sch", a[0]}, {"an", a[1]}, {"andop_def", a[2]}}));
        }
    }

    void openYear(int year) {
        session->pub.m_year = year;
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", year}}));
            // Pairs are unique in a year: fifty that no posting uses.
            ASSERT_TRUE(db->insert(
                u"korschb", {{"fl_year", year}, {"schd", "000"}, {"schk", QString::number(i)}}));
        }
        // A year the delivered data has no budget kinds for gets two.
        if (count("SELECT count(*) FROM vidbudb WHERE fl_year = ?", {year}) == 0) {
            for (const char* kind : {"1", "2"}) {
                ASSERT_TRUE(db->insert(u"vidbudb", {{"fl_year", year}, {"vidb", kind}}));
            }
        }
    }

    std::int64_t bal(const Bal& b, int org = 5) {
        EXPECT_TRUE(db->insert(u"ostatb", {{"c_org", org},
                                           {"data", QDate(session->pub.m_year, b.month, 1)},
                                           {"vidb", b.vidb},
                                           {"sch", b.sch},
                                           {"sumd", b.sumd},
                                           {"sumk", b.sumk},
                                           {"an", b.an},
                                           {"kodan", b.kodan},
                                           {"podrazd", b.podrazd},
                                           {"kodandop", b.kodandop}}));
        return db->scalar(u"SELECT max(c_tab) FROM ostatb")->integer();
    }

    qint64 count(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->integer() : -1;
    }

    // The organisation's closed period up to `date` (empty: none closed).
    void closePeriod(const char* date) {
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'date_close_period%'"));
        if (*date) {
            session->oadm.InsertParameter("date_close_period", date, true);
        }
    }

    // The editor opened on January of the organisation's default kind ("1").
    std::unique_ptr<ledger::form_ostatb> editor() {
        auto f = std::make_unique<ledger::form_ostatb>(*session, menu);
        EXPECT_TRUE(f->Init());
        return f;
    }

    shell::Blokirovka menu;
    ScriptedAnswers answers;
};

}  // namespace vorn::test
