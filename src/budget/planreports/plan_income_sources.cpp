/*
 * Builds the tables of the income and financing-source plan reports, nearly all from one shared
 * row reader. incomeSourceRows reads the plan table, attaches the amendment totals and turns the
 * signs of the reducing operations; the builders group or sort those rows into print order and
 * fill a table for a named template. Names come from IncomeSourceNames, whose ok() has to be
 * checked because a failed load shows only there. Codes are cut by character position, so they are
 * padded first. A builder returns nullopt when one of its queries fails. incomeSourceReports ties
 * the builders to plan kinds and codes.
 */
#include "budget/planreports/plan_income_sources.h"

#include "platform/db/catalog.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace vorn::budget {

namespace {

using namespace db::col;

const QString kIncomeTotal = QStringLiteral("ВСЕГО:  ");
const QString kBalanceChange = QStringLiteral("Изменение остатков средств:");
const QString kSourcesTotal = QStringLiteral("Источники финансирования дефицита бюджета - всего");

// The length of a source code with its blanks, as in "001 01 05 02 01 02 0000 510". Codes are
// padded to it before they are cut, so that position 24, the first digit of the operation, exists
// even in a short code.
constexpr int kSourceWidth = 27;

// sum1 to sum4, year2, year3, ut1 to ut4.
using Sums = std::array<Money, 10>;

// The positions matter: scheduleAmounts and cashPlanRow read 0 to 3, the report with means types
// prints 4 and 5, and the amended schedule finds the amendment of quarter q at 6 + q. A change of
// order here has to be followed in all of them.
Sums sumsOf(const IncomeSourceRow& r) {
    return {r.sum1,  r.sum2,   r.sum3,   r.sum4,   r.year2,
            r.year3, r.ut.ut1, r.ut.ut2, r.ut.ut3, r.ut.ut4};
}

void add(Sums& to, const Sums& s) {
    for (std::size_t i = 0; i < to.size(); ++i) {
        to[i] += s[i];
    }
}

// The blanks go on the right, so positions counted from the left stay put. A code already longer
// than the width comes back uncut.
QString padded(const QString& code, int width) {
    return code.leftJustified(width, QLatin1Char(' '));
}

ReportTable table(std::vector<db::Column> columns) {
    ReportTable t;
    t.layout.name = QStringLiteral("tmpTable");
    t.layout.columns = std::move(columns);
    return t;
}

// The schedule's amounts: the quarters with the half-year and nine months, then the year.
std::vector<db::Value> scheduleAmounts(const Sums& s) {
    // Quarters of 10, 20, 30 and 40 give 10, 20, 30, 30, 60, 40, 100. The divisor is not applied
    // here, and the reports that use this list print the amounts as they come.
    const Money mes6 = s[0] + s[1];
    const Money mes9 = mes6 + s[2];
    return {s[0], s[1], mes6, s[2], mes9, s[3], mes9 + s[3]};
}

// The cells follow cashPlanColumns one for one, with the leading empty cell and the year before
// the quarters, so the two functions have to change together.
std::vector<db::Value> cashPlanRow(const QString& razdel, const QString& im, const Sums& s,
                                   int formatline, double divisor) {
    // The year is added up from the raw quarters and converted once, not put together from
    // quarters already converted.
    std::vector<db::Value> row{QString(), razdel, im, inUnit(s[0] + s[1] + s[2] + s[3], divisor)};
    for (std::size_t q = 0; q < 4; ++q) {
        row.emplace_back(inUnit(s[q], divisor));
    }
    row.emplace_back(formatline);
    return row;
}

std::vector<db::Column> cashPlanColumns() {
    return {C("empty", 1), C("razdel", 30), C("im", 254), B("on_god", 2), B("sum1", 2),
            B("sum2", 2),  B("sum3", 2),    B("sum4", 2), I("formatline")};
}

// --- the sources tree (I 1, I 3, I 4) ---------------------------------------------------------

enum class Tree { Schedule, CashPlan, Consolidated };

// One line before it is laid out for a template. In formatline 0 marks a plain code, 3 a group or
// subgroup, 4 the opening total and 2 the closing line.
struct TreeLine {
    QString razdel;
    QString im;
    Sums s{};
    int formatline = 0;
};

// The order of the tree: the group and subgroup by characters 5-9, the first digit of the
// operation, the code without its administrator, the administrator.
auto treeKey(const TreeLine& l) {
    // A heading has zeros where its codes have digits, so it sorts ahead of them: "001 01 05 00 00
    // 00 0000 500" gives "01 05" and "5" first, the same as "001 01 05 02 01 02 0000 510", and
    // then wins on the remaining characters. The administrator comes last, so equal codes of
    // different administrators stand side by side.
    const QString c = padded(l.razdel, kSourceWidth);
    return std::make_tuple(c.mid(4, 5), c.mid(24, 1), c.mid(4), c.left(3));
}

// Each row is added to its own code, its subgroup and its group, the named levels are put in tree
// order between two total lines, and only then does the kind of report choose the columns. The
// three reports thus share the same lines and differ in layout alone.
std::optional<PlanReportResult> sourcesTree(const PlanReportInput& in, Tree kind) {
    const auto rows = incomeSourceRows(in);
    const IncomeSourceNames names(in.db, in.scope.year, kSourcesPlan);
    if (!rows || !names.ok()) {
        return std::nullopt;
    }
    std::map<QString, TreeLine> levels;
    Sums total{};
    for (const IncomeSourceRow& r : *rows) {
        const Sums s = sumsOf(r);
        add(total, s);
        // For "001 01 05 02 01 02 0000 510" the subgroup becomes "001 01 05 00 00 00 0000 500" and
        // the group "001 01 00 00 00 00 0000 000". The subgroup keeps the first digit of the
        // operation, so increases and decreases get separate headings; the group joins them. Both
        // keep the administrator.
        const QString c = padded(r.razdel, kSourceWidth);
        const QString subgroup =
            c.left(10) + QStringLiteral("00 00 00 0000 ") + c.mid(24, 1) + QStringLiteral("00");
        const QString group = c.left(7) + QStringLiteral("00 00 00 00 0000 000");
        for (const auto& [code, formatline] :
             {std::pair{r.razdel, 0}, std::pair{subgroup, 3}, std::pair{group, 3}}) {
            // The first use of a code creates its line with zero sums, and later rows add to it.
            TreeLine& l = levels[code];
            l.razdel = code;
            l.formatline = formatline;
            add(l.s, s);
        }
    }
    std::vector<TreeLine> lines;
    for (auto& [code, l] : levels) {
        // A code the classifier of the year does not know prints no line of its own; its sums
        // still count in the totals.
        if (const auto im = names.find(code)) {
            l.im = *im;
            lines.push_back(l);
        }
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TreeLine& a, const TreeLine& b) { return treeKey(a) < treeKey(b); });
    // The two total lines go in after the sort. Their codes are empty, which pads to blanks and
    // sorts before digits, so sorting them along with the rest would bring the closing line to the
    // top as well.
    lines.insert(lines.begin(), TreeLine{QString(), kSourcesTotal, total, 4});
    lines.push_back(TreeLine{QString(), kBalanceChange, total, 2});

