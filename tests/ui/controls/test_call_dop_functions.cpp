// The function chooser's objects, with windows that note what they were opened with.

#include "ui/controls/call_dop_functions.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::controls;
using shell::XValue;

namespace {

struct NotingChooser : DopFunctionsWindow {
    XValue open(const DopFunctionsRequest& r) override {
        requests.push_back(r);
        rows = *r.rows;
        return answer;
    }
    std::vector<DopFunctionsRequest> requests;
    DopFunctionRows rows;
    XValue answer = false;
};
struct NotingRecords : RecordLookup {
    std::optional<db::Value> choose(const RecordLookupRequest& r) override {
        requests.push_back(r);
        return answer;
    }
    std::vector<RecordLookupRequest> requests;
    std::optional<db::Value> answer;
};

QString shown(const XValue& v) {
    if (v.isText()) {
        return v.text();
    }
    return v.isEmpty() ? QStringLiteral("<empty>") : QString::number(v.number());
}

TEST(DopFunctionRow, AConfirmedRowGivesItsValueOrItsActionsResult) {
    auto dialog = [](XValue left) { return [left](int, int) { return left; }; };
    struct Case {
        DopFunctionRow row;
        const char* result;
        bool closes;
        const char* why;
    };
    auto row = [](const char* value, const char* name, std::function<XValue(int, int)> action = {},
                  const char* keep = "", const char* stay = "") {
        return DopFunctionRow{.value = value,
                              .name = QString::fromUtf8(name),
                              .action = std::move(action),
                              .keepResult = keep,
                              .stay = stay,
                              .note = {}};
    };
    const Case cases[] = {
        {row("", "-"), "<empty>", false, "a separator leaves the window open"},
        {row(" 10 ", "   пересчет"), "10", true, "no action: the row's value, trimmed"},
        {row("1", "   списание", dialog(true)), "1", true, "the dialog confirmed"},
        {row("1", "   списание", dialog(false)), "<empty>", true, "the dialog cancelled"},
        {row("2", "   с результатом", dialog(XValue(42)), "1"), "42", true, "the action's result"},
        {row("2", "   с результатом", dialog(false), "1"), "<empty>", true, "kept, but nothing"},
        {row("3", "   остаться", {}, "", "1"), "<empty>", false, "stays, no value"},
        {row("3", "   остаться", dialog(XValue(7)), "1", "1"), "7", false, "stays with the result"},
        {row("3", "   остаться", dialog(true), "", "1"), "<empty>", false, "stays, result reset"},
    };
    for (const auto& c : cases) {
        const DopChoice d = confirmDopRow(c.row);
        EXPECT_EQ(shown(d.m_return_value), c.result) << c.why;
        EXPECT_EQ(d.closes, c.closes) << c.why;
    }
}

TEST(CallDopFunctions, TheChooserOpensOnTheHostsRowsAndReturnsTheConfirmedValue) {
    NotingChooser chooser;
    NotingRecords records;
    call_dop_functions o(chooser, records);
    EXPECT_EQ(o.save_ColumnWidths, "0,600,0,0,0,1000");
    DopFunctionRows arr_for_select(2);
    arr_for_select[0].value = "1";
    arr_for_select[0].name = "   Списание";
    arr_for_select[1].name = QString(135, '-');
    o.save_array(std::move(arr_for_select));
    EXPECT_EQ(o.array_cursor.size(), 2u);
    o.origin = [] { return QPoint(300, 200); };
    o.pointer = [] { return QPoint(15, 25); };
    o.save_value = 0;
    chooser.answer = QStringLiteral("1");
    o.show_select_window(0, 40, {});
    ASSERT_EQ(chooser.requests.size(), 1u);
    const auto& r = chooser.requests.front();
    EXPECT_EQ(r.caption, " Дополнительные функции");
    EXPECT_EQ(r.top, 225) << "the pointer's top, the given left, both on the object's place";
    EXPECT_EQ(r.left, 340);
    EXPECT_EQ(chooser.rows.size(), 2u);
    EXPECT_EQ(shown(o.save_value), "1");
    EXPECT_TRUE(records.requests.empty());

    // Cancelled: the preset stays.
    o.save_value = 0;
    chooser.answer = false;
    o.show_select_window(1, 1, " Свои функции");
    EXPECT_EQ(chooser.requests.back().caption, " Свои функции");
    EXPECT_EQ(shown(o.save_value), "<empty>");
}

TEST(CallDopFunctions, ViewTwoOpensTheRecordWindowWithTheObjectsSettings) {
    NotingChooser chooser;
    NotingRecords records;
    call_dop_functions o(chooser, records);
    o.save_var_view = 2;
    o.save_keyfield = "kod";
    o.save_sql = "SELECT 0 AS fl_def, kod FROM t";
    o.save_reporttype = "0";
    records.answer = db::Value(QStringLiteral("A1"));
    o.show_select_window(5, 5);
    ASSERT_EQ(records.requests.size(), 1u);
    EXPECT_EQ(records.requests.front().book.save_keyfield, "kod");
    EXPECT_EQ(records.requests.front().book.save_sql.sql, o.save_sql);
    EXPECT_TRUE(chooser.requests.empty());
    EXPECT_EQ(shown(o.save_value), "A1");
}

}  // namespace
