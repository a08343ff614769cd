/*
 * Writes cash payments and opens form_booksb_new on them. SetUp lays down three payments through
 * pay, which fixes everything but date, number, article and sum. Tests that need other accounts or
 * codes describe them in a Post, write it with post and add further operations to the same
 * document with more. The form from opened is limited to kind "1", which is also the default kind
 * of the rows.
 */
#pragma once

// A session of organisation 5 in 2024 with cash expenses of March from the institution's
// account: two articles under one section, so that the book has lines, a group and a total.

#include "ledger/form_booksb_new.h"
#include "ledger_test.h"

#include <memory>

namespace vorn::test {

class BooksbSession : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        session->oorg.SetConsolidate(1);
        // Article 211 comes to 60 - 4 = 56 and 213 to 18.5, so the total is 74.5. The negative sum
        // shares its day with the second payment, and that day gives 14.5.
        pay(QDate(2024, 3, 5), "1", "211", 60);
        pay(QDate(2024, 3, 6), "2", "213", 18.5);
        pay(QDate(2024, 3, 6), "3", "211", -4);
    }

    void pay(const QDate& date, const char* numdok, const char* stat, double sum) {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"datdok", date},
                                              {"koddok", "38"},
                                              {"numdok", numdok},
                                              {"soder", QStringLiteral("оплата %1").arg(numdok)}}));
        ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                           {"schd", "302 11 830"},
                                           {"schk", "201 11 610"},
                                           {"sumop", sum},
                                           {"stat", stat},
                                           {"vidb", "1"},
                                           {"razdel", "0702"},
                                           {"cstat", "0210070590"},
                                           {"vrash", "111"}}));
    }

    // A posting of its own document, with what the books read of it.
    struct Post {
        // Has no usable default: an unset QDate is invalid, so a test has to give the date.
        QDate date;
        const char* numdok = "";
        const char* schd = "302 11 830";
        const char* schk = "201 11 610";
        double sum = 0;
        // When left empty, more also leaves cstat and vrash blank. It must not be null, since its
        // first character is read.
        const char* stat = "";
        const char* razdel = "0702";
        const char* podrazd = "";
        const char* andopk = "";
        const char* kodandopk = "";
        const char* koran = "";
        const char* vidb = "1";
    };
    // Returns the document's key, which more takes to add another operation to the same document.
    std::int64_t post(const Post& p) {
        EXPECT_TRUE(
            db->insert(u"documents", {{"c_org", 5},
                                      {"datdok", p.date},
                                      {"koddok", "38"},
                                      {"numdok", p.numdok},
                                      {"soder", QStringLiteral("документ %1").arg(p.numdok)}}));
        // Kept in a variable because the operab insert inside more changes what lastInsertId
        // returns.
        const std::int64_t counter = db->lastInsertId();
        more(counter, p);
        return counter;
    }
    // Another operation of the document.
    void more(std::int64_t counter, const Post& p) {
        // With stat "211" the row gets cstat "0210070590" and vrash "111"; with the default empty
        // stat both stay blank, while razdel keeps its own value.
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", p.schd},
                                           {"schk", p.schk},
                                           {"sumop", p.sum},
                                           {"stat", p.stat},
                                           {"vidb", p.vidb},
                                           {"razdel", p.razdel},
                                           {"podrazd", p.podrazd},
                                           {"cstat", *p.stat ? "0210070590" : ""},
                                           {"vrash", *p.stat ? "111" : ""},
                                           {"andopk", p.andopk},
                                           {"kodandopk", p.kodandopk},
                                           {"koran", p.koran}}));
    }

    std::unique_ptr<ledger::form_booksb_new> opened() {
        auto f = std::make_unique<ledger::form_booksb_new>(*session, menu);
        EXPECT_TRUE(f->Init());
        // Set after Init, so this choice stands whatever Init put there. Rows with another vidb
        // lie outside it.
        f->kinds = {"1"};
        return f;
    }
};

}  // namespace vorn::test
