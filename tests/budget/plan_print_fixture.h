#pragma once

// Two organisations' expenditure plans of 2030 with the cases the schedules and the limit
// reports must keep apart: equal rows under two budget kinds, KOSGU 226 beside 220 under one
// expense kind, an article that is its own group under a subsection the classifier lacks, a
// second organisation for consolidation, and amendments inside and outside the working month.

#include "budget/planreports/plan_print.h"
#include "budget_test.h"

#include <QDir>

namespace vorn::test {

class PlanPrintFixture : public BudgetTest {
protected:
    void SetUp() override {
        BudgetTest::SetUp();
        for (auto [key, name] : {std::pair{5, "Школа № 5"}, std::pair{7, "Гимназия № 7"}}) {
            ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", key},
                                                {"organfull", name},
                                                {"okpo", "12345678"},
                                                {"rukfio", "Иванов И.И."},
                                                {"glavfio", "Петрова П.П."},
                                                {"dolg", "Директор"}}));
        }
        session->oorg.SetConsolidate(1);
        ASSERT_TRUE(session->oorg.FillValues());
        const char* kosgu[][2] = {
            {"200", "Расходы"}, {"220", "Оплата работ, услуг"}, {"226", "Прочие работы, услуги"}};
        for (auto& k : kosgu) {
            ASSERT_TRUE(db->insert(u"tsp14", {{"fl_year", kYear}, {"stat", k[0]}, {"im", k[1]}}));
        }
        ASSERT_TRUE(
            db->insert(u"tsp1n", {{"fl_year", kYear}, {"razdel", "0100"}, {"im", "Общие"}}));
        ASSERT_TRUE(
            db->insert(u"tsp1n", {{"fl_year", kYear}, {"razdel", "0700"}, {"im", "Образование"}}));
        ASSERT_TRUE(
            db->insert(u"tsp12", {{"fl_year", kYear}, {"cstat", "0100000000"}, {"im", "Прогр"}}));
        ASSERT_TRUE(
            db->insert(u"tsp13", {{"fl_year", kYear}, {"vrash", "244"}, {"im", "Закупка"}}));

        a = plan({.sum1 = 1000, .sum2 = 500});
        b = plan({.sum1 = 1000, .sum2 = 500, .vidb = "2"});  // equal to a, another budget kind
        c = plan({.stat = "226", .sum1 = 300, .cstat = "0110000010", .vrash = "244"});
        plan({.stat = "220", .sum1 = 200, .cstat = "0110000010", .vrash = "244"});
        plan({.razdel = "0702",
              .stat = "226",
              .podrazd = "0102000000",
              .sum1 = 50,
              .cstat = "0100000000",
              .vrash = "244"});
        plan({.sum1 = 70, .org = 7});
        ASSERT_TRUE(db->exec(u"UPDATE budb SET year2 = 10, year3 = 20 WHERE c_tab = ?", {a}));
        amend(a, QDate(kYear, 3, 10), "sum1", 100);
        amend(a, QDate(kYear, 2, 10), "sum2", -50);
        amend(c, QDate(kYear, 1, 20), "sum1", 20);
    }

    void amend(std::int64_t row, const QDate& d, const char* field, double sum) {
        ASSERT_TRUE(db->insert(
            u"budb_history",
            {{"c_budb", row}, {"date_oper", d}, {"field_izm", field}, {"sum_izm", sum}}));
    }

    budget::PlanReportScope scope(int consolidation = 1, double divisor = 1) {
        session->oorg.SetConsolidate(consolidation);
        budget::PlanReportScope s;
        s.tables = budget::planTables(false);
        s.kind = budget::kExpenditurePlan;
        s.year = kYear;
        s.date = session->odate.GetDate();
        s.kinds = {QStringLiteral("1"), QStringLiteral("2")};
        const shell::OrgCondition org = session->oorg.get_where_string();
        s.organisations = {org.sql, org.args};
        s.divisor = divisor;
        return s;
    }

    std::optional<budget::PlanReportResult> build(const char* code,
                                                  const budget::PlanReportScope& s) {
        const budget::PlanReportDefinition* d = budget::planReportDefinition("R", code);
        EXPECT_TRUE(d) << code;
        if (!d) {
            return std::nullopt;
        }
        auto totals = budget::amendmentTotals(*db, s.tables);
        EXPECT_TRUE(totals);
        const budget::PlanReportInput in{*db, s, *totals, session->oorg.GetCur_organfull(),
                                         &session->oadm};
        return d->build(in);
    }

    // The rows as the template receives them: the columns in order, amounts with two decimals,
    // a null as "-".
    static QByteArray listing(const budget::ReportTable& t) {
        QByteArray out;
        for (const auto& row : t.rows) {
            QStringList cells;
            for (std::size_t i = 0; i < row.size(); ++i) {
                const db::Column& c = t.layout.columns[i];
                if (row[i].isNull()) {
                    cells << QStringLiteral("-");
                } else if (c.type == db::ColumnType::Num) {
                    cells << row[i].money().toString(QLatin1Char(','));
                } else {
                    cells << row[i].text();
                }
            }
            out += ("[" + cells.join(QStringLiteral("|")) + "]\n").toUtf8();
        }
        return out;
    }

    std::int64_t a = 0, b = 0, c = 0;
};

}  // namespace vorn::test
