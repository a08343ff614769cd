#include "budget/planreports/plan_means_schedule.h"

#include "platform/db/catalog.h"

#include <algorithm>
#include <map>

namespace vorn::budget {

namespace {

using namespace db::col;

const QString kAllTotal = QStringLiteral("ВСЕГО:  ");

QString fixed(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// sum1, sum2, mes6, sum3, mes9, sum4, on_god, year2, year3
using Amounts = std::array<Money, 9>;

Amounts amountsOf(const Money& s1, const Money& s2, const Money& s3, const Money& s4,
                  const Money& y2, const Money& y3) {
    return {s1, s2, s1 + s2, s3, s1 + s2 + s3, s4, s1 + s2 + s3 + s4, y2, y3};
}

struct Line {
    QString kod, meanstype, im;
    Amounts sums{};
};

std::optional<PlanReportResult> meansSchedule(const PlanReportInput& in) {
    const PlanReportScope& scope = in.scope;
    const RowCondition c = scope.rows();
    const QString sql =
        QStringLiteral(
            "SELECT p.c_org, p.podrazd, p.stat, p.razdel, p.cstat, p.vrash, p.sum1, p.sum2, "
            "p.sum3, p.sum4, p.year2, p.year3, "
            "(SELECT e.kod FROM table_enumerate e WHERE e.gr = '010' AND e.c_tab = p.id_means "
            "LIMIT 1), "
            "(SELECT s.org FROM sprpodrb s WHERE s.c_org = p.c_org AND s.fl_year = ? AND "
            "trim(s.kod) = trim(p.podrazd) LIMIT 1), "
            "(SELECT k.im FROM tsp14 k WHERE k.fl_year = ? AND trim(k.stat) = trim(p.stat) "
            "LIMIT 1) FROM %1 p%2 ORDER BY p.c_tab")
            .arg(db::Database::quoteName(scope.tables.table),
                 c.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.sql);
    db::Args args{scope.year, scope.year};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto rows = in.db.query(sql, args);
    if (!rows) {
        return std::nullopt;
    }
    const int width = targetArticleWidth(scope.year);
    std::map<QString, std::vector<Line>> groups;
    Amounts total{};
    for (const auto& r : *rows) {
        const QString podrazd = r[1].text().trimmed();
        const QString gr =
            podrazd + QStringLiteral("  ") + (r[13].isNull() ? QString() : r[13].text().trimmed());
        Line l;
        l.kod = fixed(r[2].text().trimmed(), 4) + QStringLiteral("  ") +
                fixed(r[3].text().trimmed(), 4) + QLatin1Char(' ') +
                fixed(r[4].text().trimmed(), width) + QLatin1Char(' ') +
                fixed(r[5].text().trimmed(), 3);
        l.meanstype = r[12].isNull() ? QString(60, QLatin1Char(' ')) : r[12].text().trimmed();
        l.im = r[14].isNull() ? QString() : r[14].text().trimmed();
        l.sums = amountsOf(r[6].money(), r[7].money(), r[8].money(), r[9].money(), r[10].money(),
                           r[11].money());
        for (std::size_t i = 0; i < l.sums.size(); ++i) {
            total[i] += l.sums[i];
        }
        groups[gr].push_back(std::move(l));
    }
    PlanReportResult result;
    result.templateName = QStringLiteral("t_Бюджетная роспись с типами средств.xlt");
    ReportTable t;
    t.layout.name = QStringLiteral("tmpTable");
    t.layout.columns = {C("kod", 40),   C("meanstype", 60), C("im", 254),  B("sum1", 2),
                        B("sum2", 2),   B("mes6", 2),       B("sum3", 2),  B("mes9", 2),
                        B("sum4", 2),   B("on_god", 2),     B("year2", 2), B("year3", 2),
                        I("formatline")};
    auto add = [&](const QString& kod, const QString& meanstype, const QString& im,
                   const Amounts& s, int formatline) {
        std::vector<db::Value> v{kod, meanstype, im};
        for (const Money& m : s) {
            v.push_back(db::Value(m));
        }
        v.push_back(formatline);
        t.rows.push_back(std::move(v));
    };
    for (auto& [gr, lines] : groups) {
        // Equal lines each stand for a plan row of their own and stay apart.
        std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
            return std::tie(a.kod, a.meanstype) < std::tie(b.kod, b.meanstype);
        });
        Amounts sub{};
        for (const Line& l : lines) {
            add(l.kod, l.meanstype, l.im, l.sums, 0);
            for (std::size_t i = 0; i < sub.size(); ++i) {
                sub[i] += l.sums[i];
            }
        }
        add(QString(), QString(), gr, sub, 1);
    }
    if (!groups.empty()) {
        add(QString(), QString(), kAllTotal, total, 2);
    }
    result.tables.push_back(std::move(t));
    return result;
}

}  // namespace

std::vector<PlanReportDefinition> meansScheduleReports() {
    return {{kExpenditurePlan, QStringLiteral("12"), meansSchedule}};
}

}  // namespace vorn::budget
