// The union of the exchange lines: what each branch puts into which column, over one small
// row of every input.

#include "reporting/analytics_join.h"
#include "reporting/entry_set.h"
#include "reporting/exchange_union.h"
#include "reporting/offbalance_lines.h"
#include "reporting/plan_figures.h"
#include "reporting/plan_rules.h"
#include "reporting_test.h"

namespace vorn::test {
namespace {

class ExchangeUnionTest : public ReportingTest {
protected:
    // A cursor of one row per entry: the columns given, the rest of `columns` blank.
    void cursor(const char* name, const QStringList& columns,
                const std::vector<std::map<QString, db::Value>>& rows) {
        QStringList selects;
        db::Args args;
        for (const auto& row : rows) {
            QStringList cells;
            for (const QString& c : columns) {
                cells << QStringLiteral("? AS ") + c;
                const auto it = row.find(c);
                args.push_back(it == row.end() ? db::Value(QString()) : it->second);
            }
            selects << QStringLiteral("SELECT ") + cells.join(u',');
        }
        ASSERT_TRUE(db->createCursor(QLatin1String(name), selects.join(u" UNION ALL "), args));
    }
};

TEST_F(ExchangeUnionTest, EachBranchFillsItsColumns) {
    const QString code(40, u'5');
    cursor(reporting::kJoined, reporting::joinedColumns(),
           {{{"counter", 1},
             {"id", 11},
             {"tmp_count", 100},
             {"nd", "302 11 730"},
             {"vidb", "4"},
             {"gsum", 10.0},
             {"rasdr", "0702"},
             {"rasdd1", "000 1 13"},
             {"n_org", "Поставщик"},
             {"for_30406", "-"}},
            {{"counter", 2},
             {"id", 21},
             {"tmp_count", 101},
             {"nd", "302 11 730"},
             {"vidb", "4"},
             {"gsum", 5.0},
             {"for_30406", " "}}});
    cursor(reporting::kTransferCodes, {"counter", "id", "dkd", "rasdd", "im"},
           {{{"counter", 1},
             {"id", 11},
             {"dkd", code},
             {"rasdd", "000 2 02 15001"},
             {"im", "Дотация"}}});
    cursor(reporting::kLimitEntries, reporting::planEntryColumns(),
           {{{"tmp_count", 200}, {"nd", "0"}, {"gsum", 1.0}},
            {{"tmp_count", 201}, {"nd", "501 13"}, {"gsum", 2.0}}});
    cursor(reporting::kPlanUnion, reporting::planEntryColumns(),
           {{{"tmp_count", 300}, {"nd", "504 11"}, {"gsum", 3.0}}});
    cursor(reporting::kOffBalanceTotals,
           {"gr", "schd", "schk", "vidb", "dv", "pri", "bo_next", "for_30406", "sum_ost"},
           {{{"gr", 1},
             {"schd", "19"},
             {"vidb", "4"},
             {"dv", QDate(2024, 1, 1)},
             {"pri", "2019"},
             {"bo_next", " "},
             {"for_30406", "-"},
             {"sum_ost", 7.0}}});
    cursor(reporting::kTotals1718,
           {"schd", "schk", "vidb", "dv", "rasdr", "st", "cst", "cstv", "rasdd", "ist", "sumop"},
           {{{"schd", "18 00 000"}, {"vidb", "4"}, {"rasdr", "0702"}, {"sumop", 20.0}}});
    ASSERT_TRUE(db->insert(u"tsp17", {{"dkd", code}, {"im", "Субсидия"}, {"fl_year", 2024}}));
    for (const char* statdop : {"", "77"}) {
        ASSERT_TRUE(db->insert(u"ostatb_dop", {{"sch", "205 51"},
                                               {"sumo", 50.0},
                                               {"vidb", "4"},
                                               {"fl_year", 2024},
                                               {"c_org", 5},
                                               {"dkd", code},
                                               {"rasdd", "000 2 02"},
                                               {"statdop", statdop}}));
    }
    auto check = reporting::checksBeforeRun(*session, {dbFolder, {"1", "4", "5"}, false});
    ASSERT_TRUE(check.values) << check.refusal.toStdString();
    ASSERT_TRUE(reporting::buildExchangeUnion(*session, *check.values));
    EXPECT_FALSE(db->cursorExists(QLatin1String(reporting::kJoined)));
    EXPECT_FALSE(db->cursorExists(QLatin1String(reporting::kTransferCodes)));
    const QStringList shown = {"nd",   "gsum", "statadm", "n_org",   "statdop", "dkd",
                               "dkd1", "dkdr", "rasddr",  "rasddr1", "dv",      "pri"};
    const auto rows = db->query(QStringLiteral("SELECT %1, im, tmp_count FROM tmp_cursor_gl1 "
                                               "ORDER BY nd, gsum")
                                    .arg(shown.join(u',')));
    ASSERT_TRUE(rows);
    QStringList got;
    for (const db::Row r : *rows) {
        QStringList cells;
        for (int i = 0; i < shown.size(); ++i) {
            cells << r[i].text();
        }
        cells << r[shown.size()].text().trimmed();
        got << cells.join(u'|');
        EXPECT_FALSE(r[shown.size() + 1].isNull());
    }
    // Every transfer balance once, and those with an additional code a second time.
    const QStringList want = {
        "18 00 000|20|000||||||||||",
        "19|7|000||||||||2024-01-01|2019|-",
        "205 51|50|000|Трансферты|||" + code + "||||||Субсидия",
        "205 51|50|000|Трансферты|||" + code + "||||||Субсидия",
        "205 51|50|000|Трансферты федеральные|77||" + code + "||||||Субсидия",
        "302 11 730|5|||||||||||",
        "302 11 730|10||Поставщик|||" + code + "|" + code + "|000 2 02 15001||||-Дотация",
        "501 13|2|||||||||||",
        "504 11|3|||||||||||",
    };
    EXPECT_EQ(got, want);
}

// The entries as the join leaves them: the name of a posting's transfer code starts at the
// second character of im, after the closing marker or the blank that stands for none.
TEST_F(ExchangeUnionTest, TheTransferNameStandsAfterTheMarker) {
    const QString code(50, u'5');
    ASSERT_TRUE(db->insert(u"tsp17", {{"dkd", code}, {"im", "Субсидия"}, {"fl_year", 2024}}));
    pair("302 11 730", "201 11 510");
    pair("304 06 831", "201 11 610");
    const struct {
        Post p;
        const char* im;
    } cases[] = {
        {{.schd = "302 11 730", .schk = "201 11 510", .sum = 1}, " Субсидия"},
        {{.schd = "304 06 831", .schk = "201 11 610", .sum = 2, .numdok = "закр-1"}, "-Субсидия"},
    };
    for (const auto& c : cases) {
        const auto id = post(c.p);
        const auto counter = db->scalar(u"SELECT counter FROM operab WHERE id = ?", {id});
        ASSERT_TRUE(counter);
        ASSERT_TRUE(db->insert(u"operab_dop", {{"counter", counter->integer()},
                                               {"id", id},
                                               {"dkd", code},
                                               {"rasdd", "000 2 02 15001"}}));
    }
    auto check = reporting::checksBeforeRun(*session, {dbFolder, {"1"}, false});
    ASSERT_TRUE(check.values) << check.refusal.toStdString();
    const reporting::RunValues& v = *check.values;
    ASSERT_TRUE(reporting::buildEntrySet(*session, v, {}));
    ASSERT_TRUE(reporting::buildAnalyticsJoin(*session, v));
    ASSERT_TRUE(reporting::buildTransferCodes(*session, v));
    ASSERT_TRUE(reporting::buildOffBalanceTotals(*session, v));
    ASSERT_TRUE(reporting::buildPostings1718(*session, v, {}));
    for (const char* plan : {reporting::kLimitEntries, reporting::kPlanUnion}) {
        QStringList none;
        for (const QString& c : reporting::planEntryColumns()) {
            none << QStringLiteral("'' AS ") + c;
        }
        ASSERT_TRUE(db->createCursor(QLatin1String(plan),
                                     QStringLiteral("SELECT %1 WHERE 0").arg(none.join(u','))));
    }
    ASSERT_TRUE(reporting::buildExchangeUnion(*session, v));
    const auto rows = db->query(u"SELECT im FROM tmp_cursor_gl1 ORDER BY gsum");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QString im = rows->data[i][0].text();
        EXPECT_EQ(im.trimmed(), QString::fromUtf8(cases[i].im).trimmed());
        EXPECT_EQ(im.left(9), QString::fromUtf8(cases[i].im));
    }
}

}  // namespace
}  // namespace vorn::test
