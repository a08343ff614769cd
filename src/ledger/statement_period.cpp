#include "ledger/statement_period.h"
#include "ledger/journal_code.h"

#include "platform/db/functions.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace vorn::ledger {

QString statementDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy"))
                          : QString(50, QLatin1Char(' '));
}

QString periodStatementTitle(const QDate& from, const QDate& to) {
    return QStringLiteral("Ведомость операций за период с  ") + statementDate(from) +
           QStringLiteral("  по  ") + statementDate(to);
}

namespace {

void addKey(std::string& key, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    db::appendSortKey(std::string_view(utf8.constData(), std::size_t(utf8.size())), key);
}

std::string orderKey(const PeriodStatementRow& p) {
    std::string key;
    // The empty date before every date, as the engine orders them.
    addKey(key, p.datdok.isValid() ? p.datdok.toString(Qt::ISODate) : QString());
    for (const QString* s : {&p.viddok, &p.numdok, &p.schd, &p.schk, &p.podrazd, &p.razdel, &p.stat,
                             &p.cstat, &p.vrash}) {
        addKey(key, *s);
    }
    return key;
}

}  // namespace

QString DocumentKindNames::operator()(const QString& koddok) {
    auto it = names_.find(koddok);
    if (it == names_.end()) {
        const auto v = db_.scalar(u"SELECT viddok FROM viddokb WHERE kod = ? LIMIT 1", {koddok});
        it = names_.emplace(koddok, v && !v->isNull() ? rtrim(v->text()) : QString()).first;
    }
    return it->second;
}

db::SqlCondition postingListQuery(const db::SqlCondition& where, ListingReads reads) {
    const QString joined = reads == ListingReads::Documents
                               ? QStringLiteral("documents d CROSS JOIN operab o")
                               : QStringLiteral("operab o CROSS JOIN documents d");
    return {QStringLiteral(
                "SELECT d.datdok, d.koddok, d.numdok, o.vidb, o.schd, o.schk, o.sumop, o.podrazd, "
                "o.razdel, o.stat, o.cstat, o.vrash, d.soder FROM ") +
                joined + QStringLiteral(" WHERE o.counter = d.counter AND ") + where.sql +
                QStringLiteral(" ORDER BY o.id"),
            where.args};
}

std::optional<std::vector<PeriodStatementRow>> listPostings(db::Database& db,
                                                            const db::SqlCondition& where,
                                                            ListingReads reads) {
    const db::SqlCondition q = postingListQuery(where, reads);
    const auto rows = db.query(q.sql, q.args);
    if (!rows) {
        return std::nullopt;
    }
    DocumentKindNames kindName(db);
    std::vector<std::pair<std::string, PeriodStatementRow>> keyed;
    keyed.reserve(rows->size());
    for (const auto& v : rows->data) {
        PeriodStatementRow p;
        p.datdok = v[0].date();
        p.viddok = kindName(rtrim(v[1].text()));
        p.numdok = rtrim(v[2].text());
        p.vidb = rtrim(v[3].text());
        p.schd = rtrim(v[4].text());
        p.schk = rtrim(v[5].text());
        p.sumop = v[6].money();
        p.podrazd = rtrim(v[7].text());
        p.razdel = rtrim(v[8].text());
        p.stat = rtrim(v[9].text());
        p.cstat = rtrim(v[10].text());
        p.vrash = rtrim(v[11].text());
        p.soder = v[12].text();
        std::string key = orderKey(p);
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

db::SqlCondition periodStatementQuery(const StatementChoice& choice) {
    db::SqlCondition where = documentChoice(choice);
    where.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {choice.from, choice.to}});
    return postingListQuery(where);
}

std::optional<std::vector<PeriodStatementRow>> periodStatement(db::Database& db,
                                                               const StatementChoice& choice) {
    db::SqlCondition where = documentChoice(choice);
    where.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {choice.from, choice.to}});
    return listPostings(db, where);
}

}  // namespace vorn::ledger