    PlanReportResult result;
    const double d = in.scope.divisor;
    switch (kind) {
        case Tree::Schedule: {
            result.templateName = QStringLiteral("t_Бюджетная роспись.xlt");
            ReportTable out =
                table({C("razdel", 30), C("im", 254), B("sum1", 2), B("sum2", 2), B("mes6", 2),
                       B("sum3", 2), B("mes9", 2), B("sum4", 2), B("on_god", 2), I("formatline")});
            for (const TreeLine& l : lines) {
                std::vector<db::Value> row{l.razdel, l.im};
                for (db::Value& v : scheduleAmounts(l.s)) {
                    row.push_back(std::move(v));
                }
                row.emplace_back(l.formatline);
                out.rows.push_back(std::move(row));
            }
            result.tables.push_back(std::move(out));
            break;
        }
        case Tree::CashPlan: {
            result.templateName = QStringLiteral("Кассовый план.xlt");
            ReportTable out = table(cashPlanColumns());
            for (const TreeLine& l : lines) {
                out.rows.push_back(cashPlanRow(l.razdel, l.im, l.s, l.formatline, d));
            }
            result.tables.push_back(std::move(out));
            break;
        }
        case Tree::Consolidated: {
            result.templateName = QStringLiteral("Сводная бюджетная роспись Источников.xlt");
            ReportTable out = table({C("im", 254), C("razdel", 30), B("on_god", 2), B("on_god2", 2),
                                     B("on_god3", 2), I("formatline")});
            for (const TreeLine& l : lines) {
                const Money year = inUnit(l.s[0] + l.s[1] + l.s[2] + l.s[3], d);
                out.rows.push_back({l.im, l.razdel, year, year, year, l.formatline});
            }
            result.tables.push_back(std::move(out));
            break;
        }
    }
    return result;
}

// --- the common income and sources report (D 1, D 2, D 3, I 2) -------------------------------

enum class Common { WithMeans, Amended, CashPlan };

