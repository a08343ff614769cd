/*
 * Builds the three distributions of expenditure over the year and the two plan years, as rows for
 * spreadsheet templates. threeYearRows sums the plan rows by administrator, section, article and
 * expense kind, rolls those base sums up into heading levels, names them from the classifier and
 * sorts everything into print order. threeYearOf wraps it into a report builder that picks the
 * template and lays the rows out in that template's columns. ThreeYearReport selects the levels,
 * the sort key and the column order, so a change to one variant has to be carried through each of
 * these switches.
 */
#include "budget/planreports/plan_three_year.h"

#include "budget/planreports/plan_schedules.h"
#include "platform/db/catalog.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::budget {

namespace {

using namespace db::col;

const QString kAllExpenditure = QStringLiteral(" ВСЕГО РАСХОДОВ");
const QString kNoArticleName =
    QStringLiteral("Отсутствует в справочнике КЦСР!") + QString(220, QLatin1Char(' '));

// One base group of plan rows. The sums hold the year at index 0 and the two plan years at 1 and
// 2, an order kept up to sum_g1, sum_g2 and sum_g3.
struct Base {
    QString statadm, razd, cstat, vrash;
    std::array<Money, 3> sums{};
};

using Sums = std::array<Money, 3>;

void addInto(Sums& into, const Sums& s) {
    for (std::size_t i = 0; i < 3; ++i) {
        into[i] += s[i];
    }
}

// Selects the expense kinds that get a detail row: "240" passes, "244" does not, and a code
// shorter than three characters never does. Kinds left out still count in the headings and the
// total.
bool thirdDigitZero(const QString& vrash) {
    return vrash.size() >= 3 && vrash.at(2) == QLatin1Char('0');
}

// The article's group of the three-year reports: its first two characters and eight zeros
// whatever the year; nothing for an article that is its own group.
std::optional<QString> articleGroup(const QString& cstat) {
    // "0110012345" belongs to "0100000000", while "0100000000" has only zeros after its first two
    // characters and gives nothing, so it is not added a second time as its own group.
    if (cstat.size() < 3 || cstat.mid(2).count(QLatin1Char('0')) == cstat.size() - 2) {
        return std::nullopt;
    }
    return cstat.left(2) + QStringLiteral("00000000");
}

// Rows of one level, in the order their keys come, each with the sums of its base rows.
class Level {
public:
    using Key = std::tuple<QString, QString, QString, QString>;  // statadm, razd, cstat, vrash
    void add(const Key& k, const Sums& s) {
        // The next free position is offered with the key. A new key keeps it and both vectors must
        // grow at once to match; a known key ignores it and returns its old position.
        auto [it, fresh] = index_.emplace(k, keys_.size());
        if (fresh) {
            keys_.push_back(k);
            sums_.push_back({});
        }
        addInto(sums_[it->second], s);
    }
    template <class F>
    void each(F f) const {
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            f(keys_[i], sums_[i]);
        }
    }

private:
    // Position of a key in keys_ and sums_, which always have the same length.
    std::map<Key, std::size_t> index_;
    std::vector<Key> keys_;
    std::vector<Sums> sums_;
};

}  // namespace

