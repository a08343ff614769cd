// The postings behind an amount of a budget book: a table of layouts, lines and columns with the
// document numbers each lists, then what the list follows (the computation, not the controls) and
// the line found again after a new computation.

#include "booksb_session.h"

#include <algorithm>
#include <functional>

namespace vorn::test {
namespace {

using ledger::BookLine;

constexpr const char* kTaxes = "000 1 13 01990 05 0000 130";
constexpr const char* kFees = "000 1 13 02995 05 0000 130";
constexpr const char* kOther = "000 1 17 05050 05 0000 180";

class BookDrill : public BooksbSession {
protected:
    void SetUp() override {
        BooksbSession::SetUp();
        // Before the period: the opening column of March.
        post({.date = {2024, 1, 20}, .numdok = "J1", .sum = 100, .stat = "211"});
        // Another section, a section left empty, a number with quotes and another kind.
        post({.date = {2024, 3, 7}, .numdok = "4", .sum = 7, .stat = "211", .razdel = "0801"});
        post({.date = {2024, 3, 7}, .numdok = "5\"А\"", .sum = 5, .stat = "212"});
        post({.date = {2024, 3, 8}, .numdok = "6", .sum = 3, .stat = "211", .razdel = ""});
        post({.date = {2024, 3, 9}, .numdok = "K2", .sum = 11, .stat = "211", .vidb = "2"});
        // One article with and without a correspondent analytic.
        post({.date = {2024, 3, 15}, .numdok = "R1", .sum = 4, .stat = "226", .koran = "К1"});
        post({.date = {2024, 3, 15}, .numdok = "R2", .sum = 6, .stat = "226"});
        // Income of budget execution under two groups of codes.
        for (auto [day, number, code, sum] : {std::tuple{10, "D1", kTaxes, 40.0},
                                              {11, "D2", kFees, 15.0},
                                              {12, "D3", kOther, 9.0}}) {
            post({.date = {2024, 3, day},
                  .numdok = number,
                  .schd = "201 11 510",
                  .schk = "402 10 130",
                  .sum = sum,
                  .razdel = "",
                  .andopk = "Д",
                  .kodandopk = code});
        }
        // Actual expenses with their depreciation.
        post({.date = {2024, 3, 14},
              .numdok = "A1",
              .schd = "401 20 271",
              .schk = "104 21 410",
              .sum = 30,
              .stat = "271"});
    }

