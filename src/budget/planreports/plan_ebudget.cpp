/*
 * Builds five exports of the expenditure plan, with amounts written as text of fixed width. Three
 * start from ebudgetPlanRows, which takes the stored plan and subtracts the amendments of a date
 * window; the other two start from ebudgetCashRows, which sums accounting operations up to the
 * report date. The table builders then group or lay out those rows and, but for the transfers and
 * their name lookups, do not touch the database. The definitions at the end join reader, builder
 * and template, and a failed read of the rows gives no report.
 */
#include "budget/planreports/plan_ebudget.h"

#include "platform/db/catalog.h"
#include "platform/db/database.h"

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace vorn::budget {

using db::col::C;
using db::col::I;

namespace {

QString section(const QString& razdel) {
    return razdel.left(2);
}
QString subsection(const QString& razdel) {
    return razdel.mid(2, 2);
}

// The text amounts are declared through amountColumns after the named columns, so each builder
// appends its sums last, in the same order.
ReportTable textTable(std::vector<db::Column> columns) {
    ReportTable t;
    t.layout.name = QStringLiteral("tmpTable");
    t.layout.columns = std::move(columns);
    return t;
}

// The unnamed amount columns, known by their place.
void amountColumns(std::vector<db::Column>& columns, int count) {
    for (int i = 1; i <= count; ++i) {
        // Fifteen is also the width that ebudgetAmount pads to; the two have to change together.
        columns.push_back(C(QStringLiteral("sum_%1").arg(i), 15));
    }
}

// What a window total of one amended column is taken from: the first three characters of
// field_izm name the year it changes.
QString windowTotal(const QString& history, const char* field) {
    // A correlated subquery that relies on the plan table's alias p in the outer query. It holds
    // two marks, the first and last day of the window, both inclusive; coalesce turns a row
    // without amendments into zero, so that the subtraction works.
    return QStringLiteral(
               "(SELECT coalesce(vsum(h.sum_izm), 0) FROM %1 h WHERE h.c_budb = p.c_tab AND "
               "h.date_oper >= ? AND h.date_oper <= ? AND substr(h.field_izm, 1, 3) = '%2')")
        .arg(db::Database::quoteName(history), QLatin1String(field));
}

}  // namespace

QString ebudgetAmount(const Money& m) {
    // Pads on the left with blanks: a text of seven characters such as 1250,00 gets eight of them.
    // A text longer than 15 is not cut.
    return m.toString(QLatin1Char(',')).rightJustified(15, QLatin1Char(' '));
}

std::optional<std::vector<EbudgetPlanRow>> ebudgetPlanRows(db::Database& db,
                                                           const PlanReportScope& scope,
                                                           const PlanTables& tables,
                                                           const AmendmentWindow& window) {
    const RowCondition c = scope.rows();
    // Columns 0 to 5 are the codes, 6 to 9 the quarters, 10 and 11 the later years, and 12 to 14
    // the window totals for the year, year2 and year3. The reading loop uses these numbers
    // directly.
    const QString sql =
        QStringLiteral(
            "SELECT p.statadm, p.razdel, p.cstat, p.vrash, p.stat, p.statdop, p.sum1, p.sum2, "
            "p.sum3, p.sum4, p.year2, p.year3, %1, %2, %3 FROM %4 p%5")
            .arg(windowTotal(tables.history, "sum"), windowTotal(tables.history, "y_2"),
                 windowTotal(tables.history, "y_3"), db::Database::quoteName(tables.table),
                 c.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.sql);
    db::Args args;
    // The three subqueries come before the WHERE clause and each takes its own pair of dates, so
    // the pair is given three times ahead of the scope's arguments.
    for (int i = 0; i < 3; ++i) {
        args.insert(args.end(), {window.from, window.to});
    }
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto rows = db.query(sql, args);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<EbudgetPlanRow> out;
    out.reserve(rows->size());
    for (const auto& r : *rows) {
        EbudgetPlanRow e;
        e.statadm = r[0].text().trimmed();
        e.razdel = r[1].text().trimmed();
        e.cstat = r[2].text().trimmed();
        e.vrash = r[3].text().trimmed();
        e.stat = r[4].text().trimmed();
        e.statdop = r[5].text().trimmed();
        // Amendments inside the window are taken back off the stored amount. Four quarters of 100
        // with amendments of 30 in the window give 370. One total serves all quarters, since the
        // prefix sum does not tell them apart.
        e.year = r[6].money() + r[7].money() + r[8].money() + r[9].money() - r[12].money();
        e.year2 = r[10].money() - r[13].money();
        e.year3 = r[11].money() - r[14].money();
        out.push_back(std::move(e));
    }
    return out;
}

ReportTable ebudgetSchedule(const std::vector<EbudgetPlanRow>& allocations,
                            const std::vector<EbudgetPlanRow>& limits, const EbudgetSettings& s) {
    using Key = std::tuple<QString, QString, QString, QString, QString>;
    // Places 0 to 2 hold the allocations of the three years and 3 to 5 the limits of the same
    // years.
    std::map<Key, std::array<Money, 6>> groups;
    // Without the KOSGU column each row gets the same three blanks, so rows that differ only in
    // stat merge into one line.
    const QString noArticle = QStringLiteral("   ");
    auto add = [&](const EbudgetPlanRow& r, bool allocation, bool limit) {
        auto& g =
            groups[Key{r.statadm, r.razdel, r.cstat, r.vrash, s.kosguColumn ? r.stat : noArticle}];
        const std::array<Money, 3> years{r.year, r.year2, r.year3};
        for (std::size_t i = 0; i < 3; ++i) {
            if (allocation) {
                g[i] += years[i];
            }
            if (limit) {
                // The shift by 3 moves a year to the limits' half: year2 goes to g[1] as an
                // allocation and to g[4] as a limit.
                g[i + 3] += years[i];
            }
        }
    };
    // Without any limit row the limits are the allocations themselves.
    for (const EbudgetPlanRow& r : allocations) {
        // One limit row is enough to stop the copying. From then on a group with allocations only
        // shows zero limits.
        add(r, true, limits.empty());
    }
    for (const EbudgetPlanRow& r : limits) {
        // A limit whose codes have no allocation still opens its own group, with zeros in the
        // first three sums.
        add(r, false, true);
    }
    std::vector<db::Column> columns{C("statadm", 3), C("kodsvod", 8), C("razdel", 4),
                                    C("cstat", 10),  C("vrash", 3),   C("stat", 3)};
    amountColumns(columns, 6);
    columns.push_back(C("date_okon", 10));
    ReportTable t = textTable(std::move(columns));
    for (const auto& [key, sums] : groups) {
        // A line is dropped only if all six sums are zero; amounts that cancel out in a group
        // count as zero here.
        if (std::all_of(sums.begin(), sums.end(), [](const Money& m) { return m.isZero(); })) {
            continue;
        }
        const auto& [statadm, razdel, cstat, vrash, stat] = key;
        std::vector<db::Value> row{statadm, s.registerCode, razdel, cstat, vrash, stat};
        // The map's array order is the column order sum_1 to sum_6.
        for (const Money& m : sums) {
            row.emplace_back(ebudgetAmount(m));
        }
        row.emplace_back(QStringLiteral("01.01.2099"));
        t.rows.push_back(std::move(row));
    }
    return t;
}

ReportTable ebudgetTransfers(db::Database& db, int year,
                             const std::vector<EbudgetPlanRow>& allocations,
                             const EbudgetSettings& s) {
    // Rows are ordered by the codes; the name and the territory code stand before them only as
    // grouping keys, and they are one per expense kind and one per report.
    using Key = std::tuple<QString, QString, QString, QString, QString, QString>;
    std::map<Key, std::array<Money, 3>> groups;
    for (const EbudgetPlanRow& r : allocations) {
        // Only expense kinds beginning with 5 enter the transfers; the rest of the plan is passed
        // over.
        if (!r.vrash.startsWith(QLatin1Char('5'))) {
            continue;
        }
        // statdop is part of the key, so one expense kind can give several lines.
        auto& g = groups[Key{r.statadm, section(r.razdel), subsection(r.razdel), r.cstat, r.vrash,
                             r.statdop}];
        g[0] += r.year;
        g[1] += r.year2;
        g[2] += r.year3;
    }
    // Each kind is looked up once, however many lines use it. A kind without a name is remembered
    // as well, so its query is not repeated.
    std::map<QString, QString> names;
    auto nameOf = [&](const QString& vrash) {
        auto it = names.find(vrash);
        if (it == names.end()) {
            const auto v =
                db.scalar(u"SELECT im FROM tsp13 WHERE fl_year = ? AND vrash = ?", {year, vrash});
            const QString im = v && !v->isNull() ? v->text().trimmed() : QString();
            // A missing, empty or unreadable name becomes 254 blanks, the width of the im column,
            // and does not stop the report.
            it = names.emplace(vrash, im.isEmpty() ? QString(254, QLatin1Char(' ')) : im).first;
        }
        return it->second;
    };
    std::vector<db::Column> columns{C("kod_tr", 20), C("form_tr", 20), C("im", 254),
                                    C("oktmo", 250), C("kodsvod", 8),  C("statadm", 3),
                                    C("razd1", 2),   C("razd2", 2),    C("cstat", 10),
                                    C("vrash", 3),   C("statdop", 20)};
    amountColumns(columns, 3);
    ReportTable t = textTable(std::move(columns));
    // Padded once before the loop, since the same code stands in every line. A longer text would
    // stay as it is.
    const QString oktmo = s.oktmo.leftJustified(250, QLatin1Char(' '));
    for (const auto& [key, sums] : groups) {
        if (std::all_of(sums.begin(), sums.end(), [](const Money& m) { return m.isZero(); })) {
            continue;
        }
        const auto& [statadm, razd1, razd2, cstat, vrash, statdop] = key;
        // The first two cells, kod_tr and form_tr, are left empty; the others follow the declared
        // columns and not the order of the key.
        std::vector<db::Value> row{QString(),      QString(), nameOf(vrash), oktmo,
                                   s.registerCode, statadm,   razd1,         razd2,
                                   cstat,          vrash,     statdop};
        for (const Money& m : sums) {
            row.emplace_back(ebudgetAmount(m));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

ReportTable ebudgetDistribution(const std::vector<EbudgetPlanRow>& rows, double divisor) {
    using Key = std::tuple<QString, QString, QString, QString>;
    std::map<Key, std::array<Money, 3>> groups;
    for (const EbudgetPlanRow& r : rows) {
        // The kind is replaced by its subgroup, which merges the kinds below it. If no subgroup
        // can be derived, the code itself is kept and the amount is not lost.
        const QString subgroup = codeSubgroup(r.vrash).value_or(r.vrash);
        auto& g = groups[Key{section(r.razdel), subsection(r.razdel), r.cstat, subgroup}];
        g[0] += r.year;
        g[1] += r.year2;
        g[2] += r.year3;
    }
    std::vector<db::Column> columns{I("id"), C("razd1", 2), C("razd2", 2), C("cstat", 10),
                                    C("vrash", 3)};
    amountColumns(columns, 3);
    ReportTable t = textTable(std::move(columns));
    int id = 0;
    for (const auto& [key, sums] : groups) {
        std::array<Money, 3> shown;
        for (std::size_t i = 0; i < 3; ++i) {
            // The division is done on the group's sum and not on each row, so rounding happens
            // once per printed amount.
            shown[i] = inUnit(sums[i], divisor);
        }
        // The test looks at the undivided sums: a group that is small enough to show as zero in
        // the chosen unit still prints.
        if (std::all_of(sums.begin(), sums.end(), [](const Money& m) { return m.isZero(); })) {
            continue;
        }
        const auto& [razd1, razd2, cstat, vrash] = key;
        // The number is raised only after the zero test, so the printed ids run from 1 without
        // gaps.
        std::vector<db::Value> row{++id, razd1, razd2, cstat, vrash};
        for (const Money& m : shown) {
            row.emplace_back(ebudgetAmount(m));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

// Builds the SQL text together with its arguments. Marks are bound by position, so every piece of
// text that holds a mark must be added in the same order as its arguments.
RowCondition ebudgetCashQuery(const PlanReportScope& scope) {
    // Each term stands on its own account so that the indexes of the debit and credit accounts
    // find the few operations of a year's postings (a prefix of the account is a range of it);
    // the operations lead the join, since the documents of the period are nearly all of them.
    const QString credit = QStringLiteral("(o.schk >= ? AND o.schk < ?)");
    const QString debit = QStringLiteral("(o.schd >= ? AND o.schd < ?)");
    RowCondition q;
    QStringList terms;
    // Returns the term unchanged and, as its real work, appends the two bounds of the account
    // range. The last character is raised by one: 201 11 gives the bounds 201 11 and 201 12, which
    // take in every account that begins with 201 11.
    auto prefix = [&](const QString& term, const char* account) {
        QString next = QString::fromLatin1(account);
        next[next.size() - 1] = QChar(next.back().unicode() + 1);
        q.args.insert(q.args.end(), {QString::fromLatin1(account), next});
        return term;
    };
    for (const char* a : {"201 11", "201 21", "304 05"}) {
        terms << prefix(credit, a);
    }
    // Both marked returns stand on the one range of "201 34", read once for the two debit
    // accounts rather than once for each.
    // (The parameters go in the order of their marks, so each prefix is taken in turn.)
    QString returns = prefix(credit, "201 34") + QStringLiteral(" AND o.backkass AND (");
    returns += prefix(debit, "201 11") + QStringLiteral(" OR ");
    returns += prefix(debit, "201 21") + u')';
    // This term needs no outer brackets, because AND binds closer than OR; the brackets inside it
    // keep the two debit ranges together.
    terms << returns;
    terms << prefix(debit, "304 05");
    const KindsCondition kinds = kindsCondition(QStringLiteral("o.vidb"), scope.kinds);
    // The sign follows the credit account: an operation crediting one of the three listed accounts
    // counts as it is, and the others, which are the returns and the debits of 304 05, count
    // negative. An operation that meets several terms is still read once. The brackets around the
    // joined terms make the dates apply to all of them.
    QString sql = QStringLiteral(
                      "SELECT o.statadm, o.razdel, o.cstat, o.vrash, o.statdop, "
                      "CASE WHEN substr(o.schk, 1, 6) IN ('201 11', '201 21', '304 05') "
                      "THEN o.sumop ELSE -o.sumop END FROM operab o CROSS JOIN documents d ON "
                      "d.counter = o.counter WHERE (%1) AND d.datdok >= ? AND d.datdok <= ?")
                      .arg(terms.join(QStringLiteral(" OR ")));
    // The period runs from the first day of the report date's year to that date, both included.
    // These two arguments follow those of all the account terms.
    q.args.insert(q.args.end(), {QDate(scope.date.year(), 1, 1), scope.date});
    // Each optional condition adds its text and its arguments in one step; an empty one adds
    // neither.
    if (!kinds.sql.isEmpty()) {
        sql += QStringLiteral(" AND ") + kinds.sql;
        q.args.insert(q.args.end(), kinds.args.begin(), kinds.args.end());
    }
    if (!scope.organisations.sql.isEmpty()) {
        sql += QStringLiteral(" AND d.c_org") + scope.organisations.sql;
        q.args.insert(q.args.end(), scope.organisations.args.begin(),
                      scope.organisations.args.end());
    }
    q.sql = sql;
    return q;
}

// Reads the operations and returns one sum per set of codes, ordered by the codes. Groups that
// come to zero are kept.
std::optional<std::vector<EbudgetCashRow>> ebudgetCashRows(db::Database& db,
                                                           const PlanReportScope& scope) {
    const RowCondition q = ebudgetCashQuery(scope);
    // The operations are summed here by their codes as stored, in a hash: the engine's
    // grouping would sort a year's selected operations first. The sums are exact kopecks, as
    // the engine's own exact sum gives them.
    std::unordered_map<std::string, Money> stored;
    std::string key;
    const bool read = db.forEachRow(q.sql, q.args, [&](const db::StreamedRow& row) {
        // Each code after its length, so that no character of a code can shift another.
        key.clear();
        for (int c = 0; c < 5; ++c) {
            // The codes are joined as raw bytes, without making a QString for each operation;
            // decoding waits until the rows have been reduced to distinct code sets.
            const std::string_view code = row.bytes(c);
            // Without the length the codes 12 and 3 would give the same key as 1 and 23, and their
            // sums would merge.
            const auto length = std::uint32_t(code.size());
            key.append(reinterpret_cast<const char*>(&length), sizeof length);
            key.append(code);
        }
        // A new key starts from zero. Column 5 already carries its sign from the query.
        stored[key] += row.value(5).money();
    });
    if (!read) {
        // Reading may stop halfway, so the sums gathered by then are dropped and not returned.
        return std::nullopt;
    }
    // The codes are grouped once more as the report shows them, blanks trimmed.
    using Key = std::tuple<QString, QString, QString, QString, QString>;
    std::map<Key, Money> groups;
    // The hash has no useful order; the second map supplies it.
    for (const auto& [codes, sum] : stored) {
        std::array<QString, 5> c;
        std::size_t at = 0;
        for (QString& code : c) {
            std::uint32_t length = 0;
            // Reads the key back as it was written: a length, then that many bytes, five times
            // over. memcpy is used since the length may stand at an unaligned place in the string.
            std::memcpy(&length, codes.data() + at, sizeof length);
            at += sizeof length;
            code = QString::fromUtf8(codes.data() + at, qsizetype(length)).trimmed();
            at += length;
        }
        // Trimming and the cut of the section to four characters can make several stored code sets
        // equal, hence the addition here.
        groups[Key{c[0], c[1].left(4), c[2], c[3], c[4]}] += sum;
    }
    std::vector<EbudgetCashRow> out;
    for (const auto& [key, sum] : groups) {
        const auto& [statadm, razdel, cstat, vrash, statdop] = key;
        out.push_back({statadm, razdel, cstat, vrash, statdop, sum});
    }
    return out;
}

// Turns each cash row into one line without further grouping. The first cell, pp, stays empty, and
// both amount columns show the same sum.
ReportTable ebudgetCashExecution(const std::vector<EbudgetCashRow>& rows,
                                 const EbudgetSettings& s) {
    std::vector<db::Column> columns{C("pp", 10),        C("statadm", 3), C("kodsvod", 8),
                                    C("name_org", 254), C("razd1", 2),   C("razd2", 2),
                                    C("cstat", 10),     C("vrash", 3),   C("kodceli", 20)};
    amountColumns(columns, 2);
    ReportTable t = textTable(std::move(columns));
    for (const EbudgetCashRow& r : rows) {
        const QString sum = ebudgetAmount(r.sum);
        t.rows.push_back({QString(), r.statadm, s.registerCode, s.organfull, section(r.razdel),
                          subsection(r.razdel), r.cstat, r.vrash, r.statdop, sum, sum});
    }
    return t;
}

// Uses the same cash rows as the execution report, with a single amount column and without the
// register code.
ReportTable ebudgetObligations(const std::vector<EbudgetCashRow>& rows, const EbudgetSettings& s) {
    std::vector<db::Column> columns{C("statadm", 3), C("name_org", 254), C("razd1", 2),
                                    C("razd2", 2),   C("cstat", 10),     C("vrash", 3),
                                    C("kodceli", 20)};
    amountColumns(columns, 1);
    ReportTable t = textTable(std::move(columns));
    for (const EbudgetCashRow& r : rows) {
        t.rows.push_back({r.statadm, s.organfull, section(r.razdel), subsection(r.razdel), r.cstat,
                          r.vrash, r.statdop, ebudgetAmount(r.sum)});
    }
    return t;
}

namespace {

EbudgetSettings settingsOf(const PlanReportInput& in) {
    EbudgetSettings s;
    // An unset register code becomes eight zeros, as many characters as the kodsvod column is
    // declared with.
    s.registerCode = in.printSettings.registerCode.isEmpty() ? QStringLiteral("00000000")
                                                             : in.printSettings.registerCode;
    s.kosguColumn = in.printSettings.kosguAsIndicator;
    s.oktmo = in.oktmo;
    s.organfull = in.organfull;
    return s;
}

PlanReportResult resultOf(const char* templateName, ReportTable t) {
    PlanReportResult r;
    // The template names are narrow literals with Cyrillic letters, so they have to be decoded as
    // UTF-8.
    r.templateName = QString::fromUtf8(templateName);
    r.tables.push_back(std::move(t));
    return r;
}

// The tables are passed separately from the scope, so a report can read a pair other than the
// chosen one. The window is taken from the scope's date, and amendments falling in it are
// subtracted.
std::optional<std::vector<EbudgetPlanRow>> planOnDate(const PlanReportInput& in,
                                                      const PlanTables& tables) {
    return ebudgetPlanRows(in.db, in.scope, tables, windowFromDayAfter(in.scope.date));
}

}  // namespace

std::vector<PlanReportDefinition> ebudgetReports() {
    const QString r = kExpenditurePlan;
    return {
        {r, QStringLiteral("37"),
         [](const PlanReportInput& in) -> std::optional<PlanReportResult> {
             // Both pairs are read whatever the window shows.
             const auto allocations = planOnDate(in, planTables(false));
             const auto limits = planOnDate(in, planTables(true));
             // Both reads must succeed. An empty list of limits is not a failure: the schedule
             // then repeats the allocations as limits.
             if (!allocations || !limits) {
                 return std::nullopt;
             }
             return resultOf("Электронный Бюджет. Сводная Бюджетная роспись по расходам.xlt",
                             ebudgetSchedule(*allocations, *limits, settingsOf(in)));
         }},
        {r, QStringLiteral("42"),
         [](const PlanReportInput& in) -> std::optional<PlanReportResult> {
             // Fixed to the same tables that report 37 takes its allocations from, whatever the
             // scope's own choice.
             const auto allocations = planOnDate(in, planTables(false));
             if (!allocations) {
                 return std::nullopt;
             }
             return resultOf("Электронный Бюджет. Межбюджетные трансферты.xlt",
                             ebudgetTransfers(in.db, in.scope.year, *allocations, settingsOf(in)));
         }},
        {r, QStringLiteral("43"),
         [](const PlanReportInput& in) -> std::optional<PlanReportResult> {
             // This one follows the tables chosen in the scope, and it is also the only one here
             // that applies the divisor.
             const auto rows = planOnDate(in, in.scope.tables);
             if (!rows) {
                 return std::nullopt;
             }
             return resultOf("Электронный Бюджет. Распределение БА.xlt",
                             ebudgetDistribution(*rows, in.scope.divisor));
         }},
        {r, QStringLiteral("38"),
         [](const PlanReportInput& in) -> std::optional<PlanReportResult> {
             const auto rows = ebudgetCashRows(in.db, in.scope);
             if (!rows) {
                 return std::nullopt;
             }
             return resultOf("Электронный Бюджет. Кассовое исполнение по расходам.xlt",
                             ebudgetCashExecution(*rows, settingsOf(in)));
         }},
        {r, QStringLiteral("40"),
         [](const PlanReportInput& in) -> std::optional<PlanReportResult> {
             // The same reader as for report 38, so for the same scope the two reports agree line
             // by line.
             const auto rows = ebudgetCashRows(in.db, in.scope);
             if (!rows) {
                 return std::nullopt;
             }
             return resultOf("Электронный Бюджет. Бюджетные обязательства.xlt",
                             ebudgetObligations(*rows, settingsOf(in)));
         }},
    };
}

}  // namespace vorn::budget
