/*
 * Prepares one document and a few classification rows, then leaves operations and requests to the
 * tests. posting() and request() attach their rows to the document in counter, which SetUp fills;
 * lineOf() and count() read back what the code under test has written. panel() and workingList()
 * supply the surroundings that grid and editor code needs, and the panels share one functions
 * object, made at the first call.
 */
#pragma once

// A database with a payment document of kind "24" of organisation 5 in 2024, its operations
// and the classification rows its codes name, for the tests of the cash expense request.

#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/m_grid_panel.h"

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {

class RequestDatabase : public ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        session->pub.m_size_cstat = 10;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        // The account in rsch begins with a space, so a comparison with the bare number fails
        // unless the value is trimmed.
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"koddok", "24"},
                                              {"numdok", "17"},
                                              {"datdok", QDate(2024, 3, 12)},
                                              {"rsch", " 03234643"}}));
        counter = db->lastInsertId();
        // Section 0701 is an ordinary row and 0700 a summary one; code 611 is the one left
        // unmarked. The codes other than 0700 are those an Op has by default.
        const struct {
            const char* table;
            const char* field;
            const char* code;
            bool summary;
            bool marked;
        } codes[] = {
            {"tsp1n", "razdel", "0701", false, true},      {"tsp1n", "razdel", "0700", true, true},
            {"tsp12", "cstat", "0110012345", false, true}, {"tsp13", "vrash", "611", false, false},
            {"tsp14", "stat", "241", false, true},
        };
        for (const auto& c : codes) {
            const QString table = QString::fromUtf8(c.table);
            std::vector<std::pair<QString, db::Value>> values{
                {c.field, c.code}, {"im", "Наименование"}, {"fl_year", 2024}};
            // The tables do not have to share the two flag columns. A flag is written only where
            // its column exists, as an insert naming an unknown column would fail.
            const QStringList columns = db->columnsOf(table);
            if (columns.contains("fl_itog", Qt::CaseInsensitive)) {
                values.emplace_back("fl_itog", c.summary);
            }
            if (columns.contains("fl_user", Qt::CaseInsensitive)) {
                values.emplace_back("fl_user", c.marked);
            }
            ASSERT_TRUE(db->insert(table, values));
        }
    }

    // Field values for posting(); a test names just those it changes, as in {.sum = 50}. The text
    // fields are bare pointers, so what they point at must live until posting() returns.
    struct Op {
        const char* schd = "401 20 241";
        const char* schk = "201 11 610";
        double sum = 100;
        const char* statadm = "075";
        const char* razdel = "0701";
        const char* cstat = "0110012345";
        const char* vrash = "611";
        const char* stat = "241";
        const char* statdop = "123";
        const char* andopd = "";
        const char* kodandopd = "";
    };
    // A doc of 0 means the fixture's own document; another key puts the operation elsewhere.
    // ID_ZR_Doc is not written here, so linking the operation to a line is left to the code under
    // test.
    std::int64_t posting(const Op& o, std::int64_t doc = 0) {
        EXPECT_TRUE(db->insert(u"operab", {{"counter", doc ? doc : counter},
                                           {"schd", o.schd},
                                           {"schk", o.schk},
                                           {"sumop", o.sum},
                                           {"statadm", o.statadm},
                                           {"razdel", o.razdel},
                                           {"cstat", o.cstat},
                                           {"vrash", o.vrash},
                                           {"stat", o.stat},
                                           {"statdop", o.statdop},
                                           {"andopd", o.andopd},
                                           {"kodandopd", o.kodandopd}}));
        return db->lastInsertId();
    }
    // ID_Docum is appended to whatever is passed, with no replacing of names, so values must not
    // contain it.
    std::int64_t request(const std::vector<std::pair<QString, db::Value>>& values = {}) {
        auto v = values;
        v.emplace_back("ID_Docum", counter);
        EXPECT_TRUE(db->insert(u"ZR_Docum", v));
        return db->lastInsertId();
    }
    void setting(const char* key, const char* value) {
        session->oorg.SetParamAdmins(QString::fromUtf8(key), QString::fromUtf8(value), 0);
    }
    // -1 marks a query that gave no value, which keeps a failure apart from a true count of 0.
    std::int64_t count(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->integer() : -1;
    }
    // The line an operation points at as "type|code|class", empty without one.
    QString lineOf(std::int64_t op) {
        // The inner join drops an operation whose ID_ZR_Doc matches no line. A failed query also
        // ends in an empty string, while a line found with three empty fields gives "||".
        auto r = db->query(
            u"SELECT z.TYPE_KBK_PAY, z.KBK_PAY, z.ADD_Klass_PAY FROM operab o "
            u"JOIN ZR_DocumTable z ON z.ID = o.ID_ZR_Doc WHERE o.id = ?",
            {op});
        if (!r || r->empty()) {
            return {};
        }
        return (*r)[0][0].text() + "|" + (*r)[0][1].text() + "|" + (*r)[0][2].text();
    }
    // A grid panel of the lines, without a screen.
    std::unique_ptr<panels::GridPanelState> panel() {
        // Made once and reused, so panels of the same test work with the same functions object and
        // the same windows. A panel must not outlive the fixture, which owns both.
        if (!functions) {
            functions = std::make_unique<panels::ad_main_functions>(*db, session->pub, windows);
        }
        return std::make_unique<panels::GridPanelState>(*db, session->pub, *functions,
                                                        ui::installedOne());
    }

    // The document editor's working list of operations, empty.
    void workingList() {
        // The columns come from the program's own layout for tmpEdit rather than a copy kept here.
        // A failed ASSERT leaves just this method; the test itself carries on.
        ASSERT_TRUE(
            db->createCursor(QStringLiteral("tmpEdit"),
                             *shell::schema::cursorLayouts().find(QStringLiteral("tmpEdit"))));
    }

    std::int64_t counter = 0;
    // Declared before functions, which receives it: members are destroyed in reverse order, so the
    // windows are still there when functions goes.
    FakeWindows windows;
    std::unique_ptr<panels::ad_main_functions> functions;
};

}  // namespace vorn::test
