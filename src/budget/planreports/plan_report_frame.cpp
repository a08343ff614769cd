#include "budget/planreports/plan_report_frame.h"

#include "budget/plan/form_budb.h"
#include "settings/form_set_param.h"
#include "shell/services/code_helpers.h"
#include "shell/services/session.h"

#include <algorithm>
#include <memory>
#include <tuple>

namespace vorn::budget {

namespace {

const QString kWholeOrganisation = QStringLiteral("0000000000");

bool zerosFrom(const QString& code, int from) {  // from is 1-based
    for (int i = from - 1; i < code.size(); ++i) {
        if (code[i] != QLatin1Char('0')) {
            return false;
        }
    }
    return true;
}

void append(RowCondition& to, const RowCondition& c) {
    if (c.sql.isEmpty()) {
        return;
    }
    to.sql += (to.sql.isEmpty() ? QString() : QStringLiteral(" AND ")) + c.sql;
    to.args.insert(to.args.end(), c.args.begin(), c.args.end());
}

void showCodes(LadderRow& r, LadderOptions::Shown pattern) {
    r.statadm_v = r.razd1_v = r.razd2_v = r.cstat_v = r.vrash_v = QString();
    if (pattern == LadderOptions::Shown::None || r.gr2 == kLevelOrganisation ||
        r.gr2 == kLevelTotal) {
        return;
    }
    const bool below = r.gr2 > kLevelExpenseKind;  // the groups of a code and the detail
    if (pattern == LadderOptions::Shown::Headings && below) {
        return;  // they print their code in `stat` alone
    }
    r.statadm_v = below ? QString() : r.statadm;
    r.razd1_v = r.razdel.left(2);
    r.razd2_v = r.razdel.mid(2, 2);
    r.cstat_v = r.cstat;
    r.vrash_v = r.vrash;
}

}  // namespace

int subdivisionPrefix(const QString& chosen) {
    const QString code = chosen.trimmed();
    if (code == kWholeOrganisation) {
        return 0;
    }
    if (code.size() == 10) {
        for (int keep : {2, 4, 6, 8}) {
            if (zerosFrom(code, keep + 1)) {
                return keep;
            }
        }
    }
    return 10;
}

RowCondition subdivisionCondition(const QString& column, const QString& chosen) {
    const QString code = chosen.trimmed();
    const int keep = subdivisionPrefix(code);
    const QString c = db::Database::quoteName(column);
    if (keep == 0) {
        return {};
    }
    if (keep == 10) {
        return {QStringLiteral("trim(%1) = ?").arg(c), {code}};
    }
    return {QStringLiteral("substr(%1, 1, %2) = ?").arg(c).arg(keep), {code.left(keep)}};
}

bool sourceSignReversed(const QString& razdel) {
    return razdel.size() >= 27 && kSignReversedOperations.contains(razdel.mid(24, 3));
}

Money inUnit(Money sum, double divisor) {
    if (divisor == 1 || divisor == 0) {
        return sum;
    }
    return *divide<2>(sum, Money::fromDouble(divisor));
}

int targetArticleGroupWidth(int year) {
    return year < 2014 ? 3 : 2;
}

int targetArticleWidth(int year) {
    return year >= 2016 ? 10 : 7;
}

std::optional<QString> targetArticleGroup(const QString& cstat, int year) {
    const QString a = cstat.trimmed();
    const int w = targetArticleGroupWidth(year);
    if (a.size() <= w || zerosFrom(a, w + 1)) {
        return std::nullopt;
    }
    return a.left(w).leftJustified(targetArticleWidth(year), QLatin1Char('0'));
}

std::optional<QString> codeSubgroup(const QString& code) {
    const QString c = code.trimmed();
    if (c.size() != 3 || c[2] == QLatin1Char('0')) {
        return std::nullopt;
    }
    return c.left(2) + QLatin1Char('0');
}

std::optional<QString> codeGroup(const QString& code) {
    const QString c = code.trimmed();
    if (c.size() != 3 || c.mid(1) == QLatin1String("00")) {
        return std::nullopt;
    }
    return c.left(1) + QStringLiteral("00");
}

QString shownTargetArticle(shell::CodeHelpers& codes, const QString& cstat, int year) {
    constexpr int kTargetArticleField = 2;
    const QString a = cstat.trimmed();
    return a.isEmpty() ? QString() : codes.ModifyKodOnMask(a, kTargetArticleField, {}, year);
}

PlanReportScope planReportScope(shell::Session& session, const form_budb& window) {
    PlanReportScope s;
    s.tables = {window.table_budb, window.table_budb_history};
    s.kind = window.str_budb;
    s.year = session.pub.m_year;
    s.date = session.odate.GetDate();
    s.kinds = window.vidb.getvidbcodes();
    const shell::OrgCondition org = session.oorg.get_where_string();
    s.organisations = {org.sql, org.args};
    const QString chosen = window.podrazdCode().trimmed();
    if (!chosen.isEmpty()) {
        s.subdivision = chosen;
    }
    const settings::PlanPrintSettings print = settings::planPrintSettings(session.oadm);
    s.divisor = print.divisor;
    s.kosguAsIndicator = print.kosguAsIndicator;
    return s;
}

int PlanReportScope::groupWidth() const {
    return targetArticleGroupWidth(year);
}

QString PlanReportScope::title() const {
    QString t = QStringLiteral("Бюджетная роспись");
    if (kind == kIncomePlan) {
        t += QStringLiteral(" по ДОХОДАМ");
    } else if (kind == kSourcesPlan) {
        t += QStringLiteral(" по ИСТОЧНИКАМ");
    } else if (kind == kExpenditurePlan) {
        t += QStringLiteral(" по РАСХОДАМ");
    }
    return t;
}

RowCondition PlanReportScope::rows() const {
    RowCondition c{
        QStringLiteral("data BETWEEN ? AND ? AND fl_what = ?"),
        {QDate(year, 1, 1).toString(Qt::ISODate), QDate(year, 12, 31).toString(Qt::ISODate), kind}};
    const KindsCondition k = kindsCondition(QStringLiteral("vidb"), kinds);
    append(c, {k.sql, k.args});
    if (!organisations.sql.isEmpty()) {
        append(c, {QStringLiteral("c_org") + organisations.sql, organisations.args});
    }
    if (kind == kExpenditurePlan) {
        append(c, subdivisionCondition(QStringLiteral("podrazd"), subdivision));
    }
    return c;
}

std::vector<LadderRow> buildLadder(const std::vector<LadderRow>& base, const LadderOptions& o) {
    using Key = std::tuple<int, int, QString, QString, QString, QString, QString>;
    std::map<Key, LadderRow> levels;
    std::size_t columns = 0;
    for (const LadderRow& b : base) {
        columns = std::max(columns, b.sums.size());
    }
    auto add = [&](LadderRow r, const LadderRow& b) {
        const Key key{r.gr1, r.gr2, r.statadm, r.razdel, r.cstat, r.vrash, r.stat};
        auto [it, fresh] = levels.try_emplace(key, std::move(r));
        if (fresh) {
            it->second.sums.assign(columns, Money());
        }
        for (std::size_t i = 0; i < b.sums.size(); ++i) {
            it->second.sums[i] += b.sums[i];
        }
    };
    auto named = [&](int level, const QString& code) -> std::optional<QString> {
        return o.name ? o.name(level, code) : std::optional<QString>(QString());
    };
    auto level = [&](const LadderRow& b, int gr2, const QString& code, LadderRow r) {
        if (auto n = named(gr2, code)) {
            r.gr1 = 2;
            r.statadm = b.statadm.trimmed();
            r.gr2 = gr2;
            r.name = *n;
            add(std::move(r), b);
        }
    };
    auto keys = [](const QString& razdel, const QString& cstat = {}, const QString& vrash = {},
                   const QString& stat = {}) {
        LadderRow r;
        r.razdel = razdel;
        r.cstat = cstat;
        r.vrash = vrash;
        r.stat = stat;
        return r;
    };
    auto top = [&](int gr1, int gr2, const QString& name) {
        LadderRow r;
        r.gr1 = gr1;
        r.gr2 = gr2;
        r.name = name;
        return r;
    };
    std::vector<LadderRow> out;
    for (const LadderRow& b : base) {
        if (o.organisation) {
            add(top(1, kLevelOrganisation, o.organisationName), b);
        }
        if (o.total) {
            add(top(3, kLevelTotal, o.totalName), b);
        }
        const QString razdel = b.razdel.trimmed();
        const QString cstat = b.cstat.trimmed();
        const QString vrash = b.vrash.trimmed();
        const QString stat = b.stat.trimmed();
        if (o.sections && razdel.size() >= 2) {
            level(b, kLevelSection, razdel.left(2) + QStringLiteral("00"), keys(razdel.left(2)));
            if (razdel.size() >= 4) {
                level(b, kLevelSubsection, razdel.left(4), keys(razdel.left(4)));
            }
        }
        if (o.articleGroups) {
            if (auto g = targetArticleGroup(cstat, o.year)) {
                level(b, kLevelArticleGroup, *g, keys(razdel, *g));
            }
        }
        if (o.articles && !cstat.isEmpty()) {
            level(b, kLevelArticle, cstat, keys(razdel, cstat));
        }
        if (o.expenseKinds && !vrash.isEmpty()) {
            level(b, kLevelExpenseKind, vrash, keys(razdel, cstat, vrash));
        }
        // The groups of a three-character code sit in its own key column, the keys above kept.
        const auto codeLevels = [&](const QString& code, LadderRow k, QString LadderRow::*column) {
            if (auto g = codeGroup(code)) {
                k.*column = *g;
                level(b, kLevelCodeGroup, *g, k);
            }
            if (auto g = codeSubgroup(code)) {
                k.*column = *g;
                level(b, kLevelCodeSubgroup, *g, k);
            }
        };
        if (o.groups == LadderOptions::Groups::OfStat) {
            codeLevels(stat, keys(razdel, cstat, vrash), &LadderRow::stat);
        } else if (o.groups == LadderOptions::Groups::OfVrash) {
            codeLevels(vrash, keys(razdel, cstat), &LadderRow::vrash);
        }
        LadderRow d = b;
        d.gr1 = 2;
        d.gr2 = kLevelDetail;
        d.statadm = b.statadm.trimmed();
        d.razdel = razdel;
        d.cstat = cstat;
        d.vrash = vrash;
        d.stat = stat;
        d.sums.resize(columns);
        out.push_back(std::move(d));
    }
    for (auto& [key, r] : levels) {
        out.push_back(std::move(r));
    }
    for (LadderRow& r : out) {
        for (Money& m : r.sums) {
            m = inUnit(m, o.divisor);
        }
        const auto f = o.formatLines.find(r.gr2);
        r.formatline =
            f != o.formatLines.end() && f->second >= 1 && f->second <= 10 ? f->second : 0;
        showCodes(r, o.shown);
    }
    // Blanks sort before digits, so every level row comes just before the rows it sums.
    std::stable_sort(out.begin(), out.end(), [](const LadderRow& a, const LadderRow& b) {
        return std::tie(a.gr1, a.statadm, a.razdel, a.cstat, a.vrash, a.stat, a.gr2) <
               std::tie(b.gr1, b.statadm, b.razdel, b.cstat, b.vrash, b.stat, b.gr2);
    });
    return out;
}

std::function<std::optional<QString>(int, const QString&)> classifierNames(
    db::Database& db, int year, LadderOptions::Groups groups) {
    // A ladder asks for the same few codes once per base row: each is read once.
    auto known = std::make_shared<std::map<std::pair<int, QString>, std::optional<QString>>>();
    return [&db, year, groups, known](int level, const QString& code) -> std::optional<QString> {
        const auto seen = known->find({level, code});
        if (seen != known->end()) {
            return seen->second;
        }
        auto& answer = (*known)[{level, code}];
        QString table;
        QString column;
        switch (level) {
            case kLevelSection:
            case kLevelSubsection:
                table = QStringLiteral("tsp1n"), column = QStringLiteral("razdel");
                break;
            case kLevelArticleGroup:
            case kLevelArticle:
                table = QStringLiteral("tsp12"), column = QStringLiteral("cstat");
                break;
            case kLevelExpenseKind:
                table = QStringLiteral("tsp13"), column = QStringLiteral("vrash");
                break;
            case kLevelCodeGroup:
            case kLevelCodeSubgroup:
                if (groups == LadderOptions::Groups::OfVrash) {
                    table = QStringLiteral("tsp13"), column = QStringLiteral("vrash");
                } else {
                    table = QStringLiteral("tsp14"), column = QStringLiteral("stat");
                }
                break;
            default:
                return answer = QString();
        }
        auto rows = db.query(QStringLiteral("SELECT im FROM %1 WHERE fl_year = ? AND trim(%2) = ? "
                                            "LIMIT 1")
                                 .arg(table, column),
                             {year, code});
        if (!rows || rows->empty()) {
            return answer = std::nullopt;
        }
        return answer = (*rows)[0][0].text().trimmed();
    };
}

AmendmentWindow windowFromDate(const QDate& date) {
    return {date, QDate(date.year(), 12, 31)};
}

AmendmentWindow windowFromDayAfter(const QDate& date) {
    const QDate end(date.year(), 12, 31);
    return {date == end ? date : date.addDays(1), end};
}

AmendmentWindow windowToQuarterEnd(const QDate& date) {
    const int lastMonth = (date.month() - 1) / 3 * 3 + 3;
    const QDate first(date.year(), lastMonth, 1);
    return {date, QDate(date.year(), lastMonth, first.daysInMonth())};
}

std::optional<DatedPlan> datedPlanOf(const QString& kind, const QString& code, const QDate& date) {
    static const QStringList quarters = {"sum1", "sum2", "sum3", "sum4"};
    const QString c = code.trimmed();
    if (kind == kExpenditurePlan) {
        if (c == QLatin1String("19")) {
            return DatedPlan{windowToQuarterEnd(date), quarters.mid(0, (date.month() + 2) / 3)};
        }
        for (const char* fromDate : {"29", "30", "36", "44"}) {
            if (c == QLatin1String(fromDate)) {
                return DatedPlan{windowFromDate(date), quarters};
            }
        }
        for (const char* dayAfter : {"37", "42", "43"}) {
            if (c == QLatin1String(dayAfter)) {
                return DatedPlan{windowFromDayAfter(date), quarters};
            }
        }
    } else if (kind == kIncomePlan && (c == QLatin1String("7") || c == QLatin1String("8"))) {
        return DatedPlan{windowFromDayAfter(date), quarters};
    }
    return std::nullopt;
}

std::optional<std::map<std::int64_t, Money>> amendmentsInWindow(db::Database& db,
                                                                const PlanTables& t,
                                                                const AmendmentWindow& w,
                                                                const QStringList& fields) {
    QString sql = QStringLiteral(
                      "SELECT c_budb, vsum(sum_izm) FROM %1 WHERE date_oper >= ? AND "
                      "date_oper <= ?")
                      .arg(db::Database::quoteName(t.history));
    db::Args args{w.from, w.to};
    if (!fields.isEmpty()) {
        QStringList marks;
        for (const QString& f : fields) {
            marks << QStringLiteral("?");
            args.emplace_back(f.trimmed());
        }
        sql += QStringLiteral(" AND trim(field_izm) IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    sql += QStringLiteral(" GROUP BY c_budb");
    auto rows = db.query(sql, args);
    if (!rows) {
        return std::nullopt;
    }
    std::map<std::int64_t, Money> out;
    for (const auto& r : *rows) {
        out[r[0].integer()] = r[1].money();
    }
    return out;
}

std::optional<std::map<std::int64_t, std::vector<Money>>> amendmentsInWindowByColumn(
    db::Database& db, const PlanTables& t, const AmendmentWindow& w, const QStringList& fields) {
    std::map<std::int64_t, std::vector<Money>> out;
    if (fields.isEmpty()) {
        return out;
    }
    std::vector<QByteArray> names;
    names.reserve(std::size_t(fields.size()));
    for (const QString& f : fields) {
        names.push_back(f.trimmed().toUtf8());
    }
    // The rows of the window in the order of the index, read once and summed here by column:
    // in the engine each column asked would trim the field's name of every row again.
    std::vector<Money>* row = nullptr;
    std::int64_t rowKey = 0;
    const bool ok = db.forEachRow(
        QStringLiteral("SELECT c_budb, field_izm, sum_izm FROM %1 WHERE date_oper >= ? AND "
                       "date_oper <= ? ORDER BY c_budb")
            .arg(db::Database::quoteName(t.history)),
        {w.from, w.to}, [&](const db::StreamedRow& r) {
            const db::StreamedRow::Cell field = r.cell(1);
            if (field.type == db::StreamedRow::Type::Null) {
                return;
            }
            // As the engine's trim(): the spaces either side only.
            std::string_view name = field.text;
            while (!name.empty() && name.front() == ' ') {
                name.remove_prefix(1);
            }
            while (!name.empty() && name.back() == ' ') {
                name.remove_suffix(1);
            }
            std::size_t column = 0;
            while (column < names.size() &&
                   std::string_view(names[column].constData(), std::size_t(names[column].size())) !=
                       name) {
                ++column;
            }
            if (column == names.size()) {
                return;
            }
            const std::int64_t key = r.integer(0);
            if (!row || key != rowKey) {
                row = &out[key];
                row->resize(names.size());
                rowKey = key;
            }
            (*row)[column] += r.money(2);
        });
    if (!ok) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::map<std::int64_t, AmendmentTotals>> amendmentTotals(db::Database& db,
                                                                       const PlanTables& t) {
    auto rows = db.query(QStringLiteral("SELECT c_budb, trim(field_izm), vsum(sum_izm) FROM %1 "
                                        "GROUP BY c_budb, trim(field_izm)")
                             .arg(db::Database::quoteName(t.history)));
    if (!rows) {
        return std::nullopt;
    }
    std::map<std::int64_t, AmendmentTotals> out;
    for (const auto& r : *rows) {
        AmendmentTotals& a = out[r[0].integer()];
        const QString f = r[1].text();
        const Money m = r[2].money();
        if (f == QLatin1String("sum1")) {
            a.ut1 += m;
        } else if (f == QLatin1String("sum2")) {
            a.ut2 += m;
        } else if (f == QLatin1String("sum3")) {
            a.ut3 += m;
        } else if (f == QLatin1String("sum4")) {
            a.ut4 += m;
        }
    }
    return out;
}

}  // namespace vorn::budget