// Rows with equal keys are added into one line, and the map then yields the lines in print order.
// Unlike the tree, this report has no headings, and a code missing from the classifier still
// prints, with an empty name.
std::optional<PlanReportResult> commonReport(const PlanReportInput& in, Common kind) {
    const auto rows = incomeSourceRows(in);
    const IncomeSourceNames names(in.db, in.scope.year, in.scope.kind);
    if (!rows || !names.ok()) {
        return std::nullopt;
    }
    // By code without the administrator, administrator, means type and name: the order of
    // the lines, the means type last (it separates lines even where it does not print).
    using Key = std::tuple<QString, QString, QString, QString>;
    std::map<Key, Sums> lines;
    Sums total{};
    for (const IncomeSourceRow& r : *rows) {
        const Sums s = sumsOf(r);
        add(total, s);
        // Three characters are enough here: left(3) then always has its full width, and mid(4) of
        // a short code is just empty. The blank at position 3 is dropped and put back when the
        // line prints, so "182 1 01 02010 01 1000 110" is kept as "1 01 02010 01 1000 110" and
        // "182".
        const QString c = padded(r.razdel, 3);
        add(lines[{c.mid(4), c.left(3), r.meanstype, names.find(r.razdel).value_or(QString())}], s);
    }
    // The amended schedule is registered for both plan kinds, so the caption of its total depends
    // on the scope.
    const QString totalName = in.scope.kind == kSourcesPlan ? kBalanceChange : kIncomeTotal;

    PlanReportResult result;
    const double d = in.scope.divisor;
    switch (kind) {
        case Common::WithMeans: {
            result.templateName = QStringLiteral("t_Бюджетная роспись с типами средств.xlt");
            ReportTable out =
                table({C("razdel", 30), C("meanstype", 60), C("im", 254), B("sum1", 2),
                       B("sum2", 2), B("mes6", 2), B("sum3", 2), B("mes9", 2), B("sum4", 2),
                       B("on_god", 2), B("year2", 2), B("year3", 2), I("formatline")});
            auto put = [&](const QString& razdel, const QString& means, const QString& im,
                           const Sums& s, int formatline) {
                std::vector<db::Value> row{razdel, means, im};
                for (db::Value& v : scheduleAmounts(s)) {
                    row.push_back(std::move(v));
                }
                // The two later plan years come after the year, in the order of the columns year2
                // and year3 declared above.
                row.insert(row.end(), {s[4], s[5], formatline});
                out.rows.push_back(std::move(row));
            };
            for (const auto& [k, s] : lines) {
                const auto& [code, adm, means, im] = k;
                put(adm + QLatin1Char(' ') + code, means, im, s, 0);
            }
            put(QString(), QString(), totalName, total, 2);
            result.tables.push_back(std::move(out));
            break;
        }
        case Common::Amended: {
            result.templateName = QStringLiteral("t_Уточнение бюджетной росписи.xlt");
            std::vector<db::Column> columns{C("razdel", 30), C("im", 254)};
            for (int q = 1; q <= 4; ++q) {
                // Each quarter takes three columns: before the amendment, the amendment, and after
                // it. The row lambda below inserts its cells in the same order.
                columns.push_back(B(QStringLiteral("sum%1_b").arg(q), 2));
                columns.push_back(B(QStringLiteral("ut%1").arg(q), 2));
                columns.push_back(B(QStringLiteral("sum%1").arg(q), 2));
            }
            columns.push_back(I("formatline"));
            ReportTable out = table(columns);
            auto put = [&](const QString& razdel, const QString& im, const Sums& s,
                           int formatline) {
                std::vector<db::Value> row{razdel, im};
                for (std::size_t q = 0; q < 4; ++q) {
                    // The plan row already holds the amended amount, so the earlier one is found
                    // by subtraction: a quarter of 120 with an amendment of 20 prints 100, 20,
                    // 120.
                    row.insert(row.end(), {s[q] - s[6 + q], s[6 + q], s[q]});
                }
                row.emplace_back(formatline);
                out.rows.push_back(std::move(row));
            };
            for (const auto& [k, s] : lines) {
                const auto& [code, adm, means, im] = k;
                put(adm + QLatin1Char(' ') + code, im, s, 0);
            }
            put(QString(), totalName, total, 2);
            result.tables.push_back(std::move(out));
            break;
        }
        case Common::CashPlan: {
            result.templateName = QStringLiteral("Кассовый план.xlt");
            ReportTable out = table(cashPlanColumns());
            for (const auto& [k, s] : lines) {
                const auto& [code, adm, means, im] = k;
                out.rows.push_back(cashPlanRow(adm + QLatin1Char(' ') + code, im, s, 0, d));
            }
            out.rows.push_back(cashPlanRow(QString(), totalName, total, 2, d));
            result.tables.push_back(std::move(out));
            break;
        }
    }
    return result;
}

// --- the cash plans by administrators (D 4) and by months (D 5, I 6) --------------------------

// The names of the chief administrators of the year by their codes.
std::optional<std::map<QString, QString>> administratorNames(db::Database& db, int year) {
    auto rows = db.query(u"SELECT ved, im FROM tsp11 WHERE fl_year = ? ORDER BY ved", {year});
    if (!rows) {
        return std::nullopt;
    }
    std::map<QString, QString> out;
    for (const auto& r : *rows) {
        // The first name wins if a code occurs twice. The codes are trimmed, so they match an
        // administrator cut from a plan code when that has no blanks of its own.
        out.try_emplace(r[0].text().trimmed(), r[1].text().trimmed());
    }
    return out;
}

QString withoutBlanks(const QString& code) {
    QString c = code;
    c.remove(QLatin1Char(' '));
    return c;
}

// The key begins with the administrator, so the lines of one administrator are adjacent and a
// single pass can close each subtotal when the administrator changes. Sorting by anything else
// first would split the subtotals.
std::optional<PlanReportResult> cashPlanByAdministrators(const PlanReportInput& in) {
    const auto rows = incomeSourceRows(in);
    const auto admins = administratorNames(in.db, in.scope.year);
    if (!rows || !admins) {
        return std::nullopt;
    }
    // By administrator, code without it, means type and the full code: the order of the lines.
    using Key = std::tuple<QString, QString, QString, QString>;
    std::map<Key, std::array<Money, 4>> lines;
    for (const IncomeSourceRow& r : *rows) {
        // The padding also makes the administrator exactly three characters long, blanks at worst.
        // It is therefore never empty, and the first line always differs from the null string that
        // current starts with.
        const QString c = padded(r.razdel, 3);
        auto& l = lines[{c.left(3), c.mid(4), r.meanstype, r.razdel}];
        for (std::size_t q = 0; q < 4; ++q) {
            l[q] += std::array<Money, 4>{r.sum1, r.sum2, r.sum3, r.sum4}[q];
        }
    }
    PlanReportResult result;
    result.templateName = QStringLiteral("Кассовый план по доходам.xlt");
    ReportTable out =
        table({C("empty", 1), C("im", 254), C("razdel", 40), C("meanstype", 60), B("sum1", 2),
               B("sum2", 2), B("sum3", 2), B("sum4", 2), B("on_god", 2), I("formatline")});
    const double d = in.scope.divisor;
    auto put = [&](const QString& im, const QString& code, const QString& means,
                   const std::array<Money, 4>& q, int formatline) {
        std::vector<db::Value> row{QString(), im, code, means};
        for (const Money& m : q) {
            row.emplace_back(inUnit(m, d));
        }
        row.emplace_back(inUnit(q[0] + q[1] + q[2] + q[3], d));
        row.emplace_back(formatline);
        out.rows.push_back(std::move(row));
    };
    std::array<Money, 4> total{}, subtotal{};
    QString current;
    // A null current means that no administrator is open yet, so the first change prints no
    // subtotal. The amounts are reset either way, ready for the next administrator.
    auto closeAdministrator = [&] {
        if (!current.isNull()) {
            put(QStringLiteral("Итого по ГАДБ ") + current, QString(), QString(), subtotal, 3);
        }
        subtotal = {};
    };
    for (const auto& [k, q] : lines) {
        const auto& [adm, code, means, razdel] = k;
        if (adm != current) {
            closeAdministrator();
            current = adm;
        }
        const auto name = admins->find(adm);
        // An administrator missing from the directory still prints its lines, with an empty name.
        put(name != admins->end() ? name->second : QString(),
            withoutBlanks(razdel) + QString(10, QLatin1Char(' ')), means, q, 0);
        for (std::size_t i = 0; i < 4; ++i) {
            subtotal[i] += q[i];
            total[i] += q[i];
        }
    }
    // The loop closes an administrator only when the next one begins, so the last is closed here,
    // before the grand total. With no rows nothing is open, and the grand total alone prints, with
    // zeros.
    closeAdministrator();
    // The caption of the grand total stands in the means type column, while those of the subtotals
    // stand in the name column.
    put(QString(), QString(), QStringLiteral("Всего:  "), total, 4);
    result.tables.push_back(std::move(out));
    return result;
}

