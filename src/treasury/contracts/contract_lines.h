#pragma once

// The lines of a contract while its editor is open: the financing schedule, the goods and the
// services, each in a working list of the editor's connection that the line editors write
// into and the save writes back whole. The display code of a financing line is one function,
// which the lists, the line editor, the print and the posting share.

#include "platform/db/database.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::treasury {

// The budget code of a financing line as it is shown and printed: for type "10" the parts
// joined as they stand (administrator 3, section 4, target article `sizeCstat`, expense kind
// 3, article 3, each cut to its width and never filled in); for any other type the source
// code `kbk_ist` with every blank removed.
QString contractKbk(const QString& type_kbk, const QString& statadm, const QString& razdel,
                    const QString& cstat, const QString& vrash, const QString& stat,
                    const QString& kbk_ist, int sizeCstat);

// The columns of the financing list in order, as its grid binds them: the 29 shown ones
// (key first) and then the parts of the code.
const QStringList& financingColumns();
// The yearly and monthly sums of a financing line, in the order of the list.
const QStringList& financingSums();
// The columns of a goods or services list.
const QStringList& goodsColumns();

// One working list. A line keeps the key it was loaded with; a new line takes a key above
// every key the list ever held, deleted ones included, so that a line deleted while the
// editor is open is never confused with one added after it.
class WorkingLines {
public:
    enum class Kind { Financing, Goods };

    WorkingLines(db::Database& db, QString name, Kind kind);
    ~WorkingLines();
    WorkingLines(const WorkingLines&) = delete;
    WorkingLines& operator=(const WorkingLines&) = delete;

    const QString& name() const { return name_; }
    Kind kind() const { return kind_; }
    // Made empty; false when the list cannot be made.
    bool create();

    // The key that a new line takes.
    std::int64_t nextKey() const { return highest_ + 1; }
    // A line was written with this key (loading, or a line editor's new line).
    void taken(std::int64_t key);
    // Inserts a line of the given columns; false when it was not written.
    bool insert(const std::vector<std::pair<QString, db::Value>>& values);
    bool update(std::int64_t key, const std::vector<std::pair<QString, db::Value>>& values);
    // What a line editor's OK writes: a new line under the next key (key 0), or the line
    // rewritten in place. The line's key; nothing when it was not written.
    std::optional<std::int64_t> put(std::int64_t key,
                                    const std::vector<std::pair<QString, db::Value>>& values);
    bool remove(std::int64_t key);
    bool has(std::int64_t key);
    // The lines in the list's order, with the columns asked for; only the line of `key` when
    // one is given.
    std::optional<db::Rows> rows(const QStringList& columns,
                                 std::optional<std::int64_t> key = std::nullopt);
    int count();

private:
    db::Database& db_;
    QString name_;
    Kind kind_;
    std::int64_t highest_ = 0;
};

}  // namespace vorn::treasury
