// The column form of the exchange lines: the conversions of accounts and codes, the grouping,
// and the order code of both rule sets with and without a change date.

#include "reporting/exchange_assembly.h"
#include "reporting/exchange_table.h"
#include "reporting/exchange_union.h"
#include "reporting_test.h"

namespace vorn::test {
namespace {

constexpr const char* kIncome = "000 1 13 02995 01 0000 130";

class AssemblyTest : public ReportingTest {
protected:
    void SetUp() override {
        ReportingTest::SetUp();
        ASSERT_TRUE(db->exec(u"DELETE FROM vidbudb WHERE fl_year = 2024"));
        for (const auto& [kind, vbrefer, prik] :
             {std::tuple{"4", "2", "77"}, std::tuple{"5", "3", "78"}}) {
            ASSERT_TRUE(db->insert(
                u"vidbudb",
                {{"fl_year", 2024}, {"vidb", kind}, {"vbrefer", vbrefer}, {"prik", prik}}));
        }
        ASSERT_TRUE(
            db->insert(u"tsp12", {{"cstat", "0110000590"}, {"im", "Школы"}, {"fl_year", 2024}}));
    }

    void lines(const std::vector<std::map<QString, db::Value>>& rows) {
        QStringList selects;
        db::Args args;
        int count = 0;
        for (const auto& row : rows) {
            QStringList cells;
            for (const QString& c : reporting::exchangeUnionColumns()) {
                cells << QStringLiteral("? AS ") + c;
                const auto it = row.find(c);
                args.push_back(c == QLatin1String("tmp_count") ? db::Value(++count)
                               : it == row.end()               ? db::Value(QString())
                                                               : it->second);
            }
            selects << QStringLiteral("SELECT ") + cells.join(u',');
        }
        ASSERT_TRUE(db->createCursor(QLatin1String(reporting::kExchangeUnion),
                                     selects.join(u" UNION ALL "), args));
    }