// The year, then each quarter's three months followed by the quarter.
using MonthSums = std::array<Money, 17>;

// Quarter i, counted from 0, has its months at 1 + 4i to 3 + 4i and its own sum at 4 + 4i. May is
// months[4], that is i = 1 and m = 1, and lands at 6; the second quarter lands at 8.
MonthSums monthSums(const IncomeSourceRow& r) {
    MonthSums s{};
    const std::array<Money, 4> q{r.sum1, r.sum2, r.sum3, r.sum4};
    // The year and the quarters come from the stored quarter sums, not from the months. Where the
    // months of a row do not add up to its quarter, both print as stored.
    s[0] = q[0] + q[1] + q[2] + q[3];
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t m = 0; m < 3; ++m) {
            s[1 + i * 4 + m] = r.months[i * 3 + m];
        }
        s[4 + i * 4] = q[i];
    }
    return s;
}

// One builder serves both plan kinds. For sources it leaves out the administrator column, merges
// the administrators and reads the signs as stored; for incomes it keeps the administrators apart.
std::optional<PlanReportResult> monthlyCashPlan(const PlanReportInput& in) {
    const bool sources = in.scope.kind == kSourcesPlan;
    // The sources by months keep the signs as stored, and join a code over its administrators.
    const auto rows = incomeSourceRows(in, sources);
    const IncomeSourceNames names(in.db, in.scope.year, in.scope.kind);
    if (!rows || !names.ok()) {
        return std::nullopt;
    }
    using Key = std::tuple<QString, QString, QString>;  // code without administrator, it, name
    std::map<Key, MonthSums> lines;
    MonthSums total{};
    for (const IncomeSourceRow& r : *rows) {
        const QString c = padded(r.razdel, 3);
        const MonthSums s = monthSums(r);
        // With the administrator blanked, the source rows of one code fall on one key. The name
        // does not split them again, because the lookup ignores the administrator too.
        MonthSums& l = lines[{c.mid(4), sources ? QString() : c.left(3),
                              names.find(r.razdel).value_or(QString())}];
        for (std::size_t i = 0; i < s.size(); ++i) {
            l[i] += s[i];
            total[i] += s[i];
        }
    }
    PlanReportResult result;
    result.templateName =
        sources ? QStringLiteral("Кассовый план источников финансирования (помесячный).xlt")
                : QStringLiteral("Кассовый план по доходам (помесячный).xlt");
    std::vector<db::Column> columns;
    if (!sources) {
        columns.push_back(C("adm", 3));
    }
    columns.insert(columns.end(), {C("razdel", 30), C("im", 254), B("sum_g1", 2)});
    // The columns run in the order of MonthSums, so a row can copy its amounts straight across.
    // For q = 1 and m = 2 the name is m_5, and the quarter that follows is sum2.
    for (int q = 0; q < 4; ++q) {
        for (int m = 1; m <= 3; ++m) {
            columns.push_back(B(QStringLiteral("m_%1").arg(q * 3 + m), 2));
        }
        columns.push_back(B(QStringLiteral("sum%1").arg(q + 1), 2));
    }
    columns.push_back(I("formatline"));
    ReportTable out = table(columns);
    const double d = in.scope.divisor;
    auto put = [&](const QString& adm, const QString& code, const QString& im, const MonthSums& s,
                   int formatline) {
        std::vector<db::Value> row;
        // This test has to agree with the one that adds the adm column; otherwise the cells of the
        // row shift by one against the columns.
        if (!sources) {
            row.emplace_back(adm);
        }
        row.insert(row.end(), {code, im});
        for (const Money& m : s) {
            row.emplace_back(inUnit(m, d));
        }
        row.emplace_back(formatline);
        out.rows.push_back(std::move(row));
    };
    for (const auto& [k, s] : lines) {
        const auto& [code, adm, im] = k;
        put(adm, code, im, s, 0);
    }
    put(QString(), QString(),
        sources ? QStringLiteral("ИТОГО: ") : QStringLiteral("ВСЕГО ДОХОДОВ "), total, 2);
    result.tables.push_back(std::move(out));
    return result;
}

// --- the directory of incomes in use (D 6) and the register of incomes (D 7) -----------------

// The income code without its administrator and blanks: group 1, subgroup 2, article 2,
// sub-article 3, element 2, subtype 4, analytic group 3.
QString incomeDigits(const QString& razdel) {
    // "182 1 01 02010 01 1000 110" becomes the 17 digits "10102010011000110". A code of three
    // characters or fewer gives an empty string.
    return withoutBlanks(padded(razdel, 3).mid(3));
}

