#include "documents/numbering.h"

#include "shell/services/cls_adm.h"
#include "shell/services/leading_number.h"
#include "shell/services/public_vars.h"

#include <limits>

namespace vorn::documents {
namespace {

// Receipt and expense cash orders each share one sequence between two kinds.
db::Args sequenceOf(const QString& koddok) {
    const QString k = koddok.trimmed();
    if (k == u"01" || k == u"22") {
        return {QStringLiteral("01"), QStringLiteral("22")};
    }
    if (k == u"02" || k == u"23") {
        return {QStringLiteral("02"), QStringLiteral("23")};
    }
    return {k, k};
}

bool isCashOrder(const QString& k) {
    return k == u"01" || k == u"02" || k == u"22" || k == u"23";
}

bool byAccountKind(const QString& k) {
    return k == u"21" || k == u"24";
}

QString yearText(int year) {
    return QString::number(year).rightJustified(4, QLatin1Char('0'));
}

QString monthText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM"));
}

void append(db::Args& to, const db::Args& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

std::optional<std::int64_t> DocumentNumbering::valueOf(const QString& text) {
    return shell::leadingNumber(text);
}

QString DocumentNumbering::setting(const char* key, const char* byDefault) {
    return oadm_.SelectParameter(QString::fromLatin1(key), {}, {}, QString::fromLatin1(byDefault))
        .trimmed();
}

bool DocumentNumbering::autoNumbered(const QString& koddok) {
    const QString k = koddok.trimmed();
    if (k == u"31") {
        return setting("auto_num_31", "1") != u"0";
    }
    if (k == u"32") {
        return setting("auto_num_32", "1") != u"0";
    }
    return true;
}

bool DocumentNumbering::cashByBudgetKind() {
    return setting("par_kassnum", "1") == u"2";
}

bool DocumentNumbering::advanceByBudgetKind() {
    return setting("num_avans_on_vidb", "0") == u"1";
}

std::optional<std::int64_t> DocumentNumbering::largest(const QString& sql, const db::Args& args,
                                                       const QString& prefix) {
    auto rows = db_.query(sql, args);
    if (!rows) {
        return std::nullopt;
    }
    std::int64_t best = 0;
    for (auto r : *rows) {
        const QString number = r[0].text();
        if (!number.startsWith(prefix)) {
            continue;
        }
        auto v = valueOf(number.mid(prefix.size()));
        if (!v) {
            return std::nullopt;
        }
        best = std::max(best, *v);
    }
    return best;
}

QString DocumentNumbering::proposal(const QString& prefix, std::optional<std::int64_t> largest) {
    if (!largest) {
        return QStringLiteral("1");  // a number that cannot be read: no prefix either
    }
    return prefix + QString::number(*largest + 1);
}

std::optional<QString> DocumentNumbering::kindRule(const KindAsk& a) {
    const QString kind = a.koddok.trimmed();
    const bool perAccount = byAccountKind(kind) && a.par_plpnum;
    if (a.doc_counter != 0 || kind.isEmpty() || (!a.numdok.trimmed().isEmpty() && !perAccount)) {
        return std::nullopt;
    }
    if (!autoNumbered(kind)) {
        return std::nullopt;
    }
    QString sql = QStringLiteral(
        "SELECT numdok FROM documents WHERE c_org = ? AND substr(datecreate, 1, 4) = ? "
        "AND trim(koddok) IN (?, ?)");
    db::Args args{vars_.m_kodorg, yearText(vars_.m_year)};
    append(args, sequenceOf(kind));
    if (perAccount) {
        sql += QStringLiteral(" AND trim(coalesce(rsch, '')) = ?");
        args.push_back(a.rschEnabled ? a.rsch.trimmed() : QString());
    }
    if (kind == u"40" && setting("num_avans_to_null", "1") == u"2") {
        sql += QStringLiteral(" AND substr(datecreate, 1, 7) = ?");
        args.push_back(monthText(a.workingDate));
    }
    return proposal(a.prefix.trimmed(), largest(sql, args, a.prefix.trimmed()));
}

std::optional<QString> DocumentNumbering::budgetKindRule(std::int64_t doc_counter,
                                                         const QString& koddok,
                                                         const QString& vidb) {
    const QString kind = koddok.trimmed();
    if (doc_counter != 0) {
        return std::nullopt;
    }
    if (!(isCashOrder(kind) && cashByBudgetKind()) && !(kind == u"40" && advanceByBudgetKind())) {
        return std::nullopt;
    }
    // Neither the prefix nor the month counts here: a budget kind's sequence runs the year.
    db::Args args{vars_.m_kodorg, yearText(vars_.m_year)};
    append(args, sequenceOf(kind));
    args.push_back(vidb.trimmed());
    return proposal({}, largest(QStringLiteral("SELECT d.numdok FROM documents d WHERE d.c_org = ? "
                                               "AND substr(d.datecreate, 1, 4) = ? "
                                               "AND trim(d.koddok) IN (?, ?) AND EXISTS (SELECT 1 "
                                               "FROM operab o WHERE o.counter = d.counter AND "
                                               "trim(o.vidb) = ?)"),
                                args, {}));
}

QString DocumentNumbering::copyRule(const QString& koddok, const QString& rsch,
                                    const QDate& workingDate) {
    const QString kind = koddok.trimmed();
    if (!autoNumbered(kind)) {
        return {};
    }
    auto pre = db_.scalar(
        u"SELECT trim(coalesce(prefix, '')) FROM viddokb WHERE trim(kod) = ? "
        u"LIMIT 1",
        {kind});
    const QString prefix = pre ? pre->text() : QString();
    // Without a prefix the copy counts by the posting date, with one by the creation date.
    const QString yearField =
        prefix.isEmpty() ? QStringLiteral("datdok") : QStringLiteral("datecreate");
    QString sql = QStringLiteral(
                      "SELECT numdok FROM documents WHERE c_org = ? AND substr(%1, 1, 4) "
                      "= ? AND trim(koddok) IN (?, ?)")
                      .arg(yearField);
    db::Args args{vars_.m_kodorg, yearText(vars_.m_year)};
    append(args, sequenceOf(kind));
    if (byAccountKind(kind) && setting("par_plpnum", "1") == u"2") {
        sql += QStringLiteral(" AND trim(coalesce(rsch, '')) = ?");
        args.push_back(rsch.trimmed());
    }
    if (kind == u"40" && setting("num_avans_to_null", "1") == u"2") {
        sql += QStringLiteral(" AND substr(datdok, 1, 7) = ?");
        args.push_back(monthText(workingDate));
    }
    return proposal(prefix, largest(sql, args, prefix));
}

}  // namespace vorn::documents
