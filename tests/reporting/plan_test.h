#pragma once

// Plan rows of organisation 5 in 2024 with their dated amendments, and four budget kinds of
// the year: "1" budget (vbrefer 1, prik 191), "2" prik 33 (vbrefer 2), "3" budget with prik
// 33, "4" without a row of the year.

#include "reporting/plan_figures.h"
#include "reporting/plan_rules.h"
#include "reporting_test.h"

#include <array>
#include <tuple>

namespace vorn::test {

inline constexpr const char* kSrc810 = "000 01 03 01 00 05 0000 810";
inline constexpr const char* kIncome130 = "000 1 13 01995 05 0000 130";

struct PlanRow {
    const char* fl_what = "R";
    const char* vidb = "1";
    std::array<double, 4> sums{};
    std::array<double, 3> years{};  // year2 to year4
    const char* razdel = "0702";
    const char* stat = "211";
    const char* statan = "";
    const char* statdop = "12";
    int month = 1;
    int year = 2024;
};

class PlanTest : public ReportingTest {
protected:
    void SetUp() override {
        ReportingTest::SetUp();
        ASSERT_TRUE(db->exec(u"DELETE FROM vidbudb WHERE fl_year = 2024"));
        for (const auto& [kind, vbrefer, prik] :
             {std::tuple{"1", "1", "191"}, {"2", "2", "33 "}, {"3", "1", "33"}}) {
            ASSERT_TRUE(db->insert(
                u"vidbudb",
                {{"fl_year", 2024}, {"vidb", kind}, {"vbrefer", vbrefer}, {"prik", prik}}));
        }
        // Kind 4 has a row in another year only.
        ASSERT_TRUE(db->insert(
            u"vidbudb", {{"fl_year", 2023}, {"vidb", "4"}, {"vbrefer", "1"}, {"prik", "33"}}));
    }

    std::int64_t planRow(const char* table, const PlanRow& p, int org = 5) {
        EXPECT_TRUE(db->insert(QString::fromLatin1(table), {{"c_org", org},
                                                            {"data", QDate(p.year, p.month, 1)},
                                                            {"fl_what", p.fl_what},
                                                            {"vidb", p.vidb},
                                                            {"razdel", p.razdel},
                                                            {"cstat", "0110000590"},
                                                            {"vrash", "111"},
                                                            {"stat", p.stat},
                                                            {"statadm", "074"},
                                                            {"statan", p.statan},
                                                            {"statdop", p.statdop},
                                                            {"sum1", p.sums[0]},
                                                            {"sum2", p.sums[1]},
                                                            {"sum3", p.sums[2]},
                                                            {"sum4", p.sums[3]},
                                                            {"year2", p.years[0]},
                                                            {"year3", p.years[1]},
                                                            {"year4", p.years[2]},
                                                            {"id_means", 0}}));
        return db->lastInsertId();
    }

    void amend(const char* history, std::int64_t row, QDate date, const char* field, double sum) {
        ASSERT_TRUE(db->insert(QString::fromLatin1(history), {{"c_budb", row},
                                                              {"date_oper", date},
                                                              {"date_izm", date},
                                                              {"field_izm", field},
                                                              {"sum_izm", sum}}));
    }

    reporting::RunValues values(bool autonomous) {
        const auto check =
            reporting::checksBeforeRun(*session, {dbFolder, {"1", "2", "3", "4"}, autonomous});
        EXPECT_TRUE(check.values) << check.refusal.toStdString();
        return check.values.value_or(reporting::RunValues{});
    }

    reporting::PlanValues figures(const reporting::RunValues& v,
                                  const reporting::PlanOptions& o = {}) {
        reporting::PlanValues plan;
        EXPECT_TRUE(reporting::buildPlanFigures(*session, v, o, &plan))
            << db->lastError().message.toStdString() << db->lastError().statement.toStdString();
        return plan;
    }

    // Steps 7 to 10 of a run; the source sets as the speed-up gives them.
    bool steps(bool autonomous, const reporting::PlanOptions& o = {}, bool speedUp = false) {
        const auto v = values(autonomous);
        const auto sets = reporting::takeSourceSets(*session, v, speedUp);
        EXPECT_TRUE(sets);
        if (!sets) {
            return false;
        }
        const auto plan = figures(v, o);
        const bool ok = reporting::buildPlanEntries(*session, v, *sets, o, plan) &&
                        reporting::buildNextYearsAndUnion(*session, v, autonomous);
        EXPECT_TRUE(ok) << db->lastError().message.toStdString()
                        << db->lastError().statement.toStdString();
        reporting::closeSourceSets(*session, *sets);
        return ok;
    }

    QByteArray entries(const char* cursor) {
        return listing(QLatin1String(cursor), reporting::planEntryColumns());
    }

    // The accounts and amounts of a cursor, "nd/nk/gsum" in the order of the running numbers.
    QStringList pairs(const char* cursor, const QString& where = QStringLiteral("1")) {
        QStringList out;
        const auto rows = db->query(QStringLiteral("SELECT nd, nk, gsum FROM %1 WHERE %2 "
                                                   "ORDER BY tmp_count")
                                        .arg(QLatin1String(cursor), where));
        EXPECT_TRUE(rows);
        for (const db::Row r : *rows) {
            out << r[0].text() + QLatin1Char('/') + r[1].text() + QLatin1Char('/') +
                       r[2].money().toString();
        }
        return out;
    }
};

}  // namespace vorn::test
