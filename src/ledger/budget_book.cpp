#include "ledger/budget_book.h"
#include "ledger/distinct_texts.h"

#include "ledger/period_balance.h"
#include "ledger/posting_documents.h"
#include "platform/db/functions.h"
#include "platform/ui/ui.h"
#include "shell/services/parameter_stores.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <map>

#include <string>
#include <tuple>
#include <unordered_map>

namespace vorn::ledger {

namespace {

using db::SqlCondition;

SqlCondition anyOf(const std::vector<SqlCondition>& parts) {
    SqlCondition out;
    for (const auto& p : parts) {
        out.sql += (out.sql.isEmpty() ? QStringLiteral("(") : QStringLiteral(" OR (")) + p.sql +
                   QStringLiteral(")");
        out.args.insert(out.args.end(), p.args.begin(), p.args.end());
    }
    return out;
}
SqlCondition allOf(const std::vector<SqlCondition>& parts) {
    SqlCondition out;
    for (const auto& p : parts) {
        out.append(p);
    }
    return out;
}
SqlCondition notAny(const std::vector<SqlCondition>& parts) {
    SqlCondition any = anyOf(parts);
    any.sql = QStringLiteral("NOT (") + any.sql + QStringLiteral(")");
    return any;
}
SqlCondition begins(const char* column, const char* prefix) {
    return accountBegins(QString::fromUtf8(column), QString::fromUtf8(prefix));
}
SqlCondition beginsAny(const char* column, std::initializer_list<const char*> prefixes) {
    std::vector<SqlCondition> parts;
    for (const char* p : prefixes) {
        parts.push_back(begins(column, p));
    }
    return anyOf(parts);
}
SqlCondition equals(const char* column, const char* value) {
    return {QString::fromUtf8(column) + QStringLiteral(" = ?"), {QString::fromUtf8(value)}};
}
SqlCondition articleFilled(const char* alias) {
    return {QStringLiteral("IFNULL(TRIM(%1.stat), '') <> ''").arg(QString::fromUtf8(alias)), {}};
}
SqlCondition among(const QString& expr, const QStringList& values) {
    db::Args args;
    for (const auto& v : values) {
        args.emplace_back(v);
    }
    return SqlCondition::in(expr, args);
}
SqlCondition amongOrgs(const QString& expr, const std::vector<int>& orgs) {
    db::Args args;
    for (int o : orgs) {
        args.emplace_back(o);
    }
    return SqlCondition::in(expr, args);
}

// The accounts of the postings that begin with any of the prefixes, over operab "p": found by
// stepping through the column's index from one account to the next, each is then a key of the
// index that the kind, the organisation and the dates narrow to the postings asked for, where a
// range of accounts would leave those to be tried on every posting of every year in it.
SqlCondition accountsOf(const char* column, std::initializer_list<const char*> prefixes) {
    const QString qualified = QString::fromUtf8(column);
    const QString bare = qualified.mid(qualified.indexOf(u'.') + 1);
    QStringList parts;
    db::Args args;
    int n = 0;
    for (const char* prefix : prefixes) {
        const SqlCondition range =
            accountBegins(QStringLiteral("x.") + bare, QString::fromUtf8(prefix));
        parts << QStringLiteral(
                     "SELECT s FROM (WITH RECURSIVE a%1(s) AS (SELECT (SELECT min(x.%2) FROM "
                     "operab x WHERE x.%2 >= ? AND x.%2 < ?) UNION ALL SELECT (SELECT min(x.%2) "
                     "FROM operab x WHERE x.%2 > a%1.s AND x.%2 < ?) FROM a%1 WHERE a%1.s IS NOT "
                     "NULL) SELECT s FROM a%1 WHERE s IS NOT NULL)")
                     .arg(n++)
                     .arg(bare);
        args.push_back(range.args[0]);
        args.push_back(range.args[1]);
        args.push_back(range.args[1]);
    }
    return {qualified + QStringLiteral(" IN (") + parts.join(QStringLiteral(" UNION ALL ")) +
                QStringLiteral(")"),
            args};
}

// The cash accounts of the cash-expense books, paid out to anything but a move of means.
SqlCondition cashPaidOut() {
    return allOf(
        {beginsAny("o.schd", {"201 11", "201 21"}),
         notAny({begins("o.schk", "304 04"), begins("o.schk", "401 10"), begins("o.schk", "201 34"),
                 begins("o.schk", "205"), begins("o.schk", "301")})});
}
// A return of cash expenses through the cash desk's own account.
SqlCondition cashReturned() {
    return allOf({beginsAny("o.schd", {"201 11", "201 21"}),
                  begins("o.schk", "201 34"),
                  {QStringLiteral("IFNULL(o.backkass, 0) <> 0"), {}}});
}

// The cash desk's postings to its own account of returns, which its mark of a return decides
// (cashReturned), where the monthly turnovers do not keep the mark: over operab "p", from the
// credit index of that account, which holds the cash account too.
SqlCondition cashMoved() {
    return allOf({accountsOf("p.schk", {"201 34"}), beginsAny("p.schd", {"201 11", "201 21"})});
}

const char* const kMeansGroup = "010";

// The columns every source row gives, in this order. The postings come through their account
// indexes, which hold the organisation and date; their documents are read after them, each
// once (PeriodRows), then the posting's key, id and accounts, which with the sum and the
// document order the rows.
QString postingSelect(const QString& kod) {
    return QStringLiteral(
               "SELECT o.sumop, %1, o.podrazd, o.razdel, o.stat, o.cstat, o.vrash, o.koran, "
               "o.koran2, o.koran3, o.statan, o.statan2, o.statan3, o.id_means, "
               "IFNULL(e.kod, ''), o.counter, o.id, o.schd, o.schk "
               "FROM operab o "
               "LEFT JOIN table_enumerate e ON e.gr = ? AND e.c_tab = o.id_means")
        .arg(kod);
}
constexpr int kPostingCounter = 15;
constexpr int kPostingId = 16;
constexpr int kPostingDebit = 17;
constexpr int kPostingCredit = 18;
QString balanceSelect(const QString& column) {
    return QStringLiteral(
               "SELECT b.%1, b.kodandop, b.podrazd, b.razdel, b.stat, b.cstat, b.vrash, "
               "b.koran, b.koran2, b.koran3, b.statan, b.statan2, b.statan3, b.id_means, "
               "IFNULL(e.kod, ''), NULL, '', ?, b.c_org, 0 "
               "FROM ostatb b "
               "LEFT JOIN table_enumerate e ON e.gr = ? AND e.c_tab = b.id_means")
        .arg(column);
}

// The opening's postings as they are summed: every column a layout keeps apart, the document,
// and the postings the row stands for. No document is read for them and no order asked: a
// year's postings become a line each of the book, and a layout sums lines by its columns
// whatever their order.
QString openingSelect(const QString& kod) {
    return QStringLiteral(
               "SELECT o.sumop, %1, o.podrazd, o.razdel, o.stat, o.cstat, o.vrash, o.koran, "
               "o.koran2, o.koran3, o.statan, o.statan2, o.statan3, o.id_means, o.doc_c_org, "
               "o.counter, 1 AS n, 0 AS monthly FROM operab o")
        .arg(kod);
}
// The same over the turnovers the database keeps by month ("o", in kopecks), where no type of
// means is kept as 0.
QString monthsSelect(const QString& kod) {
    return QStringLiteral(
               "SELECT o.kop / 100.0 AS sumop, %1, o.podrazd, o.razdel, o.stat, o.cstat, "
               "o.vrash, o.koran, o.koran2, o.koran3, o.statan, o.statan2, o.statan3, "
               "NULLIF(o.id_means, 0) AS id_means, o.doc_c_org, 0 AS counter, o.n, 1 AS monthly "
               "FROM operab_months o")
        .arg(kod);
}
// The postings of the internal moves, which the months hold with every other kind, taken back
// out of them: each document of the kind by the documents' index of kinds, its postings by
// theirs.
QString internalSelect(const QString& kod) {
    return QStringLiteral(
               "SELECT -o.sumop AS sumop, %1, o.podrazd, o.razdel, o.stat, o.cstat, o.vrash, "
               "o.koran, o.koran2, o.koran3, o.statan, o.statan2, o.statan3, o.id_means, "
               "o.doc_c_org, o.counter, -1 AS n, 1 AS monthly FROM documents k CROSS JOIN "
               "operab o ON o.counter = k.counter")
        .arg(kod);
}
// The text columns of the opening's statements, kod to statan3, and the others.
constexpr int kOpeningFirstText = 1;
constexpr int kOpeningLastText = 12;
constexpr int kOpeningMeans = 13;
constexpr int kOpeningOrg = 14;
constexpr int kOpeningCounter = 15;
constexpr int kOpeningCount = 16;
constexpr int kOpeningMonthly = 17;

// The opening's postings summed by line, the lines in the order of their columns. Columns
// compare as written, so that no two a layout tells apart are merged. A line of one posting
// keeps its document, as the listing of the postings would show it; a line of several has
// none. Rows of whole months count the postings they stand for, the internal moves taken back
// out of them with a negative count.
class OpeningLines {
public:
    void add(const db::StreamedRow& row) {
        const bool noMeans = keyOf(row);
        auto [it, fresh] = index_.try_emplace(key_, lines_.size());
        if (fresh) {
            Line line;
            BookRow& b = line.row;
            QString* texts[] = {&b.kod,   &b.podrazd, &b.razdel, &b.stat,   &b.cstat,   &b.vrash,
                                &b.koran, &b.koran2,  &b.koran3, &b.statan, &b.statan2, &b.statan3};
            for (int c = kOpeningFirstText; c <= kOpeningLastText; ++c) {
                *texts[c - kOpeningFirstText] = row.value(c).text();
            }
            if (!noMeans) {
                b.id_means = row.integer(kOpeningMeans);
            }
            b.c_org = int(row.integer(kOpeningOrg));
            lines_.push_back(std::move(line));
        }
        Line& line = lines_[it->second];
        line.sum += row.money(0);
        const std::int64_t count = row.integer(kOpeningCount);
        line.postings += count;
        if (row.integer(kOpeningMonthly) != 0) {
            line.monthly += count;
        } else {
            line.counter = row.integer(kOpeningCounter);
        }
    }

