#include "reporting/plan_figures.h"

#include "budget/plan/plan_rows.h"
#include "budget/planreports/plan_report_frame.h"
#include "shell/services/cls_date.h"
#include "shell/services/session.h"

#include <array>
#include <map>
#include <optional>

namespace vorn::reporting {

const QStringList& planEntryColumns() {
    static const QStringList columns = {
        "tmp_count", "nd",      "nk",      "vidb", "gsum",       "rasdr",     "st",  "cst",
        "cstv",      "rasdr1",  "st1",     "cst1", "cstv1",      "rasdd",     "ist", "rasdd1",
        "ist1",      "statadm", "statdop", "dv",   "back_old_y", "back_old_d"};
    return columns;
}

bool createPlanCursor(shell::Session& session, const QString& name) {
    return session.database().createCursor(
        name, QStringLiteral("SELECT 0 AS tmp_count, '' AS nd, '' AS nk, '' AS vidb, "
                             "0.0 AS gsum, '' AS rasdr, '' AS st, '' AS cst, '' AS cstv, "
                             "'' AS rasdr1, '' AS st1, '' AS cst1, '' AS cstv1, '' AS rasdd, "
                             "'' AS ist, '' AS rasdd1, '' AS ist1, '' AS statadm, "
                             "'' AS statdop, '' AS dv, '' AS back_old_y, '' AS back_old_d "
                             "WHERE 0"));
}

QDate changeDate(shell::Session& session, int year) {
    const QDate stored = shell::shortDateFromText(
        session.oadm.SelectParameter(QStringLiteral("date_change_plan"), true, true,
                                     shell::shortDateText(shell::cls_Date::GetEmptyDate())));
    if (!stored.isValid() || stored == shell::cls_Date::GetEmptyDate() || stored.year() < year) {
        return QDate(year, 1, 1);
    }
    return stored;
}

namespace {

// One plan table of the run with its quarters net of the amendments after the report month;
// as stored in the editions that take no amendment out.
bool netPlan(shell::Session& session, const RunValues& run, bool limits) {
    db::Database& db = session.database();
    const budget::PlanTables tables = budget::planTables(limits);
    const QString cursor = QLatin1String(limits ? kCurLimb : kCurBudb);
    const QString history = QLatin1String(limits ? "tmp_cursor_l_h" : "tmp_cursor_b_h");
    db::SqlCondition where{QStringLiteral("p.data >= ? AND p.data < ?"),
                           {QDate(run.year, 1, 1), QDate(run.year + 1, 1, 1)}};
    where.append(run.orgIn(QStringLiteral("p.c_org")));
    where.append(run.kindIn(QStringLiteral("p.vidb")));
    const QString head = QStringLiteral(
        "p.c_tab, p.data, p.fl_what, p.c_org, p.vidb, p.statadm, p.podrazd, p.razdel, p.cstat, "
        "p.vrash, p.stat, p.statan, p.statdop, p.year1, p.year2, p.year3, p.year4");
    const QString sums = QStringLiteral("p.sum1, p.sum2, p.sum3, p.sum4");
    // December takes nothing back: no month of the year follows it.
    if (run.reportMonth == 12 || !run.is().planHistory) {
        return db.createCursor(cursor,
                               QStringLiteral("SELECT %1, %2 FROM %3 p WHERE ")
                                       .arg(head, sums, tables.table) +
                                   where.sql,
                               where.args);
    }
    const budget::AmendmentWindow window{QDate(run.year, run.reportMonth, 1).addMonths(1),
                                         QDate(run.year, 12, 31)};
    const auto later = budget::amendmentsInWindowByColumn(
        db, tables, window, {"sum1", "sum2", "sum3", "sum4"});
    if (!later) {
        return false;
    }
    // Keyed by the plan row, so that each plan row finds its amendments by the key.
    if (!db.dropCursor(history) ||
        !db.exec(QStringLiteral("CREATE TEMP TABLE %1 (c_budb INTEGER PRIMARY KEY, sum1_h, "
                                "sum2_h, sum3_h, sum4_h)")
                     .arg(history))) {
        return false;
    }
    // In statements of a hundred rows each: the cursor is this connection's own, and a
    // statement per row would cost more than the amendments' query.
    constexpr int kBatch = 100;
    auto it = later->begin();
    while (it != later->end()) {
        QString sql =
            QStringLiteral("INSERT INTO %1 (c_budb, sum1_h, sum2_h, sum3_h, sum4_h) VALUES ")
                .arg(history);
        db::Args args;
        for (int n = 0; n < kBatch && it != later->end(); ++n, ++it) {
            sql += n ? QStringLiteral(", (?, ?, ?, ?, ?)") : QStringLiteral("(?, ?, ?, ?, ?)");
            args.insert(args.end(), {it->first, it->second[0], it->second[1], it->second[2],
                                     it->second[3]});
        }
        if (!db.exec(sql, args)) {
            return false;
        }
    }
    // The cursor takes the plan table's columns as they are, then the rows with the quarters of
    // an amended row less its amendments, in one reading of the plan.
    QString net;
    for (int q = 1; q <= 4; ++q) {
        net += QStringLiteral(", CASE WHEN h.c_budb IS NULL THEN p.sum%1 "
                              "ELSE vround(p.sum%1 - h.sum%1_h, 2) END")
                   .arg(q);
    }
    return db.createCursor(cursor,
                           QStringLiteral("SELECT %1, %2 FROM %3 p WHERE 0")
                               .arg(head, sums, tables.table)) &&
           db.exec(QStringLiteral("INSERT INTO %1 SELECT %2%3 FROM %4 p LEFT JOIN %5 h "
                                  "ON h.c_budb = p.c_tab WHERE ")
                           .arg(cursor, head, net, tables.table, history) +
                       where.sql,
                   where.args) &&
           db.dropCursor(history);
}

}  // namespace

namespace {

// The cursors of the following years from the grouped figures tmpTable_pre_years_r and _i,
// with the amounts given; the sources of 810 and 540 only unless `allSources`. The work
// tables are dropped.
bool yearsCursors(shell::Session& session, const RunValues& run, const QString& amounts,
                  bool allSources) {
    db::Database& db = session.database();
    const QString preR = QStringLiteral("tmpTable_pre_years_r");
    const QString preI = QStringLiteral("tmpTable_pre_years_i");
    // The kind's attributes of the working year; empty when it has no row of the year.
    const QString attributes =
        QStringLiteral(
            "coalesce((SELECT rtrim(k.prik) FROM vidbudb k WHERE k.vidb = p.vidb AND k.fl_year = ? "
            "LIMIT 1), '') AS prik, coalesce((SELECT rtrim(k.vbrefer) FROM vidbudb k "
            "WHERE k.vidb = p.vidb AND k.fl_year = ? LIMIT 1), '') AS vbrefer, p.vidb, %1")
            .arg(amounts);
    const QString cstv = QStringLiteral("rtrim(substr(p.vrash || '   ', 1, 3) || p.statdop)");
    const QDate first(run.year, 1, 1);
    if (!db.createCursor(
            QLatin1String(kYearsR),
            QStringLiteral(
                "SELECT %1, p.razdel AS rasdr, p.stat AS st, p.cstat AS cst, %2 AS cstv, "
                "p.razdel AS rasdr1, p.stat AS st1, p.cstat AS cst1, %2 AS cstv1, "
                "'' AS rasdd, '' AS ist, '' AS rasdd1, '' AS ist1, p.statadm, "
                "p.statdop, ? AS dv, '' AS back_old_y, '' AS back_old_d FROM %3 p")
                .arg(attributes, cstv, preR),
            {run.year, run.year, first}) ||
        !db.createCursor(
            QLatin1String(kYearsI),
            QStringLiteral("SELECT %1, '' AS rasdr, '' AS st, '' AS cst, '' AS cstv, "
                           "'' AS rasdr1, '' AS st1, '' AS cst1, '' AS cstv1, '' AS rasdd, "
                           "p.razdel AS ist, '' AS rasdd1, p.razdel AS ist1, '000' AS statadm, "
                           "p.statdop, ? AS dv, '' AS back_old_y, '' AS back_old_d FROM %2 p "
                           "WHERE ? OR substr(p.razdel, 25, 3) IN ('810', '540')")
                .arg(attributes, preI),
            {run.year, run.year, first, allSources})) {
        return false;
    }
    return db.dropCursor(QLatin1String(kPreYears)) && db.dropCursor(preR) && db.dropCursor(preI);
}

// The following years of the earlier editions: the plan rows of the next two years, a year
// filled when its plan kind has a row dated in it (whatever its sums), their sum one amount.
bool nextYearsFromRows(shell::Session& session, const RunValues& run) {
    db::Database& db = session.database();
    db::SqlCondition where{QStringLiteral("rtrim(razdel) <> '' AND data >= ? AND data < ?"),
                           {QDate(run.year, 1, 1), QDate(run.year + 3, 1, 1)}};
    where.append(run.orgIn(QStringLiteral("c_org")));
    where.append(run.kindIn(QStringLiteral("vidb")));
    const QString year = QStringLiteral("CAST(strftime('%Y', data) AS INTEGER) - ?");
    const QString total = QStringLiteral("vround(sum1 + sum2 + sum3 + sum4, 2)");
    if (!db.createCursor(
            QLatin1String(kPreYears),
            QStringLiteral("SELECT %1 + 1 AS gr, fl_what, vidb, statadm, razdel, cstat, vrash, "
                           "stat, statdop, CASE WHEN %1 = 0 THEN %2 ELSE 0 END AS sum_g1, "
                           "CASE WHEN %1 = 1 THEN %2 ELSE 0 END AS sum_g2, "
                           "CASE WHEN %1 = 2 THEN %2 ELSE 0 END AS sum_g3 FROM budb WHERE ")
                    .arg(year, total) +
                where.sql,
            [&] {
                db::Args a{run.year, run.year, run.year, run.year};
                a.insert(a.end(), where.args.begin(), where.args.end());
                return a;
            }())) {
        return false;
    }
    auto filled = [&](const char* kind, int gr) -> std::optional<bool> {
        const auto n =
            db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE gr = ? AND fl_what = ?")
                          .arg(QLatin1String(kPreYears)),
                      {gr, QString::fromLatin1(kind)});
        return n ? std::optional<bool>(n->integer() > 0) : std::nullopt;
    };
    const auto nextR = filled("R", 2), afterR = filled("R", 3);
    const auto nextI = filled("I", 2), afterI = filled("I", 3);
    if (!nextR || !afterR || !nextI || !afterI) {
        return false;
    }
    // The year after next falls back to the next year where the edition says so, else to the
    // working year.
    const bool fromNext = run.is().yearAfterFromNext;
    auto grouped = [&](const char* kind, const QString& keys, bool next, bool after) {
        const QString g2 = next ? QStringLiteral("sum_g2") : QStringLiteral("sum_g1");
        const QString g3 = after      ? QStringLiteral("sum_g3")
                           : fromNext ? g2
                                      : QStringLiteral("sum_g1");
        return QStringLiteral(
                   "SELECT %1, vsum(sum_g1) AS sum_g1, vsum(%2) AS sum_g2, vsum(%3) AS sum_g3 "
                   "FROM %4 WHERE fl_what = '%5' GROUP BY %1")
            .arg(keys, g2, g3, QLatin1String(kPreYears), QLatin1String(kind));
    };
    const QString preR = QStringLiteral("tmpTable_pre_years_r");
    const QString preI = QStringLiteral("tmpTable_pre_years_i");
    if (!db.createCursor(preR, grouped("R",
                                       QStringLiteral("vidb, statadm, razdel, cstat, vrash, stat, "
                                                      "statdop"),
                                       *nextR, *afterR)) ||
        !db.createCursor(preI,
                         grouped("I", QStringLiteral("vidb, razdel, statdop"), *nextI, *afterI))) {
        return false;
    }
    return yearsCursors(session, run, QStringLiteral("vround(p.sum_g2 + p.sum_g3, 2) AS gsum"),
                        run.is().nextSourcesAll);
}

// cur_limb of no rows, with the columns of a plan table.
bool createEmptyLimits(shell::Session& session) {
    return session.database().createCursor(
        QLatin1String(kCurLimb),
        QStringLiteral("SELECT c_tab, data, fl_what, c_org, vidb, statadm, podrazd, razdel, cstat, "
                       "vrash, stat, statan, statdop, year1, year2, year3, year4, sum1, sum2, "
                       "sum3, sum4 FROM limb WHERE 0"));
}

}  // namespace

