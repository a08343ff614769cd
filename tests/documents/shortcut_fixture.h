#pragma once

// The editor's shortcuts on a fixture: a chart whose accounts bring analytic kinds and extra
// codes, and a list window that answers as the user would.

#include "editor_fixture.h"
#include "ui/controls/record_lookup.h"

#include <vector>

namespace vorn::test {

// The list window: remembers what it was asked to show and gives back the scripted key
// (nothing: closed without a choice).
class ScriptedLookup : public controls::RecordLookup {
public:
    std::optional<db::Value> answer;
    std::vector<controls::RecordLookupRequest> asked;
    std::optional<db::Value> choose(const controls::RecordLookupRequest& request) override {
        asked.push_back(request);
        return answer;
    }
};

class ShortcutDatabase : public EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        struct Account {
            const char* sch;
            const char* an;
            const char* variant;
        };
        const Account chart[] = {
            {"106 11 310", "01", ""},  {"106 11 410", "01", ""}, {"101 11 310", "01", ""},
            {"302 31 730", "02", ""},  {"401 20 226", "", ""},   {"302 26 730", "02", ""},
            {"205 21 560", "02", "Д"}, {"401 10 121", "", "Д"},  {"209 30 560", "02", "Д"},
            {"205 21 660", "02", "Д"}, {"105 34 000", "03", ""}, {"401 20 272", "", ""},
            {"101 12 310", "01", ""},  {"201 11 510", "", ""},   {"401 10 172", "", "Д"},
        };
        ASSERT_TRUE(db->insert(
            u"vidbudb", {{"vidb", "1"}, {"fl_year", 2024}, {"sign", "МБ"}, {"im", "Местный"}}));
        ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                             {"fl_year", 2024},
                                             {"kod", "0701000000"},
                                             {"org", "Школа"},
                                             {"cstat", "0100000000"},
                                             {"vrash", "244"}}));
        for (const Account& a : chart) {
            // The delivered chart has some of them with kinds of its own.
            ASSERT_TRUE(db->exec(u"DELETE FROM schetab WHERE fl_year = 2024 AND sch = ?", {a.sch}));
            ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024},
                                                {"sch", a.sch},
                                                {"an", a.an},
                                                {"andop_def", a.variant},
                                                {"andop_d", QString(a.variant) == "Д"}}));
        }
    }

    // A pair of the working year; its key.
    std::int64_t pair(const char* schd, const char* schk, const QString& dopsch = {}) {
        EXPECT_TRUE(db->exec(u"DELETE FROM korschb WHERE fl_year = 2024 AND schd = ? AND schk = ?",
                             {schd, schk}));
        EXPECT_TRUE(db->insert(u"korschb", {{"fl_year", 2024},
                                            {"schd", schd},
                                            {"schk", schk},
                                            {"im", QString("%1/%2").arg(schd, schk)},
                                            {"dopsch", dopsch}}));
        return db->scalar(u"SELECT max(c_tab) FROM korschb")->integer();
    }

    ScriptedLookup window;
};

}  // namespace vorn::test
