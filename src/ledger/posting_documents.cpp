#include "ledger/posting_documents.h"

#include <algorithm>

namespace vorn::ledger {

namespace {

db::SqlCondition documentsByKeyQuery(const db::Args& keys) {
    return {QStringLiteral("SELECT d.counter, d.datdok, d.koddok, d.numdok, d.soder, d.c_org "
                           "FROM documents d WHERE ") +
                db::SqlCondition::in(QStringLiteral("d.counter"), keys).sql,
            keys};
}

// The keys a statement of documents binds at most: well within the engine's limit of values.
constexpr std::size_t kKeysAtOnce = 500;

// The journal's rows of a range of documents, with the columns read by key, from the index
// that holds them all in the order of organisation and date.
db::SqlCondition documentsInRangeQuery(const db::SqlCondition& range) {
    return {QStringLiteral("SELECT j.counter, j.datdok, j.koddok, j.numdok, j.soder, j.c_org "
                           "FROM documents_journal j WHERE ") +
                range.sql,
            range.args};
}
db::SqlCondition documentsInRangeCount(const db::SqlCondition& range) {
    return {QStringLiteral("SELECT count(*) FROM documents_journal j WHERE ") + range.sql,
            range.args};
}
// A range is read whole when at least one of its documents in this many is wanted: reading an
// index in its order costs a few times less per row than finding a row by its key.
constexpr std::int64_t kRangeShare = 4;

}  // namespace

bool readPostingDocuments(db::Database& db, const std::vector<std::int64_t>& keys,
                          const db::SqlCondition& range,
                          const std::function<void(std::size_t, const db::StreamedRow&)>& each) {
    std::vector<bool> found(keys.size(), false);
    const auto hand = [&](const db::StreamedRow& r) {
        const std::int64_t counter = r.integer(document_column::kCounter);
        const auto at = std::lower_bound(keys.begin(), keys.end(), counter);
        if (at == keys.end() || *at != counter) {
            return;
        }
        const auto place = std::size_t(at - keys.begin());
        if (found[place]) {
            return;
        }
        found[place] = true;
        each(place, r);
    };
    std::vector<std::int64_t> byKeys;
    bool whole = false;
    if (!range.isEmpty() && !keys.empty()) {
        const db::SqlCondition counted = documentsInRangeCount(range);
        const auto inRange = db.scalar(counted.sql, counted.args);
        if (!inRange) {
            return false;
        }
        whole = std::int64_t(keys.size()) * kRangeShare >= inRange->integer();
    }
    if (whole) {
        const db::SqlCondition q = documentsInRangeQuery(range);
        if (!db.forEachRow(q.sql, q.args, hand)) {
            return false;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!found[i]) {
                byKeys.push_back(keys[i]);
            }
        }
    }
    const std::vector<std::int64_t>& asked = whole ? byKeys : keys;
    for (std::size_t from = 0; from < asked.size(); from += kKeysAtOnce) {
        const std::size_t to = std::min(asked.size(), from + kKeysAtOnce);
        const db::SqlCondition q = documentsByKeyQuery(
            db::Args(asked.begin() + qsizetype(from), asked.begin() + qsizetype(to)));
        if (!db.forEachRow(q.sql, q.args, hand)) {
            return false;
        }
    }
    return true;
}

std::vector<db::SqlCondition> postingDocumentQueries(const db::SqlCondition& range) {
    std::vector<db::SqlCondition> out{documentsByKeyQuery({std::int64_t(0)})};
    if (!range.isEmpty()) {
        out.push_back(documentsInRangeCount(range));
        out.push_back(documentsInRangeQuery(range));
    }
    return out;
}

}  // namespace vorn::ledger