    QStringList assembled(bool autonomous, QDate change, const QStringList& columns) {
        auto check = reporting::checksBeforeRun(*session, {dbFolder, {"1", "4", "5"}, false});
        EXPECT_TRUE(check.values);
        check.values->reportMonth = 6;
        EXPECT_TRUE(reporting::buildAssembly(*session, *check.values, {autonomous, true, change}));
        const auto rows = db->query(QStringLiteral("SELECT %1 FROM %2 ORDER BY nd, dv, gsum")
                                        .arg(columns.join(u','), reporting::kAssembly));
        EXPECT_TRUE(rows);
        QStringList out;
        for (const db::Row r : *rows) {
            QStringList cells;
            for (int i = 0; i < columns.size(); ++i) {
                cells << r[i].text();
            }
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(AssemblyTest, TheConversionsAndTheGrouping) {
    const std::map<QString, db::Value> posting = {
        {"nd", "401 20 211"},   {"vidb", "4"},
        {"gsum", 5.0},          {"rasdd", kIncome},
        {"rasddr", kIncome},    {"rasdr1", "0702"},
        {"cst1", "0110000590"}, {"dv", QDate(2024, 3, 10)},
        {"statadm", "074"}};
    auto other = posting;
    other["gsum"] = 6.0;
    auto zero = posting;
    zero["gsum"] = 0.0;
    zero["nd"] = "401 10 172";
    lines({posting, posting, other, zero});
    const QStringList got = assembled(false, {},
                                      {"inn", "nd", "nk", "rasdd", "adm", "adm1", "rasddr", "gsum",
                                       "mes", "prik", "cst", "st_name"});
    const QStringList want = {
        "7701234567|240120211||11302995010000130|000|074|00011302995010000130|6|06|191 |"
        "          |Школы",
        "7701234567|240120211||11302995010000130|000|074|00011302995010000130|10|06|191 |"
        "          |Школы",
    };
    EXPECT_EQ(got, want);
}

TEST_F(AssemblyTest, TheOrderCodes) {
    const auto row = [](const char* nd, const char* kind, QDate dv) {
        return std::map<QString, db::Value>{{"nd", nd}, {"vidb", kind}, {"gsum", 1.0}, {"dv", dv}};
    };
    lines({row("302 11 730", "4", QDate(2024, 3, 10)), row("302 11 730", "4", QDate(2024, 5, 10)),
           row("302 11 730", "5", QDate(2024, 3, 10)), row("19", "4", QDate(2024, 4, 1)),
           row("502 11 211", "4", QDate()), row("504 10 211", "4", QDate()),
           row("302 11 730", "4", QDate())});
    struct Case {
        bool autonomous;
        QDate change;
        QStringList want;  // nd|dv|prik
    };
    const Case cases[] = {
        {true,
         QDate(2024, 4, 1),
         {"219|2024-04-01|77", "230211730||", "230211730|2024-03-10|191 ",
          "230211730|2024-05-10|33  ", "250211211||77", "250410211||33  ",
          "330211730|2024-03-10|33  "}},
        {true,
         QDate(2024, 1, 1),
         {"219|2024-04-01|191 ", "230211730||", "230211730|2024-03-10|191 ",
          "230211730|2024-05-10|191 ", "250211211||77", "250410211||33  ",
          "330211730|2024-03-10|191 "}},
        {false,
         QDate(2024, 4, 1),
         {"219|2024-04-01|191 ", "230211730||191 ", "230211730|2024-03-10|191 ",
          "230211730|2024-05-10|191 ", "250211211||191 ", "250410211||191 ",
          "330211730|2024-03-10|33  "}},
    };
    for (const Case& c : cases) {
        if (!db->cursorExists(QLatin1String(reporting::kExchangeUnion))) {
            lines({row("302 11 730", "4", QDate(2024, 3, 10)),
                   row("302 11 730", "4", QDate(2024, 5, 10)),
                   row("302 11 730", "5", QDate(2024, 3, 10)), row("19", "4", QDate(2024, 4, 1)),
                   row("502 11 211", "4", QDate()), row("504 10 211", "4", QDate()),
                   row("302 11 730", "4", QDate())});
        }
        QStringList got = assembled(c.autonomous, c.change, {"nd", "dv", "prik"});
        for (QString& g : got) {
            g = g.trimmed();
        }
        QStringList want = c.want;
        for (QString& w : want) {
            w = w.trimmed();
        }
        EXPECT_EQ(got, want) << c.autonomous << c.change.toString().toStdString();
    }
}

TEST_F(AssemblyTest, AnotherChartAndTheCashAccount) {
    // Not the chart of a state institution: every dated row "33", report code 1 then "191";
    // the cash account 201 34 loses its classification under "33".
    ASSERT_TRUE(db->insert(u"vidbudb",
                           {{"fl_year", 2024}, {"vidb", "1"}, {"vbrefer", "1"}, {"prik", "79"}}));
    const auto row = [](const char* nd, const char* kind) {
        return std::map<QString, db::Value>{
            {"nd", nd},        {"vidb", kind}, {"gsum", 1.0},         {"dv", QDate(2024, 3, 10)},
            {"rasdr", "0702"}, {"st", "211"},  {"cst", "0110000590"}, {"statadm", "074"}};
    };
    lines({row("201 34 510", "4"), row("302 11 730", "1"), row("302 11 730", "4")});
    auto check = reporting::checksBeforeRun(*session, {dbFolder, {"1", "4", "5"}, false});
    ASSERT_TRUE(check.values);
    ASSERT_TRUE(reporting::buildAssembly(*session, *check.values, {true, false, QDate()}));
    const auto rows = db->query(
        u"SELECT nd, prik, rasdr, st, cst, statadm FROM tmp_cursor_gl4 "
        u"ORDER BY nd");
    ASSERT_TRUE(rows);
    QStringList got;
    for (const db::Row r : *rows) {
        got << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(r[0].text(), r[1].text(), r[2].text().trimmed(), r[3].text().trimmed(),
                        r[4].text().trimmed(), r[5].text());
    }
    EXPECT_EQ(got, (QStringList{"130211730|191 |0702|211|0110000590|074", "220134510|33  ||||074",
                                "230211730|33  |0702|211|0110000590|074"}));
}

}  // namespace
}  // namespace vorn::test