// The map serves as a sorted set: only its keys are printed, and the stored flag has no meaning.
// Amounts are not looked at, so a code with zero sums is listed as well.
std::optional<PlanReportResult> incomeDirectory(const PlanReportInput& in) {
    const auto rows = incomeSourceRows(in);
    const IncomeSourceNames names(in.db, in.scope.year, kIncomePlan);
    if (!rows || !names.ok()) {
        return std::nullopt;
    }
    // Codes of different administrators merge; one name per code, so one line per code.
    std::map<std::tuple<QString, QString, QString, QString>, bool> lines;
    for (const IncomeSourceRow& r : *rows) {
        const QString d = incomeDigits(r.razdel);
        // The 17 digits are cut 10, 4 and 3: "1010201001", "1000" and "110" for the code in the
        // example above incomeDigits.
        lines[{d.left(10), d.mid(10, 4), d.mid(14), names.find(r.razdel).value_or(QString())}] =
            true;
    }
    PlanReportResult result;
    result.templateName = QStringLiteral("Электронный Бюджет. Справочник используемых доходов.xlt");
    ReportTable out =
        table({I("counter"), C("kod1", 10), C("kod2", 4), C("kod3", 3), C("im", 254), D("dd")});
    int counter = 0;
    for (const auto& [k, unused] : lines) {
        const auto& [kod1, kod2, kod3, im] = k;
        out.rows.push_back({++counter, kod1, kod2, kod3, im, QDate(2099, 1, 1)});
    }
    result.tables.push_back(std::move(out));
    return result;
}

// The amounts are the stored ones less the amendments found in the window, so the register shows
// the plan without them. Each plan row keeps its own line; nothing is merged here.
std::optional<PlanReportResult> incomeRegister(const PlanReportInput& in) {
    // The income plan lives in the allocations only, whichever table the window shows.
    PlanReportScope scope = in.scope;
    scope.tables = planTables(false);
    // The fields are matched by position, so a change in the order or number of the members of
    // PlanReportInput has to be followed here and in extendedIncomeRegister.
    const PlanReportInput allocations{in.db,        scope,    in.totals,
                                      in.organfull, in.codes, in.printSettings,
                                      in.oktmo,     in.site,  in.orgParameter};
    const auto rows = incomeSourceRows(allocations);
    if (!rows) {
        return std::nullopt;
    }
    // The window starts from the report date, and all three lookups share it, so the year and the
    // later plan years are taken back to the same point.
    const AmendmentWindow window = windowFromDayAfter(in.scope.date);
    const auto year =
        amendmentsInWindow(in.db, scope.tables, window, {"sum1", "sum2", "sum3", "sum4"});
    const auto y2 = amendmentsInWindow(in.db, scope.tables, window, {"y_2"});
    const auto y3 = amendmentsInWindow(in.db, scope.tables, window, {"y_3"});
    if (!year || !y2 || !y3) {
        return std::nullopt;
    }
    // A row without amendments in the window has no entry, and nothing is taken off it.
    auto taken = [](const std::map<std::int64_t, Money>& m, std::int64_t key) {
        const auto it = m.find(key);
        return it != m.end() ? it->second : Money();
    };
    struct Line {
        QString code, adm;
        std::int64_t key;
        Money sum, y2, y3;
    };
    std::vector<Line> lines;
    for (const IncomeSourceRow& r : *rows) {
        lines.push_back({incomeDigits(r.razdel), padded(r.razdel, 3).left(3), r.c_tab,
                         r.sum1 + r.sum2 + r.sum3 + r.sum4 - taken(*year, r.c_tab),
                         r.year2 - taken(*y2, r.c_tab), r.year3 - taken(*y3, r.c_tab)});
    }
    // The rows arrive in the order of c_tab and the sort is stable, so lines with the same code
    // and administrator keep that order from one print to the next.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return std::tie(a.code, a.adm) < std::tie(b.code, b.adm);
    });
    // The parameter lookup is optional and is tested before the call. Without it the register
    // carries the same default that the lookup is given.
    const QString kodsvod = in.orgParameter ? in.orgParameter(QStringLiteral("set_par9_svodreestr"),
                                                              QStringLiteral("00000000"))
                                            : QStringLiteral("00000000");
    PlanReportResult result;
    result.templateName = QStringLiteral("Электронный Бюджет. Реестр доходов.xlt");
    ReportTable out = table({I("counter"), C("adm", 3), C("kodsvod", 20), C("razdel", 20),
                             B("sum_g1", 2), B("sum_g1_2", 2), B("sum_g2", 2), B("sum_g3", 2)});
    const double d = in.scope.divisor;
    int counter = 0;
    for (const Line& l : lines) {
        const Money sum = inUnit(l.sum, d);
        out.rows.push_back(
            {++counter, l.adm, kodsvod, l.code, sum, sum, inUnit(l.y2, d), inUnit(l.y3, d)});
    }
    result.tables.push_back(std::move(out));
    return result;
}

// --- the extended register of incomes (D 8) ---------------------------------------------------

std::optional<std::vector<std::pair<QString, Money>>> incomeReceipts(const PlanReportInput& in) {
    const RowCondition q = incomeReceiptsQuery(in.scope);
    auto rows = in.db.query(q.sql, q.args);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<std::pair<QString, Money>> out;
    out.reserve(rows->size());
    for (const auto& r : *rows) {
        QString code = r[0].text();
        // Trailing blanks are cut just as in incomeSourceRows. The caller joins receipts and plan
        // rows by this text, and a leftover blank would split one code into two lines.
        while (code.endsWith(QLatin1Char(' '))) {
            code.chop(1);
        }
        out.emplace_back(code, r[1].money());
    }
    return out;
}

