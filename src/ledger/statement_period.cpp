#include "ledger/statement_period.h"
#include "ledger/journal_code.h"

#include "platform/db/functions.h"

#include <algorithm>

namespace vorn::ledger {

QString statementDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy"))
                          : QString(50, QLatin1Char(' '));
}

QString periodStatementTitle(const QDate& from, const QDate& to) {
    return QStringLiteral("Ведомость операций за период с  ") + statementDate(from) +
           QStringLiteral("  по  ") + statementDate(to);
}

std::string postingOrderKey(const QDate& datdok, const QString& viddok, const QString& numdok,
                            const QString& schd, const QString& schk, const QString& podrazd,
                            const QString& razdel, const QString& stat, const QString& cstat,
                            const QString& vrash) {
    std::string key;
    // The empty date before every date, as the engine orders them.
    db::appendSortKey(datdok.isValid() ? datdok.toString(Qt::ISODate).toStdString() : "", key);
    for (const QString* s :
         {&viddok, &numdok, &schd, &schk, &podrazd, &razdel, &stat, &cstat, &vrash}) {
        db::appendSortKey(s->toStdString(), key);
    }
    return key;
}

db::SqlCondition periodStatementQuery(const StatementChoice& choice) {
    db::SqlCondition where = postingChoice(choice);
    where.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {choice.from, choice.to}});
    db::SqlCondition out{
        QStringLiteral(
            "SELECT d.datdok, (SELECT v.viddok FROM viddokb v WHERE v.kod = d.koddok LIMIT 1) "
            "AS viddok, d.numdok, o.vidb, o.schd, o.schk, o.sumop, o.podrazd, o.razdel, o.stat, "
            "o.cstat, o.vrash, d.soder FROM documents d CROSS JOIN operab o WHERE "
            "o.counter = d.counter AND ") +
            where.sql + QStringLiteral(" ORDER BY o.id"),
        where.args};
    return out;
}

std::optional<std::vector<PeriodStatementRow>> periodStatement(db::Database& db,
                                                               const StatementChoice& choice) {
    const db::SqlCondition q = periodStatementQuery(choice);
    const auto rows = db.query(q.sql, q.args);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, PeriodStatementRow>> keyed;
    keyed.reserve(rows->size());
    for (const db::Row& r : *rows) {
        PeriodStatementRow p;
        p.datdok = r["datdok"].date();
        p.viddok = rtrim(r["viddok"].text());
        p.numdok = rtrim(r["numdok"].text());
        p.vidb = rtrim(r["vidb"].text());
        p.schd = rtrim(r["schd"].text());
        p.schk = rtrim(r["schk"].text());
        p.sumop = r["sumop"].money();
        p.podrazd = rtrim(r["podrazd"].text());
        p.razdel = rtrim(r["razdel"].text());
        p.stat = rtrim(r["stat"].text());
        p.cstat = rtrim(r["cstat"].text());
        p.vrash = rtrim(r["vrash"].text());
        p.soder = r["soder"].text();
        std::string key = postingOrderKey(p.datdok, p.viddok, p.numdok, p.schd, p.schk, p.podrazd,
                                          p.razdel, p.stat, p.cstat, p.vrash);
        keyed.emplace_back(std::move(key), std::move(p));
    }
    // Stable: equal postings stay apart, in the order they were written.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PeriodStatementRow> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) {
        out.push_back(std::move(k.second));
    }
    return out;
}

}  // namespace vorn::ledger
