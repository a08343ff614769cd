// The budget books window's plain half: opening and closing, the stored column options, the
// computation into the cursor, the eight column sets and the move of whole-month bounds.

#include "booksb_session.h"
#include "support/testsupport.h"

#include <QTextStream>

namespace vorn::test {
namespace {

using ledger::form_booksb_new;
using ledger::kBookColumnEntries;

using BooksbForm = BooksbSession;

TEST_F(BooksbForm, OpeningLocksTheMenuOnTheWorkingMonthAndClosingFreesIt) {
    {
        auto f = opened();
        EXPECT_TRUE(menu.locked());
        EXPECT_EQ(f->from, QDate(2024, 3, 1));
        EXPECT_EQ(f->to, QDate(2024, 3, 31));
        EXPECT_TRUE(f->cursorName().startsWith("tmpTable_book_"));
        EXPECT_FALSE(f->computed());
        f->setDopKr(true);
    }
    EXPECT_FALSE(menu.locked());
    auto again = opened();
    EXPECT_TRUE(again->dopKr()) << "the option is kept in its setting";
    EXPECT_FALSE(again->dopTs());
}

TEST_F(BooksbForm, AYearWithoutItsChartDoesNotOpen) {
    session->pub.m_year = 2030;
    answers.expect("Заполните справочники КБК на текущий год.");
    answers.expect("Заполнить план счетов", ui::kAnswerNo);
    form_booksb_new f(*session, menu);
    EXPECT_FALSE(f.Init());
    EXPECT_FALSE(menu.locked());
}

TEST_F(BooksbForm, ComputationFillsTheCursorWithTheLayoutOfBookAndView) {
    auto f = opened();
    f->bookRow = 5;  // "6": cash of "201 11", "201 21" and "304 05"
    for (auto [view, layout] : {std::pair{1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}}) {
        f->view = view;
        ASSERT_TRUE(f->lblSelect()) << view;
        EXPECT_EQ(f->save_kodvar(), layout);
        const auto rows = count(QStringLiteral("SELECT count(*) FROM %1").arg(f->cursorName()));
        EXPECT_EQ(rows, qint64(f->lines().size()));
        const auto total =
            db->scalar(QStringLiteral("SELECT sumop FROM %1 WHERE gr4 = 2").arg(f->cursorName()));
        ASSERT_TRUE(total) << view;
        EXPECT_EQ(total->money().toString(), "74.50") << view;
    }
    f->bookRow = 0;  // an income book: its own sets
    f->view = 3;
    ASSERT_TRUE(f->lblSelect());
    EXPECT_EQ(f->save_kodvar(), 2);
}

TEST_F(BooksbForm, ARefusedComputationKeepsTheLastResult) {
    auto f = opened();
    f->bookRow = 5;
    ASSERT_TRUE(f->lblSelect());
    const auto lines = f->lines().size();
    f->kinds.clear();
    answers.expect(
        "Список видов бюджета пуст: не выбран ни один вид бюджета. Книга не рассчитана.");
    EXPECT_FALSE(f->lblSelect());
    EXPECT_EQ(f->lines().size(), lines);
    EXPECT_EQ(f->save_kodvar(), 4);
}

QString describeSet(int set, bool kr, bool ts) {
    QString out;
    QTextStream s(&out);
    s << "set " << set << (kr ? " kr" : "") << (ts ? " ts" : "") << '\n';
    int n = 0;
    for (const grids::GridColumn& c : form_booksb_new::columnSet(set, kr, ts)) {
        s << ++n << ' ' << c.field;
        if (c.hidden) {
            s << " hidden\n";
            continue;
        }
        s << " \"" << c.caption << "\" " << c.width.value_or(0);
        if (c.searchable) {
            s << " search";
        }
        if (c.alignment == grids::CellAlignment::Centre) {
            s << " centre";
        }
        if (c.noValueFilter) {
            s << " no-value-filter";
        } else if (!c.valueFilterField.isEmpty()) {
            s << " value-filter:" << c.valueFilterField;
        }
        if (c.negativeInRed) {
            s << " amount " << c.format << ' ' << c.displayMask;
        }
        s << '\n';
    }
    return out;
}

TEST(BooksbColumns, EightSetsAsAGoldenListing) {
    QString all;
    for (int set = 1; set <= 8; ++set) {
        for (auto [kr, ts] : {std::pair{false, false}, {true, false}, {false, true}}) {
            all += describeSet(set, kr, ts);
        }
    }
    EXPECT_EQ(goldenDiff(QStringLiteral("ledger/booksb_columns.txt"), all.toUtf8()), "");
}

TEST(BooksbColumns, AmountsKeepTheirPlacesWhateverTheOptions) {
    for (int set = 1; set <= 8; ++set) {
        const bool period = set == 1 || set == 4 || set == 5 || set == 8;
        for (int options = 0; options < 4; ++options) {
            const auto cols = form_booksb_new::columnSet(set, options & 1, options & 2);
            ASSERT_EQ(int(cols.size()), kBookColumnEntries) << set;
            for (int entry = 1; entry <= kBookColumnEntries; ++entry) {
                const auto& c = cols[std::size_t(entry - 1)];
                const bool amount = entry == 16 || (period && (entry == 14 || entry == 15)) ||
                                    (set == 1 && entry == 13);
                EXPECT_EQ(!c.hidden && c.negativeInRed, amount) << set << '/' << entry;
                EXPECT_TRUE(c.order.isEmpty()) << "no entry sorts";
                const bool search = (set == 2 || set == 6) && (entry == 2 || entry == 3);
                EXPECT_EQ(c.searchable, search) << set << '/' << entry;
                if (c.field == "im" && (set == 4 || set == 5 || set == 8)) {
                    EXPECT_EQ(*c.width, (options & 1) ? 240 : 298) << set;
                }
            }
        }
    }
    int shown = 0;
    for (const auto& c : form_booksb_new::columnSet(4, false, false)) {
        shown += c.hidden ? 0 : 1;
    }
    EXPECT_EQ(shown, 9);
}

TEST_F(BooksbForm, OrgRefreshMovesOnlyWholeMonthBoundsOfTheWorkingYear) {
    struct Case {
        QDate from, to, wantFrom, wantTo;
    } cases[] = {
        {{2024, 1, 1}, {2024, 3, 31}, {2024, 3, 1}, {2024, 3, 31}},
        {{2024, 1, 1}, {2024, 2, 29}, {2024, 3, 1}, {2024, 3, 31}},
        {{2024, 1, 15}, {2024, 1, 20}, {2024, 1, 15}, {2024, 1, 20}},
        {{2023, 1, 1}, {2023, 1, 31}, {2023, 1, 1}, {2023, 1, 31}},
    };
    auto f = opened();
    for (const Case& c : cases) {
        f->from = c.from;
        f->to = c.to;
        f->orgrefresh();
        EXPECT_EQ(f->from, c.wantFrom) << c.from.toString().toStdString();
        EXPECT_EQ(f->to, c.wantTo) << c.to.toString().toStdString();
    }
}

}  // namespace
}  // namespace vorn::test
