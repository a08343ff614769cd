#pragma once

// ad_table_tmp: the child rows of one parent record edited in a copy, in their own shared
// table, until the form saves them. Loading copies the parent's rows under a temporary
// negative root id; the form works on the copies; saving makes the copies the parent's rows
// and discarding deletes them, so a cancelled edit leaves the parent's rows as they were.
//
// The temporary root is chosen below every root id in the table and below every temporary root
// handed out for it before (kept in admin under kMark and the table's name), while this program
// holds the database for writing; the copies and the new lowest root are written before that
// hold ends. Another workstation choosing its own root meanwhile waits, and then goes below.
//
// Arguments a host may leave out or pass of another kind are XValues.

#include "ui/panels/panel_values.h"

#include <QChar>
#include <QString>

#include <functional>

namespace vorn::db {
class Database;
}

namespace vorn::panels {

class ad_table_tmp {
public:
    static inline const QString kRoot = QStringLiteral("ID_Root");
    static inline const QString kKey = QStringLiteral("ID");
    static constexpr int kMaxDraw = 99;
    static inline const QString kMark = QStringLiteral("ad_table_tmp_");
    static constexpr int kMarkWidth = 60;  // admin.kod

    // Loads as load does; without a table name the object holds no copy.
    explicit ad_table_tmp(db::Database& db, const XValue& table = {}, const XValue& parent = {},
                          const XValue& root = {}, const XValue& key = {});
    // Deletes the copy held: a form closed without saving leaves no copies behind.
    ~ad_table_tmp();
    ad_table_tmp(const ad_table_tmp&) = delete;
    ad_table_tmp& operator=(const ad_table_tmp&) = delete;

    QString _table_name;
    QString _pole_id_root = kRoot;
    QString _pole_id = kKey;
    double _id_root = 0;      // the copy's temporary root; 0 for none
    double _id_root_old = 0;  // the parent the copy came from; 0 for one not saved yet
    QString _table_pole_list;
    int _table_pole_count = 0;

    // Copies the parent's rows and returns the temporary root id (the same one, copying
    // nothing, for the copy already held of that table and parent); -1 for a table name that
    // is not a text, and for a copy the table did not take (no copy is then held). A text as
    // the second argument is the root field's name, the third then the key field's, and the
    // parent is 0.
    double load(const XValue& table, const XValue& parent = {}, const XValue& root = {},
                const XValue& key = {});
    // Makes the copy the rows of `parent` (a number above 0), else of the parent it was
    // loaded from; the parent's former rows are deleted. False without a copy.
    bool save(const XValue& parent = {});
    // Deletes the copy held. False without one.
    bool delete_();

    QString get_table_name() const { return _table_name; }
    QString get_pole_id_root() const { return _pole_id_root; }
    QString get_pole_id() const { return _pole_id; }
    double get_id_root_old() const { return _id_root_old; }
    // Deletes the copy held and keeps the name for the next load, which is given the parent
    // and the field names; false for a name that is not a text.
    bool set_table_name(const XValue& name);
    // Changes nothing: a save under another parent's id is the copy. True while a copy is held.
    bool set_copy() const { return holdsCopy(); }

    // True when the value is not of the type letter's kind, or when emptyCounts and it is empty.
    static bool _type_or_emty(const XValue& value, QChar letter, bool emptyCounts = false);

    // The random amount of each lowering, 1 to kMaxDraw: never 0, so the temporary root is
    // always below every root present.
    std::function<int()> draw;

private:
    bool holdsCopy() const;
    void forget();

    db::Database& db_;
};

}  // namespace vorn::panels
