// The consolidated notice of budget allocations from the plan fixture: the places of its values
// among the empty columns of its two tables, its lines and totals (a golden listing) whatever
// unit and subdivision it is given, and the workbook read back by another spreadsheet program
// with the values in the template's merged cells.

#include "budget/planreports/plan_allocation_notice.h"
#include "plan_workbook_fixture.h"

namespace vorn::test {
namespace {

using namespace vorn::budget;

// Purpose codes: two under one KOSGU line's codes, so the quarters' table keeps them apart by
// KOSGU and the year's table by purpose alone; a subsection the classifier lacks.
class PlanAllocationNotice : public PlanWorkbookFixture {
protected:
    void SetUp() override {
        PlanWorkbookFixture::SetUp();
        const auto first = plan({.stat = "226", .sum1 = 7, .cstat = "0110000010", .vrash = "244"});
        const auto second = plan({.stat = "225", .sum2 = 5, .cstat = "0110000010", .vrash = "244"});
        ASSERT_TRUE(
            db->exec(u"UPDATE budb SET statdop = 'Ц-01' WHERE c_tab IN (?, ?)", {first, second}));
        plan({.razdel = "0109", .stat = "226", .sum1 = 11, .vrash = "244"});
    }

    // The columns that hold values, by name, with their rows.
    static QByteArray named(const ReportTable& t) {
        ReportTable out;
        out.layout.name = t.layout.name;
        std::vector<std::size_t> kept;
        for (std::size_t i = 0; i < t.layout.columns.size(); ++i) {
            if (!t.layout.columns[i].name.startsWith(u'e')) {
                kept.push_back(i);
                out.layout.columns.push_back(t.layout.columns[i]);
            }
        }
        for (const auto& r : t.rows) {
            std::vector<db::Value> v;
            for (std::size_t i : kept) {
                v.push_back(r[i]);
            }
            out.rows.push_back(std::move(v));
        }
        return listing(out);
    }
};

TEST_F(PlanAllocationNotice, ValuesStandInTheirColumnsAmongTheEmptyOnes) {
    const auto result = build("9", scope());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->tables.size(), 2u);
    struct Case {
        const char* table;
        int columns;
        std::vector<std::pair<const char*, int>> places;  // 1-based, as the template counts
    };
    const Case cases[] = {
        {"tmpTable",
         78,
         {{"im", 2},
          {"razd1", 22},
          {"razd2", 36},
          {"cstat", 46},
          {"vrash", 59},
          {"stat", 70},
          {"statdop", 71},
          {"god", 73},
          {"kv1", 74},
          {"kv4", 77},
          {"formatline", 78}}},
        {"tmpTable1",
         85,
         {{"im", 2},
          {"razd1", 22},
          {"razd2", 36},
          {"cstat", 47},
          {"vrash", 60},
          {"statdop", 71},
          {"god", 82},
          {"god_2", 83},
          {"god_3", 84},
          {"formatline", 85}}},
    };
    for (const Case& c : cases) {
        const ReportTable* t = result->table(QString::fromLatin1(c.table));
        ASSERT_TRUE(t) << c.table;
        EXPECT_EQ(int(t->layout.columns.size()), c.columns) << c.table;
        for (const auto& [name, place] : c.places) {
            EXPECT_EQ(t->column(QString::fromLatin1(name)) + 1, place) << c.table << " " << name;
        }
        for (const auto& row : t->rows) {
            ASSERT_EQ(int(row.size()), c.columns);
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (t->layout.columns[i].name.startsWith(u'e')) {
                    EXPECT_EQ(row[i].text(), "") << c.table << " " << i;
                }
            }
        }
    }
}

TEST_F(PlanAllocationNotice, LinesAndTotalsFromOneFixture) {
    QByteArray all;
    struct Run {
        int consolidation;
        double divisor;
        const char* subdivision;
    };
    // Roubles and every subdivision whatever the scope says.
    for (const Run& r : {Run{1, 1, "0000000000"}, Run{2, 1000, "0102000000"}}) {
        PlanReportScope s = scope(r.consolidation, r.divisor);
        s.subdivision = QString::fromLatin1(r.subdivision);
        const auto result = build("9", s);
        ASSERT_TRUE(result);
        for (const ReportTable& t : result->tables) {
            all += "== mode " + QByteArray::number(r.consolidation) + " divisor " +
                   QByteArray::number(r.divisor) + " subdivision " + r.subdivision + " " +
                   t.layout.name.toUtf8() + " " + result->templateName.toUtf8() + "\n" + named(t);
        }
    }
    EXPECT_EQ(goldenDiff("budget/planreports/allocation_notice.txt", all), "");
}

TEST_F(PlanAllocationNotice, AmendmentsAfterTheWorkingDateAreNeverTakenOff) {
    const auto before = build("9", scope());
    ASSERT_TRUE(before);
    amend(c, QDate(kYear, 3, 16), "sum1", 40);
    amend(a, QDate(kYear, 12, 31), "sum4", -25);
    const auto after = build("9", scope());
    ASSERT_TRUE(after);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(listing(after->tables[i]), listing(before->tables[i])) << i;
    }
}

TEST_F(PlanAllocationNotice, NoPlanRowsGiveEmptyTables) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    const auto result = build("9", scope());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->tables.size(), 2u);
    EXPECT_TRUE(result->tables[0].rows.empty());
    EXPECT_TRUE(result->tables[1].rows.empty());
}

TEST_F(PlanAllocationNotice, BothTablesReadBackInTheMergedCells) {
    const QString file = print("9");
    ASSERT_FALSE(file.isEmpty());
    const auto office = officeRows(file);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the notice: " << skipped.toStdString();
    }
    // The sheet's columns: A empty, B:E the name, F section, G subsection, H:I the article,
    // J the kind, then the KOSGU, L:M the purpose and the amounts (quarters' table); in the
    // year's table K:L the purpose and M, N, O the year three times.
    std::vector<QStringList> lines, totals;
    for (const QStringList& r : office) {
        if (r.value(1) == QStringLiteral("Глава") && r.value(7) == "0110000010" &&
            r.value(9) == "244") {
            lines.push_back(r);
        }
        if (r.value(1) == QStringLiteral("Итого расходов")) {
            totals.push_back(r);
        }
    }
    ASSERT_EQ(totals.size(), 2u) << dump(office);
    EXPECT_EQ(totals[0].mid(13, 5), (QStringList{"3,573.00", "2,568.00", "1,005.00", "", ""}))
        << dump(office);
    EXPECT_EQ(totals[1].mid(12, 3), (QStringList{"3,573.00", "3,573.00", "3,573.00"}))
        << dump(office);
    // The quarters' table: 220, 225, 226 without a purpose and 226 with it; the year's table:
    // one line without a purpose and one with it.
    ASSERT_EQ(lines.size(), 6u) << dump(office);
    EXPECT_EQ(lines[3].mid(5, 9),
              (QStringList{"01", "02", "0110000010", "", "244", "226", "Ц-01", "", "7.00"}))
        << dump(office);
    EXPECT_EQ(lines[5].mid(5, 10), (QStringList{"01", "02", "0110000010", "", "244", "Ц-01", "",
                                                "12.00", "12.00", "12.00"}))
        << dump(office);
    expectOtherReaderAccepts(file);
}

}  // namespace
}  // namespace vorn::test