    // The columns of the ordinary lines whose one posting lies in the whole months, where
    // its document is not known: organisation, podrazd, razdel, stat, cstat, vrash.
    std::vector<db::Args> unknownDocuments() const {
        std::vector<db::Args> out;
        for (const Line& line : lines_) {
            if (line.postings == 1 && line.monthly == 1) {
                const BookRow& b = line.row;
                out.push_back({b.c_org, b.podrazd, b.razdel, b.stat, b.cstat, b.vrash});
            }
        }
        return out;
    }
    // A posting of the whole months as the opening's statement gives it: the document of its
    // line, when the line holds it alone.
    void documentOf(const db::StreamedRow& row) {
        keyOf(row);
        const auto it = index_.find(key_);
        if (it != index_.end()) {
            Line& line = lines_[it->second];
            if (line.postings == 1 && line.monthly == 1) {
                line.counter = row.integer(kOpeningCounter);
            }
        }
    }

    // The lines as opening rows of the book, each sum with its sign; false when a statement
    // failed. A line whose postings the internal moves all took back is none.
    bool rows(db::Database& db, int sign, int gr1, std::vector<BookRow>& out) {
        std::vector<Line*> order;
        for (Line& line : lines_) {
            if (line.postings > 0) {
                order.push_back(&line);
            }
        }
        std::sort(order.begin(), order.end(), [](const Line* x, const Line* y) {
            const BookRow& a = x->row;
            const BookRow& b = y->row;
            return std::tie(a.kod, a.podrazd, a.razdel, a.stat, a.cstat, a.vrash, a.koran, a.koran2,
                            a.koran3, a.statan, a.statan2, a.statan3, a.id_means, a.c_org) <
                   std::tie(b.kod, b.podrazd, b.razdel, b.stat, b.cstat, b.vrash, b.koran, b.koran2,
                            b.koran3, b.statan, b.statan2, b.statan3, b.id_means, b.c_org);
        });
        QHash<std::int64_t, QString> means;
        for (Line* line : order) {
            BookRow b = std::move(line->row);
            b.gr1 = gr1;
            b.sumdo = sign < 0 ? -line->sum : line->sum;
            if (b.id_means) {
                auto m = means.find(*b.id_means);
                if (m == means.end()) {
                    const auto kod =
                        db.query(u"SELECT kod FROM table_enumerate WHERE gr = ? AND c_tab = ?",
                                 {QString::fromUtf8(kMeansGroup), qint64(*b.id_means)});
                    if (!kod) {
                        return false;
                    }
                    m = means.insert(*b.id_means, kod->empty() ? QString() : (*kod)[0][0].text());
                }
                b.meanstype = *m;
            }
            if (line->postings == 1 && gr1 == 1 && line->counter != 0) {
                const auto d = db.query(
                    u"SELECT d.datdok, d.numdok, d.soder, d.counter FROM documents d "
                    u"WHERE d.counter = ?",
                    {qint64(line->counter)});
                if (!d) {
                    return false;
                }
                if (!d->empty()) {
                    b.datdok = (*d)[0][0].date();
                    b.numdok = (*d)[0][1].text();
                    b.soder = (*d)[0][2].text();
                    b.counter = (*d)[0][3].integer();
                }
            }
            if (gr1 == 2) {
                b.kod.clear();
            }
            out.push_back(std::move(b));
        }
        return true;
    }

private:
    // The row's line as key_; whether it has no type of means.
    bool keyOf(const db::StreamedRow& row) {
        key_.clear();
        for (int c = kOpeningFirstText; c <= kOpeningLastText; ++c) {
            const std::string_view text = row.bytes(c);
            const auto size = std::uint32_t(text.size());
            key_.append(reinterpret_cast<const char*>(&size), sizeof size);
            key_.append(text);
        }
        const bool noMeans = row.type(kOpeningMeans) == db::StreamedRow::Type::Null;
        const std::int64_t numbers[] = {noMeans ? 0 : 1, noMeans ? 0 : row.integer(kOpeningMeans),
                                        row.integer(kOpeningOrg)};
        key_.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
        return noMeans;
    }