// Plan and receipts are first joined by full code, then each code adds itself to the headings
// above it. All lines go into one map whose key is the print order, so no sort follows. Any failed
// query, the four amendment lookups included, gives up the whole report.
std::optional<PlanReportResult> extendedIncomeRegister(const PlanReportInput& in) {
    PlanReportScope scope = in.scope;
    scope.tables = planTables(false);
    const PlanReportInput allocations{in.db,        scope,    in.totals,
                                      in.organfull, in.codes, in.printSettings,
                                      in.oktmo,     in.site,  in.orgParameter};
    const auto rows = incomeSourceRows(allocations);
    const auto receipts = incomeReceipts(allocations);
    const IncomeSourceNames names(in.db, in.scope.year, kIncomePlan);
    const auto admins = administratorNames(in.db, in.scope.year);
    if (!rows || !receipts || !names.ok() || !admins) {
        return std::nullopt;
    }
    const AmendmentWindow window = windowFromDayAfter(in.scope.date);
    std::array<std::optional<std::map<std::int64_t, Money>>, 4> taken{
        amendmentsInWindow(in.db, scope.tables, window, {"sum1", "sum2", "sum3", "sum4"}),
        amendmentsInWindow(in.db, scope.tables, window, {"y_2"}),
        amendmentsInWindow(in.db, scope.tables, window, {"y_3"}),
        amendmentsInWindow(in.db, scope.tables, window, {"y_4"})};
    for (const auto& t : taken) {
        if (!t) {
            return std::nullopt;
        }
    }
    // The index is the position in taken: 0 for the year, then 1 to 3 for plan years 2 to 4. From
    // 1 on, the matching amount stands one place further in Amounts, because place 1 holds the
    // receipts.
    auto off = [&](std::size_t i, std::int64_t key) {
        const auto it = taken[i]->find(key);
        return it != taken[i]->end() ? it->second : Money();
    };
    // year, receipts, plan years 2 to 4
    using Amounts = std::array<Money, 5>;
    std::map<QString, Amounts> codes;
    for (const IncomeSourceRow& r : *rows) {
        Amounts& a = codes[r.razdel];
        a[0] += r.sum1 + r.sum2 + r.sum3 + r.sum4 - off(0, r.c_tab);
        a[2] += r.year2 - off(1, r.c_tab);
        a[3] += r.year3 - off(2, r.c_tab);
        a[4] += r.year4 - off(3, r.c_tab);
    }
    for (const auto& [code, sum] : *receipts) {
        // A receipt whose code has no plan row makes its own entry with a plan of zero, so money
        // received outside the plan still shows and counts in the totals.
        codes[code][1] += sum;  // every receipt counts, two alike too
    }
    // The first three members repeat the map key: gr1 puts the grand total before the rest, gr3 is
    // the code of the line, and gr2 ranks the lines that share it. The defaults are those of a
    // plain code line, rank 81, the last.
    struct Row {
        int gr1 = 2;
        QString gr3;
        int gr2 = 81;
        QString im1;
        std::array<QString, 7> kod;
        QString imRazdel, adm, imAdm;
        Amounts s{};
        int formatline = 0;
    };
    std::map<std::tuple<int, QString, int>, Row> out;
    const double d = in.scope.divisor;
    auto summary = [&](int gr1, const QString& gr3, int gr2, const QString& name,
                       std::array<QString, 7> kod, int formatline, const Amounts& s) {
        auto [it, fresh] = out.try_emplace({gr1, gr3, gr2});
        Row& r = it->second;
        // The first code to reach a heading sets its caption, code parts and format; later ones
        // only add their amounts. The heading codes carry no administrator, so their sums run over
        // all administrators.
        if (fresh) {
            r = Row{gr1, gr3, gr2, name, kod, {}, {}, {}, {}, formatline};
        }
        for (std::size_t i = 0; i < s.size(); ++i) {
            r.s[i] += s[i];
        }
    };
    // This fills the administrator's place in a heading code, so that the other parts stand where
    // the name lookup expects them. The lookup itself skips these four characters.
    const QString z = QStringLiteral("000 ");
    for (const auto& [razdel, raw] : codes) {
        Amounts s;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // The amounts are converted before they are added to the headings, so a heading equals
            // the sum of the converted code lines it collects.
            s[i] = inUnit(raw[i], d);
        }
        // "182 1 01 02010 01 1000 110" gives g "1", sg "01", art "02", then "010", el "01", "1000"
        // and an "110". The padding to 26 keeps the last part in place when a code is short.
        const QString c = padded(razdel, 26);
        const QString g = c.mid(4, 1), sg = c.mid(6, 2), art = c.mid(9, 2), el = c.mid(15, 2),
                      an = c.mid(23, 3);
        const std::array<QString, 7> parts{g, sg, art, c.mid(11, 3), el, c.mid(18, 4), an};
        Row code;
        code.gr3 = c.mid(4).trimmed().isEmpty() ? QString() : c.mid(4);
        code.kod = razdel.trimmed().isEmpty() ? std::array<QString, 7>{} : parts;
        code.imRazdel = names.find(razdel).value_or(QString());
        code.adm = c.left(3).trimmed();
        if (const auto a = admins->find(code.adm); a != admins->end()) {
            code.imAdm = a->second;
        }
        code.s = s;
        // A heading with the same code is a prefix of this key and therefore sorts first, and the
        // full code after the bar keeps administrators apart. The bar sorts after digits, so a
        // blank code, whose key is a bar alone, prints below the numbered ones. Plain assignment
        // is enough, as each code occurs once in the map.
        out[{2, code.gr3 + QLatin1Char('|') + razdel, 81}] = code;
        summary(1, QString(), 11, QStringLiteral("ДОХОДЫ БЮДЖЕТА, ВСЕГО"), {}, 1, s);
        // A blank code has its own line and is in the grand total by now, but has no parts to
        // build headings from.
        if (razdel.trimmed().isEmpty()) {
            continue;
        }
        const QString zeros = QStringLiteral("00");
        if (g == QLatin1String("1") && sg >= QLatin1String("01") && sg <= QLatin1String("19")) {
            // Both parts are two digits, so comparing them as text orders them like numbers: "05"
            // falls under the tax heading and "11" under the other. Both headings share one code,
            // and the ranks 21 and 31 put them after the group's 11 and before its subgroups.
            const bool tax = sg <= QLatin1String("09");
            summary(2, QStringLiteral("1 00 00000 00 0000 000"), tax ? 21 : 31,
                    tax ? QStringLiteral("НАЛОГОВЫЕ ДОХОДЫ") : QStringLiteral("НЕНАЛОГОВЫЕ ДОХОДЫ"),
                    {g, zeros, zeros, QStringLiteral("000"), zeros, QStringLiteral("0000"),
                     QStringLiteral("000")},
                    1, s);
        }
        // A level stands where the classifier of the year holds its code.
        const struct {
            QString gr3;
            int gr2, formatline;
            std::array<QString, 7> kod;
        } levels[] = {
            {g + QStringLiteral(" 00 00000 00 0000 000"),
             11,
             1,
             {g, zeros, zeros, "000", zeros, "0000", "000"}},
            {g + ' ' + sg + QStringLiteral(" 00000 00 0000 000"),
             51,
             2,
             {g, sg, zeros, "000", zeros, "0000", "000"}},
            {g + ' ' + sg + ' ' + art + QStringLiteral("000 00 0000 ") + an,
             61,
             2,
             {g, sg, art, "000", zeros, "0000", an}},
            {g + ' ' + sg + ' ' + art + QStringLiteral("000 ") + el + QStringLiteral(" 0000 ") + an,
             71,
             2,
             {g, sg, art, "000", el, "0000", an}},
        };
        for (const auto& l : levels) {
            // Without a name the heading is left out and the codes below it still print. Each
            // level is tested by itself, so a missing one does not stop the deeper ones.
            if (const auto name = names.find(z + l.gr3)) {
                summary(2, l.gr3, l.gr2, *name, l.kod, l.formatline, s);
            }
        }
    }
    PlanReportResult result;
    result.templateName = QStringLiteral("Реестр доходов на дату (расширенный).xlt");
    std::vector<db::Column> columns{C("im_1", 254)};
    for (int i = 1; i <= 7; ++i) {
        columns.push_back(C(QStringLiteral("kod%1").arg(i), 5));
    }
    columns.insert(columns.end(), {C("im_razdel", 254), C("adm", 3), C("im_adm", 254),
                                   B("sum_g1", 2), B("sumop", 2), B("sum_g1_2", 2), B("sum_g2", 2),
                                   B("sum_g3", 2), B("sum_g4", 2), I("formatline")});
    ReportTable t = table(columns);
    for (const auto& [k, r] : out) {
        std::vector<db::Value> row{r.im1};
        for (const QString& p : r.kod) {
            row.emplace_back(p);
        }
        // The year amount fills both sum_g1 and sum_g1_2, with the receipts between them in sumop;
        // the places of r.s are those set out at Amounts.
        row.insert(row.end(), {r.imRazdel, r.adm, r.imAdm, r.s[0], r.s[1], r.s[0], r.s[2], r.s[3],
                               r.s[4], r.formatline});
        t.rows.push_back(std::move(row));
    }
    result.tables.push_back(std::move(t));
    return result;
}

}  // namespace

