/*
 * Builds two cash plans from the expenditure plan, each as one table with a template name. The
 * quarterly plan groups rows by organisation and writes a heading, the details and a subtotal for
 * each, then a grand total. The monthly plan first has its lines summed and sorted by
 * monthlyCashLines, which does not scale the amounts; the builder then applies the divisor and
 * appends the total. In both, formatline tells the kinds of line apart, and a failed query gives
 * an empty optional instead of a partial report.
 */
#include "budget/planreports/plan_cash_plans.h"

#include "budget/planreports/plan_schedules.h"
#include "platform/db/catalog.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::budget {

namespace {

using namespace db::col;

ReportTable table(std::vector<db::Column> columns) {
    ReportTable t;
    t.layout.name = QStringLiteral("tmpTable");
    t.layout.columns = std::move(columns);
    return t;
}

// --- the consolidated quarterly cash plan (21) ---------------------------------------------

const QString kTotalOf = QStringLiteral("Итого по ");
const QString kGrandTotal = QStringLiteral("Всего:  ");
// Twenty blanks, as many as the substat column is declared with; detail, heading and subtotal
// lines carry them instead of a value.
const QString kNoSubstat = QString(20, QLatin1Char(' '));

struct QuarterSums {
    std::array<Money, 4> q{};
    void add(const ExpenditureRow& r) {
        q[0] += r.sum1;
        q[1] += r.sum2;
        q[2] += r.sum3;
        q[3] += r.sum4;
    }
    void add(const QuarterSums& o) {
        for (std::size_t i = 0; i < 4; ++i) {
            q[i] += o.q[i];
        }
    }
};

// Maps the organisation's number to its trimmed full name. If a number occurs twice, emplace keeps
// the name read first.
std::optional<std::map<int, QString>> configuredOrganisations(db::Database& db) {
    auto rows = db.query(QStringLiteral("SELECT c_tab, organfull FROM konfigb"));
    if (!rows) {
        return std::nullopt;
    }
    std::map<int, QString> out;
    for (const auto& r : *rows) {
        out.emplace(int(r[0].integer()), r[1].text().trimmed());
    }
    return out;
}

std::optional<PlanReportResult> consolidatedCashPlan(const PlanReportInput& in) {
    // Every subdivision of the organisations counts, whatever the window has chosen.
    PlanReportScope scope = in.scope;
    scope.subdivision = QStringLiteral("0000000000");
    const auto rows = expenditureRows(in.db, scope);
    if (!rows) {
        return std::nullopt;
    }
    const auto organisations = configuredOrganisations(in.db);
    if (!organisations) {
        return std::nullopt;
    }
    using Codes = std::tuple<QString, QString, QString, QString, QString>;
    struct Block {
        std::map<Codes, QuarterSums> details;
        QuarterSums total;
    };
    // The number leads the key, so the blocks print in the order of organisation numbers and not
    // of names.
    std::map<std::pair<int, QString>, Block> blocks;
    QuarterSums all;
    bool any = false;
    for (const ExpenditureRow& r : *rows) {
        const auto org = organisations->find(r.c_org);
        if (org == organisations->end()) {
            continue;  // an organisation the configuration does not know prints nowhere
        }
        // Each row is added at three levels in one pass, which keeps the details, the block total
        // and the grand total in agreement. The skip above comes first, so an unknown organisation
        // is missing from the grand total too.
        Block& b = blocks[{r.c_org, org->second}];
        b.details[{r.statadm, r.razdel, r.cstat, r.vrash, r.stat}].add(r);
        b.total.add(r);
        all.add(r);
        any = true;
    }
    PlanReportResult result;
    result.templateName = QStringLiteral("Сводный кассовый план по расходам (поквартально).xlt");
    ReportTable out =
        table({C("empty", 1), C("im", 254), C("statadm", 3), C("razdel", 27), C("cstat", 10),
               C("vrash", 4), C("stat", 4), C("substat", 20), B("sum1", 2), B("sum2", 2),
               B("sum3", 2), B("sum4", 2), B("on_god", 2), I("formatline")});
    // Writes one line in the order of the columns above. An empty Codes gives five empty code
    // cells, as headings and totals need.
    auto add = [&](const QString& im, const Codes& codes, const QString& substat,
                   const QuarterSums& s, int formatline) {
        std::vector<db::Value> row{QString(),          im,
                                   std::get<0>(codes), std::get<1>(codes),
                                   std::get<2>(codes), std::get<3>(codes),
                                   std::get<4>(codes), substat};
        for (const Money& m : s.q) {
            row.push_back(db::Value(m));
        }
        // The year is taken from the four quarters of the same line, so it always equals their
        // sum.
        row.push_back(db::Value(s.q[0] + s.q[1] + s.q[2] + s.q[3]));
        row.push_back(formatline);
        out.rows.push_back(std::move(row));
    };
    for (const auto& [key, b] : blocks) {
        const QString& name = key.second;
        // Formatline is 2 for a block's heading, 0 for a detail, 3 for the block's subtotal and 4
        // for the grand total. The heading still carries zero amounts.
        add(name, {}, kNoSubstat, QuarterSums{}, 2);
        for (const auto& [codes, s] : b.details) {
            add(name, codes, kNoSubstat, s, 0);
        }
        // The prefix lengthens the name, so the text is cut to the 254 characters declared for the
        // im column.
        add((kTotalOf + name).left(254), {}, kNoSubstat, b.total, 3);
    }
    if (any) {
        // Here the label stands in substat and im is empty, unlike the block subtotals. With no
        // row counted the table stays empty.
        add(QString(), {}, kGrandTotal, all, 4);
    }
    result.tables.push_back(std::move(out));
    return result;
}

// --- the monthly cash plan (39) ------------------------------------------------------------

const QString kAllExpenditure = QStringLiteral("ИТОГО РАСХОДОВ ");

std::optional<PlanReportResult> monthlyCashPlan(const PlanReportInput& in) {
    const auto lines = monthlyCashLines(in.db, in.scope);
    if (!lines) {
        return std::nullopt;
    }
    std::vector<db::Column> columns{C("im", 254),   C("statadm", 3), C("razd1", 2), C("razd2", 2),
                                    C("cstat", 10), C("vrash", 4),   B("sum_g1", 2)};
    for (int q = 0; q < 4; ++q) {
        for (int m = 1; m <= 3; ++m) {
            // Each quarter's column follows its three months: for q = 1 the names are m_4, m_5,
            // m_6 and then sum2. The loops in add must keep the same nesting.
            columns.push_back(B(QStringLiteral("m_%1").arg(q * 3 + m), 2));
        }
        columns.push_back(B(QStringLiteral("sum%1").arg(q + 1), 2));
    }
    columns.push_back(I("formatline"));
    PlanReportResult result;
    result.templateName = QStringLiteral("Кассовый план по расходам (помесячный).xlt");
    ReportTable out = table(std::move(columns));
    const double d = in.scope.divisor;
    auto add = [&](const MonthlyCashLine& l, int formatline) {
        std::vector<db::Value> row{l.im,
                                   l.statadm,
                                   l.razdel.left(2),
                                   l.razdel.mid(2, 2),
                                   l.cstat,
                                   l.vrash,
                                   db::Value(inUnit(l.year(), d))};
        for (std::size_t q = 0; q < 4; ++q) {
            for (std::size_t m = 0; m < 3; ++m) {
                // Months are numbered from zero here, so q = 1 and m = 2 read months[5], the value
                // of column m_6. The quarter after them is the stored one and need not equal the
                // three months.
                row.push_back(db::Value(inUnit(l.months[q * 3 + m], d)));
            }
            row.push_back(db::Value(inUnit(l.quarters[q], d)));
        }
        row.push_back(formatline);
        out.rows.push_back(std::move(row));
    };
    // Only the name and the sums are filled, so the code cells of the total stay empty.
    MonthlyCashLine total;
    total.im = kAllExpenditure;
    for (const MonthlyCashLine& l : *lines) {
        add(l, 0);
        for (std::size_t i = 0; i < 4; ++i) {
            // The total gathers undivided amounts; the divisor is applied once, inside add.
            total.quarters[i] += l.quarters[i];
        }
        for (std::size_t i = 0; i < 12; ++i) {
            total.months[i] += l.months[i];
        }
    }
    if (!lines->empty()) {
        // The total divides its own sums, so rounded lines need not add up to it.
        add(total, 2);
    }
    result.tables.push_back(std::move(out));
    return result;
}

}  // namespace

