// The drill-down with a window that notes what it was opened with and answers as a test
// tells it.

#include "ui/controls/call_documents.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::controls;

namespace {

class NotingWindow : public RecordLookup {
public:
    std::optional<db::Value> choose(const RecordLookupRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::vector<RecordLookupRequest> requests;
    std::optional<db::Value> answer;
};

QStringList fields(const SelectColumns& columns) {
    QStringList out;
    for (const auto& c : columns) {
        out << c.field;
    }
    return out;
}

TEST(CallDocuments, TheColumnSetsAreListedForReview) {
    EXPECT_EQ(test::goldenDiff(QStringLiteral("ui/controls/call_documents.txt"),
                               call_documents::columnSetsListing().toUtf8()),
              "");
}

TEST(CallDocuments, EachSetStartsWithItsHiddenKeyAndSumsItsAmount) {
    NotingWindow window;
    call_documents o(window);
    struct Case {
        const char* variant;
        std::size_t size;
        const char* key;
        const char* sumCol;
    };
    for (const Case& c : {Case{"1", 21, "counter", "sumop"}, Case{"2", 23, "id", "summ"},
                          Case{"3", 29, "counter", "sumop"}}) {
        o.fill_array(c.variant);
        EXPECT_EQ(o.array_cursor.size(), c.size) << c.variant;
        EXPECT_EQ(o.array_cursor.front().field, c.key);
        EXPECT_EQ(o.array_cursor.front().width, 0);
        EXPECT_EQ(o.save_sumcol, c.sumCol);
        EXPECT_EQ(o.save_reporttype, c.variant);
    }
    // The analytics set is the operations' set with the analytics and additional codes put
    // in beside the accounts.
    EXPECT_EQ(fields(call_documents::columnSet("3")),
              QStringList({"counter", "datdok",    "koddok", "numdok",    "sumop",     "vidb",
                           "schd",    "kspad",     "kodad",  "schk",      "kspak",     "kodak",
                           "soder",   "podrazd",   "razdel", "stat",      "cstat",     "vrash",
                           "andopd",  "kodandopd", "andopk", "kodandopk", "meanstype", "koran",
                           "koran2",  "koran3",    "statan", "statan2",   "statan3"}));
    // Variant 4 sets the report type and keeps the set it had.
    o.fill_array("4");
    EXPECT_EQ(o.save_reporttype, "4");
    EXPECT_EQ(o.array_cursor.size(), 29u);
}

TEST(CallDocuments, TheHostsKeyNameAndEditFormOutliveTheNextSet) {
    NotingWindow window;
    call_documents o(window);
    o.save_keyfield = "id";
    o.save_fieldim = "immat";
    o.save_editformname = "form_call_dvimat";
    o.fill_array("2");
    o.fill_array("1");
    EXPECT_EQ(o.save_keyfield, "id");
    EXPECT_EQ(o.save_fieldim, "immat");
    EXPECT_EQ(o.save_editformname, "form_call_dvimat");
}

TEST(CallDocuments, TheWindowGetsTheSettingsOfTheProperties) {
    NotingWindow window;
    call_documents o(window);
    o.save_value = 0;
    o.fill_array("3");
    o.save_caption = " Источники по дебету";
    o.save_sql = "SELECT 0 AS fl_def, counter FROM t WHERE c_org = ?";
    o.save_sqlArgs = {5};
    o.origin = [] { return QPoint(200, 100); };
    o.pointer = [] { return QPoint(33, 44); };
    o.call_form(6, 0);
    ASSERT_EQ(window.requests.size(), 1u);
    const auto& r = window.requests.front();
    const RecordBook& b = r.book;
    EXPECT_EQ(b.save_caption, " Источники по дебету");
    EXPECT_EQ(b.array_cursor, toCells(call_documents::columnSet("3")));
    EXPECT_EQ(b.array_cursor[6],
              QStringList({"schd", "Дебет", "70", "schd, schk, vidb, datdok, koddok, numdok", "1",
                           "999 XX XXX"}));
    EXPECT_EQ(b.save_keyfield, "counter");
    EXPECT_TRUE(b.save_value.isNull()) << "0: the window starts on its first row";
    EXPECT_EQ(b.save_fieldim, "soder");
    EXPECT_TRUE(b.save_table.isEmpty() && b.save_where.isEmpty() && b.save_order.isEmpty());
    EXPECT_EQ(b.save_sql.sql, o.save_sql);
    EXPECT_EQ(b.save_sql.args, db::Args({5}));
    EXPECT_EQ(b.save_editformname, "form_enteroper");
    EXPECT_EQ(r.top, 106) << "the given top and the object's place";
    EXPECT_EQ(r.left, 233) << "a left of 0 is the pointer's";
    EXPECT_TRUE(b.save_fielddef.isEmpty() && b.save_fielditog.isEmpty() &&
                b.save_fieldsel.isEmpty());
    EXPECT_FALSE(b.save_c_org);
    EXPECT_TRUE(b.save_var1.isEmpty() && b.save_var2.isEmpty() && b.save_var3.isEmpty());
    EXPECT_EQ(b.save_reporttype, "3");
    EXPECT_EQ(b.save_sumcol, "sumop");
    EXPECT_EQ(b.save_width, 0) << "the drill-down keeps the window's designed size";
    EXPECT_TRUE(b.save_grfield.isEmpty() && b.save_fieldfind1.isEmpty() &&
                b.save_fieldfind2.isEmpty());
}

TEST(CallDocuments, OnlyAConfirmedKeyReplacesThePreset) {
    struct Case {
        std::optional<db::Value> answer;
        double expected;
        const char* why;
    };
    const Case cases[] = {
        {db::Value(17), 17, "OK on a row"},
        {std::nullopt, 5, "cancelled"},
        {db::Value(0), 5, "a row whose key is 0"},
        {db::Value(QStringLiteral("  ")), 5, "a blank key"},
        {db::Value(), 5, "a null key"},
    };
    for (const auto& c : cases) {
        NotingWindow window;
        window.answer = c.answer;
        call_documents o(window);
        o.save_value = 5;
        o.call_form(1, 1);
        EXPECT_EQ(o.save_value.number(), c.expected) << c.why;
        EXPECT_EQ(window.requests.front().book.save_value, db::Value(5))
            << "the window stands on the preset";
    }
}

}  // namespace