    std::unique_ptr<ledger::form_booksb_new> computed(int bookRow, int view, bool dopKr = false) {
        auto f = opened();
        f->bookRow = bookRow;
        f->view = view;
        f->setDopKr(dopKr);
        EXPECT_TRUE(f->lblSelect());
        return f;
    }
    static const BookLine* find(const ledger::form_booksb_new& f,
                                const std::function<bool(const BookLine&)>& which) {
        for (const BookLine& l : f.lines()) {
            if (which(l)) {
                return &l;
            }
        }
        return nullptr;
    }
    // The numbers of the documents listed, sorted; nothing when the drill-down refuses.
    std::optional<QStringList> listed(const ledger::form_booksb_new& f, const BookLine& l,
                                      int column) {
        const auto drill = f.drillDown(l.c_tab, column);
        if (!drill) {
            return std::nullopt;
        }
        const auto rows = db->query(drill->statement.sql, drill->statement.args);
        EXPECT_TRUE(rows);
        QStringList numbers;
        for (const db::Row& r : rows.value_or(db::Rows{})) {
            numbers << r["numdok"].text();
        }
        numbers.sort();
        return numbers;
    }
};

bool detail(const BookLine& l) {
    return l.gr2 == 1 && l.gr3 == 1 && l.gr4 == 1 && l.gr1 == 1;
}

TEST_F(BookDrill, EachAmountListsThePostingsOfItsLineAndSpan) {
    using Pick = std::function<bool(const BookLine&)>;
    const Pick article211 = [](const BookLine& l) {
        return detail(l) && l.razdel == "0702" && l.stat == "211";
    };
    const Pick total = [](const BookLine& l) { return l.gr4 == 2; };
    const QStringList none{"<nothing>"};
    struct Case {
        const char* what;
        int bookRow;
        int view;
        Pick line;
        int column;
        QStringList want;  // `none`: the drill-down does nothing
        bool dopKr = false;
    } cases[] = {
        // Cash book "6" expanded (column set 4): the three amounts, then the other columns.
        {"opening", 5, 1, article211, 15, {"J1"}},
        {"period", 5, 1, article211, 16, {"1", "3"}},
        {"closing", 5, 1, article211, 17, {"1", "3", "J1"}},
        {"name", 5, 1, article211, 14, none},
        {"section code", 5, 1, article211, 2, none},
        {"hidden entry 17", 5, 1, article211, 18, none},
        {"mark column", 5, 1, article211, 1, none},
        {"total", 5, 1, total, 16, none},
        {"section row",
         5,
         1,
         [](const BookLine& l) { return l.gr3 == 2 && l.razdel == "0702"; },
         16,
         {"1", "2", "3", "5\"А\"", "R1", "R2"}},
        {"empty section: every section",
         5,
         1,
         [](const BookLine& l) { return detail(l) && l.razdel.isEmpty() && l.stat == "211"; },
         16,
         {"1", "3", "4", "6"}},
        {"analytic empty asks empty",
         5,
         1,
         [](const BookLine& l) { return detail(l) && l.stat == "226" && l.koran.isEmpty(); },
         16,
         {"R2"},
         true},
        {"analytic given",
         5,
         1,
         [](const BookLine& l) { return detail(l) && l.stat == "226" && l.koran == "К1"; },
         16,
         {"R1"},
         true},
        // Collapsed (set 5): an article row lists the whole article.
        {"article row",
         5,
         2,
         [](const BookLine& l) { return l.gr3 == 2 && l.stat == "211"; },
         16,
         {"1", "3", "4", "6"}},
        // By documents (set 6): only the amount column; a number holding quotes is itself.
        {"document", 5, 3, [](const BookLine& l) { return l.numdok == "5\"А\""; }, 17, {"5\"А\""}},
        {"document, entry 15", 5, 3, [](const BookLine& l) { return l.numdok == "5\"А\""; }, 16,
         none},
        // By dates (set 7): a day's total lists the whole day.
        {"day total",
         5,
         4,
         [](const BookLine& l) { return l.gr2 == 2 && l.datdok == QDate(2024, 3, 6); },
         17,
         {"2", "3"}},
        // Without subdivisions (set 8).
        {"no subdivisions", 5, 5, article211, 16, {"1", "3"}},
        // Income of budget execution (set 1): a code, its lower and its upper group.
        {"income code",
         0,
         1,
         [](const BookLine& l) { return detail(l) && l.kod == kTaxes; },
         16,
         {"D1"}},
        {"lower group",
         0,
         1,
         [](const BookLine& l) { return l.gr2 == 2 && l.kod.startsWith("000 1 13"); },
         16,
         {"D1", "D2"}},
        {"upper group", 0, 1, [](const BookLine& l) { return l.gr3 == 2; }, 16, {"D1", "D2", "D3"}},
        {"plan", 0, 1, [](const BookLine& l) { return detail(l) && l.kod == kTaxes; }, 14, none},
        // Income by documents (set 2) and by dates (set 3).
        {"income document", 0, 3, [](const BookLine& l) { return l.numdok == "D2"; }, 17, {"D2"}},
        {"income day",
         0,
         4,
         [](const BookLine& l) { return l.gr2 == 2 && l.datdok == QDate(2024, 3, 10); },
         17,
         {"D1"}},
        // Actual expenses: the article lists its postings, its depreciation line nothing.
        {"actual article",
         8,
         1,
         [](const BookLine& l) { return detail(l) && l.stat == "271"; },
         16,
         {"A1"}},
        {"depreciation", 8, 1, [](const BookLine& l) { return l.gr1 == 2; }, 16, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto f = computed(c.bookRow, c.view, c.dopKr);
        const BookLine* l = find(*f, c.line);
        ASSERT_TRUE(l);
        const auto got = listed(*f, *l, c.column);
        if (c.want == none) {
            EXPECT_FALSE(got) << got.value_or(QStringList{}).join(',').toStdString();
        } else {
            EXPECT_EQ(got.value_or(none), c.want);
        }
    }
}

TEST_F(BookDrill, IncomeListsShowTheSidesAnalyticsAndExpensesTheOperations) {
    auto f = computed(0, 1);
    const BookLine* l = find(*f, [](const BookLine& x) { return detail(x) && x.kod == kTaxes; });
    ASSERT_TRUE(l);
    auto drill = f->drillDown(l->c_tab, 16);
    ASSERT_TRUE(drill);
    EXPECT_EQ(drill->variant, "3");
    auto rows = db->query(drill->statement.sql, drill->statement.args);
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ((*rows)[0]["kodandopk"].text(), kTaxes);
    EXPECT_EQ((*rows)[0]["c_org"].integer(), 5);

    f = computed(5, 1);
    l = find(*f, [](const BookLine& x) { return detail(x) && x.stat == "212"; });
    ASSERT_TRUE(l);
    drill = f->drillDown(l->c_tab, 16);
    ASSERT_TRUE(drill);
    EXPECT_EQ(drill->variant, "1");
}

TEST_F(BookDrill, ListsByTheLastComputationNotTheControls) {
    auto f = computed(5, 1);
    const BookLine* l = find(
        *f, [](const BookLine& x) { return detail(x) && x.razdel == "0702" && x.stat == "211"; });
    ASSERT_TRUE(l);
    // Kind "2" and January are chosen afterwards; the book on the screen is still March of "1".
    f->kinds = {"1", "2"};
    f->from = QDate(2024, 1, 1);
    f->bookRow = 0;
    EXPECT_EQ(listed(*f, *l, 16).value_or(QStringList{}), (QStringList{"1", "3"}));
}

TEST_F(BookDrill, TheLineIsFoundAgainAfterANewComputation) {
    auto f = computed(5, 1, true);
    const BookLine* l = find(
        *f, [](const BookLine& x) { return detail(x) && x.stat == "226" && x.koran.isEmpty(); });
    ASSERT_TRUE(l);
    const int before = l->c_tab;
    const auto drill = f->drillDown(before, 16);
    ASSERT_TRUE(drill);
    // A document saved from the list: an article that stands before it in the book.
    post({.date = {2024, 3, 20}, .numdok = "N1", .sum = 2, .stat = "210"});
    ASSERT_TRUE(f->lblSelect());
    const auto at = f->refind(drill->refind);
    ASSERT_TRUE(at);
    EXPECT_EQ(*at, before + 1);
    ASSERT_TRUE(f->line(*at));
    EXPECT_EQ(f->line(*at)->stat, "226");
    EXPECT_TRUE(f->line(*at)->koran.isEmpty());
    EXPECT_EQ(f->line(*at)->sumop.toString(), "6.00");
}

}  // namespace
}  // namespace vorn::test