bool buildPlanFigures(shell::Session& session, const RunValues& run, const PlanOptions& options,
                      PlanValues* out) {
    PlanValues v;
    v.changeDate = changeDate(session, run.year);
    for (int q = 0; q < 4; ++q) {
        v.quarter[q] = QDate(run.year, q * 3 + 1, 1);
    }
    // The edition before 2016 reads no limit table: its limits are the allocations'.
    if (!run.is().limitsFromLimb) {
        if (!createEmptyLimits(session)) {
            return false;
        }
    } else if (!netPlan(session, run, true)) {
        return false;
    }
    if (!netPlan(session, run, false)) {
        return false;
    }
    v.limitsSource =
        QLatin1String(options.limFromAssig || !run.is().limitsFromLimb ? kCurBudb : kCurLimb);
    db::Database& db = session.database();
    if (run.is().nextYearsFromRows) {
        v.autonomous = run.autonomous;
        *out = v;
        return nextYearsFromRows(session, run);
    }
    if (!db.createCursor(
            QLatin1String(kPreYears),
            QStringLiteral("SELECT fl_what, vidb, statadm, razdel, cstat, vrash, stat, statdop, "
                           "vround(sum1 + sum2 + sum3 + sum4, 2) AS sum_g1, year2 AS sum_g2, "
                           "year3 AS sum_g3, year4 AS sum_g4 FROM %1 WHERE rtrim(razdel) <> ''")
                .arg(QLatin1String(kCurBudb)))) {
        return false;
    }
    if (!select_budb_years(session, run,
                           options.nextAssigFromCurrent && run.is().nextAssigOption)) {
        return false;
    }
    v.autonomous = run.autonomous;
    *out = v;
    return true;
}