    struct Line {
        BookRow row;
        Money sum;
        std::int64_t postings = 0;
        std::int64_t monthly = 0;  // of them, those the whole months stand for
        std::int64_t counter = 0;
    };
    std::string key_;
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<Line> lines_;
};

SqlCondition spanDays(const OpeningSpan& span) {
    return {QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok < ?"), {span.from, span.before}};
}

// The keys of a side's postings in [from, before), but for the whole months given, which the
// side's index gives alone with their accounts, kinds and organisations: a year's postings are
// then read in the order they are stored, where the index's order of dates would read a page
// for nearly every posting once they lie spread over the whole table.
SqlCondition inStoredOrder(const SqlCondition& index, const SqlCondition& keys, const QDate& from,
                           const QDate& before, const MonthCut& months = {},
                           const SqlCondition& more = {}) {
    SqlCondition inner = SqlCondition::join(index, keys);
    inner.append({QStringLiteral("p.doc_datdok >= ? AND p.doc_datdok < ?"), {from, before}});
    if (months.hasMonths()) {
        inner.append({QStringLiteral("NOT (p.doc_datdok >= ? AND p.doc_datdok < ?)"),
                      {months.first, months.last}});
    }
    inner.append(more);
    return {QStringLiteral("o.id IN (SELECT p.id FROM operab p WHERE %1)").arg(inner.sql),
            inner.args};
}

// How the opening of one side is read: the postings of the days outside whole months (all of
// them when the months cannot answer the rule), the whole months' turnovers, the internal
// moves taken back out of those, and the postings of the rule's part the months cannot tell.
struct OpeningPlan {
    OpeningSpan span;
    MonthCut months;  // no months when the postings give the whole span
    SqlCondition postings;
    SqlCondition monthly;
    SqlCondition internal;
    SqlCondition byPosting;  // empty when the months answer the whole rule
    // The postings of the whole months the months answer, but for the index's range.
    SqlCondition monthPostings;
    SqlCondition index;
};
OpeningPlan openingPlan(const BookResult& r, const SqlCondition& rule, const SqlCondition& index,
                        const SqlCondition& byPosting, const SqlCondition& monthsRule,
                        bool articleRequired, bool byMonths) {
    OpeningPlan p;
    p.span = openingSpan(r.balanceDate, r.from);
    p.index = index;
    if (byMonths) {
        p.months = cutAtMonths(p.span.from, p.span.before);
    }
    SqlCondition side = rule;
    SqlCondition monthSide = monthsRule.isEmpty() ? rule : monthsRule;
    if (articleRequired) {
        side.append(articleFilled("o"));
        monthSide.append(articleFilled("o"));
    }
    p.postings = SqlCondition::join(r.postingsKept, side);
    if (!p.span.empty()) {
        p.postings.append(
            inStoredOrder(index, r.postingKeys, p.span.from, p.span.before, p.months));
    }
    if (!p.months.hasMonths()) {
        return p;
    }
    p.monthly = SqlCondition::join(r.monthsKept, monthSide);
    p.internal = SqlCondition::join(r.internalMoves, r.monthsKept);
    p.internal.append(monthSide);
    p.internal.append({QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok < ?"),
                       {p.months.first, p.months.last}});
    p.monthPostings = SqlCondition::join(r.postingsKept, monthSide);
    if (!byPosting.isEmpty()) {
        p.byPosting = SqlCondition::join(r.postingsKept, side);
        p.byPosting.append(inStoredOrder(byPosting, r.postingKeys, p.months.first, p.months.last));
    }
    return p;
}

// The postings of the whole months on lines of the columns given (organisation, podrazd,
// razdel, stat, cstat, vrash, which the side's index holds): those of the lines whose one
// posting lies there, for its document.
SqlCondition loneStatement(const OpeningPlan& plan, const QString& kod,
                           const SqlCondition& postingKeys, const std::vector<db::Args>& lines) {
    QStringList tuples;
    db::Args values;
    for (const auto& line : lines) {
        tuples << QStringLiteral("(?, ?, ?, ?, ?, ?)");
        values.insert(values.end(), line.begin(), line.end());
    }
    const SqlCondition ofLines{
        QStringLiteral("(p.doc_c_org, p.podrazd, p.razdel, p.stat, p.cstat, p.vrash) IN "
                       "(VALUES %1)")
            .arg(tuples.join(QStringLiteral(", "))),
        values};
    const SqlCondition where = SqlCondition::join(
        plan.monthPostings,
        inStoredOrder(plan.index, postingKeys, plan.months.first, plan.months.last, {}, ofLines));
    return {openingSelect(kod) + QStringLiteral(" WHERE ") + where.sql, where.args};
}
// The documents of the lines whose one posting lies in the whole months, a few hundred lines
// at a time.
bool documentsOfMonths(db::Database& db, const OpeningPlan& plan, const QString& kod,
                       const SqlCondition& postingKeys, OpeningLines& lines) {
    const std::vector<db::Args> unknown = lines.unknownDocuments();
    constexpr std::size_t kAtOnce = 500;
    for (std::size_t at = 0; at < unknown.size(); at += kAtOnce) {
        const auto first = unknown.begin() + std::ptrdiff_t(at);
        const std::vector<db::Args> some(
            first, first + std::ptrdiff_t(std::min(kAtOnce, unknown.size() - at)));
        const SqlCondition s = loneStatement(plan, kod, postingKeys, some);
        if (!db.forEachRow(s.sql, s.args,
                           [&lines](const db::StreamedRow& row) { lines.documentOf(row); })) {
            return false;
        }
    }
    return true;
}

// The postings of a side in the period, read in the order they are stored, as the opening's.
SqlCondition periodPostings(const BookResult& r, const SqlCondition& rule,
                            const SqlCondition& index) {
    // The internal moves are left out by their documents as those are read.
    SqlCondition where = SqlCondition::join(
        r.monthsKept, {QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok <= ?"), {r.from, r.to}});
    where.append(rule);
    where.append(r.dopStat);
    where.append(inStoredOrder(index, r.postingKeys, r.from, r.to.addDays(1)));
    return where;
}

// The source rows of postings under a condition that holds their dates, as they are read.
SqlCondition sourceStatement(const QString& kodColumn, const SqlCondition& where) {
    SqlCondition out{postingSelect(kodColumn) + QStringLiteral(" WHERE ") + where.sql,
                     {kMeansGroup}};
    out.args.insert(out.args.end(), where.args.begin(), where.args.end());
    return out;
}

// A text as the engine holds it, straight from its bytes.
QString textAt(const db::StreamedRow& row, int column) {
    const std::string_view bytes = row.bytes(column);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}
// The depreciation line is one figure under its article, not a list of documents.
void asDepreciationLine(BookRow& b) {
    b.kod.clear();
    b.datdok = QDate();
    b.numdok.clear();
    b.soder.clear();
}
// A stored balance as a row of the book.
BookRow bookRow(const db::Row& row, int sign, int gr1) {
    BookRow b;
    b.gr1 = gr1;
    const Money amount = row[0].fixed<2>();
    b.sumop = sign < 0 ? -amount : amount;
    b.kod = row[1].text();
    b.podrazd = row[2].text();
    b.razdel = row[3].text();
    b.stat = row[4].text();
    b.cstat = row[5].text();
    b.vrash = row[6].text();
    b.koran = row[7].text();
    b.koran2 = row[8].text();
    b.koran3 = row[9].text();
    b.statan = row[10].text();
    b.statan2 = row[11].text();
    b.statan3 = row[12].text();
    if (!row[13].isNull()) {
        b.id_means = row[13].integer();
    }
    b.meanstype = row[14].text();
    b.datdok = row[15].date();
    b.numdok = row[16].text();
    b.soder = row[17].text();
    b.c_org = int(row[18].integer());
    b.counter = row[19].integer();
    if (gr1 == 2) {
        asDepreciationLine(b);
    }
    return b;
}

// A value as the engine orders it: the empty value first, then numbers by their value, then
// texts (by their collation's key where the column has one), then anything else by its bytes.
struct OrderValue {
    int rank = 0;
    double number = 0;
    std::string bytes;
    auto operator<=>(const OrderValue&) const = default;
};
OrderValue orderValue(const db::StreamedRow& row, int column, bool collated) {
    OrderValue v;
    switch (row.type(column)) {
        case db::StreamedRow::Type::Null:
            break;
        case db::StreamedRow::Type::Integer:
            v.rank = 1;
            v.number = double(row.integer(column));
            break;
        case db::StreamedRow::Type::Real:
            v.rank = 1;
            v.number = row.real(column);
            break;
        case db::StreamedRow::Type::Text:
            v.rank = 2;
            if (collated) {
                db::appendSortKey(row.bytes(column), v.bytes);
            } else {
                v.bytes.assign(row.bytes(column));
            }
            break;
        case db::StreamedRow::Type::Blob:
            v.rank = 3;
            v.bytes.assign(row.bytes(column));
            break;
    }
    return v;
}

// The values of one column as the engine orders them, each distinct one kept once: a value met
// again is mostly the one of the row before, as rows next to each other repeat their codes.
class OrderedValues {
public:
    std::uint32_t take(const db::StreamedRow& row, int column, bool collated) {
        const bool text = row.type(column) == db::StreamedRow::Type::Text;
        if (text && lastText_ && row.bytes(column) == last_) {
            return lastId_;
        }
        const auto [it, fresh] =
            ids_.try_emplace(orderValue(row, column, collated), std::uint32_t(ids_.size()));
        lastText_ = text;
        if (text) {
            last_.assign(row.bytes(column));
        }
        lastId_ = it->second;
        return lastId_;
    }
    // Each value's place among the values met; values the engine holds equal share one.
    std::vector<std::uint32_t> ranks() const {
        std::vector<std::uint32_t> rank(ids_.size(), 0);
        std::uint32_t n = 0;
        for (const auto& [value, id] : ids_) {
            rank[id] = n++;
        }
        return rank;
    }

private:
    std::map<OrderValue, std::uint32_t> ids_;
    bool lastText_ = false;
    std::string last_;
    std::uint32_t lastId_ = 0;
};

}  // namespace

// The sides' postings of the period, read without their documents, which are then read each
// once for all the sides: each side's rows come out where it put them, in the order they were
// always listed, by organisation, date, kind and number of their documents, a document's
// postings by their sums and accounts and then as they were written. A posting whose document
// is gone is not listed, nor one of an internal move ("90").
class BudgetBookComputation::PeriodRows {
public:
    explicit PeriodRows(std::vector<BookRow>& rows) : rows_(rows) {}

    // The side whose postings follow, after the rows that stand.
    void startSide(int sign, int gr1) {
        sides_.push_back({rows_.size(), postings_.size(), postings_.size(), sign, gr1});
    }
    void add(const db::StreamedRow& row) {
        Side& side = sides_.back();
        Posting& p = postings_.emplace_back();
        p.amount = row.money(0);
        for (int c = 0; c < kTexts; ++c) {
            p.texts[std::size_t(c)] = texts_[std::size_t(c)].take(row.bytes(c + 1));
        }
        if (row.type(13) != db::StreamedRow::Type::Null) {
            p.means = row.value(13).integer();
        }
        p.texts[kTexts] = texts_[kTexts].take(row.bytes(14));
        p.counter = row.integer(kPostingCounter);
        p.id = row.integer(kPostingId);
        switch (row.type(0)) {
            case db::StreamedRow::Type::Integer:
                p.sumClass = 1;
                p.sum = double(row.integer(0));
                break;
            case db::StreamedRow::Type::Real:
                p.sumClass = 1;
                p.sum = row.real(0);
                break;
            case db::StreamedRow::Type::Null:
                break;
            default:
                p.sumClass = 2;
                p.otherSum = otherSums_.take(row, 0, false);
                break;
        }
        p.debit = accounts_.take(row, kPostingDebit, true);
        p.credit = accounts_.take(row, kPostingCredit, true);
        ++side.endPosting;
    }

    // The rows in their order with their documents, read from `range` (over the journal "j")
    // or by their keys; false when a statement failed.
    bool finish(db::Database& db, const SqlCondition& range) {
        const std::vector<std::int64_t> keys = documentKeys(postings_);
        std::vector<Document> documents(keys.size());
        std::vector<std::uint32_t> ordered;  // the documents kept, as they were read
        ordered.reserve(keys.size());
        OrderedValues orgs;
        OrderedValues dates;
        OrderedValues kinds;
        const bool read =
            readPostingDocuments(db, keys, range, [&](std::size_t place, const db::StreamedRow& r) {
                namespace c = document_column;
                // As `IFNULL(koddok, '') <> '90'` compares: as written, not by the collation.
                if (r.type(c::kKind) == db::StreamedRow::Type::Text && r.bytes(c::kKind) == "90") {
                    return;
                }
                Document& d = documents[place];
                d.kept = true;
                d.org = orgs.take(r, c::kOrganisation, false);
                d.date = dates.take(r, c::kDate, false);
                d.kind = kinds.take(r, c::kKind, true);
                d.number = orderValue(r, c::kNumber, true);
                d.datdok = r.value(c::kDate).date();
                d.numdok = textAt(r, c::kNumber);
                d.soder = textAt(r, c::kText);
                d.c_org = int(r.integer(c::kOrganisation));
                ordered.push_back(std::uint32_t(place));
            });
        if (!read) {
            return false;
        }
        // Each document's place in the order; its key ends it, as the posting's own does. The
        // journal's range comes in this order already: only the documents read by their keys
        // after it are sorted into it.
        const std::vector<std::uint32_t> orgRank = orgs.ranks();
        const std::vector<std::uint32_t> dateRank = dates.ranks();
        const std::vector<std::uint32_t> kindRank = kinds.ranks();
        const auto before = [&](std::uint32_t a, std::uint32_t b) {
            const Document& x = documents[a];
            const Document& y = documents[b];
            return std::tie(orgRank[x.org], dateRank[x.date], kindRank[x.kind], x.number, keys[a]) <
                   std::tie(orgRank[y.org], dateRank[y.date], kindRank[y.kind], y.number, keys[b]);
        };
        const auto sorted = std::is_sorted_until(ordered.begin(), ordered.end(), before);
        std::sort(sorted, ordered.end(), before);
        std::inplace_merge(ordered.begin(), sorted, ordered.end(), before);
        std::vector<std::uint32_t> rank(documents.size(), 0);
        for (std::uint32_t i = 0; i < ordered.size(); ++i) {
            rank[ordered[i]] = i;
        }
        const std::vector<std::uint32_t> accountRank = accounts_.ranks();
        const std::vector<std::uint32_t> otherRank = otherSums_.ranks();

        std::vector<BookRow> out;
        out.reserve(rows_.size() + postings_.size());
        std::size_t next = 0;
        std::vector<Key> order;
        for (const Side& side : sides_) {
            for (; next < side.begin; ++next) {
                out.push_back(std::move(rows_[next]));
            }
            order.clear();
            for (std::size_t i = side.firstPosting; i < side.endPosting; ++i) {
                const Posting& p = postings_[i];
                const auto document = std::uint32_t(
                    std::lower_bound(keys.begin(), keys.end(), p.counter) - keys.begin());
                if (documents[document].kept) {
                    order.push_back({rank[document], p.sumClass, p.sum,
                                     p.sumClass == 2 ? otherRank[p.otherSum] : 0,
                                     accountRank[p.debit], accountRank[p.credit], p.id,
                                     std::uint32_t(i), document});
                }
            }
            std::sort(order.begin(), order.end());
            for (const Key& k : order) {
                const Document& d = documents[k.documentAt];
                const Posting& p = postings_[k.posting];
                BookRow& b = out.emplace_back();
                b.gr1 = side.gr1;
                b.sumop = side.sign < 0 ? -p.amount : p.amount;
                QString* const texts[] = {&b.kod,     &b.podrazd, &b.razdel,   &b.stat,   &b.cstat,
                                          &b.vrash,   &b.koran,   &b.koran2,   &b.koran3, &b.statan,
                                          &b.statan2, &b.statan3, &b.meanstype};
                for (std::size_t c = 0; c < p.texts.size(); ++c) {
                    *texts[c] = texts_[c].text(p.texts[c]);
                }
                b.id_means = p.means;
                b.datdok = d.datdok;
                b.numdok = d.numdok;
                b.soder = d.soder;
                b.c_org = d.c_org;
                b.counter = keys[k.documentAt];
                if (side.gr1 == 2) {
                    asDepreciationLine(b);
                }
            }
        }
        for (; next < rows_.size(); ++next) {
            out.push_back(std::move(rows_[next]));
        }
        rows_.swap(out);
        sides_.clear();
        postings_.clear();
        return true;
    }

private:
    static constexpr int kTexts = 12;  // kod to statan3; the type of means after them

    // A column's distinct texts, each converted once.
    class Texts {
    public:
        std::uint32_t take(std::string_view bytes) {
            return texts_.take(bytes, [](std::string_view b) {
                return QString::fromUtf8(b.data(), qsizetype(b.size()));
            });
        }
        const QString& text(std::uint32_t id) const { return texts_[id]; }

    private:
        DistinctTexts<QString> texts_;
    };

    struct Side {
        std::size_t begin;  // the rows that stand before it
        std::size_t firstPosting;
        std::size_t endPosting;
        int sign;
        int gr1;
    };
    struct Posting {
        Money amount;
        std::array<std::uint32_t, kTexts + 1> texts{};  // kod to statan3, the type of means
        std::optional<std::int64_t> means;
        std::int64_t counter = 0;
        std::int64_t id = 0;
        std::uint32_t sumClass = 0;  // 0 none, 1 a number, 2 anything else
        double sum = 0;
        std::uint32_t otherSum = 0;  // among the sums that are no number
        std::uint32_t debit = 0;     // among the accounts met
        std::uint32_t credit = 0;
    };
    // A posting's place in the order, the posting and its document after it.
    struct Key {
        std::uint32_t document;  // its place among the documents
        std::uint32_t sumClass;
        double sum;
        std::uint32_t otherSum;
        std::uint32_t debit;
        std::uint32_t credit;
        std::int64_t id;
        std::uint32_t posting;
        std::uint32_t documentAt;  // among the documents read
        bool operator<(const Key& k) const {
            return std::tie(document, sumClass, sum, otherSum, debit, credit, id) <
                   std::tie(k.document, k.sumClass, k.sum, k.otherSum, k.debit, k.credit, k.id);
        }
    };
    struct Document {
        bool kept = false;  // found, and no internal move
        std::uint32_t org = 0;
        std::uint32_t date = 0;
        std::uint32_t kind = 0;
        OrderValue number;
        QDate datdok;
        QString numdok;
        QString soder;
        int c_org = 0;
    };
    std::vector<BookRow>& rows_;
    std::vector<Side> sides_;
    std::vector<Posting> postings_;
    OrderedValues accounts_;
    OrderedValues otherSums_;
    std::array<Texts, kTexts + 1> texts_;
};

SqlCondition accountBegins(const QString& column, const QString& prefix) {
    // The codes compare as text, so the codes that begin with the prefix are the range from
    // it up to the prefix with its last character raised.
    QString upper = prefix;
    upper[upper.size() - 1] = QChar(upper.at(upper.size() - 1).unicode() + 1);
    return {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column), {prefix, upper}};
}

const std::vector<BookEntry>& budgetBooks() {
    static const std::vector<BookEntry> books{
        {"1", "Книга доходов по исполнению бюджета (кредит счета  \"402 10\")"},
        {"2", "Книга источников финансирования дефицита бюджета"},
        {"3", "Книга доходов учреждения (счет  \"205 00\" и \"401 10\")"},
        {"4", "Книга финансирования (счет  \"304 04\")"},
        {"5", "Книга кассовых расходов (счет  \"202 11\",\"202 21\")"},
        {"6", "Книга кассовых расходов (счет  \"201 11\",\"201 21\" и \"304 05\")"},
        {"8", "Книга кассовых расходов (счет  \"304 05\")"},
        {"9", "Книга кассовых расходов (счет  \"201 11\",\"201 21\")"},
        {"7", "Книга фактических расходов (счет  \"401 20\")"},
    };
    return books;
}

bool isIncomeBook(const QString& code) {
    return code == "1" || code == "2" || code == "3";
}

int bookLayout(const QString& code, int view) {
    static const int income[] = {1, 1, 2, 3, 1};
    static const int expense[] = {4, 5, 6, 7, 8};
    if (view < 1 || view > 5 || !bookRules(code)) {
        return 0;
    }
    return isIncomeBook(code) ? income[view - 1] : expense[view - 1];
}

std::optional<BookRules> bookRules(const QString& code) {
    using B = BookRules::Balances;
    BookRules r;
    if (code == "1") {
        r.credit = allOf({begins("o.schk", "402"), equals("o.andopk", "Д")});
        r.creditSign = 1;
        r.debit = allOf({begins("o.schd", "402"), equals("o.andopd", "Д")});
        r.debitSign = -1;
        r.creditIndex = accountsOf("p.schk", {"402"});
        r.debitIndex = accountsOf("p.schd", {"402"});
        r.byMonths = false;
    } else if (code == "2") {
        r.credit = allOf({begins("o.schk", "202"), equals("o.andopk", "И")});
        r.creditSign = -1;
        r.debit = allOf({begins("o.schd", "202"), equals("o.andopd", "И")});
        r.debitSign = 1;
        r.balance = allOf({begins("b.sch", "202"), equals("b.andop", "И")});
        r.balanceColumn = "sumd";
        r.balances = B::Always;
        r.creditIndex = accountsOf("p.schk", {"202"});
        r.debitIndex = accountsOf("p.schd", {"202"});
        r.byMonths = false;
    } else if (code == "3") {
        r.credit = anyOf({allOf({begins("o.schk", "205"), notAny({begins("o.schd", "401 4")})}),
                          allOf({begins("o.schk", "401 10"),
                                 notAny({begins("o.schd", "205"), begins("o.schd", "1"),
                                         begins("o.schd", "401 4")})})});
        r.creditSign = 1;
        r.debit = allOf({begins("o.schd", "205 51"), begins("o.schk", "210 02")});
        r.debitSign = -1;
        r.balance = beginsAny("b.sch", {"205", "401 10"});
        r.balanceColumn = "sumd";
        r.balances = B::AfterJanuary;
        r.creditIndex = accountsOf("p.schk", {"205", "401 10"});
        r.debitIndex = accountsOf("p.schd", {"205 51"});
    } else if (code == "4") {
        r.credit = anyOf({beginsAny("o.schk", {"304 04 2", "304 04 3"}), begins("o.schd", "031")});
        r.creditSign = 1;
        r.balance = beginsAny("b.sch", {"304 04 2", "304 04 3", "031"});
        r.balanceColumn = "sumk";
        r.balances = B::AfterJanuary;
        r.articleRequired = true;
        r.creditIndex =
            anyOf({accountsOf("p.schk", {"304 04 2", "304 04 3"}), accountsOf("p.schd", {"031"})});
    } else if (code == "5") {
        r.credit = beginsAny("o.schk", {"202 11", "202 21"});
        r.creditSign = 1;
        r.debit = allOf({beginsAny("o.schd", {"202 11", "202 21"}),
                         notAny({begins("o.schk", "202 12"), begins("o.schk", "202 22")})});
        r.debitSign = -1;
        r.balance = begins("b.sch", "402 20");
        r.balanceColumn = "sumd";
        r.balances = B::Always;
        r.articleRequired = true;
        r.creditIndex = accountsOf("p.schk", {"202 11", "202 21"});
        r.debitIndex = accountsOf("p.schd", {"202 11", "202 21"});
    } else if (code == "6") {
        r.credit = beginsAny("o.schk", {"201 11", "201 21", "304 05"});
        r.creditSign = 1;
        // The accounts every part of the rule begins with come first, as ranges of the debit
        // index; the parts themselves, each with its own conditions, cannot lead to it.
        r.debit = allOf({beginsAny("o.schd", {"201 11", "201 21", "304 05"}),
                         anyOf({cashPaidOut(), cashReturned(), begins("o.schd", "304 05")})});
        r.debitSign = -1;
        r.balance = beginsAny("b.sch", {"201 11", "201 21", "304 05"});
        r.balanceColumn = "sumk";
        r.balances = B::AfterJanuary;
        r.articleRequired = true;
        r.creditIndex = accountsOf("p.schk", {"201 11", "201 21", "304 05"});
        r.debitIndex = accountsOf("p.schd", {"201 11", "201 21", "304 05"});
        r.debitByPosting = cashMoved();
        r.debitMonths = allOf({beginsAny("o.schd", {"201 11", "201 21", "304 05"}),
                               anyOf({cashPaidOut(), begins("o.schd", "304 05")})});
    } else if (code == "8") {
        r.credit = begins("o.schk", "304 05");
        r.creditSign = 1;
        r.debit = begins("o.schd", "304 05");
        r.debitSign = -1;
        r.balance = begins("b.sch", "304 05");
        r.balanceColumn = "sumk";
        r.balances = B::AfterJanuary;
        r.articleRequired = true;
        r.creditIndex = accountsOf("p.schk", {"304 05"});
        r.debitIndex = accountsOf("p.schd", {"304 05"});
    } else if (code == "9") {
        r.credit = beginsAny("o.schk", {"201 11", "201 21"});
        r.creditSign = 1;
        r.debit = allOf(
            {beginsAny("o.schd", {"201 11", "201 21"}), anyOf({cashPaidOut(), cashReturned()})});
        r.debitSign = -1;
        r.balance = beginsAny("b.sch", {"201 11", "201 21"});
        r.balanceColumn = "sumk";
        r.balances = B::AfterJanuary;
        r.articleRequired = true;
        r.creditIndex = accountsOf("p.schk", {"201 11", "201 21"});
        r.debitIndex = accountsOf("p.schd", {"201 11", "201 21"});
        r.debitByPosting = cashMoved();
        r.debitMonths = allOf({beginsAny("o.schd", {"201 11", "201 21"}), cashPaidOut()});
    } else if (code == "7") {
        r.credit = begins("o.schk", "401 20");
        r.creditSign = -1;
        r.debit = begins("o.schd", "401 20");
        r.debitSign = 1;
        r.balance = begins("b.sch", "401 20");
        r.balanceColumn = "sumd";
        r.balances = B::AfterJanuary;
        r.articleRequired = true;
        r.creditIndex = accountsOf("p.schk", {"401 20"});
        r.debitIndex = accountsOf("p.schd", {"401 20"});
    } else {
        return std::nullopt;
    }
    return r;
}

BudgetBookComputation::BudgetBookComputation(db::Database& db, ui::Ui& ui,
                                             shell::ParameterReader& parameters, int year)
    : db_(db), ui_(ui), parameters_(parameters), year_(year) {}

std::optional<BookResult> BudgetBookComputation::run(const BookChoice& choice) {
    const auto rules = bookRules(choice.book.trimmed());
    if (!rules) {
        ui_.messageBox(QStringLiteral("Выберите Книгу !!!"), ui::kIconExclamation,
                       QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    // An empty list would select nothing at all: say which one, rather than show an empty
    // book as if the period had no postings.
    if (choice.organisations.empty()) {
        ui_.messageBox(QStringLiteral("Список организаций пуст: не выбрана ни одна организация. "
                                      "Книга не рассчитана."),
                       ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    if (choice.kinds.isEmpty()) {
        ui_.messageBox(QStringLiteral("Список видов бюджета пуст: не выбран ни один вид бюджета. "
                                      "Книга не рассчитана."),
                       ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    // A date box left empty would select no posting and show the book as if it had none.
    if (!choice.from.isValid() || !choice.to.isValid()) {
        ui_.messageBox(QStringLiteral("Не задан период: укажите обе даты. Книга не рассчитана."),
                       ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    const QString beginMonth = parameters_
                                   .parameter(QStringLiteral("begin_month"), QStringLiteral("1"),
                                              std::nullopt, std::nullopt)
                                   .trimmed();
    QString message;
    const auto date = balanceDate(beginMonth, year_, &message);
    if (!date) {
        ui_.messageBox(message, ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }

    BookResult r;
    r.book = choice.book.trimmed();
    r.layout = bookLayout(r.book, choice.view);
    if (r.layout == 0) {
        ui_.messageBox(QStringLiteral("Вариант отображения не выбран."), ui::kIconExclamation,
                       QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    r.dopKr = choice.dopKr;
    r.dopTs = choice.dopTs;
    r.balanceDate = *date;
    r.from = choice.from;
    r.to = choice.to;

    SqlCondition common = allOf({among(QStringLiteral("o.vidb"), choice.kinds),
                                 amongOrgs(QStringLiteral("o.doc_c_org"), choice.organisations),
                                 {QStringLiteral("IFNULL(d.koddok, '') <> ?"), {"90"}}});
    // The internal moves left out by their documents' keys, which the documents' index of
    // kinds gives once, rather than by each posting's document.
    db::Args internal;
    for (int o : choice.organisations) {
        internal.emplace_back(o);
    }
    internal.emplace_back(QStringLiteral("90"));
    r.postingsKept = allOf(
        {among(QStringLiteral("o.vidb"), choice.kinds),
         amongOrgs(QStringLiteral("o.doc_c_org"), choice.organisations),
         {QStringLiteral("o.counter NOT IN (SELECT k.counter FROM documents k WHERE k.c_org IN "
                         "(%1) AND k.koddok = ?)")
              .arg(db::placeholders(qsizetype(choice.organisations.size()))),
          internal}});
    r.postingKeys = allOf({among(QStringLiteral("p.vidb"), choice.kinds),
                           amongOrgs(QStringLiteral("p.doc_c_org"), choice.organisations)});
    r.monthsKept = allOf({among(QStringLiteral("o.vidb"), choice.kinds),
                          amongOrgs(QStringLiteral("o.doc_c_org"), choice.organisations)});
    r.periodDocuments =
        allOf({amongOrgs(QStringLiteral("j.c_org"), choice.organisations),
               {QStringLiteral("j.datdok >= ? AND j.datdok <= ?"), {choice.from, choice.to}}});
    r.internalMoves = {QStringLiteral("k.c_org IN (%1) AND k.koddok = ?")
                           .arg(db::placeholders(qsizetype(choice.organisations.size()))),
                       internal};
    if (!choice.koran.isEmpty()) {
        common.append(among(QStringLiteral("o.koran"), choice.koran));
        r.postingsKept.append(among(QStringLiteral("o.koran"), choice.koran));
        r.monthsKept.append(among(QStringLiteral("o.koran"), choice.koran));
    }
    const OpeningSpan span = openingSpan(*date, choice.from);
    r.where1Sign = span.sign;
    r.where1 = span.empty() ? SqlCondition{QStringLiteral("0 = 1"), {}}
                            : SqlCondition::join(common, spanDays(span));
    r.where2 = SqlCondition::join(
        common,
        {QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok <= ?"), {choice.from, choice.to}});
    r.where3 = SqlCondition::join(
        common, {QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok <= ?"), {*date, choice.to}});
    r.where4 = allOf({among(QStringLiteral("b.vidb"), choice.kinds),
                      amongOrgs(QStringLiteral("b.c_org"), choice.organisations)});
    if (!choice.koran.isEmpty()) {
        r.where4.append(among(QStringLiteral("b.koran"), choice.koran));
    }
    r.schk = rules->credit;
    r.schd = rules->debit;
    if (rules->articleRequired) {
        r.dopStat = articleFilled("o");
    }

    const bool balances =
        rules->balances == BookRules::Balances::Always ||
        (rules->balances == BookRules::Balances::AfterJanuary && date->month() != 1);
    bool stored = balances;  // the stored rows are taken once, with the first side
    PeriodRows period(r.rows);
    if (rules->creditSign != 0) {
        if (!sideRows(r, rules->credit, rules->creditIndex, rules->creditByPosting,
                      rules->creditMonths, rules->creditSign, QStringLiteral("o.kodandopk"), stored,
                      *rules, 1, period)) {
            return std::nullopt;
        }
        stored = false;
    }
    if (rules->debitSign != 0) {
        if (!sideRows(r, rules->debit, rules->debitIndex, rules->debitByPosting, rules->debitMonths,
                      rules->debitSign, QStringLiteral("o.kodandopd"), stored, *rules, 1, period)) {
            return std::nullopt;
        }
    }
    if (r.book == "7" && choice.view == 1) {
        // Depreciation charged to the expenses, and its reversals taken back off, so that the
        // line never shows more than its article holds.
        if (!sideRows(r, allOf({rules->debit, begins("o.schk", "104")}), rules->debitIndex, {}, {},
                      1, QStringLiteral("''"), false, *rules, 2, period) ||
            !sideRows(r, allOf({rules->credit, begins("o.schd", "104")}), rules->creditIndex, {},
                      {}, -1, QStringLiteral("''"), false, *rules, 2, period)) {
            return std::nullopt;
        }
    }
    // The period's documents are read once for all the sides.
    if (!period.finish(db_, r.periodDocuments)) {
        return std::nullopt;
    }
    if (isIncomeBook(r.book) && !planRows(r, choice)) {
        return std::nullopt;
    }
    return r;
}

bool BudgetBookComputation::sideRows(BookResult& r, const SqlCondition& rule,
                                     const SqlCondition& index, const SqlCondition& byPosting,
                                     const SqlCondition& monthsRule, int sign,
                                     const QString& kodColumn, bool withBalances,
                                     const BookRules& rules, int gr1, PeriodRows& period) {
    const OpeningPlan plan =
        openingPlan(r, rule, index, byPosting, monthsRule, rules.articleRequired, rules.byMonths);
    const OpeningSpan& span = plan.span;
    OpeningQuery q;
    q.postings = openingSelect(kodColumn);
    q.postingsWhere = plan.postings;
    if (plan.months.hasMonths()) {
        q.months = monthsSelect(kodColumn);
        q.monthsWhere = plan.monthly;
        q.monthColumn = QStringLiteral("o.month");
    }
    OpeningLines lines;
    q.eachPosting = [&lines](const db::StreamedRow& row) { lines.add(row); };
    q.dateColumn = QStringLiteral("o.doc_datdok");
    q.balances =
        balanceSelect(rules.balanceColumn.isEmpty() ? QStringLiteral("sumd") : rules.balanceColumn);
    q.balancesArgs = {QStringLiteral("остаток"), kMeansGroup};
    if (withBalances) {
        q.balancesWhere = allOf({r.where4, rules.balance});
        if (rules.articleRequired) {
            q.balancesWhere.append(articleFilled("b"));
        }
    } else {
        q.balancesWhere = {QStringLiteral("0 = 1"), {}};
    }
    const auto opening = openingSources(db_, span, q);
    if (!opening) {
        return false;
    }
    if (plan.months.hasMonths()) {
        const SqlCondition internal{
            internalSelect(kodColumn) + QStringLiteral(" WHERE ") + plan.internal.sql,
            plan.internal.args};
        if (!db_.forEachRow(internal.sql, internal.args,
                            [&lines](const db::StreamedRow& row) { lines.add(row); })) {
            return false;
        }
        if (!plan.byPosting.isEmpty()) {
            const SqlCondition marked{
                openingSelect(kodColumn) + QStringLiteral(" WHERE ") + plan.byPosting.sql,
                plan.byPosting.args};
            if (!db_.forEachRow(marked.sql, marked.args,
                                [&lines](const db::StreamedRow& row) { lines.add(row); })) {
                return false;
            }
        }
        if (gr1 == 1 && !documentsOfMonths(db_, plan, kodColumn, r.postingKeys, lines)) {
            return false;
        }
    }
    for (const auto& row : opening->stored) {
        BookRow b = bookRow(row, 1, gr1);
        b.sumdo = b.sumop;
        b.sumop = Money();
        r.rows.push_back(std::move(b));
    }
    if (!lines.rows(db_, sign * opening->postingSign, gr1, r.rows)) {
        return false;
    }
    const SqlCondition postings = sourceStatement(kodColumn, periodPostings(r, rule, index));
    period.startSide(sign, gr1);
    return db_.forEachRow(postings.sql, postings.args,
                          [&period](const db::StreamedRow& row) { period.add(row); });
}

bool BudgetBookComputation::planRows(BookResult& r, const BookChoice& choice) {
    SqlCondition where = allOf({{QStringLiteral("p.data >= ? AND p.data < ?"),
                                 {QDate(year_, 1, 1), QDate(year_ + 1, 1, 1)}},
                                {QStringLiteral("p.fl_what = ?"), {r.book == "2" ? "I" : "D"}},
                                among(QStringLiteral("p.vidb"), choice.kinds),
                                amongOrgs(QStringLiteral("p.c_org"), choice.organisations)});
    if (!choice.koran.isEmpty()) {
        where.append(among(QStringLiteral("p.koran"), choice.koran));
    }
    db::Args args{kMeansGroup};
    args.insert(args.end(), where.args.begin(), where.args.end());
    const auto rows = db_.query(
        QStringLiteral("SELECT p.sum1, p.sum2, p.sum3, p.sum4, p.razdel, p.podrazd, p.stat, "
                       "p.cstat, p.vrash, p.koran, p.koran2, p.koran3, p.statan, p.statan2, "
                       "p.statan3, p.id_means, IFNULL(e.kod, ''), p.data, p.c_org "
                       "FROM budb p LEFT JOIN table_enumerate e ON e.gr = ? AND "
                       "e.c_tab = p.id_means WHERE ") +
            where.sql,
        args);
    if (!rows) {
        return false;
    }
    for (const auto& row : *rows) {
        BookRow b;
        b.sumplan = row[0].fixed<2>() + row[1].fixed<2>() + row[2].fixed<2>() + row[3].fixed<2>();
        b.kod = row[4].text();
        b.razdel = row[4].text();
        b.podrazd = row[5].text();
        b.stat = row[6].text();
        b.cstat = row[7].text();
        b.vrash = row[8].text();
        b.koran = row[9].text();
        b.koran2 = row[10].text();
        b.koran3 = row[11].text();
        b.statan = row[12].text();
        b.statan2 = row[13].text();
        b.statan3 = row[14].text();
        if (!row[15].isNull()) {
            b.id_means = row[15].integer();
        }
        b.meanstype = row[16].text();
        b.datdok = row[17].date();
        b.c_org = int(row[18].integer());
        r.rows.push_back(std::move(b));
    }
    return true;
}

std::vector<std::pair<QString, SqlCondition>> bookStatements(const BookResult& r) {
    std::vector<std::pair<QString, SqlCondition>> out;
    const auto rules = bookRules(r.book);
    if (!rules) {
        return out;
    }
    auto side = [&](const char* name, const SqlCondition& rule, const SqlCondition& index,
                    const SqlCondition& byPosting, const SqlCondition& monthsRule,
                    const char* kod) {
        if (rule.isEmpty()) {
            return;
        }
        const QString kodColumn = QString::fromUtf8(kod);
        out.emplace_back(QStringLiteral("period ") + QString::fromUtf8(name),
                         sourceStatement(kodColumn, periodPostings(r, rule, index)));
        if (r.where1Sign == 0) {
            return;
        }
        const OpeningPlan plan = openingPlan(r, rule, index, byPosting, monthsRule,
                                             rules->articleRequired, rules->byMonths);
        SqlCondition where = plan.postings;
        where.append(spanDays(plan.span));
        out.emplace_back(
            QStringLiteral("opening ") + QString::fromUtf8(name),
            SqlCondition{openingSelect(kodColumn) + QStringLiteral(" WHERE ") + where.sql,
                         where.args});
        if (!plan.months.hasMonths()) {
            return;
        }
        const SqlCondition monthly =
            SqlCondition::join(plan.monthly, {QStringLiteral("o.month >= ? AND o.month < ?"),
                                              {plan.months.first, plan.months.last}});
        out.emplace_back(
            QStringLiteral("months ") + QString::fromUtf8(name),
            SqlCondition{monthsSelect(kodColumn) + QStringLiteral(" WHERE ") + monthly.sql,
                         monthly.args});
        out.emplace_back(
            QStringLiteral("internal ") + QString::fromUtf8(name),
            SqlCondition{internalSelect(kodColumn) + QStringLiteral(" WHERE ") + plan.internal.sql,
                         plan.internal.args});
        // As a line of blank columns of an organisation of the book would bind it.
        out.emplace_back(QStringLiteral("lone ") + QString::fromUtf8(name),
                         loneStatement(plan, kodColumn, r.postingKeys,
                                       {{r.postingKeys.args.back(), QString(), QString(), QString(),
                                         QString(), QString()}}));
        if (!plan.byPosting.isEmpty()) {
            out.emplace_back(QStringLiteral("marked ") + QString::fromUtf8(name),
                             SqlCondition{openingSelect(kodColumn) + QStringLiteral(" WHERE ") +
                                              plan.byPosting.sql,
                                          plan.byPosting.args});
        }
    };
    side("credits", r.schk, rules->creditIndex, rules->creditByPosting, rules->creditMonths,
         "o.kodandopk");
    side("debits", r.schd, rules->debitIndex, rules->debitByPosting, rules->debitMonths,
         "o.kodandopd");
    // The period's documents, as each side reads those of its postings.
    const std::vector<SqlCondition> documents = postingDocumentQueries(r.periodDocuments);
    const char* const documentNames[] = {"period documents", "period documents counted",
                                         "period documents in range"};
    for (std::size_t i = 0; i < documents.size(); ++i) {
        out.emplace_back(QString::fromUtf8(documentNames[i]), documents[i]);
    }
    return out;
}

}  // namespace vorn::ledger
