#pragma once

// The document editor's working lists tmpEdit (one row per operation, in list order) and
// tmpEditMat (material lines), temporary tables on the session's connection under their
// fixed names, so that the material-lines window and the cash expense request find them;
// those of an editor opened from inside another are its own while it is open.
// The database is written only by the document write.

#include "documents/operation_check.h"
#include "platform/db/cursors_aside.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vorn::shell {
struct PublicVars;
}

namespace vorn::documents {

inline const QString kOperationList = QStringLiteral("tmpEdit");
inline const QString kMaterialList = QStringLiteral("tmpEditMat");

struct ListRow {
    std::int64_t tmpEdit_id = 0;
    Operation op;
    bool bvisible = true;
    std::int64_t ID_ZR_Doc = -1;
    std::int64_t id_2 = -1;
    QString freeparam1;
};

struct MaterialLine {
    std::int64_t id = 0;  // the operation's tmpEdit_id; 0 while the operation has no key
    QString kodoper, kodmat;
    Quantity kolmat;
    Money summat;
    QString kodmol, kodxr;
    std::int64_t id_komu = 0;
};

struct AccountTotal {
    QString account;
    Money debit, credit;
    friend bool operator==(const AccountTotal&, const AccountTotal&) = default;
};

class WorkingLists {
public:
    WorkingLists(db::Database& db, shell::PublicVars& vars)
        : db_(db), vars_(vars), below_(db, {kOperationList, kMaterialList}) {}
    ~WorkingLists();
    WorkingLists(const WorkingLists&) = delete;
    WorkingLists& operator=(const WorkingLists&) = delete;

    // Both lists, empty. False when the engine refused them.
    bool create();
    // The operations and material lines of a stored document. False when a statement failed.
    bool load(std::int64_t counter);

    std::vector<ListRow> rows() const;
    std::optional<ListRow> row(std::int64_t key) const;
    bool empty() const { return rows().empty(); }
    // One more than the largest key of the list, 1 for an empty list.
    std::int64_t nextKey() const;
    // A new row under the next key, with the marks of an operation entered here; its key.
    std::optional<std::int64_t> insert(const Operation& op);
    // The values of a row that stays; its key, marks and material lines are kept.
    bool overwrite(std::int64_t key, const Operation& op);
    // The row and its material lines.
    bool remove(std::int64_t key);

    std::vector<MaterialLine> lines(std::optional<std::int64_t> key = std::nullopt) const;
    bool addLine(const MaterialLine& line);
    // One line equal to this one in everything the line carries; false when there is none.
    bool removeLine(const MaterialLine& line);
    // Every material line replaced by these, in their order (the material window's result).
    bool setLines(const std::vector<MaterialLine>& lines);
    // The lines entered while their operation had no key go to `key`, or away.
    bool giveUnkeyedLines(std::int64_t key);
    bool dropUnkeyedLines();

    // The stored operations of the loaded document that are still in the list: the write
    // keeps their keys. A row removed here is no longer one, even when a new row is given
    // its key afterwards.
    const std::set<std::int64_t>& storedKeys() const { return stored_; }
    // After a write: the rows and lines take the keys the database gave them, and every row
    // counts as stored.
    bool rekey(const std::map<std::int64_t, std::int64_t>& keys);

    Money total() const;
    // Per account in ascending order: what it takes on the debit and on the credit side.
    std::vector<AccountTotal> totals() const;

private:
    db::Database& db_;
    shell::PublicVars& vars_;
    std::set<std::int64_t> stored_;
    // The lists of an editor below this one (opened from a contract's obligation in a window
    // of that editor's document), kept aside while these are in use.
    db::CursorsAside below_;
};

}  // namespace vorn::documents
