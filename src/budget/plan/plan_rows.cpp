/*
 * Reads and changes plan rows and their amendment history through SQL assembled for either pair of
 * tables. A plan column holds the sum with its amendments already applied: addAmendment moves the
 * column and records the step together, and planAsAt goes back in time by subtracting the later
 * steps. Table and column names are put into the statement text, while values are bound in the
 * order of their question marks. Each write runs in a transaction and reports success once the
 * commit has succeeded.
 */
#include "budget/plan/plan_rows.h"

namespace vorn::budget {

namespace {

// For 2024 this gives 2024-01-01 and yearEnd gives 2024-12-31; the queries use them with BETWEEN,
// which includes both days.
QString yearStart(int year) {
    return QDate(year, 1, 1).toString(Qt::ISODate);
}
QString yearEnd(int year) {
    return QDate(year, 12, 31).toString(Qt::ISODate);
}

// The columns a copied row carries over as they were.
const char* const kCopied[] = {
    "podrazd", "razdel", "cstat",  "vrash",    "stat",   "statadm", "c_org",   "vidb",    "sum1",
    "sum2",    "sum3",   "sum4",   "fl_what",  "fl_dec", "statan",  "statan2", "statan3", "statdop",
    "koran",   "koran2", "koran3", "id_means", "year1",  "year2",   "year3",   "year4"};

}  // namespace

PlanTables planTables(bool limits) {
    return limits ? PlanTables{QStringLiteral("limb"), QStringLiteral("limb_history")}
                  : PlanTables{QStringLiteral("budb"), QStringLiteral("budb_history")};
}

// The result is placed in SQL as a column name, so it must come from the fixed list. "sum2" stays
// "sum2", "y_3" becomes "year3", and "sum9" matches neither branch and gives an empty string,
// which callers treat as a refusal.
QString amendedColumn(const QString& field_izm) {
    const QString f = field_izm.trimmed();
    if (f.startsWith(QLatin1String("sum")) && kAmendedFields.contains(f)) {
        return f;
    }
    if (kAmendedFields.contains(f)) {
        return QStringLiteral("year") + f.right(1);
    }
    return {};
}

QString codeNameCondition(const QString& kind, const QString& p, const QString& c) {
    // Stored text has no trailing blanks, so the tails are compared as they stand.
    if (kind == kIncomePlan) {
        // Thirteen characters from the 5th end at the 17th, so 18 to 20 are skipped. Note that %1
        // is the classifier alias and %2 the plan alias, the reverse of the parameter order.
        return QStringLiteral(
                   "substr(%1.razdel, 5, 13) = substr(%2.razdel, 5, 13) AND "
                   "rtrim(substr(%1.razdel, 21)) = rtrim(substr(%2.razdel, 21))")
            .arg(c, p);
    }
    if (kind == kSourcesPlan) {
        return QStringLiteral(
                   "substr(%1.razdel, 5, 14) = substr(%2.razdel, 5, 14) AND "
                   "rtrim(substr(%1.razdel, 20)) = rtrim(substr(%2.razdel, 20))")
            .arg(c, p);
    }
    return {};
}

QString namingClassifier(const QString& kind) {
    if (kind == kIncomePlan) {
        return QStringLiteral("tsp2n");
    }
    if (kind == kSourcesPlan) {
        return QStringLiteral("tsp15");
    }
    // Any kind other than income and sources ends here, but planCodeName returns before asking for
    // it, as the condition for such a kind is empty.
    return QStringLiteral("tsp14");
}

QString planCodeName(db::Database& db, const QString& kind, const QString& razdel, int year) {
    const QString condition = codeNameCondition(kind, QStringLiteral("p"), QStringLiteral("c"));
    if (condition.isEmpty()) {
        return {};
    }
    // The one-row subselect presents the given code as a plan row `p`, so that the same condition
    // serves here as in a join with the real table. If several classifier rows agree, the lowest
    // razdel gives the name.
    auto name = db.scalar(QStringLiteral("SELECT c.im FROM (SELECT ? AS razdel) p JOIN %1 c ON "
                                         "c.fl_year = ? AND %2 ORDER BY c.razdel LIMIT 1")
                              .arg(namingClassifier(kind), condition),
                          {razdel, year});
    return name ? name->text().trimmed() : QString();
}

// With a column at 100.00 and amendments of +30.00 on 1 March and -10.00 on 1 June, the plan as at
// 1 April is 100.00 less -10.00, that is 110.00. An amendment dated on the day itself counts as
// already made.
std::optional<Money> planAsAt(db::Database& db, const PlanTables& t, std::int64_t key,
                              const QString& field_izm, const QDate& date) {
    const QString column = amendedColumn(field_izm);
    if (column.isEmpty()) {
        return std::nullopt;
    }
    auto now = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE c_tab = ?")
                             .arg(column, db::Database::quoteName(t.table)),
                         {key});
    if (!now) {
        return std::nullopt;
    }
    auto later = db.scalar(QStringLiteral("SELECT vsum(sum_izm) FROM %1 WHERE c_budb = ? AND "
                                          "field_izm = ? AND date_oper > ?")
                               .arg(db::Database::quoteName(t.history)),
                           {key, field_izm.trimmed(), date});
    Money m = now->fixed<2>();
    // With no later amendment the sum is null and the column's present value is the answer.
    if (later && !later->isNull()) {
        m = m - later->fixed<2>();
    }
    return m;
}

