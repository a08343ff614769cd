#pragma once

// A session of organisation 5 in 2024 (working date 15.03.2024) whose year is open, with
// helpers that write documents, operations and material lines straight into the tables.

#include "documents/form_enterdoc_new.h"
#include "editor_fixture.h"
#include "shell/services/cls_document.h"

#include <memory>

namespace vorn::test {

struct Op {
    const char* schd;
    const char* schk;
    double sum = 0;
    const char* kspad = "";
    const char* kodad = "";
    const char* kspak = "";
    const char* kodak = "";
    const char* vidb = "1";
};

class JournalDatabase : public EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        // The year counts as open with fifty accounts and fifty correspondences.
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}}));
            ASSERT_TRUE(db->insert(
                u"korschb", {{"fl_year", 2024}, {"schd", "000"}, {"schk", QString::number(i)}}));
        }
    }

    std::int64_t doc(const QDate& datdok, const char* koddok, const char* numdok,
                     const QString& soder = {}, int org = 5) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", datdok},
                                              {"datecreate", datdok},
                                              {"koddok", koddok},
                                              {"numdok", numdok},
                                              {"soder", soder}}));
        return db->scalar(u"SELECT max(counter) FROM documents")->integer();
    }

    std::int64_t op(std::int64_t counter, const Op& o) {
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", o.schd},
                                           {"schk", o.schk},
                                           {"sumop", o.sum},
                                           {"kspad", o.kspad},
                                           {"kodad", o.kodad},
                                           {"kspak", o.kspak},
                                           {"kodak", o.kodak},
                                           {"vidb", o.vidb}}));
        return db->scalar(u"SELECT max(id) FROM operab")->integer();
    }

    std::int64_t line(std::int64_t counter, std::int64_t id, const char* oper, const char* kodmat,
                      const char* kodxr = "", const char* kodmol = "") {
        EXPECT_TRUE(db->insert(u"dvimat", {{"counter", counter},
                                           {"id", id},
                                           {"oper", oper},
                                           {"kodmat", kodmat},
                                           {"kolm", 1.0},
                                           {"kodxr", kodxr},
                                           {"kodmol", kodmol}}));
        return db->scalar(u"SELECT max(c_tab) FROM dvimat")->integer();
    }

    void setting(const char* key, const char* value) {
        session->oadm.SelectParameterLocSet(QString::fromLatin1(key), 0, 0, QString());
        session->oadm.UpdateParameterLocSet(QString::fromLatin1(key), QString::fromLatin1(value));
    }

    // The source of a copy as the journal's copy command hands it to the copy dialog: the
    // document's own row, on `date` and under `number`.
    shell::cls_Document copySource(std::int64_t counter, const char* number,
                                   const QDate& date = QDate(2024, 3, 15)) {
        shell::cls_Document d(*db);
        d.FillValues(true, counter);
        d.Set_d_datdok(date);
        d.Set_d_numdok(number);
        return d;
    }

    std::unique_ptr<documents::form_enterdoc_new> journal() {
        auto j = std::make_unique<documents::form_enterdoc_new>(*session);
        EXPECT_TRUE(j->Init());
        return j;
    }

    // A column of a cursor, in the cursor's order, as text.
    QStringList column(const QString& cursor, const char* field) {
        QStringList out;
        auto rows =
            db->query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                          .arg(QString::fromLatin1(field), db::Database::quoteName(cursor)));
        EXPECT_TRUE(rows);
        for (const auto& r : rows.value_or(db::Rows{})) {
            out << (r[0].isNull() ? QStringLiteral("<null>") : r[0].text().trimmed());
        }
        return out;
    }
};

}  // namespace vorn::test