// The placeholders are filled by position, so each condition added to the text must add its
// arguments at the end in the same step. The dates run from 1 January of the plan year to the
// report date, both included.
RowCondition incomeReceiptsQuery(const PlanReportScope& s) {
    // The debit prefix as a range an index can take: nothing else begins between its ends.
    RowCondition q{QStringLiteral("SELECT o.kodandopk, o.sumop FROM operab o JOIN documents d ON "
                                  "d.counter = o.counter WHERE o.schd >= ? AND o.schd < ? AND "
                                  "substr(o.schk, 1, 6) = ? AND d.datdok >= ? AND d.datdok <= ?"),
                   {QStringLiteral("202 11"), QStringLiteral("202 12"), QStringLiteral("402 10"),
                    QDate(s.year, 1, 1), s.date}};
    const KindsCondition k = kindsCondition(QStringLiteral("o.vidb"), s.kinds);
    if (!k.sql.isEmpty()) {
        q.sql += QStringLiteral(" AND ") + k.sql;
        q.args.insert(q.args.end(), k.args.begin(), k.args.end());
    }
    if (!s.organisations.sql.isEmpty()) {
        // The organisations condition is only the tail that follows a column name, so it is joined
        // directly to d.c_org. An empty one sets no limit.
        q.sql += QStringLiteral(" AND d.c_org") + s.organisations.sql;
        q.args.insert(q.args.end(), s.organisations.args.begin(), s.organisations.args.end());
    }
    return q;
}