// Reads the plan rows and merges those with equal codes and name. The amounts come back as stored,
// and it is left to the caller to divide them.
std::optional<std::vector<MonthlyCashLine>> monthlyCashLines(db::Database& db,
                                                             const PlanReportScope& scope) {
    const RowCondition c = scope.rows();
    QStringList months;
    for (int m = 1; m <= 12; ++m) {
        months << QStringLiteral("p.month%1").arg(m);
    }
    // The reading loop depends on the order of this list: 0 to 3 are the codes, 4 to 7 the
    // quarters, 8 to 19 the months and 20 the name. A column put in between shifts all the later
    // indexes.
    const QString sql =
        QStringLiteral(
            "SELECT p.statadm, p.razdel, p.cstat, p.vrash, p.sum1, p.sum2, p.sum3, "
            "p.sum4, %1, (SELECT t.im FROM tsp13 t WHERE t.fl_year = ? AND "
            "trim(t.vrash) = trim(p.vrash) LIMIT 1) FROM %2 p%3 ORDER BY p.c_tab")
            .arg(months.join(QStringLiteral(", ")), db::Database::quoteName(scope.tables.table),
                 c.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.sql);
    // The year belongs to the subquery, whose mark stands before those of the WHERE clause, so it
    // must be the first argument.
    db::Args args{scope.year};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto rows = db.query(sql, args);
    if (!rows) {
        return std::nullopt;
    }
    using Key = std::tuple<QString, QString, QString, QString, QString>;
    // Gives the place of each key in lines. The vector keeps the order of first appearance, which
    // the stable sort below relies on for ties.
    std::map<Key, std::size_t> index;
    std::vector<MonthlyCashLine> lines;
    for (const auto& r : *rows) {
        MonthlyCashLine l;
        l.statadm = r[0].text().trimmed();
        l.razdel = r[1].text().trimmed();
        l.cstat = r[2].text().trimmed();
        l.vrash = r[3].text().trimmed();
        // The subquery gives null when no expense kind matches; such rows are grouped under an
        // empty name.
        l.im = r[20].isNull() ? QString() : r[20].text().trimmed();
        const Key key{l.im, l.statadm, l.razdel.left(4), l.cstat, l.vrash};
        // The next free place is offered as the value: with three lines present a new key gets 3
        // and the line is pushed there, while a known key returns its older place.
        auto [it, fresh] = index.emplace(key, lines.size());
        if (fresh) {
            lines.push_back(l);
        }
        // A fresh line was pushed with zero sums, so its own row is added here just like the later
        // ones.
        MonthlyCashLine& sum = lines[it->second];
        for (std::size_t q = 0; q < 4; ++q) {
            sum.quarters[q] += r[int(4 + q)].money();
        }
        for (std::size_t m = 0; m < 12; ++m) {
            sum.months[m] += r[int(8 + m)].money();
        }
    }
    // Neither the name nor the administrator takes part in the comparison. The stable sort leaves
    // lines with equal codes in the order of p.c_tab, and a plain sort could mix them.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const MonthlyCashLine& a, const MonthlyCashLine& b) {
                         // The section parts are temporaries and are held by value; the article
                         // and the kind outlive the comparison and are only referenced, which
                         // saves copies.
                         const auto ka = std::make_tuple(a.razdel.left(2), a.razdel.mid(2, 2),
                                                         std::cref(a.cstat), std::cref(a.vrash));
                         const auto kb = std::make_tuple(b.razdel.left(2), b.razdel.mid(2, 2),
                                                         std::cref(b.cstat), std::cref(b.vrash));
                         return ka < kb;
                     });
    return lines;
}

std::vector<PlanReportDefinition> cashPlanReports() {
    const QString r = kExpenditurePlan;
    return {
        {r, QStringLiteral("21"), consolidatedCashPlan},
        {r, QStringLiteral("39"), monthlyCashPlan},
    };
}

}  // namespace vorn::budget
