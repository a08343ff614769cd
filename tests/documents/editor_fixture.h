#pragma once

// A session on a fresh database working for organisation 5 in 2024, with the
// correspondences that the documents of these tests use, and an editor on it.

#include "documents/form_enteroper.h"
#include "shell/forms/form_changedate.h"
#include "shell/shelltest.h"

#include <memory>

namespace vorn::test {

inline documents::Operation posting(const char* schd, const char* schk, double sum,
                                    const char* stat = "") {
    documents::Operation o;
    o.schd = schd;
    o.schk = schk;
    o.sumop = Money::fromDouble(sum);
    o.stat = stat;
    o.vidb = "1";
    return o;
}

class EditorDatabase : public ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->odate.SetCurDate(QDate(2024, 3, 15));
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        session->pub.m_kodlogin = 1;
        const char* pairs[][2] = {
            {"201 11 510", "401 10 172"}, {"401 20 226", "302 26 730"},
            {"402 20 241", "202 11 610"}, {"206 26 560", "302 26 730"},
            {"302 26 830", "201 11 610"}, {"101 12 310", "302 26 730"},
        };
        for (auto& p : pairs) {
            ASSERT_TRUE(ensurePair(*db, 2024, p[0], p[1]));
        }
    }

    // The colours and masks that the first start of a program stores, which the window's
    // controls read.
    void storeFirstStartParameters() {
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
    }

    // An editor opened on a document (0: a new one).
    std::unique_ptr<documents::form_enteroper> open(std::int64_t counter = 0) {
        auto form = std::make_unique<documents::form_enteroper>(*session);
        EXPECT_TRUE(form->Init(counter));
        EXPECT_FALSE(form->m_error_flag());
        return form;
    }

    // Enters an operation through the panel and stores it; its key.
    std::int64_t enter(documents::form_enteroper& form, const documents::Operation& op) {
        EXPECT_TRUE(form.cmdDokNew());
        form.panel = op;
        EXPECT_TRUE(form.cmdProvSave());
        return form.current.value_or(0);
    }

    std::int64_t count(const char* table, std::int64_t counter = 0) {
        const QString sql =
            QStringLiteral("SELECT count(*) FROM %1%2")
                .arg(table, counter ? QStringLiteral(" WHERE counter = ?") : QString());
        return db->scalar(sql, counter ? db::Args{counter} : db::Args{})->integer();
    }
};

}  // namespace vorn::test
