#pragma once

// What the tests of the chart, correspondence and kind windows share: a session on a fresh
// database working for organisation 5 in 2024, with its reference books emptied and a few
// rows put in directly.

#include "shell/shelltest.h"

#include <QDate>

namespace vorn::test {

class ReferenceBooks : public ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        ASSERT_TRUE(session);
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        // A new database takes the delivered chart, pairs and kinds; each test lays out its own.
        for (const char* table : {"schetab", "korschb", "zurnals", "viddokb", "vidbudb",
                                  "spanalb", "table_imoperations"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(table)));
        }
    }

    std::int64_t addAccount(const QString& sch, int year = 2024) {
        EXPECT_TRUE(db->insert(u"schetab", {{"fl_year", year},
                                            {"sch", sch},
                                            {"imsch", "Счет " + sch},
                                            {"an", "00"},
                                            {"is_k", true}}));
        return db->lastInsertId();
    }
    std::int64_t addPair(const QString& schd, const QString& schk, int year = 2024) {
        EXPECT_TRUE(db->insert(u"korschb", {{"fl_year", year},
                                            {"schd", schd},
                                            {"schk", schk},
                                            {"im", schd + " - " + schk},
                                            {"is_k", true}}));
        return db->lastInsertId();
    }
    void addJournal(const QString& zur, const QString& im) {
        EXPECT_TRUE(db->insert(u"zurnals", {{"zur", zur}, {"im", im}}));
    }
    // A document of organisation `org` dated `date` with one operation.
    void addPosting(const QDate& date, const QString& schd, const QString& schk, int org = 7,
                    const QString& vidb = "1", const QString& koddok = "21") {
        ASSERT_TRUE(
            db->insert(u"documents", {{"c_org", org}, {"datdok", date}, {"koddok", koddok}}));
        const std::int64_t counter = db->lastInsertId();
        ASSERT_TRUE(db->insert(
            u"operab", {{"counter", counter}, {"schd", schd}, {"schk", schk}, {"vidb", vidb}}));
    }
    std::int64_t count(QStringView sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->integer() : -1;
    }

    ScriptedAnswers answers;
};

}  // namespace vorn::test