// This is the one place that turns stored plan rows into amounts for the reports. With storedSigns
// the reducing operations keep the sign they have in the table; otherwise they are negated here,
// before a caller adds anything up.
std::optional<std::vector<IncomeSourceRow>> incomeSourceRows(const PlanReportInput& in,
                                                             bool storedSigns) {
    const RowCondition c = in.scope.rows();
    // The subquery in the column list has the first placeholder of the statement, so its argument
    // goes ahead of those of the scope.
    db::Args args{QStringLiteral("010")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // A table name cannot be bound as an argument, so it is quoted into the text. Both parts go in
    // through one arg call, which does not search the inserted table name for further place
    // markers.
    auto rows = in.db.query(
        QStringLiteral(
            "SELECT p.c_tab, p.razdel, (SELECT e.kod FROM table_enumerate e WHERE "
            "e.gr = ? AND e.c_tab = p.id_means LIMIT 1), p.sum1, p.sum2, p.sum3, "
            "p.sum4, p.year2, p.year3, p.month1, p.month2, p.month3, p.month4, p.month5, "
            "p.month6, p.month7, p.month8, p.month9, p.month10, p.month11, p.month12, p.year4 "
            "FROM %1 p%2 ORDER BY p.c_tab")
            .arg(db::Database::quoteName(in.scope.tables.table),
                 c.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.sql),
        args);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<IncomeSourceRow> out;
    out.reserve(rows->size());
    for (const auto& v : *rows) {
        IncomeSourceRow r;
        r.c_tab = v[0].integer();
        QString razdel = v[1].text();
        // Only the trailing blanks go. A leading blank must stay, since the parts of a code are
        // found by their distance from the left.
        while (razdel.endsWith(QLatin1Char(' '))) {
            razdel.chop(1);
        }
        r.razdel = razdel;
        r.meanstype = v[2].text().trimmed();
        r.sum1 = v[3].money();
        r.sum2 = v[4].money();
        r.sum3 = v[5].money();
        r.sum4 = v[6].money();
        r.year2 = v[7].money();
        r.year3 = v[8].money();
        for (std::size_t m = 0; m < r.months.size(); ++m) {
            // The columns are read by their place in the SELECT: the months take 9 to 20 and year4
            // comes after them at 21. A column added in the middle shifts these numbers.
            r.months[m] = v[9 + m].money();
        }
        r.year4 = v[21].money();
        if (const auto t = in.totals.find(r.c_tab); t != in.totals.end()) {
            r.ut = t->second;
        }
        // The operations that reduce the sources count against them, their amendments too;
        // an income code never ends in one of them.
        if (!storedSigns && sourceSignReversed(padded(r.razdel, kSourceWidth))) {
            // The months are not in this list and keep their stored signs in either mode. The
            // monthly source report asks for stored signs throughout, so its months and quarters
            // agree; a report that mixes months with turned quarters would need them added here.
            for (Money* m : {&r.sum1, &r.sum2, &r.sum3, &r.sum4, &r.year2, &r.year3, &r.year4,
                             &r.ut.ut1, &r.ut.ut2, &r.ut.ut3, &r.ut.ut4}) {
                *m = -*m;
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

// ok_ is set only once the query has succeeded, which separates a failed load from a classifier
// with no entries for the year. In the second case the object is usable and find simply returns
// nothing.
IncomeSourceNames::IncomeSourceNames(db::Database& db, int year, const QString& kind)
    : kind_(kind) {
    const QString classifier =
        kind == kSourcesPlan ? QStringLiteral("tsp15") : QStringLiteral("tsp2n");
    auto rows =
        db.query(QStringLiteral("SELECT razdel, im FROM %1 WHERE fl_year = ? ORDER BY razdel")
                     .arg(classifier),
                 {year});
    if (!rows) {
        return;
    }
    ok_ = true;
    for (const auto& r : *rows) {
        // Where two classifier codes shorten to the same key, the lower one in razdel order gives
        // the name, because try_emplace keeps the first.
        names_.try_emplace(key(r[0].text(), kind), r[1].text().trimmed());
    }
}

// The administrator is dropped, so one name serves a code under all of them. A source "001 01 05
// 02 01 02 0000 510" gives "01 05 02 01 02|0000 510". For incomes positions 18 and 19 are skipped
// too: "182 1 01 02010 01 1000 110" gives "1 01 02010 01 |00 110", the same as with 2100 in place
// of 1000. The constructor and find must both go through here.
QString IncomeSourceNames::key(const QString& razdel, const QString& kind) {
    const QString c = padded(razdel, kSourceWidth);
    QString k = c.mid(4, 14) + QLatin1Char('|') + (kind == kSourcesPlan ? c.mid(19, 8) : c.mid(20));
    while (k.endsWith(QLatin1Char(' '))) {
        k.chop(1);
    }
    return k;
}

// No value means that the code is unknown, which differs from a known code with an empty name: the
// sources tree drops the first and prints the second.
std::optional<QString> IncomeSourceNames::find(const QString& razdel) const {
    if (const auto it = names_.find(key(razdel, kind_)); it != names_.end()) {
        return it->second;
    }
    return std::nullopt;
}

std::vector<PlanReportDefinition> incomeSourceReports() {
    auto tree = [](Tree t) {
        // The kind is captured by value because the returned function outlives this call.
        return [t](const PlanReportInput& in) { return sourcesTree(in, t); };
    };
    auto common = [](Common c) {
        return [c](const PlanReportInput& in) { return commonReport(in, c); };
    };
    const QString d = kIncomePlan;
    const QString i = kSourcesPlan;
    // monthlyCashPlan and the amended report stand here under both plan kinds and tell them apart
    // by the kind in the scope, so the scope passed in has to match the entry chosen.
    return {
        {i, QStringLiteral("1"), tree(Tree::Schedule)},
        {i, QStringLiteral("3"), tree(Tree::CashPlan)},
        {i, QStringLiteral("4"), tree(Tree::Consolidated)},
        {d, QStringLiteral("1"), common(Common::WithMeans)},
        {d, QStringLiteral("2"), common(Common::Amended)},
        {i, QStringLiteral("2"), common(Common::Amended)},
        {d, QStringLiteral("3"), common(Common::CashPlan)},
        {d, QStringLiteral("4"), cashPlanByAdministrators},
        {d, QStringLiteral("5"), monthlyCashPlan},
        {i, QStringLiteral("6"), monthlyCashPlan},
        {d, QStringLiteral("6"), incomeDirectory},
        {d, QStringLiteral("7"), incomeRegister},
        {d, QStringLiteral("8"), extendedIncomeRegister},
    };
}

}  // namespace vorn::budget