namespace {

// The column of each following year (2, 3, 4) by the flags of the plan kind: its own when the
// year is filled, else that of the latest earlier filled year, else the current year's total.
QString yearColumn(int year, const bool filled[3]) {
    for (int y = year; y >= 2; --y) {
        if (filled[y - 2]) {
            return QStringLiteral("sum_g%1").arg(y);
        }
    }
    return QStringLiteral("sum_g1");
}

QString groupedYears(const QString& kind, const QString& keys, const bool filled[3]) {
    return QStringLiteral(
               "SELECT %1, vsum(sum_g1) AS sum_g1, vsum(%2) AS sum_g2, vsum(%3) AS sum_g3, "
               "vsum(%4) AS sum_g4 FROM %5 WHERE fl_what = '%6' GROUP BY %1")
        .arg(keys, yearColumn(2, filled), yearColumn(3, filled), yearColumn(4, filled),
             QLatin1String(kPreYears), kind);
}

}  // namespace

bool select_budb_years(shell::Session& session, const RunValues& run, bool nextAssigFromCurrent) {
    db::Database& db = session.database();
    bool filledR[3] = {false, false, false};
    bool filledI[3] = {false, false, false};
    if (!nextAssigFromCurrent) {
        const auto sums = db.query(QStringLiteral("SELECT fl_what, vsum(sum_g2), vsum(sum_g3), "
                                                  "vsum(sum_g4) FROM %1 GROUP BY fl_what")
                                       .arg(QLatin1String(kPreYears)));
        if (!sums) {
            return false;
        }
        for (const db::Row r : *sums) {
            bool* flags = r[0].text().trimmed() == QLatin1String("R")   ? filledR
                          : r[0].text().trimmed() == QLatin1String("I") ? filledI
                                                                        : nullptr;
            for (int y = 0; flags && y < 3; ++y) {
                flags[y] = r[y + 1].money() > Money();
            }
        }
    }
    const QString preR = QStringLiteral("tmpTable_pre_years_r");
    const QString preI = QStringLiteral("tmpTable_pre_years_i");
    if (!db.createCursor(preR,
                         groupedYears(QStringLiteral("R"),
                                      QStringLiteral("vidb, statadm, razdel, cstat, vrash, stat, "
                                                     "statdop"),
                                      filledR)) ||
        !db.createCursor(preI, groupedYears(QStringLiteral("I"),
                                            QStringLiteral("vidb, razdel, statdop"), filledI))) {
        return false;
    }
    return yearsCursors(session, run, QStringLiteral("p.sum_g2, p.sum_g3, p.sum_g4"), false);
}

}  // namespace vorn::reporting
