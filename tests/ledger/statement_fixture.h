#pragma once

// A small database of one year (2024) for the statements of operations: organisations 5 and 6,
// document kinds, a chart with analytic kinds, and helpers that write documents, postings,
// stored balances and analytic items straight into the tables.

#include "ledger/statement_filter.h"
#include "shell/schema/schema.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vorn::test {

struct Post {
    const char* schd;
    const char* schk;
    double sum;
    const char* kspad = "";
    const char* kodad = "";
    const char* kspak = "";
    const char* kodak = "";
    const char* vidb = "1";
    const char* koran = "";
    const char* podrazd = "";
};

class Books {
public:
    static constexpr int kYear = 2024;

    Books() {
        db = freshDatabase(dir.path());
        EXPECT_TRUE(db);
        db->setCatalog(&shell::schema::catalog());
        EXPECT_TRUE(shell::schema::catalog().createMissing(*db));
        for (auto [kod, viddok] : {std::pair{"38", "БС"}, {"01", "ПКО"}, {"90", "ВП"}}) {
            EXPECT_TRUE(db->insert(u"viddokb", {{"kod", kod}, {"viddok", viddok}}));
        }
        for (auto [sch, im, an] : {std::tuple{"201 11 510", "Денежные средства", "00"},
                                   {"205 31 560", "Расчеты по доходам", "03"},
                                   {"304 06 730", "Прочие расчеты", "03"},
                                   {"302 11 730", "Расчеты по зарплате", "04"}}) {
            EXPECT_TRUE(db->insert(u"schetab",
                                   {{"fl_year", kYear}, {"sch", sch}, {"imsch", im}, {"an", an}}));
        }
    }

    std::int64_t doc(const QDate& date, const char* koddok, const char* numdok, int org = 5,
                     const char* soder = "") {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", date},
                                              {"koddok", koddok},
                                              {"numdok", numdok},
                                              {"soder", soder}}));
        return db->lastInsertId();
    }
    void op(std::int64_t counter, const Post& p) {
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", p.schd},
                                           {"schk", p.schk},
                                           {"sumop", p.sum},
                                           {"kspad", p.kspad},
                                           {"kodad", p.kodad},
                                           {"kspak", p.kspak},
                                           {"kodak", p.kodak},
                                           {"vidb", p.vidb},
                                           {"koran", p.koran},
                                           {"podrazd", p.podrazd},
                                           {"razdel", "0702"},
                                           {"stat", "211"},
                                           {"cstat", "0210070590"},
                                           {"vrash", "111"}}));
    }
    // A document with one posting.
    void posting(const QDate& date, const Post& p, const char* numdok = "1", int org = 5,
                 const char* koddok = "38") {
        op(doc(date, koddok, numdok, org), p);
    }
    void balance(const char* sch, double sumd, double sumk, int month = 1, const char* an = "",
                 const char* kodan = "", int org = 5, const char* vidb = "1",
                 const char* koran = "") {
        EXPECT_TRUE(db->insert(u"ostatb", {{"c_org", org},
                                           {"data", QDate(kYear, month, 1)},
                                           {"vidb", vidb},
                                           {"sch", sch},
                                           {"sumd", sumd},
                                           {"sumk", sumk},
                                           {"an", an},
                                           {"kodan", kodan},
                                           {"koran", koran}}));
    }
    void kind(int org, const char* kod, const char* im) {
        EXPECT_TRUE(db->insert(u"spanalb", {{"c_org", org}, {"kod", kod}, {"im", im}}));
    }
    void item(int org, const char* kod, const char* kodan, const char* im) {
        auto key = db->scalar(u"SELECT c_tab FROM spanalb WHERE c_org = ? AND kod = ?", {org, kod});
        if (!key || key->isNull()) {
            kind(org, kod, "");
            key = db::Value(db->lastInsertId());
        }
        EXPECT_TRUE(db->insert(u"analb", {{"c_an", key->integer()}, {"kodan", kodan}, {"im", im}}));
    }

    // March of the year, organisation 5, budget kinds 1 and 2, no condition on the analytics.
    static ledger::StatementChoice march() {
        ledger::StatementChoice c;
        c.from = QDate(kYear, 3, 1);
        c.to = QDate(kYear, 3, 31);
        c.organisations = {5};
        c.kinds = {QStringLiteral("1"), QStringLiteral("2")};
        return c;
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
};

}  // namespace vorn::test