std::optional<std::vector<ThreeYearRow>> threeYearRows(db::Database& db,
                                                       const PlanReportScope& scope,
                                                       ThreeYearReport report,
                                                       const QString& organfull) {
    // The chosen subdivision does not narrow the distributions.
    PlanReportScope all = scope;
    all.subdivision = QStringLiteral("0000000000");
    // No dated plan is passed, so the quarters are read as stored, with no amendments taken off.
    const auto rows = expenditureRows(db, all);
    if (!rows) {
        return std::nullopt;
    }
    // Merges rows that differ only in organisation, KOSGU or other fields outside the key. The
    // map's code order is also the order in which the levels below receive their keys.
    std::map<Level::Key, Base> grouped;
    for (const ExpenditureRow& r : *rows) {
        Base& b = grouped[{r.statadm, r.razdel, r.cstat, r.vrash}];
        b.statadm = r.statadm;
        b.razd = r.razdel;
        b.cstat = r.cstat;
        b.vrash = r.vrash;
        addInto(b.sums, {r.year(), r.year2, r.year3});
    }
    // No data gives an empty list, without even the organisation and total rows; a null result is
    // kept for a failed read.
    if (grouped.empty()) {
        return std::vector<ThreeYearRow>{};
    }
    const auto names = classifierNames(db, scope.year, LadderOptions::Groups::OfVrash);
    const bool byArticles = report == ThreeYearReport::ByArticles;
    Level sections, subsections, articleGroups, articles, kindGroups, kindSubgroups;
    Sums total{};
    std::vector<std::pair<Level::Key, Sums>> kinds;
    for (const auto& [key, b] : grouped) {
        addInto(total, b.sums);
        // By articles, the key holds the article alone, so one article under several
        // administrators or sections becomes one row. The other two reports keep administrator and
        // section in the key, and their rows stay apart.
        if (byArticles) {
            if (const auto g = articleGroup(b.cstat)) {
                articleGroups.add({{}, {}, *g, {}}, b.sums);
            }
            articles.add({{}, {}, b.cstat, {}}, b.sums);
        } else {
            // Subsection "0104" counts under section "0100".
            sections.add({b.statadm, b.razd.left(2) + QStringLiteral("00"), {}, {}}, b.sums);
            subsections.add({b.statadm, b.razd, {}, {}}, b.sums);
            articles.add({b.statadm, b.razd, b.cstat, {}}, b.sums);
        }
        // Groups and subgroups of kinds keep the full key in all three reports, so by articles
        // they can repeat for one article, once for each administrator and section.
        if (const auto g = codeGroup(b.vrash)) {
            kindGroups.add({b.statadm, b.razd, b.cstat, *g}, b.sums);
        }
        if (const auto s = codeSubgroup(b.vrash)) {
            kindSubgroups.add({b.statadm, b.razd, b.cstat, *s}, b.sums);
        }
        if (thirdDigitZero(b.vrash)) {
            kinds.push_back({key, b.sums});
        }
    }
    const double d = scope.divisor;
    std::vector<ThreeYearRow> out;
    // gr1 fixes the block of a row: 1 the organisation on top, 2 the body, 3 the closing total. fl
    // becomes formatline, which is 2, 0 and 3 for those blocks.
    auto add = [&](int gr1, const Level::Key& k, const QString& im, const Sums& s, int fl) {
        ThreeYearRow r;
        r.gr1 = gr1;
        std::tie(r.statadm, r.razd, r.cstat, r.vrash) = k;
        r.im = im;
        for (std::size_t i = 0; i < 3; ++i) {
            // The unit is applied to finished sums, never before adding, so any rounding happens
            // once per figure and does not build up in the totals.
            r.sums[i] = inUnit(s[i], d);
        }
        r.formatline = fl;
        out.push_back(std::move(r));
    };
    // A level whose code the classifier lacks has no row; its sums still reach the others.
    auto named = [&](const Level& level, int ladder, int codeIndex) {
        level.each([&](const Level::Key& k, const Sums& s) {
            const QString code = codeIndex == 1   ? std::get<1>(k)
                                 : codeIndex == 2 ? std::get<2>(k)
                                                  : std::get<3>(k);
            if (const auto n = names(ladder, code)) {
                add(2, k, *n, s, 0);
            }
        });
    };
    add(1, {}, organfull, total, 2);
    if (byArticles) {
        articleGroups.each([&](const Level::Key& k, const Sums& s) {
            // Unlike the levels that go through named, an article group missing from the
            // classifier keeps its row, under a fixed text.
            add(2, k, names(kLevelArticle, std::get<2>(k)).value_or(kNoArticleName), s, 0);
        });
    } else {
        named(sections, kLevelSection, 1);
        named(subsections, kLevelSubsection, 1);
    }
    named(articles, kLevelArticle, 2);
    named(kindGroups, kLevelExpenseKind, 3);
    named(kindSubgroups, kLevelExpenseKind, 3);
    for (const auto& [k, s] : kinds) {
        const auto n = names(kLevelExpenseKind, std::get<3>(k));
        // The distribution by articles prints only the kinds the classifier names.
        if (n || !byArticles) {
            add(2, k, n.value_or(QString()), s, 0);
        }
    }
    add(3, {}, kAllExpenditure, total, 3);
    // Sorting puts headings above their details because a heading leaves its lower codes empty,
    // and an empty string sorts first. In the departmental report ("007", "0104", "", "") precedes
    // ("007", "0104", "0110012345", ""), which precedes the same article with kind "200". gr1
    // comes first, so the organisation and the total stay at the two ends.
    auto order = [report](const ThreeYearRow& r) {
        switch (report) {
            case ThreeYearReport::Departmental:
                return std::make_tuple(r.gr1, r.statadm, r.razd, r.cstat, r.vrash);
            case ThreeYearReport::BySections:
                return std::make_tuple(r.gr1, r.razd, r.cstat, r.vrash, QString());
            case ThreeYearReport::ByArticles:
                // The order by articles is the return below the switch; section comes last there,
                // after article and kind.
                break;
        }
        return std::make_tuple(r.gr1, r.cstat, r.vrash, r.razd, QString());
    };
    // Rows of equal keys (other administrators in 34 and 35) stay in the order of their codes.
    std::stable_sort(out.begin(), out.end(), [&](const ThreeYearRow& a, const ThreeYearRow& b) {
        return order(a) < order(b);
    });
    return out;
}

