#include "ledger/statement_period.h"
#include "ledger/distinct_texts.h"
#include "ledger/journal_code.h"
#include "ledger/posting_documents.h"

#include "platform/db/functions.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>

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

namespace {

db::SqlCondition documentsFirstQuery(const db::SqlCondition& where) {
    return {QStringLiteral(
                "SELECT d.datdok, d.koddok, d.numdok, o.vidb, o.schd, o.schk, o.sumop, o.podrazd, "
                "o.razdel, o.stat, o.cstat, o.vrash, d.soder FROM documents d CROSS JOIN operab o "
                "WHERE o.counter = d.counter AND ") +
                where.sql + QStringLiteral(" ORDER BY o.id"),
            where.args};
}

// The postings' own columns come from the account indexes. Their documents are read by their
// keys, each once and in the order of the keys, so that the documents' pages are read in the
// file's order rather than once for every posting.
db::SqlCondition postingsOfAccountsQuery(const db::SqlCondition& where) {
    return {QStringLiteral("SELECT o.id, o.counter, o.vidb, o.schd, o.schk, o.sumop, o.podrazd, "
                           "o.razdel, o.stat, o.cstat, o.vrash FROM operab o WHERE ") +
                where.sql,
            where.args};
}

// A column's text as rtrim gives it, its sort key added to `key` when one is given.
QString trimmedText(const db::StreamedRow& r, int column, std::string* key) {
    if (r.type(column) == db::StreamedRow::Type::Text) {
        const std::string_view utf8 = r.bytes(column);
        if (!mayEndInBlank(utf8)) {
            if (key) {
                db::appendSortKey(utf8, *key);
            }
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        }
    }
    QString text = rtrim(r.value(column).text());
    if (key) {
        addKey(*key, text);
    }
    return text;
}

// The distinct texts of one column of the listed postings, as rtrim gives them, each with its
// part of the sort key. Postings next to each other in an account index mostly repeat their
// codes, so a text is mostly found as the one before.
class TextColumn {
public:
    std::uint32_t take(std::string_view utf8) {
        return texts_.take(utf8, [this](std::string_view text) {
            std::string& key = keys_.emplace_back();
            if (!mayEndInBlank(text)) {
                db::appendSortKey(text, key);
                return QString::fromUtf8(text.data(), qsizetype(text.size()));
            }
            QString trimmed = rtrim(QString::fromUtf8(text.data(), qsizetype(text.size())));
            addKey(key, trimmed);
            return trimmed;
        });
    }
    const QString& text(std::uint32_t id) const { return texts_[id]; }
    // Each text's place in the order of the sort keys; texts of one key share a place.
    std::vector<std::uint32_t> ranks() const { return keyRanks(keys_); }

private:
    DistinctTexts<QString> texts_;
    std::vector<std::string> keys_;  // by id, as the texts
};

// The rows in the order of their keys, equal keys in the order they were written.
struct Keyed {
    std::string key;
    std::int64_t id = 0;
    PeriodStatementRow row;
};

std::vector<PeriodStatementRow> inKeyOrder(std::vector<Keyed>& keyed) {
    std::vector<std::uint32_t> order(keyed.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = keyed[a].key.compare(keyed[b].key);
        return c != 0 ? c < 0 : keyed[a].id < keyed[b].id;
    });
    std::vector<PeriodStatementRow> out;
    out.reserve(keyed.size());
    for (std::uint32_t i : order) {
        out.push_back(std::move(keyed[i].row));
    }
    return out;
}

std::optional<std::vector<PeriodStatementRow>> documentsFirst(db::Database& db,
                                                              const db::SqlCondition& where) {
    const db::SqlCondition q = documentsFirstQuery(where);
    const auto rows = db.query(q.sql, q.args);
    if (!rows) {
        return std::nullopt;
    }
    DocumentKindNames kindName(db);
    std::vector<Keyed> keyed;
    keyed.reserve(rows->size());
    std::int64_t written = 0;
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
        keyed.push_back({std::move(key), ++written, std::move(p)});
    }
    return inKeyOrder(keyed);
}

