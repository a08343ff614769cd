#pragma once

// form_rod_plata_edit_grup: the two-list chooser "Диалог выбора:". On the left the entries
// that may be added, on the right those chosen; the user moves entries between them, and
// "Занести" turns the difference between the stored choice, read afresh, and the right list
// into the caller's deletes and inserts. The caller reads both lists and does the writes; the
// chooser writes nothing itself. Entries are told apart by their key, so two children of one
// full name stay two entries.

#include "platform/db/value.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::parentalfees {

class form_rod_plata_edit_grup {
public:
    static inline const QString kCaption = QStringLiteral("Диалог выбора:");

    // An entry: the text shown (trimmed) and its whole row, whose second column is its key.
    struct Entry {
        QString text;
        std::vector<db::Value> row;
        std::optional<std::int64_t> key() const;
    };
    using Entries = std::vector<Entry>;
    // Reads a list afresh; nothing when the read failed.
    using Read = std::function<std::optional<Entries>()>;
    using Write = std::function<bool(const Entry&)>;

    struct Call {
        std::int64_t iID = 0;
        Read source;  // the entries that may be chosen, less those stored as chosen
        Read chosen;  // the entries stored as chosen now
        Write add;
        Write remove;
        std::function<bool()> removeAll;
    };
    // A read over a query with its values bound: the first column the text, the rest the row.
    static Read query(db::Database& db, const QString& select, const db::Args& args);

    // False when the window is not to open (an argument missing, or a list not read): then
    // nothing has been run.
    bool Init(const Call& call);

    const Entries& left() const { return left_; }
    const Entries& right() const { return right_; }
    // The moves (buttons or a double click); an index outside its list moves nothing.
    void add(int leftIndex);
    void addAll();
    void remove(int rightIndex);
    void removeAll();
    // "Занести": the stored choice and the source read again; each stored entry no longer on
    // the right deleted (all of them through the delete-all when the right is empty), each
    // entry of the right not stored inserted from its source row. False when a read or a
    // write failed (the writes before it stay done, the window closes all the same).
    bool commit();

private:
    static void sort(Entries& list);
    static bool same(const Entry& a, const Entry& b);

    Call call_;
    Entries left_;
    Entries right_;
};

}  // namespace vorn::parentalfees
