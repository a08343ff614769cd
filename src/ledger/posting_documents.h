#pragma once

// The documents of the postings a listing has read, each read once: from the journal's index
// of documents by organisation and date, which holds every field a listing shows, when most of
// a range's documents are wanted, else by their keys a few hundred at a time.

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace vorn::ledger {

// The columns of a document's row as readPostingDocuments hands it on.
namespace document_column {
constexpr int kCounter = 0;
constexpr int kDate = 1;
constexpr int kKind = 2;
constexpr int kNumber = 3;
constexpr int kText = 4;
constexpr int kOrganisation = 5;
}  // namespace document_column

// Hands `each` the row of every document of `keys` (ascending, each key once) with the key's
// place in `keys`, each document once; a key with no document is never handed on. `range`,
// when given, is a condition over the journal's rows of documents (documents_journal "j") that
// holds most of the documents: when at least one in four of its rows is wanted, it is read in
// the order of its index and only the documents it lacks are read by key. False when a
// statement failed.
bool readPostingDocuments(db::Database& db, const std::vector<std::int64_t>& keys,
                          const db::SqlCondition& range,
                          const std::function<void(std::size_t, const db::StreamedRow&)>& each);

// The keys readPostingDocuments takes: the documents (`counter`) of `postings`, ascending,
// each once.
template <class Postings>
std::vector<std::int64_t> documentKeys(const Postings& postings) {
    std::vector<std::int64_t> keys;
    keys.reserve(postings.size());
    for (const auto& p : postings) {
        keys.push_back(p.counter);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// The statements it runs, as they bind: the documents of one key, then with a range, the
// count of the range's documents and the read of them.
std::vector<db::SqlCondition> postingDocumentQueries(const db::SqlCondition& range);

}  // namespace vorn::ledger