// A date as Value::date() reads it; a date written as the engine holds dates is taken from its
// digits, and `plain` says so.
QDate dateOf(const db::StreamedRow& r, int column, bool& plain) {
    plain = false;
    const std::string_view t = r.bytes(column);
    const auto digits = [&](std::size_t from, std::size_t n) {
        int v = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            if (t[i] < '0' || t[i] > '9') {
                return -1;
            }
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    if (r.type(column) == db::StreamedRow::Type::Text && t.size() == 10 && t[4] == '-' &&
        t[7] == '-') {
        const int y = digits(0, 4);
        const int m = digits(5, 2);
        const int d = digits(8, 2);
        if (y >= 0 && m >= 0 && d >= 0) {
            plain = true;
            return QDate(y, m, d);
        }
    }
    return r.value(column).date();
}

// The columns of a listed posting after its document's, in the order of the sort: the accounts,
// subdivision, section, article, target article and expenditure kind; then the budget kind.
constexpr int kKeyedColumns = 7;

struct ListedPosting {
    std::int64_t id = 0;
    std::int64_t counter = 0;
    std::uint32_t document = 0;                            // among the documents read
    std::array<std::uint32_t, kKeyedColumns + 1> texts{};  // as the columns hold them
    Money sumop;
};

// The bits that hold every number below `count`.
int bitsFor(std::size_t count) {
    int bits = 0;
    while (bits < 64 && (std::uint64_t(1) << bits) < count) {
        ++bits;
    }
    return bits;
}

bool postingsFirst(db::Database& db, const std::vector<db::SqlCondition>& parts,
                   const db::SqlCondition& range, const std::function<void(std::size_t)>& count,
                   const std::function<void(PeriodStatementRow&)>& each) {
    std::vector<ListedPosting> listed;
    std::array<TextColumn, kKeyedColumns + 1> columns;
    // The statement's columns of the keyed texts, then of the budget kind.
    constexpr std::array<int, kKeyedColumns + 1> at{3, 4, 6, 7, 8, 9, 10, 2};
    const auto readPosting = [&](const db::StreamedRow& r) {
        ListedPosting& k = listed.emplace_back();
        k.id = r.integer(0);
        k.counter = r.integer(1);
        for (std::size_t c = 0; c < at.size(); ++c) {
            k.texts[c] = columns[c].take(r.bytes(at[c]));
        }
        k.sumop = r.money(5);
    };
    for (const db::SqlCondition& part : parts) {
        const db::SqlCondition postings = postingsOfAccountsQuery(part);
        if (!db.forEachRow(postings.sql, postings.args, readPosting)) {
            return false;
        }
    }

    const std::vector<std::int64_t> keys = documentKeys(listed);
    const auto place = [&](std::int64_t counter) {
        return std::uint32_t(std::lower_bound(keys.begin(), keys.end(), counter) - keys.begin());
    };
    // A document's place in the order is its date's, its kind's name's, then its number's. The
    // empty date comes before every date, as the engine orders them, and so does a date that
    // has no text in the engine's form.
    struct Document {
        bool found = false;
        QDate datdok;
        QString viddok;
        QString numdok;
        QString soder;
        std::int64_t day = 0;  // 0 the empty date, else its day number
        std::uint32_t kind = 0;
        std::string number;  // the number's sort key
    };
    std::vector<Document> documents(keys.size());
    DocumentKindNames kindName(db);
    // Each kind's name and its part of the key, by the kind as the documents hold it.
    std::unordered_map<std::string, std::uint32_t> kindOf;
    std::vector<std::pair<QString, std::string>> kinds;
    std::string lastKind;
    bool anyKind = false;
    std::uint32_t named = 0;
    const auto readDocument = [&](std::size_t p, const db::StreamedRow& r) {
        Document& d = documents[p];
        d.found = true;
        bool plain = false;
        d.datdok = dateOf(r, 1, plain);
        if (d.datdok.isValid() && (plain || !d.datdok.toString(Qt::ISODate).isEmpty())) {
            d.day = d.datdok.toJulianDay();
        }
        const std::string_view kind = r.bytes(2);
        if (!anyKind || kind != lastKind) {
            anyKind = true;
            lastKind.assign(kind);
            auto [it, fresh] = kindOf.try_emplace(lastKind, std::uint32_t(kinds.size()));
            if (fresh) {
                auto& [name, key] = kinds.emplace_back();
                name = kindName(trimmedText(r, 2, nullptr));
                addKey(key, name);
            }
            named = it->second;
        }
        d.viddok = kinds[named].first;
        d.kind = named;
        d.numdok = trimmedText(r, 3, &d.number);
        d.soder = r.type(4) == db::StreamedRow::Type::Text
                      ? QString::fromUtf8(r.bytes(4).data(), qsizetype(r.bytes(4).size()))
                      : r.value(4).text();
    };
    if (!readPostingDocuments(db, keys, range, readDocument)) {
        return false;
    }

    // The kinds' places among their names' keys; kinds of one name share one.
    std::vector<std::uint32_t> kindRank(kinds.size(), 0);
    {
        std::vector<std::uint32_t> byName(kinds.size());
        for (std::uint32_t i = 0; i < byName.size(); ++i) {
            byName[i] = i;
        }
        std::sort(byName.begin(), byName.end(), [&](std::uint32_t a, std::uint32_t b) {
            return kinds[a].second < kinds[b].second;
        });
        for (std::size_t i = 1; i < byName.size(); ++i) {
            kindRank[byName[i]] = kinds[byName[i]].second == kinds[byName[i - 1]].second
                                      ? kindRank[byName[i - 1]]
                                      : std::uint32_t(i);
        }
    }
    const auto documentOrder = [&](std::uint32_t a, std::uint32_t b) {
        const Document& x = documents[a];
        const Document& y = documents[b];
        if (x.day != y.day) {
            return x.day < y.day;
        }
        if (kindRank[x.kind] != kindRank[y.kind]) {
            return kindRank[x.kind] < kindRank[y.kind];
        }
        return x.number < y.number;
    };
    std::vector<std::uint32_t> byKey;
    byKey.reserve(documents.size());
    for (std::uint32_t i = 0; i < documents.size(); ++i) {
        if (documents[i].found) {
            byKey.push_back(i);
        }
    }
    std::sort(byKey.begin(), byKey.end(), documentOrder);
    std::vector<std::uint32_t> docRank(documents.size(), 0);
    for (std::size_t i = 1; i < byKey.size(); ++i) {
        docRank[byKey[i]] =
            documentOrder(byKey[i - 1], byKey[i]) ? std::uint32_t(i) : docRank[byKey[i - 1]];
    }
    std::array<std::vector<std::uint32_t>, kKeyedColumns> textRank;
    for (int c = 0; c < kKeyedColumns; ++c) {
        textRank[c] = columns[c].ranks();
    }
    // The order is the document's place among the documents, then each keyed column's place
    // among its texts, then the order the postings were written in. The places mostly fit in
    // one number, which sorts the fastest.
    std::array<int, kKeyedColumns + 1> bits{};
    bits[0] = bitsFor(documents.size());
    for (int c = 0; c < kKeyedColumns; ++c) {
        bits[c + 1] = bitsFor(textRank[c].size());
    }
    int allBits = 0;
    for (int b : bits) {
        allBits += b;
    }
    // The postings in their order, by their places in `listed`.
    std::vector<std::uint32_t> order;
    order.reserve(listed.size());
    const auto sortBy = [&]<class Key>(auto keyOf) {
        struct Placed {
            Key key;
            std::int64_t id;
            std::uint32_t posting;
        };
        std::vector<Placed> placed;
        placed.reserve(listed.size());
        for (std::uint32_t i = 0; i < listed.size(); ++i) {
            ListedPosting& k = listed[i];
            k.document = place(k.counter);
            // A posting whose document is gone is not listed, as the join with documents
            // drops it.
            if (documents[k.document].found) {
                placed.push_back({keyOf(k), k.id, i});
            }
        }
        std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
            return a.key != b.key ? a.key < b.key : a.id < b.id;
        });
        for (const Placed& p : placed) {
            order.push_back(p.posting);
        }
    };
    if (allBits <= 64) {
        sortBy.operator()<std::uint64_t>([&](const ListedPosting& k) {
            std::uint64_t key = bits[0] == 0 ? 0 : docRank[k.document];
            for (int c = 0; c < kKeyedColumns; ++c) {
                if (bits[c + 1] != 0) {
                    key = (key << bits[c + 1]) | textRank[c][k.texts[c]];
                }
            }
            return key;
        });
    } else {
        using Ranks = std::array<std::uint32_t, kKeyedColumns + 1>;
        sortBy.operator()<Ranks>([&](const ListedPosting& k) {
            Ranks r{};
            r[0] = docRank[k.document];
            for (int c = 0; c < kKeyedColumns; ++c) {
                r[c + 1] = textRank[c][k.texts[c]];
            }
            return r;
        });
    }
    count(order.size());
    for (std::uint32_t o : order) {
        const ListedPosting& k = listed[o];
        const Document& d = documents[k.document];
        PeriodStatementRow p;
        p.datdok = d.datdok;
        p.viddok = d.viddok;
        p.numdok = d.numdok;
        p.vidb = columns[kKeyedColumns].text(k.texts[kKeyedColumns]);
        p.schd = columns[0].text(k.texts[0]);
        p.schk = columns[1].text(k.texts[1]);
        p.sumop = k.sumop;
        p.podrazd = columns[2].text(k.texts[2]);
        p.razdel = columns[3].text(k.texts[3]);
        p.stat = columns[4].text(k.texts[4]);
        p.cstat = columns[5].text(k.texts[5]);
        p.vrash = columns[6].text(k.texts[6]);
        p.soder = d.soder;
        each(p);
    }
    return true;
}

}  // namespace

