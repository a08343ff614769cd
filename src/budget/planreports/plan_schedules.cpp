/*
 * Builds the result tables of the expenditure-plan reports and the SQL that reads their plan rows.
 * A report registered in scheduleReports starts with one read, either expenditureRows with an
 * entry per plan row or expenditureSums with the rows already summed per combination of codes; its
 * builder then groups the rows in ordered maps, adds the total lines and writes the cells. Given a
 * DatedPlan, both readers take the amendments inside its window back out of the quarter sums it
 * names. A failed read of the rows travels up as nullopt, while an empty plan still gives a table.
 * Cells and columns are matched by position alone, so a layout and the code pushing its rows must
 * change together.
 */
#include "budget/planreports/plan_schedules.h"

#include "platform/db/catalog.h"
#include "platform/db/sql_condition.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace vorn::budget {

namespace {

using namespace db::col;

const QString kAllTotal = QStringLiteral("ВСЕГО:  ");
const QString kExpenditureTotal = QStringLiteral("Итого расходов");

// Names of codes in one classifier of the working year, each read once.
class Names {
public:
    Names(db::Database& db, int year) : db_(db), year_(year) {}
    // Nothing when the classifier has no row for the code.
    std::optional<QString> find(const QString& table, const QString& column, const QString& code) {
        // The column is not part of the key, so a table must be asked by the same column each
        // time.
        const auto key = std::make_pair(table, code);
        // An entry holding nullopt counts as known too, so a code without a name is not queried
        // again.
        if (const auto it = known_.find(key); it != known_.end()) {
            return it->second;
        }
        // Identifiers cannot be bound as parameters, hence the quoted names in the text and only
        // the year and the code as arguments.
        auto rows =
            db_.query(QStringLiteral("SELECT im FROM %1 WHERE fl_year = ? AND trim(%2) = ? LIMIT 1")
                          .arg(db::Database::quoteName(table), db::Database::quoteName(column)),
                      {year_, code.trimmed()});
        // A failed query is remembered just like a missing row: the report goes on without that
        // name.
        return known_[key] = rows && !rows->empty()
                                 ? std::optional<QString>((*rows)[0][0].text().trimmed())
                                 : std::nullopt;
    }
    QString kosgu(const QString& stat) {
        return find(QStringLiteral("tsp14"), QStringLiteral("stat"), stat).value_or(QString());
    }
    // The subdivision's name of the organisation in the year; empty when it has none.
    QString subdivision(int org, const QString& kod) {
        // Here an empty optional means "not asked yet". Once asked, the slot holds a text,
        // possibly an empty one, so a subdivision without a name also costs a single query.
        auto& slot = subdivisions_[{org, kod}];
        if (!slot) {
            auto rows = db_.query(QStringLiteral("SELECT org FROM sprpodrb WHERE c_org = ? AND "
                                                 "fl_year = ? AND trim(kod) = ? LIMIT 1"),
                                  {org, year_, kod.trimmed()});
            slot = rows && !rows->empty() ? (*rows)[0][0].text().trimmed() : QString();
        }
        return *slot;
    }

private:
    // Held by reference, so a Names object must not outlive the database; the builders keep it as
    // a local.
    db::Database& db_;
    int year_;
    // nullopt stands for a code that was looked up without success, unlike in subdivisions_, where
    // it marks a slot still to be filled.
    std::map<std::pair<QString, QString>, std::optional<QString>> known_;
    std::map<std::pair<int, QString>, std::optional<QString>> subdivisions_;
};

// Cuts as well as pads, so the result has exactly width characters: with width 4, "02" becomes
// "02" and two blanks, and "12345" becomes "1234".
QString fixed(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// The code text of the schedules: KOSGU, administrator, section, target article, expense kind.
QString scheduleCode(const ExpenditureRow& r, int year) {
    // Fixed widths make the codes line up under each other and let a plain text comparison order
    // them by KOSGU first. The length is 19 characters plus the width of the target article.
    return fixed(r.stat, 4) + QStringLiteral("  ") + fixed(r.statadm, 3) + QLatin1Char(' ') +
           fixed(r.razdel, 4) + QLatin1Char(' ') + fixed(r.cstat, targetArticleWidth(year)) +
           QLatin1Char(' ') + fixed(r.vrash, 3);
}

db::Value money(const Money& m) {
    return db::Value(m);
}

ReportTable table(const QString& name, std::vector<db::Column> columns) {
    ReportTable t;
    t.layout.name = name;
    t.layout.columns = std::move(columns);
    return t;
}

std::vector<db::Column> moneyColumns(const QStringList& names) {
    std::vector<db::Column> out;
    for (const QString& n : names) {
        out.push_back(B(n, 2));
    }
    return out;
}

// --- the schedules (1, 2, 3, 10) ----------------------------------------------------------

enum class Schedule { BySubdivision, ByKosgu, AmendedByKosgu, AmendedBySection };

// gr has no column of its own: it keeps a group together in the sort and becomes the text of the
// group's sum line. formatline is 0 for a detail, 1 for a group's sum and 2 for the grand total.
struct ScheduleLine {
    QString gr;
    int formatline = 0;
    QString kod;
    QString im;
    std::int64_t first = 0;  // the first plan row's key, keeping code 1's equal rows apart
    // sum1..sum4, year2, year3, ut1..ut4
    std::array<Money, 10> s{};
};

// Makes detail lines from the plan rows, sums them into groups and a total, sorts, and writes one
// of two column sets. BySubdivision keeps a line per plan row; the other kinds merge rows with the
// same group, code text and name.
PlanReportResult schedule(const PlanReportInput& in, const std::vector<ExpenditureRow>& rows,
                          Schedule kind) {
    Names names(in.db, in.scope.year);
    const bool perRow = kind == Schedule::BySubdivision;
    std::map<std::tuple<QString, QString, QString>, ScheduleLine> details;
    std::vector<ScheduleLine> single;
    for (const ExpenditureRow& r : rows) {
        QString gr;
        switch (kind) {
            case Schedule::BySubdivision:
                // The code stands before the name, so groups sort by code. The name is looked up
                // under the row's own organisation: one code in two organisations makes two groups
                // if the names differ and one if they agree.
                gr = r.podrazd + QStringLiteral("   ") + names.subdivision(r.c_org, r.podrazd);
                break;
            case Schedule::ByKosgu:
            case Schedule::AmendedByKosgu:
                gr = r.stat;
                break;
            case Schedule::AmendedBySection: {
                const auto n =
                    names.find(QStringLiteral("tsp1n"), QStringLiteral("razdel"), r.razdel);
                // At most 4 + 3 + 240 = 247 characters, which fits the 254 of the im column where
                // the group line shows it. A section without a name gets blanks instead.
                gr = fixed(r.razdel, 4) + QStringLiteral("   ") +
                     (n ? n->left(240) : QString(240, QLatin1Char(' ')));
                break;
            }
        }
        ScheduleLine line;
        line.gr = gr;
        line.kod = scheduleCode(r, in.scope.year);
        line.im = names.kosgu(r.stat);
        line.first = r.c_tab;
        // A plan row that was not amended may have no entry in the totals; it counts as amended by
        // zero.
        const auto t = in.totals.find(r.c_tab);
        const AmendmentTotals u = t != in.totals.end() ? t->second : AmendmentTotals{};
        // The order is relied on by index further down: 0 to 3 are the quarters, 4 and 5 the two
        // later years, 6 to 9 the amendments, so quarter q and its amendment are 6 apart.
        const std::array<Money, 10> s{r.sum1,  r.sum2, r.sum3, r.sum4, r.year2,
                                      r.year3, u.ut1,  u.ut2,  u.ut3,  u.ut4};
        if (perRow) {
            line.s = s;
            single.push_back(line);
            continue;
        }
        // The line goes in with zero sums, so a fresh entry has its sums assigned below and a
        // repeated one has them added.
        auto [it, fresh] = details.try_emplace({line.gr, line.kod, line.im}, line);
        if (!fresh) {
            for (std::size_t i = 0; i < s.size(); ++i) {
                it->second.s[i] += s[i];
            }
        } else {
            it->second.s = s;
        }
    }
    // In the per-row case details is empty and the loop below adds nothing; otherwise lines is
    // filled from it alone.
    std::vector<ScheduleLine> lines = perRow ? single : std::vector<ScheduleLine>{};
    for (auto& [key, l] : details) {
        lines.push_back(l);
    }
    std::map<QString, ScheduleLine> groups;
    ScheduleLine total;
    total.formatline = 2;
    total.im = kAllTotal;
    for (const ScheduleLine& l : lines) {
        ScheduleLine& g = groups[l.gr];
        g.gr = l.gr;
        g.im = l.gr;
        g.formatline = 1;
        for (std::size_t i = 0; i < l.s.size(); ++i) {
            g.s[i] += l.s[i];
            total.s[i] += l.s[i];
        }
    }
    // Appended only after the summing loop has ended: growing lines inside it would invalidate the
    // iteration and count the group sums a second time.
    for (auto& [gr, g] : groups) {
        lines.push_back(g);
    }
    // Within a group formatline puts the details (0) before their sum (1), and the details follow
    // by code. The plan row's key comes last, so equal codes of the per-row schedule keep a fixed
    // order.
    std::stable_sort(lines.begin(), lines.end(), [](const ScheduleLine& a, const ScheduleLine& b) {
        return std::tie(a.gr, a.formatline, a.kod, a.first) <
               std::tie(b.gr, b.formatline, b.kod, b.first);
    });
    // Added after the sort because its empty gr would otherwise move it to the top.
    lines.push_back(total);

    const bool amended = kind == Schedule::AmendedByKosgu || kind == Schedule::AmendedBySection;
    PlanReportResult result;
    result.templateName = amended ? QStringLiteral("t_Уточнение бюджетной росписи.xlt")
                                  : QStringLiteral("t_Бюджетная роспись.xlt");
    // The amended set has three columns per quarter (before, change, after); the plain one mixes
    // quarters with running totals. The loops that push the cells follow exactly these orders.
    std::vector<db::Column> columns{C("kod", 60), C("im", 254)};
    const QStringList sums = amended ? QStringList{"sum1_b", "ut1", "sum1", "sum2_b", "ut2", "sum2",
                                                   "sum3_b", "ut3", "sum3", "sum4_b", "ut4", "sum4"}
                                     : QStringList{"sum1", "sum2",   "mes6",  "sum3", "mes9",
                                                   "sum4", "on_god", "year2", "year3"};
    for (const db::Column& c : moneyColumns(sums)) {
        columns.push_back(c);
    }
    columns.push_back(I("formatline"));
    ReportTable out = table(QStringLiteral("tmpTable"), columns);
    for (const ScheduleLine& l : lines) {
        const auto& s = l.s;
        std::vector<db::Value> row{l.kod, l.im};
        if (amended) {
            for (int q = 0; q < 4; ++q) {
                // The plan row already contains its amendments, so the amount before them is found
                // by subtraction: a quarter of 120.00 with amendments of 20.00 prints as 100.00,
                // 20.00, 120.00.
                row.push_back(money(s[std::size_t(q)] - s[std::size_t(6 + q)]));
                row.push_back(money(s[std::size_t(6 + q)]));
                row.push_back(money(s[std::size_t(q)]));
            }
        } else {
            // Running totals: quarters of 10, 20, 30 and 40 give mes6 = 30, mes9 = 60 and a year
            // of 100, printed as 10, 20, 30, 30, 60, 40, 100 before the two later years.
            const Money mes6 = s[0] + s[1];
            const Money mes9 = mes6 + s[2];
            const Money year = mes9 + s[3];
            for (const Money& m : {s[0], s[1], mes6, s[2], mes9, s[3], year, s[4], s[5]}) {
                row.push_back(money(m));
            }
        }
        row.push_back(l.formatline);
        out.rows.push_back(std::move(row));
    }
    result.tables.push_back(std::move(out));
    return result;
}

// --- the card of the limits (4) -------------------------------------------------------------

// The amendments of the quarter sums dated in the working date's month, per plan row.
std::optional<std::map<std::int64_t, Money>> monthAmendments(const PlanReportInput& in) {
    // The window is the whole calendar month, not just the days up to the working date: 5 March
    // 2024 gives 1 to 31 March, and a date in February 2024 ends the window on the 29th.
    const QDate d = in.scope.date;
    const QDate from(d.year(), d.month(), 1);
    return amendmentsInWindow(in.db, in.scope.tables,
                              {from, QDate(d.year(), d.month(), from.daysInMonth())},
                              {"sum1", "sum2", "sum3", "sum4"});
}

// Sums the year's amount and the month's amendments per code text, with the total closing the
// table. If the amendments cannot be read there is no report at all, rather than one with an empty
// ut column.
std::optional<PlanReportResult> limitCard(const PlanReportInput& in,
                                          const std::vector<ExpenditureRow>& rows) {
    const auto month = monthAmendments(in);
    if (!month) {
        return std::nullopt;
    }
    // ut stays unset until an amendment is met, which keeps "not amended" apart from "amended by
    // zero": a line without amendments gets an empty cell, while +50 and -50 give 0.00.
    struct Line {
        Money year;
        std::optional<Money> ut;
    };
    std::map<std::pair<QString, QString>, Line> lines;
    Line total;
    const int w = targetArticleWidth(in.scope.year);
    for (const ExpenditureRow& r : rows) {
        // The first four parts are joined without separators, so their fixed widths alone tell
        // where one ends and the next begins. The budget kind is part of the text, so rows
        // differing only in vidb stay on separate lines.
        const QString kod = fixed(r.statadm, 3) + fixed(r.razdel, 4) + fixed(r.cstat, w) +
                            fixed(r.vrash, 3) + QStringLiteral("  ") + r.vidb +
                            QStringLiteral(".50211  ") + r.stat + QString(20, QLatin1Char(' '));
        Line& l = lines[{kod, r.stat}];
        l.year += r.year();
        total.year += r.year();
        if (const auto m = month->find(r.c_tab); m != month->end()) {
            l.ut = l.ut.value_or(Money()) + m->second;
            total.ut = total.ut.value_or(Money()) + m->second;
        }
    }
    PlanReportResult result;
    result.templateName =
        QStringLiteral("Карточка учета лимитов бюджетных обязательств (Ф-0504062).xlt");
    // ut is declared nullable because the lambda below returns an empty value for lines without
    // amendments.
    ReportTable out = table(QStringLiteral("tmpTable"),
                            {C("kod", 80), B("on_god", 2), B("ut", 2).null(), I("formatline")});
    auto ut = [](const std::optional<Money>& m) { return m ? money(*m) : db::Value(); };
    for (const auto& [key, l] : lines) {
        out.rows.push_back({key.first, money(l.year), ut(l.ut), 0});
    }
    out.rows.push_back({kAllTotal, money(total.year), ut(total.ut), 1});
    result.tables.push_back(std::move(out));
    return result;
}

// --- the cash plan by KOSGU (5) -------------------------------------------------------------

PlanReportResult cashPlan(const PlanReportInput& in, const std::vector<ExpenditureRow>& rows) {
    Names names(in.db, in.scope.year);
    // Keyed by KOSGU, so the map also gives the lines their order.
    std::map<QString, std::array<Money, 4>> lines;
    std::array<Money, 4> total{};
    for (const ExpenditureRow& r : rows) {
        auto& l = lines[r.stat];
        const std::array<Money, 4> q{r.sum1, r.sum2, r.sum3, r.sum4};
        for (std::size_t i = 0; i < 4; ++i) {
            l[i] += q[i];
            total[i] += q[i];
        }
    }
    PlanReportResult result;
    result.templateName = QStringLiteral("Кассовый план.xlt");
    ReportTable out =
        table(QStringLiteral("tmpTable"),
              {C("empty", 1), C("stat", 4), C("im", 254), B("on_god", 2), B("sum1", 2),
               B("sum2", 2), B("sum3", 2), B("sum4", 2), I("formatline")});
    const double d = in.scope.divisor;
    auto add = [&](const QString& stat, const QString& im, const std::array<Money, 4>& q,
                   int formatline) {
        // The year is added up in full amounts and converted afterwards, not summed from converted
        // quarters, so any rounding in the conversion happens once per cell. The leading empty
        // text fills the column "empty".
        std::vector<db::Value> row{QString(), stat, im,
                                   money(inUnit(q[0] + q[1] + q[2] + q[3], d))};
        for (const Money& m : q) {
            row.push_back(money(inUnit(m, d)));
        }
        row.push_back(formatline);
        out.rows.push_back(std::move(row));
    };
    for (const auto& [stat, q] : lines) {
        add(stat, names.kosgu(stat), q, 0);
    }
    add(QString(), kAllTotal, total, 2);
    result.tables.push_back(std::move(out));
    return result;
}

// --- the limits as a tree (6, 15) and by organisations (41) ---------------------------------

std::vector<db::Value> ladderRow(const LadderRow& r, bool withStat) {
    // The order must mirror ladderColumns called with the same withStat, and r.sums must have as
    // many entries as the sum names given there.
    std::vector<db::Value> row{r.name, r.statadm_v, r.razd1_v, r.razd2_v, r.cstat_v, r.vrash_v};
    if (withStat) {
        // The KOSGU code is shown on the detail, code group and code subgroup lines; on any other
        // level the cell is left blank, whatever stat holds.
        const bool kosgu =
            r.gr2 == kLevelDetail || r.gr2 == kLevelCodeGroup || r.gr2 == kLevelCodeSubgroup;
        row.emplace_back(kosgu ? r.stat : QString());
    }
    for (const Money& m : r.sums) {
        row.push_back(money(m));
    }
    row.emplace_back(r.formatline);
    return row;
}

std::vector<db::Column> ladderColumns(bool withStat, const QStringList& sums) {
    std::vector<db::Column> c{C("im", 254),    C("statadm_v", 3), C("razd1_v", 2),
                              C("razd2_v", 2), C("cstat_v", 10),  C("vrash_v", 3)};
    if (withStat) {
        c.push_back(C("stat", 4));
    }
    for (const db::Column& m : moneyColumns(sums)) {
        c.push_back(m);
    }
    c.push_back(I("formatline"));
    return c;
}

// With no plan rows limitsLadder returns nothing, so the table has its columns but no lines, not
// even a total.
PlanReportResult limitsTree(const PlanReportInput& in, const std::vector<ExpenditureRow>& rows) {
    PlanReportResult result;
    result.templateName = QStringLiteral("Приложение. Лимиты бюджетных обязательств.xlt");
    ReportTable out = table(QStringLiteral("tmpTable"), ladderColumns(true, {"sum_g"}));
    for (const LadderRow& r : limitsLadder(in.db, in.scope, rows, in.organfull)) {
        out.rows.push_back(ladderRow(r, true));
    }
    result.tables.push_back(std::move(out));
    return result;
}

// Builds a separate ladder for each organisation and puts one grand total under them all. The rows
// may still be split by KOSGU; the grouping here folds those parts into one line per expense kind.
std::optional<PlanReportResult> limitsByOrganisation(const PlanReportInput& in,
                                                     const std::vector<ExpenditureRow>& rows) {
    // Only organisations of the database: a row of one missing from it is left out.
    auto orgs = in.db.query(QStringLiteral("SELECT c_tab, organfull FROM konfigb ORDER BY c_tab"));
    if (!orgs) {
        return std::nullopt;
    }
    std::map<int, QString> organfull;
    for (const auto& o : *orgs) {
        organfull[int(o[0].integer())] = o[1].text().trimmed();
    }
    std::map<int, std::map<std::tuple<QString, QString, QString, QString>, LadderRow>> grouped;
    for (const ExpenditureRow& r : rows) {
        if (!organfull.count(r.c_org)) {
            continue;
        }
        // The key has no KOSGU, so the amounts of one expense kind under different stat codes meet
        // in the same entry.
        LadderRow& b = grouped[r.c_org][{r.statadm, r.razdel.left(4), r.cstat, r.vrash}];
        // Empty sums mark an entry that the lookup has just created. Assigning the three zeros
        // also ends that state, so the codes are set once.
        if (b.sums.empty()) {
            b.statadm = r.statadm;
            b.razdel = r.razdel.left(4);
            b.cstat = r.cstat;
            b.vrash = r.vrash;
            b.sums.assign(3, Money());
        }
        b.sums[0] += r.year();
        b.sums[1] += r.year2;
        b.sums[2] += r.year3;
    }
    LadderOptions o;
    o.year = in.scope.year;
    o.groups = LadderOptions::Groups::None;
    // The ladder's own total is turned off, since it would be repeated for every organisation; the
    // total over all of them is added after the loop.
    o.total = false;
    o.divisor = in.scope.divisor;
    o.shown = LadderOptions::Shown::Headings;
    o.formatLines = {{kLevelArticle, 1},
                     {kLevelArticleGroup, 1},
                     {kLevelSubsection, 1},
                     {kLevelSection, 1},
                     {kLevelOrganisation, 2}};
    // Takes o.groups as an argument, so the grouping must be chosen before this call.
    o.name = classifierNames(in.db, in.scope.year, o.groups);
    PlanReportResult result;
    result.templateName =
        QStringLiteral("Приложение. Лимиты бюджетных обязательств (по организациям).xlt");
    ReportTable out =
        table(QStringLiteral("tmpTable"), ladderColumns(false, {"sum_g1", "sum_g2", "sum_g3"}));
    std::array<Money, 3> total{};
    for (auto& [org, groups] : grouped) {
        std::vector<LadderRow> base;
        for (auto& [k, b] : groups) {
            // Has to run before b is moved away below. The amounts are still unconverted here, so
            // the grand total is converted once instead of being added from converted lines.
            for (std::size_t i = 0; i < 3; ++i) {
                total[i] += b.sums[i];
            }
            base.push_back(std::move(b));
        }
        // The options are shared by all the ladders and just the name changes. It is sure to be
        // found, because rows of unknown organisations were skipped above.
        o.organisationName = organfull[org];
        for (const LadderRow& r : buildLadder(base, o)) {
            if (r.gr2 != kLevelDetail) {  // the expense kind is the lowest line
                out.rows.push_back(ladderRow(r, false));
            }
        }
    }
    // The grand total closes the table by its block, whatever the organisations' keys.
    if (!grouped.empty()) {
        // An empty report gets no total line. The three sums are pushed in the order year, year2,
        // year3, as the columns expect.
        LadderRow t;
        t.gr1 = 3;
        t.gr2 = kLevelTotal;
        t.name = kExpenditureTotal;
        t.formatline = 3;
        for (const Money& m : total) {
            t.sums.push_back(inUnit(m, in.scope.divisor));
        }
        out.rows.push_back(ladderRow(t, false));
    }
    result.tables.push_back(std::move(out));
    return result;
}

// A builder over the scope's expenditure rows.
PlanReportBuild overRows(std::function<std::optional<PlanReportResult>(
                             const PlanReportInput&, const std::vector<ExpenditureRow>&)>
                             build) {
    // build is captured by copy because the returned function runs after overRows has returned. No
    // DatedPlan is passed, so these reports show the plan as it stands.
    return [build](const PlanReportInput& in) -> std::optional<PlanReportResult> {
        auto rows = expenditureRows(in.db, in.scope);
        if (!rows) {
            return std::nullopt;
        }
        return build(in, *rows);
    };
}

PlanReportBuild scheduleOf(Schedule kind) {
    return overRows([kind](const PlanReportInput& in, const std::vector<ExpenditureRow>& rows) {
        return std::optional<PlanReportResult>(schedule(in, rows, kind));
    });
}

}  // namespace

// Groups the rows by administrator, section, article, expense kind and KOSGU. Each function in
// figures makes one sum, in the same order, so the caller decides what sums[0], sums[1] and so on
// mean. The result comes out sorted by the five codes, as the map holds them.
std::vector<LadderRow> kosguDetailRows(db::Database& db, int year,
                                       const std::vector<ExpenditureRow>& rows,
                                       const RowFigures& figures) {
    Names names(db, year);
    std::map<std::tuple<QString, QString, QString, QString, QString>, LadderRow> grouped;
    for (const ExpenditureRow& r : rows) {
        LadderRow& b = grouped[{r.statadm, r.razdel.left(4), r.cstat, r.vrash, r.stat}];
        // True for an entry just created; the codes and the name are then taken from its first
        // row, and they are the same for the others by the key.
        if (b.sums.empty()) {
            b.statadm = r.statadm;
            b.razdel = r.razdel.left(4);
            b.cstat = r.cstat;
            b.vrash = r.vrash;
            b.stat = r.stat;
            b.name = names.kosgu(r.stat);
            b.sums.assign(figures.size(), Money());
        }
        for (std::size_t i = 0; i < figures.size(); ++i) {
            b.sums[i] += figures[i](r);
        }
    }
    std::vector<LadderRow> base;
    base.reserve(grouped.size());
    for (auto& [k, b] : grouped) {
        base.push_back(std::move(b));
    }
    return base;
}

LadderOptions kosguLadderOptions(db::Database& db, const PlanReportScope& scope,
                                 const QString& organfull) {
    LadderOptions o;
    o.year = scope.year;
    o.groups = LadderOptions::Groups::OfStat;
    o.organisationName = organfull;
    o.totalName = kExpenditureTotal;
    o.divisor = scope.divisor;
    o.shown = LadderOptions::Shown::Headings;
    o.formatLines = {{kLevelArticle, 1}, {kLevelArticleGroup, 1}, {kLevelSubsection, 1},
                     {kLevelSection, 1}, {kLevelOrganisation, 2}, {kLevelTotal, 3}};
    o.name = classifierNames(db, scope.year, o.groups);
    return o;
}

std::vector<LadderRow> limitsLadder(db::Database& db, const PlanReportScope& scope,
                                    const std::vector<ExpenditureRow>& rows,
                                    const QString& organfull) {
    const std::vector<LadderRow> base =
        kosguDetailRows(db, scope.year, rows, {[](const ExpenditureRow& r) { return r.year(); }});
    // Without detail rows the ladder is not built, so no heading or total with zeros appears.
    if (base.empty()) {
        return {};
    }
    return buildLadder(base, kosguLadderOptions(db, scope, organfull));
}

// Builds one SELECT with four quarter expressions, each either the plain column or the column less
// its amendments in the window. The window holds the amendments to be undone: sum1 of 120.00 with
// amendments of +20.00 and -5.00 inside it reads as 105.00.
RowCondition expenditureRowsQuery(const PlanReportScope& scope,
                                  const std::optional<DatedPlan>& dated) {
    const RowCondition c = scope.rows();
    RowCondition q;
    QStringList quarters;
    for (int n = 1; n <= 4; ++n) {
        const QString column = QStringLiteral("sum%1").arg(n);
        if (!dated || !dated->fields.contains(column)) {
            // A plain column still takes its place in the list, so the quarters remain result
            // columns 9 to 12 in either form.
            quarters << QStringLiteral("p.") + column;
            continue;
        }
        // The index of the amended row finds its few amendments of the column in the window.
        quarters << QStringLiteral(
                        "vround(p.%1 - (SELECT coalesce(vsum(h.sum_izm), 0) FROM %2 h "
                        "WHERE h.c_budb = p.c_tab AND h.date_oper >= ? AND "
                        "h.date_oper <= ? AND h.field_izm = ?), 2)")
                        .arg(column, db::Database::quoteName(scope.tables.history));
        // Three arguments per amended quarter, in the order of its question marks. They must
        // precede the row condition's arguments because the SELECT list stands before WHERE.
        q.args.insert(q.args.end(), {dated->window.from, dated->window.to, column});
    }
    // All three texts are put in by a single arg call, so a percent sign followed by a digit
    // inside the condition is not taken for a placeholder. An empty condition reads the whole
    // table.
    q.sql =
        QStringLiteral(
            "SELECT p.c_tab, p.c_org, p.statadm, p.razdel, p.cstat, p.vrash, p.stat, "
            "p.podrazd, p.vidb, %1, p.year2, p.year3, p.statdop FROM %2 p%3 ORDER BY p.c_tab")
            .arg(quarters.join(QStringLiteral(", ")), db::Database::quoteName(scope.tables.table),
                 c.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.sql);
    q.args.insert(q.args.end(), c.args.begin(), c.args.end());
    return q;
}

std::optional<std::vector<ExpenditureRow>> expenditureRows(db::Database& db,
                                                           const PlanReportScope& scope,
                                                           const std::optional<DatedPlan>& dated) {
    const RowCondition q = expenditureRowsQuery(scope, dated);
    auto rows = db.query(q.sql, q.args);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<ExpenditureRow> out;
    out.reserve(rows->size());
    for (const auto& r : *rows) {
        ExpenditureRow e;
        // The indices follow the SELECT list of expenditureRowsQuery. Codes are trimmed because
        // they serve as grouping keys, where a padded and an unpadded code would count as
        // different.
        e.c_tab = r[0].integer();
        e.c_org = int(r[1].integer());
        e.statadm = r[2].text().trimmed();
        e.razdel = r[3].text().trimmed();
        e.cstat = r[4].text().trimmed();
        e.vrash = r[5].text().trimmed();
        e.stat = r[6].text().trimmed();
        e.podrazd = r[7].text().trimmed();
        e.vidb = r[8].text().trimmed();
        e.sum1 = r[9].money();
        e.sum2 = r[10].money();
        e.sum3 = r[11].money();
        e.sum4 = r[12].money();
        e.year2 = r[13].money();
        e.year3 = r[14].money();
        e.statdop = r[15].text().trimmed();
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<RowCondition> expenditureSumsQueries(const PlanReportScope& scope,
                                                 const std::optional<DatedPlan>& dated) {
    const RowCondition c = scope.rows();
    const QString where = c.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.sql;
    QStringList quarters;
    // Only fields whose names begin with "sum" are kept, so amendments of other columns, such as
    // year2, are not undone by this reader.
    for (const QString& f : dated ? dated->fields : QStringList()) {
        if (f.startsWith(QLatin1String("sum"))) {
            quarters << f;
        }
    }
    RowCondition q;
    QString amendments;
    // The window and the field names are tested in the ON part on purpose: in WHERE they would
    // drop every plan row without an amendment. dated is certain to be set here, since quarters is
    // filled from it alone.
    if (!quarters.isEmpty()) {
        // A plan row comes once for each of its amendments in the window, or once alone.
        amendments = QStringLiteral(
                         " LEFT JOIN %1 h ON h.c_budb = p.c_tab AND h.date_oper >= ? "
                         "AND h.date_oper <= ? AND h.field_izm IN (%2)")
                         .arg(db::Database::quoteName(scope.tables.history),
                              db::placeholders(quarters.size()));
        q.args = {dated->window.from, dated->window.to};
        for (const QString& f : quarters) {
            q.args.emplace_back(f);
        }
    }
    // Without amended quarters two NULLs take the place of the amendment columns, so columns 13
    // and 14 exist in both forms and the reader needs no second path.
    q.sql = QStringLiteral(
                "SELECT p.c_tab, p.c_org, p.statadm, p.razdel, p.cstat, p.vrash, p.stat, "
                "p.sum1, p.sum2, p.sum3, p.sum4, p.year2, p.year3, %1 FROM %2 p%3%4")
                .arg(quarters.isEmpty() ? QStringLiteral("NULL, NULL")
                                        : QStringLiteral("h.field_izm, h.sum_izm"),
                     db::Database::quoteName(scope.tables.table), amendments, where);
    // The condition's arguments come after those of the join, as WHERE follows it in the text.
    q.args.insert(q.args.end(), c.args.begin(), c.args.end());
    return {q};
}

namespace {

// Drops trailing blanks without copying. The result points into the bytes passed in, so whatever
// has to outlive them must be copied, as textOf and the grouping key do.
std::string_view trimmedBytes(std::string_view v) {
    while (!v.empty() && v.back() == ' ') {
        v.remove_suffix(1);
    }
    return v;
}

QString textOf(std::string_view v) {
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

// An amount as the column stores it: rounded to kopecks when it was written.
Money amountOf(const db::StreamedRow& r, int column) {
    return Money::fromStored(r.real(column));
}

}  // namespace

// Gives one entry per organisation and combination of codes instead of one per plan row. The
// callback keeps the current plan row and its group between calls, and a read that breaks off
// gives nullopt, not partial sums.
std::optional<std::vector<ExpenditureRow>> expenditureSums(db::Database& db,
                                                           const PlanReportScope& scope,
                                                           const std::optional<DatedPlan>& dated) {
    const std::vector<RowCondition> queries = expenditureSumsQueries(scope, dated);
    // The rows are summed as they are read: a plan of a large office is read once, and only
    // its few groups are kept.
    std::vector<ExpenditureRow> groups;
    // Holds positions in groups rather than pointers, which would dangle when the vector grows.
    std::unordered_map<std::string, std::size_t> byCodes;
    std::string key;
    std::int64_t last = 0;
    std::size_t group = 0;
    const bool read = db.forEachRow(queries[0].sql, queries[0].args, [&](const db::StreamedRow& r) {
        const std::int64_t row = r.integer(0);
        // A plan row repeats for each of its amendments, so its own amounts are added only when
        // the key changes; the rows of one key must therefore arrive together. A sum2 of 300 with
        // amendments of 50 and 30 comes twice: 300 is added once, then 80 taken off, leaving 220.
        // Without the test it would be 600 - 80 = 520.
        if (row != last) {
            last = row;
            const std::int64_t org = r.integer(1);
            const std::string_view statadm = trimmedBytes(r.bytes(2));
            // The section and subsection are digits: their first four bytes are the characters.
            const std::string_view razdel = trimmedBytes(r.bytes(3)).substr(0, 4);
            const std::string_view cstat = trimmedBytes(r.bytes(4));
            const std::string_view vrash = trimmedBytes(r.bytes(5));
            const std::string_view stat = trimmedBytes(r.bytes(6));
            key.assign(std::to_string(org));
            // The separator keeps neighbouring codes from running together: organisation 1 with
            // "12" and organisation 11 with "2" would both begin with "112".
            for (std::string_view part : {statadm, razdel, cstat, vrash, stat}) {
                key.push_back('\x1f');
                key.append(part);
            }
            // groups.size() is the position the push_back below fills when the key is new; for a
            // known key it is ignored.
            auto [it, fresh] = byCodes.try_emplace(key, groups.size());
            if (fresh) {
                // Just the organisation and the five codes are set. c_tab, podrazd, vidb and
                // statdop mean nothing for a sum of many rows, so builders that use them, such as
                // schedule and limitCard, need expenditureRows.
                ExpenditureRow e;
                e.c_org = int(org);
                e.statadm = textOf(statadm);
                e.razdel = textOf(razdel);
                e.cstat = textOf(cstat);
                e.vrash = textOf(vrash);
                e.stat = textOf(stat);
                groups.push_back(std::move(e));
            }
            group = it->second;
            ExpenditureRow& g = groups[group];
            g.sum1 += amountOf(r, 7);
            g.sum2 += amountOf(r, 8);
            g.sum3 += amountOf(r, 9);
            g.sum4 += amountOf(r, 10);
            g.year2 += amountOf(r, 11);
            g.year3 += amountOf(r, 12);
        }
        if (r.type(13) == db::StreamedRow::Type::Null) {
            return;  // no amendment in the window
        }
        // Reached for every joined row, including the first one of a plan row, whose amounts have
        // just been added above.
        const std::string_view f = trimmedBytes(r.bytes(13));
        ExpenditureRow& e = groups[group];
        // Whatever is not sum1 to sum3 goes to sum4. This relies on the query letting through just
        // the requested fields beginning with "sum", and on those being quarter columns.
        Money* column = f == "sum1"   ? &e.sum1
                        : f == "sum2" ? &e.sum2
                        : f == "sum3" ? &e.sum3
                                      : &e.sum4;
        *column -= amountOf(r, 14);
    });
    if (!read) {
        return std::nullopt;
    }
    // The groups stand in the order they were first met in the table. The comparison covers the
    // whole grouping key, so no two entries are equal and the order does not depend on the read.
    std::sort(groups.begin(), groups.end(), [](const ExpenditureRow& a, const ExpenditureRow& b) {
        return std::tie(a.c_org, a.statadm, a.razdel, a.cstat, a.vrash, a.stat) <
               std::tie(b.c_org, b.statadm, b.razdel, b.cstat, b.vrash, b.stat);
    });
    return groups;
}

std::vector<PlanReportDefinition> scheduleReports() {
    const QString r = kExpenditurePlan;
    // limitsTree returns a plain result while overRows expects an optional, hence the wrapping.
    // The one builder serves two codes below.
    const PlanReportBuild tree =
        overRows([](const PlanReportInput& in, const std::vector<ExpenditureRow>& rows) {
            return std::optional<PlanReportResult>(limitsTree(in, rows));
        });
    return {
        {r, QStringLiteral("1"), scheduleOf(Schedule::BySubdivision)},
        {r, QStringLiteral("2"), scheduleOf(Schedule::ByKosgu)},
        {r, QStringLiteral("3"), scheduleOf(Schedule::AmendedByKosgu)},
        {r, QStringLiteral("10"), scheduleOf(Schedule::AmendedBySection)},
        {r, QStringLiteral("4"), overRows(limitCard)},
        {r, QStringLiteral("5"),
         overRows([](const PlanReportInput& in, const std::vector<ExpenditureRow>& rows) {
             return std::optional<PlanReportResult>(cashPlan(in, rows));
         })},
        {r, QStringLiteral("6"), tree},
        {r, QStringLiteral("15"), tree},
        {r, QStringLiteral("41"),
         [](const PlanReportInput& in) -> std::optional<PlanReportResult> {
             // This report needs only codes and yearly sums, so it takes the summed rows and
             // avoids holding every plan row in memory.
             auto rows = expenditureSums(in.db, in.scope);
             if (!rows) {
                 return std::nullopt;
             }
             return limitsByOrganisation(in, *rows);
         }},
    };
}

}  // namespace vorn::budget