namespace {

PlanReportBuild threeYearOf(ThreeYearReport report) {
    return [report](const PlanReportInput& in) -> std::optional<PlanReportResult> {
        const auto rows = threeYearRows(in.db, in.scope, report, in.organfull);
        if (!rows) {
            return std::nullopt;
        }
        PlanReportResult result;
        ReportTable t;
        t.layout.name = QStringLiteral("tmpTable");
        const std::vector<db::Column> sums{B("sum_g1", 2), B("sum_g2", 2), B("sum_g3", 2),
                                           I("formatline")};
        // The columns chosen here and the values inserted per row further down must agree in order
        // and number: the departmental table has six columns of its own, then the three sums and
        // formatline, ten in all.
        switch (report) {
            case ThreeYearReport::Departmental:
                result.templateName =
                    QStringLiteral("Ведомственная структура расходов на 3 года.xlt");
                t.layout.columns = {C("empty", 1), C("statadm", 3), C("im", 254),
                                    C("razd", 27), C("cstat", 10),  C("vrash", 4)};
                break;
            case ThreeYearReport::BySections:
                result.templateName =
                    QStringLiteral("Распределение бюджетных ассигнований на 3 года.xlt");
                t.layout.columns = {C("empty", 1), C("im", 254), C("razd", 27), C("cstat", 10),
                                    C("vrash", 4)};
                break;
            case ThreeYearReport::ByArticles:
                result.templateName = QStringLiteral(
                    "Распределение бюджетных ассигнований на 3 года по целевым статьям.xlt");
                t.layout.columns = {C("empty", 1), C("im", 254), C("cstat", 10), C("vrash", 4),
                                    C("razd", 27)};
                break;
        }
        t.layout.columns.insert(t.layout.columns.end(), sums.begin(), sums.end());
        for (const ThreeYearRow& r : *rows) {
            // The first cell fills the column named empty, which all three layouts start with.
            std::vector<db::Value> v{QString()};
            switch (report) {
                case ThreeYearReport::Departmental:
                    v.insert(v.end(), {r.statadm, r.im, r.razd, r.cstat, r.vrash});
                    break;
                case ThreeYearReport::BySections:
                    v.insert(v.end(), {r.im, r.razd, r.cstat, r.vrash});
                    break;
                case ThreeYearReport::ByArticles:
                    v.insert(v.end(), {r.im, r.cstat, r.vrash, r.razd});
                    break;
            }
            for (const Money& m : r.sums) {
                v.push_back(db::Value(m));
            }
            v.push_back(r.formatline);
            t.rows.push_back(std::move(v));
        }
        result.tables.push_back(std::move(t));
        return result;
    };
}

}  // namespace

// The three reports share the plan kind and the builder; the code decides only which variant the
// builder is given.
std::vector<PlanReportDefinition> threeYearReports() {
    const QString r = kExpenditurePlan;
    return {
        {r, QStringLiteral("33"), threeYearOf(ThreeYearReport::Departmental)},
        {r, QStringLiteral("34"), threeYearOf(ThreeYearReport::BySections)},
        {r, QStringLiteral("35"), threeYearOf(ThreeYearReport::ByArticles)},
    };
}

}  // namespace vorn::budget
