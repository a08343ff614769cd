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

    std::unique_ptr<ledger::form_booksb_new> opened() {
        auto f = std::make_unique<ledger::form_booksb_new>(*session, menu);
        EXPECT_TRUE(f->Init());
        f->kinds = {"1"};
        return f;
    }
};

}  // namespace vorn::test
