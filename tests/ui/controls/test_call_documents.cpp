// The drill-down with a window that notes what it was opened with and answers as a test
// tells it.

#include "ui/controls/call_documents.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::controls;

namespace {

class NotingWindow : public RecordWindow {
public:
    shell::XValue open(const RecordWindowRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::vector<RecordWindowRequest> requests;
    shell::XValue answer = false;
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
    EXPECT_EQ(r.caption, " Источники по дебету");
    EXPECT_EQ(r.columns, call_documents::columnSet("3"));
    EXPECT_EQ(r.keyField, "counter");
    EXPECT_TRUE(r.value.isEmpty());
    EXPECT_EQ(r.fieldIm, "soder");
    EXPECT_TRUE(r.table.isEmpty() && r.where.isEmpty() && r.order.isEmpty());
    EXPECT_EQ(r.sql, o.save_sql);
    EXPECT_EQ(r.sqlArgs, db::Args({5}));
    EXPECT_EQ(r.editFormName, "form_enteroper");
    EXPECT_EQ(r.top, 106) << "the given top and the object's place";
    EXPECT_EQ(r.left, 233) << "a left of 0 is the pointer's";
    EXPECT_TRUE(r.fieldDef.isEmpty() && r.fieldItog.isEmpty() && r.fieldSel.isEmpty());
    EXPECT_FALSE(r.c_org);
    EXPECT_TRUE(r.var1.isEmpty() && r.var2.isEmpty() && r.var3.isEmpty());
    EXPECT_EQ(r.reportType, "3");
    EXPECT_EQ(r.sumCol, "sumop");
}

TEST(CallDocuments, OnlyAConfirmedKeyReplacesThePreset) {
    struct Case {
        shell::XValue answer;
        double expected;
        const char* why;
    };
    const Case cases[] = {
        {shell::XValue(17), 17, "OK on a row"},
        {shell::XValue(false), 5, "cancelled"},
        {shell::XValue(0), 5, "a row whose key is 0"},
        {shell::XValue(QStringLiteral("  ")), 5, "a blank key"},
    };
    for (const auto& c : cases) {
        NotingWindow window;
        window.answer = c.answer;
        call_documents o(window);
        o.save_value = 5;
        o.call_form(1, 1);
        EXPECT_EQ(o.save_value.number(), c.expected) << c.why;
        EXPECT_EQ(window.requests.front().value.number(), 5) << "the window stands on the preset";
    }
}

}  // namespace