bool addAmendment(db::Database& db, const PlanTables& t, std::int64_t key, const QDate& date,
                  const QString& field_izm, Money sum_izm,
                  const std::function<bool()>& beforeCommit) {
    const QString column = amendedColumn(field_izm);
    if (column.isEmpty() || key <= 0 || !date.isValid()) {
        return false;
    }
    db::Transaction tr(db);
    if (!tr.isActive()) {
        return false;
    }
    // The present value is read inside the transaction that writes the new one, and a missing row
    // ends the call before any history is written.
    auto row = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE c_tab = ?")
                             .arg(column, db::Database::quoteName(t.table)),
                         {key});
    if (!row) {
        return false;
    }
    const Money moved = row->fixed<2>() + sum_izm;
    // The history row carries the change and the plan row the total: 100.00 amended by -25.50
    // stores -25.50 and 74.50. changes() tells of the latest statement, so it must directly follow
    // the update; anything but one row changed fails the amendment.
    if (!db.insert(t.history, {{"c_budb", key},
                               {"date_oper", date},
                               {"date_izm", date},
                               {"field_izm", field_izm.trimmed()},
                               {"sum_izm", sum_izm}}) ||
        !db.update(t.table, {{column, moved}}, u"c_tab = ?", {key}) || db.changes() != 1) {
        return false;
    }
    if (beforeCommit && !beforeCommit()) {
        return false;
    }
    return tr.commit();
}

bool deletePlanRow(db::Database& db, const PlanTables& t, std::int64_t key) {
    db::Transaction tr(db);
    if (!tr.isActive()) {
        return false;
    }
    // The number of rows deleted is not checked, so a key that no longer exists still counts as
    // success.
    if (!db.exec(
            QStringLiteral("DELETE FROM %1 WHERE c_tab = ?").arg(db::Database::quoteName(t.table)),
            {key}) ||
        !db.exec(QStringLiteral("DELETE FROM %1 WHERE c_budb = ?")
                     .arg(db::Database::quoteName(t.history)),
                 {key})) {
        return false;
    }
    return tr.commit();
}

KindsCondition kindsCondition(const QString& column, const QStringList& kinds) {
    // An empty IN list is avoided by a condition that is false for every row and binds no values.
    // Two kinds on "vidb" give "vidb IN (?,?)" with two values in the same order.
    if (kinds.isEmpty()) {
        return {QStringLiteral("0 = 1"), {}};
    }
    QStringList marks;
    db::Args args;
    for (const QString& k : kinds) {
        marks << QStringLiteral("?");
        args.push_back(k);
    }
    return {QStringLiteral("%1 IN (%2)").arg(column, marks.join(QLatin1Char(','))), args};
}

bool yearHasRows(db::Database& db, const PlanTables& t, int org, int year, const QString& kind,
                 const QStringList& kinds) {
    const KindsCondition k = kindsCondition(QStringLiteral("vidb"), kinds);
    db::Args args{org, yearStart(year), yearEnd(year), kind};
    // The kinds are appended last because their question marks stand last in the statement.
    args.insert(args.end(), k.args.begin(), k.args.end());
    auto found = db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE c_org = ? AND data BETWEEN ? "
                                          "AND ? AND fl_what = ? AND %2 LIMIT 1")
                               .arg(db::Database::quoteName(t.table), k.sql),
                           args);
    return found.has_value();
}

std::optional<int> copyPreviousYear(db::Database& db, const PlanTables& t, int org, int year,
                                    const QString& kind, const QStringList& kinds,
                                    const std::function<bool()>& beforeCommit) {
    const KindsCondition k = kindsCondition(QStringLiteral("vidb"), kinds);
    // One list makes both the select and the insert, so value i of a row belongs to column i. The
    // key c_tab and the date are not in it: the copy gets no key from the old row, and its date is
    // set below.
    QStringList columns;
    for (const char* c : kCopied) {
        columns << QString::fromLatin1(c);
    }
    db::Transaction tr(db);
    if (!tr.isActive()) {
        return std::nullopt;
    }
    // Another workstation may have copied the year since this one saw it empty: the year is
    // copied once.
    if (yearHasRows(db, t, org, year, kind, kinds)) {
        return 0;
    }
    db::Args args{org, yearStart(year - 1), yearEnd(year - 1), kind};
    args.insert(args.end(), k.args.begin(), k.args.end());
    auto rows = db.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE c_org = ? AND data BETWEEN ? "
                       "AND ? AND fl_what = ? AND %3 ORDER BY c_tab")
            .arg(columns.join(QStringLiteral(", ")), db::Database::quoteName(t.table), k.sql),
        args);
    // A failed query gives nothing, whereas an empty previous year is a valid result of 0 rows.
    if (!rows) {
        return std::nullopt;
    }
    if (rows->empty()) {
        return 0;
    }
    for (const auto& r : *rows) {
        std::vector<std::pair<QString, db::Value>> values{{"data", QDate(year, 1, 1)}};
        for (int i = 0; i < columns.size(); ++i) {
            values.emplace_back(columns[i], r[i]);
        }
        // One refused row gives up the whole copy, since the commit is not reached.
        if (!db.insert(t.table, values)) {
            return std::nullopt;
        }
    }
    // Runs after the last insert, and not at all when there was nothing to copy.
    if (beforeCommit && !beforeCommit()) {
        return std::nullopt;
    }
    if (!tr.commit()) {
        return std::nullopt;
    }
    return int(rows->size());
}

}  // namespace vorn::budget
