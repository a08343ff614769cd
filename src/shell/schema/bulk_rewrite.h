#pragma once

// The one way the program rewrites many postings or documents at once (the Checks, the dated
// migrations, the group corrections of codes): its statements run in one transaction with the
// per-row rules of the document journal and the monthly turnovers held off by a guard row the
// rules test (a statement that leaves its postings in their documents runs with the engine's
// rules off altogether), and before the commit it brings exactly the journal rows and the
// months they touched up to date: the journal rows by set-based statements, a month of few
// touched postings by what moved, a month of many counted whole. A statement over a million
// postings then costs about what the statement itself costs, where the rules would have
// counted every touched document and month again for every row. Ended any other way than by
// commit (a failure, a kill), nothing of it stays and the kept tables are as they were.

#include "platform/db/database.h"

#include <QString>

#include <cstdint>
#include <set>
#include <source_location>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vorn::shell::schema {

// What the months' rows tell of the postings a statement picks: a condition over their own
// columns (doc_c_org, month and the keys of kept::kTurnoverKeys, the type of means 0 where a
// posting holds none) that the row of every posting the statement picks meets, and whether
// the statement picks only postings of a document. The condition must not tell values apart
// by trailing blanks, which the months' key ignores. Where no month meets it, a statement
// first in its rewrite to touch the months writes nothing and reads no posting; where a few
// months meet it, it reads the postings of their documents alone.
struct PostingsAmong {
    QString months;
    db::Args args;
    bool ofDocuments = false;
};

class BulkRewrite {
public:
    // One column given a value: SQL over the row being written, which may bind values of its
    // own (the setArgs of the call, in order).
    struct Set {
        QString column;
        QString value;
    };

    using Among = PostingsAmong;

    explicit BulkRewrite(db::Database& db,
                         std::source_location where = std::source_location::current());
    ~BulkRewrite();
    BulkRewrite(const BulkRewrite&) = delete;
    BulkRewrite& operator=(const BulkRewrite&) = delete;

    bool isActive() const { return active_; }

    // The statement postings() runs for these (with what it reads back of the rows added).
    static QString postingsStatement(const std::vector<Set>& set, const QString& where);

    // UPDATE operab SET <set> WHERE <where> (every posting when `where` is empty). The
    // program's own SQL: setArgs bind the values' marks, whereArgs the condition's. False
    // when it failed (the handler was told); the rewrite then commits nothing.
    bool postings(const std::vector<Set>& set, const QString& where, const db::Args& setArgs = {},
                  const db::Args& whereArgs = {}, const Among& among = {});
    // UPDATE documents SET <set> WHERE <where>.
    bool documents(const std::vector<Set>& set, const QString& where, const db::Args& setArgs = {},
                   const db::Args& whereArgs = {});

    // Brings what the statements touched up to date, gives the guard back and commits. False,
    // with nothing kept, when any statement or the refresh failed.
    bool commit();

private:
    // What of a touched document's journal row is counted again: its first operation's codes
    // (written in place, or the first operation itself changed); its sums; the fields it
    // repeats of the document; the row itself, come or gone with its document's key.
    enum Part : unsigned { None = 0, Codes = 1, Sums = 2, Fields = 4, Rows = 8, First = 16 };

    // The statement's condition, bounded by what the months tell (Among): false when it can
    // pick no posting.
    bool narrow(const Among& among, QString& where, bool& failed);
    void touchDocument(std::int64_t counter, unsigned parts);
    void touchMonth(std::int64_t organisation, std::string_view date);
    // The documents and months of the postings a query gives (counter, organisation, date).
    bool readTouched(const QString& sql, const db::Args& args, unsigned parts, bool months);
    bool rewriteInPlace(const std::vector<Set>& set, const QString& where, const db::Args& setArgs,
                        const db::Args& whereArgs, unsigned level);
    // The same, learning what each row held and holds as the statement writes it.
    bool rewriteWatched(const std::vector<Set>& set, const QString& where, const db::Args& setArgs,
                        const db::Args& whereArgs, unsigned level, bool accountsOnly);
    static bool onKeysAlone(const std::vector<Set>& set);
    bool untouchedSoFar(const std::set<std::pair<std::int64_t, std::string>>& seen) const;
    bool rewriteMonths(const std::vector<Set>& set, const db::Args& setArgs, const QString& months);
    bool refreshJournal();
    bool refreshFirstCodes();
    bool refreshMonths();
    // A temporary table of this rewrite's own, of one or two key columns.
    QString scratch(const char* what, const QString& columns);

    // A month's turnover of one set of keys, as summed here: the values of its columns as
    // first read, and what it adds.
    struct Group {
        db::Args values;
        std::int64_t kop = 0;
        std::int64_t n = 0;
    };
    using Groups = std::unordered_map<std::string, Group>;
    // The row's organisation, month, keys and kopecks from column `first` on, counted into
    // `into` with the sign; false for a posting that counts nowhere.
    static bool count(Groups& into, const db::StreamedRow& row, int first, int sign);
    bool applyChanges();

    db::Database& db_;
    db::Transaction tx_;
    bool active_ = false;
    bool held_ = false;  // the guard is held: the rewrite counts what it touches itself
    bool failed_ = false;
    int id_;
    unsigned parts_ = None;
    // The statements run so far, and the one whose rows gave the codes below.
    int statements_ = 0;
    int codesOf_ = 0;
    // Where a rewrite's one statement writing documents changes only their first codes, in
    // place: for each document, its lowest operation the statement wrote, with the codes it
    // gave it, read as the statement picked the rows. When that operation is the document's
    // first, its codes are the journal row's; else the statement left the row's codes alone.
    struct FirstCodes {
        std::int64_t id;
        db::Args codes;
    };
    std::unordered_map<std::int64_t, FirstCodes> firstCodes_;
    std::unordered_set<std::int64_t> documents_;
    std::set<std::pair<std::int64_t, std::string>> months_;
    std::pair<std::int64_t, std::string> lastMonth_{-1, {}};
    std::vector<QString> scratches_;
    // What the statements moved between the months' rows, where only a few of their postings
    // were touched; the months in months_ are counted whole instead.
    Groups changes_;
};

// A single statement as a bulk rewrite of its own.
bool rewritePostings(db::Database& db, const std::vector<BulkRewrite::Set>& set,
                     const QString& where, const db::Args& setArgs = {},
                     const db::Args& whereArgs = {}, const BulkRewrite::Among& among = {});

}  // namespace vorn::shell::schema