std::vector<db::SqlCondition> postingListQueries(const db::SqlCondition& where,
                                                 ListingReads reads) {
    if (reads == ListingReads::Documents) {
        return {documentsFirstQuery(where)};
    }
    return postingListQueries(std::vector<db::SqlCondition>{where});
}

std::vector<db::SqlCondition> postingListQueries(const std::vector<db::SqlCondition>& parts,
                                                 const db::SqlCondition& range) {
    std::vector<db::SqlCondition> out;
    for (const db::SqlCondition& part : parts) {
        out.push_back(postingsOfAccountsQuery(part));
    }
    for (db::SqlCondition& q : postingDocumentQueries(range)) {
        out.push_back(std::move(q));
    }
    return out;
}

bool listPostings(db::Database& db, const db::SqlCondition& where, ListingReads reads,
                  const std::function<void(std::size_t)>& count,
                  const std::function<void(PeriodStatementRow&)>& each) {
    if (reads == ListingReads::Postings) {
        return postingsFirst(db, {where}, {}, count, each);
    }
    auto rows = documentsFirst(db, where);
    if (!rows) {
        return false;
    }
    count(rows->size());
    for (PeriodStatementRow& p : *rows) {
        each(p);
    }
    return true;
}

bool listPostings(db::Database& db, const std::vector<db::SqlCondition>& parts,
                  const db::SqlCondition& range, const std::function<void(std::size_t)>& count,
                  const std::function<void(PeriodStatementRow&)>& each) {
    return postingsFirst(db, parts, range, count, each);
}

std::optional<std::vector<PeriodStatementRow>> listPostings(db::Database& db,
                                                            const db::SqlCondition& where,
                                                            ListingReads reads) {
    if (reads == ListingReads::Documents) {
        return documentsFirst(db, where);
    }
    std::vector<PeriodStatementRow> out;
    if (!postingsFirst(
            db, {where}, {}, [&](std::size_t n) { out.reserve(n); },
            [&](PeriodStatementRow& p) { out.push_back(std::move(p)); })) {
        return std::nullopt;
    }
    return out;
}

db::SqlCondition periodStatementQuery(const StatementChoice& choice) {
    db::SqlCondition where = documentChoice(choice);
    where.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {choice.from, choice.to}});
    return documentsFirstQuery(where);
}

std::optional<std::vector<PeriodStatementRow>> periodStatement(db::Database& db,
                                                               const StatementChoice& choice) {
    db::SqlCondition where = documentChoice(choice);
    where.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {choice.from, choice.to}});
    return listPostings(db, where);
}

}  // namespace vorn::ledger
