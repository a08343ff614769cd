#pragma once

// A session of organisation 5 in 2024 with a few pairs of the general ledger, an account group
// with a debit under one budget kind and a credit under another, and two postings of March.

#include "ledger/glbook/form_glbook_new.h"
#include "ledger_test.h"

#include <memory>
#include <tuple>

namespace vorn::test {

class GlbookSession : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        session->oorg.SetConsolidate(1);
        for (auto [schd, schk, zur] : {std::tuple{"201 11 510", "401 10 172", "2"},
                                       std::tuple{"401 20 211", "302 11 730", "6"},
                                       std::tuple{"205 21 560", "401 10 120", "5"}}) {
            // The delivered correspondence may hold the pair under another journal.
            ASSERT_TRUE(
                db->exec(u"DELETE FROM korschb WHERE fl_year = 2024 AND schd = ? AND schk = ?",
                         {schd, schk}));
            ASSERT_TRUE(db->insert(
                u"korschb", {{"fl_year", 2024}, {"schd", schd}, {"schk", schk}, {"zur", zur}}));
        }
        // An account group with a debit under one kind and a credit under another.
        bal({"201 11 510", 10, 0, "1"});
        bal({"201 11 510", 0, 4, "2"});
        const auto d = doc(QDate(2024, 3, 5));
        op(d, "401 20 211", "302 11 730", 70, "1");
        op(d, "205 21 560", "401 10 120", 12, "1");
    }

    std::int64_t doc(const QDate& date) {
        EXPECT_TRUE(db->insert(
            u"documents", {{"c_org", 5}, {"datdok", date}, {"koddok", "38"}, {"numdok", "1"}}));
        return db->lastInsertId();
    }
    void op(std::int64_t counter, const char* schd, const char* schk, double sum,
            const char* vidb) {
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"sumop", sum},
                                           {"vidb", vidb}}));
    }
    std::unique_ptr<ledger::form_glbook_new> opened() {
        auto f = std::make_unique<ledger::form_glbook_new>(*session, menu);
        EXPECT_TRUE(f->Init());
        f->from = QDate(2024, 3, 1);
        f->to = QDate(2024, 3, 31);
        f->kinds = {"1", "2"};
        return f;
    }
    QString stored(const char* key) {
        auto v = db->scalar(u"SELECT parameter FROM admin WHERE rtrim(kod) = ?", {key});
        return v ? v->text() : QString("<none>");
    }
};

}  // namespace vorn::test
