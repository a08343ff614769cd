#pragma once

// A database with an organisation's requisites of type 6, notices with their lines of both
// kinds, and the payment documents a line can be taken from.

#include "platform/db/database.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "treasury/notices/notice_records.h"

#include <QDate>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {

class NoticeDatabase : public ShellDatabase {
protected:
    static constexpr int kOrg = 5;
    static inline const QDate kWorking{2024, 3, 10};

    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->odate.SetCurDate(kWorking);
    }

    std::int64_t requisites(const char* org, const char* lnrs = "", const char* inn = "",
                            const char* kpp = "", const char* okato = "") {
        EXPECT_TRUE(db->insert(u"bankrekb", {{"org", org},
                                             {"lnrs", lnrs},
                                             {"inn", inn},
                                             {"kpp", kpp},
                                             {"okato", okato},
                                             {"tip", 6}}));
        return db->lastInsertId();
    }
    std::int64_t notice(const char* number, const QDate& date, int org = kOrg,
                        const char* fund = "") {
        EXPECT_TRUE(db->insert(
            u"UF_Docum",
            {{"ID_Org", org}, {"NOM_UF", number}, {"DATE_UF", date}, {"FUND_SOURCE", fund}}));
        return db->lastInsertId();
    }
    // A line of the notice; under `parent` it is a new-details line.
    std::int64_t line(std::int64_t notice, std::int64_t parent,
                      std::vector<std::pair<QString, db::Value>> values = {}) {
        values.push_back({"ID_Docum", notice});
        values.push_back({"ID_Docum_Table", parent});
        EXPECT_TRUE(db->insert(u"UF_Docum_Table", values));
        return db->lastInsertId();
    }
    std::int64_t count(const char* sql, const db::Args& args = {}) {
        auto v = db->scalar(QString::fromUtf8(sql), args);
        return v ? v->integer() : -1;
    }
    // A document of the kind with one operation; the operation's key.
    std::int64_t operation(const char* koddok, const char* numdok, const QDate& date,
                           std::vector<std::pair<QString, db::Value>> op,
                           std::int64_t* counter = nullptr) {
        EXPECT_TRUE(db->insert(
            u"documents",
            {{"c_org", kOrg}, {"koddok", koddok}, {"numdok", numdok}, {"datdok", date}}));
        const std::int64_t doc = db->lastInsertId();
        if (counter) {
            *counter = doc;
        }
        op.push_back({"counter", doc});
        EXPECT_TRUE(db->insert(u"operab", op));
        return db->lastInsertId();
    }

    test::ScriptedAnswers answers;
};

}  // namespace vorn::test
