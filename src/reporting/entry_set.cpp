#include "reporting/entry_set.h"

#include "ledger/period_balance.h"
#include "shell/services/session.h"

namespace vorn::reporting {

const QStringList& entryColumns() {
    static const QStringList columns = {
        "gr",         "counter",    "id",      "tmp_count", "nd",     "nk",      "vidb",
        "gsum",       "rasdr",      "st",      "cst",       "cstv",   "rasdr1",  "st1",
        "cst1",       "cstv1",      "rasdd",   "ist",       "rasdd1", "ist1",    "statadm",
        "c_org",      "an",         "kodan",   "numdok",    "datdok", "rsch",    "statdop",
        "back_old_y", "back_old_d", "an_d",    "kodan_d",   "an_k",   "kodan_k", "soder",
        "rasd769",    "bo_next",    "statan2", "peredacha"};
    return columns;
}

void registerRunFunctions(shell::Session& session) {
    db::Database& db = session.database();
    const shell::cls_Error& errors = session.oerror;
    if (!db.hasFunction(QStringLiteral("rep_is_peredacha"))) {
        db.registerFunction(QStringLiteral("rep_is_peredacha"), 2, true,
                            [&errors](const db::Args& a) -> db::Value {
                                return errors.IS_Peredacha(a[0].text(), a[1].text());
                            });
    }
    // Each entry's running number, given as the row is made, as oorg gives it.
    if (!db.hasFunction(QStringLiteral("rep_count"))) {
        shell::cls_Org& org = session.oorg;
        db.registerFunction(
            QStringLiteral("rep_count"), 0, false,
            [&org](const db::Args&) -> db::Value { return std::int64_t(org.iGetCount()); });
    }
    if (!db.hasFunction(QStringLiteral("rep_check_kvr"))) {
        db.registerFunction(
            QStringLiteral("rep_check_kvr"), 3, true, [&errors](const db::Args& a) -> db::Value {
                return errors.Check_KVR_Peredacha(a[0].text(), a[1].text(), a[2].text());
            });
    }
}

namespace {

// One side of a posting: its account, its extra code and the other side's extra code. The
// flags of the run come from the row "f": f.p the plan-type flag, f.a the autonomous mode.
struct Side {
    const char* acc;
    const char* code;
    const char* other;
};

// A code is blank when it holds blanks only: the collation of the texts, which ignores the
// trailing blanks, tells it without a trimmed copy of the code.
QString classified(const Side& s) {
    return QStringLiteral("(o.%1 COLLATE CP1251 = '' OR (o.%2 GLOB '201 34*' AND (f.a OR f.p)))")
        .arg(QLatin1String(s.code), QLatin1String(s.acc));
}

QString incomeCode(const char* code) {
    return QStringLiteral("(o.%1 COLLATE CP1251 <> '' AND o.%1 GLOB '????? *')")
        .arg(QLatin1String(code));
}

QString sourceCode(const Side& s) {
    // The state rule set keeps a source code on a "201 34" side of a state chart only beside
    // an income code on the other side.
    return QStringLiteral(
               "(o.%1 COLLATE CP1251 <> '' AND o.%1 GLOB '?????? *' AND NOT (NOT f.a AND f.p AND "
               "o.%2 GLOB '201 34*' AND NOT %3))")
        .arg(QLatin1String(s.code), QLatin1String(s.acc), incomeCode(s.other));
}

// The expense kind as its three characters, then the additional code, without the trailing
// blanks. The common case, a kind of three characters and no additional code, is the kind
// itself without its blanks, which spares the padding and the joins.
QString expenseKind() {
    return QStringLiteral(
        "CASE WHEN o.statdop = '' AND length(o.vrash) = 3 THEN rtrim(o.vrash) "
        "ELSE rtrim(substr(o.vrash || '   ', 1, 3) || o.statdop) END");
}

// rasdr, st, cst, cstv of a side (the expense kind as its three characters, then the
// additional code).
QString sideColumns(const Side& s, const QString& suffix) {
    const QString c = classified(s);
    return QStringLiteral(
               "CASE WHEN %1 THEN o.razdel ELSE '' END AS rasdr%2, "
               "CASE WHEN %1 THEN o.stat ELSE '' END AS st%2, "
               "CASE WHEN %1 THEN o.cstat ELSE '' END AS cst%2, "
               "CASE WHEN %1 THEN %3 ELSE '' END AS cstv%2")
        .arg(c, suffix, expenseKind());
}

// rasdd and ist of a side.
QString codeColumns(const Side& s, const QString& suffix) {
    return QStringLiteral(
               "CASE WHEN %1 THEN o.%2 ELSE '' END AS rasdd%4, "
               "CASE WHEN %3 THEN o.%2 ELSE '' END AS ist%4")
        .arg(incomeCode(s.code), QLatin1String(s.code), sourceCode(s), suffix);
}

bool incomeLayout(const QString& code) {
    return !code.trimmed().isEmpty() && code.size() >= 6 && code.at(5) == QLatin1Char(' ');
}

bool sourceLayout(const QString& code) {
    return !code.trimmed().isEmpty() && code.size() >= 7 && code.at(6) == QLatin1Char(' ');
}

}  // namespace

bool buildEntrySet(shell::Session& session, const RunValues& values, const SourceSets& sets) {
    db::Database& db = session.database();
    registerRunFunctions(session);
    countWith(session, values);
    const Side debit{"schd", "kodandopd", "kodandopk"};
    const Side credit{"schk", "kodandopk", "kodandopd"};
    const QString sql =
        QStringLiteral(
            "SELECT '1' AS gr, d.counter, o.id, rep_count() AS tmp_count, "
            "o.schd AS nd, o.schk AS nk, o.vidb, o.sumop AS gsum, %1, %2, %3, %4, "
            "o.statadm, d.c_org, "
            // An empty kind is no analytics, as "00" is.
            "CASE WHEN o.kspad = '03' OR (o.kspad NOT IN ('00', '') AND o.kspak <> '03') "
            "THEN o.kspad ELSE o.kspak END AS an, "
            "CASE WHEN o.kspad = '03' OR (o.kspad NOT IN ('00', '') AND o.kspak <> '03') "
            "THEN o.kodad ELSE o.kodak END AS kodan, "
            "d.numdok, d.datdok, d.rsch, o.statdop, "
            "CASE WHEN o.back_old_y THEN 'п' WHEN o.not_kassop THEN 'н' ELSE '' END "
            "AS back_old_y, CASE WHEN f.m AND o.back_old_d THEN 'п' ELSE '' END AS back_old_d, "
            "CASE WHEN o.kspad NOT IN ('00', '') THEN o.kspad ELSE '' END AS an_d, "
            "CASE WHEN o.kspad NOT IN ('00', '') THEN o.kodad ELSE '' END AS kodan_d, "
            "CASE WHEN o.kspak NOT IN ('00', '') THEN o.kspak ELSE '' END AS an_k, "
            "CASE WHEN o.kspak NOT IN ('00', '') THEN o.kodak ELSE '' END AS kodan_k, "
            "vlower(d.soder) AS soder, CASE WHEN f.m THEN o.statan3 ELSE '' END AS rasd769, "
            "CASE WHEN f.m AND o.bo_next THEN '+' ELSE '' END AS bo_next, "
            "CASE WHEN f.t THEN o.statan2 ELSE '' END AS statan2, "
            // Only the accounts a transfer can have are asked about.
            "CASE WHEN f.t AND f.yr >= 2022 AND (o.schk GLOB '1*' OR o.schd GLOB '104*' OR "
            "o.schk GLOB '204*' OR o.schk GLOB '206 26*' OR o.schk GLOB '206 28*') "
            "THEN rep_is_peredacha(o.schd, o.schk) ELSE 0 END AS peredacha "
            "FROM (SELECT ? AS p, ? AS a, ? AS yr, ? AS t, ? AS m) f, %5 d "
            "JOIN %6 o ON o.counter = d.counter "
            "WHERE d.datdok >= ? AND d.datdok < ? AND d.koddok <> '90' "
            "AND length(rtrim(o.schd)) > 3 AND NOT o.schd GLOB '5*'")
            .arg(sideColumns(debit, {}), sideColumns(credit, QStringLiteral("1")),
                 codeColumns(debit, {}), codeColumns(credit, QStringLiteral("1")), sets.s_documents,
                 sets.s_operab);
    db::SqlCondition where{sql,
                           {values.planType, values.autonomous, values.year, values.is().transfers,
                            values.is().marks, values.periodFrom(), values.periodBefore()}};
    // The budget kinds and organisations are bound, never pasted.
    const db::SqlCondition kinds = values.kindIn(QStringLiteral("o.vidb"));
    const db::SqlCondition orgs = values.orgIn(QStringLiteral("d.c_org"));
    QString full =
        where.sql + QStringLiteral(" AND ") + kinds.sql + QStringLiteral(" AND ") + orgs.sql;
    db::Args args = where.args;
    args.insert(args.end(), kinds.args.begin(), kinds.args.end());
    args.insert(args.end(), orgs.args.begin(), orgs.args.end());
    if (!db.createCursor(QLatin1String(kEntrySet), full, args)) {
        return false;
    }
    // The opening balances as every book of the ledger takes them: the rows stored at the
    // balance date of begin_month, which is the first day of the opening month, so no
    // postings move them.
    ledger::OpeningQuery query;
    query.balances = QStringLiteral(
                         "SELECT b.c_tab, b.c_org, b.vidb, b.sch, b.sumd, b.sumk, b.razdel, "
                         "b.stat, b.cstat, b.vrash, b.kodandop, b.statadm, b.an, b.kodan, "
                         "b.rsch, b.statdop, b.statan3 FROM %1 b")
                         .arg(sets.s_ostatb);
    query.balancesWhere = db::SqlCondition::join(values.orgIn(QStringLiteral("b.c_org")),
                                                 values.kindIn(QStringLiteral("b.vidb")));
    query.balancesTail = QStringLiteral(" ORDER BY b.c_tab");
    const auto sources = ledger::openingSources(
        db, ledger::openingSpan(values.balanceDate, values.periodFrom()), query);
    if (!sources) {
        return false;
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(kEntrySet, entryColumns().join(QLatin1Char(',')),
                                    db::placeholders(entryColumns().size()));
    for (const db::Row b : sources->stored) {
        const QString code = b["kodandop"].text();
        const QString income = incomeLayout(code) ? code : QString();
        const QString source = sourceLayout(code) ? code : QString();
        for (const bool debitSide : {true, false}) {
            const Money amount = (debitSide ? b["sumd"] : b["sumk"]).fixed<2>();
            if (amount.isZero()) {
                continue;
            }
            auto mine = [&](const db::Value& v) { return debitSide ? v : db::Value(QString()); };
            auto theirs = [&](const db::Value& v) { return debitSide ? db::Value(QString()) : v; };
            const db::Value kind = b["an"];
            const db::Value item = b["kodan"];
            const db::Args row = {QStringLiteral("2"),
                                  0,
                                  b["c_tab"],
                                  nextCount(session, values),
                                  mine(b["sch"]),
                                  theirs(b["sch"]),
                                  b["vidb"],
                                  amount,
                                  mine(b["razdel"]),
                                  mine(b["stat"]),
                                  mine(b["cstat"]),
                                  mine(b["vrash"]),
                                  theirs(b["razdel"]),
                                  theirs(b["stat"]),
                                  theirs(b["cstat"]),
                                  theirs(b["vrash"]),
                                  mine(income),
                                  mine(source),
                                  theirs(income),
                                  theirs(source),
                                  b["statadm"],
                                  b["c_org"],
                                  kind,
                                  item,
                                  QString(),
                                  values.firstDay,
                                  b["rsch"],
                                  b["statdop"],
                                  QString(),
                                  QString(),
                                  mine(kind),
                                  mine(item),
                                  theirs(kind),
                                  theirs(item),
                                  QString(),
                                  values.is().marks ? b["statan3"] : db::Value(QString()),
                                  QString(),
                                  QString(),
                                  false};
            if (!db.exec(insert, row)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace vorn::reporting
