#pragma once

// The rows of a selection dialog's list: a query run into a cursor of its own (the dialogs'
// tmp_cursor_SelectAny), read by the list a page at a time, with the row chosen in it. The
// cursor goes when the list does.

#include "platform/db/value.h"
#include "ui/grids/cursor_model.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vorn::db {
class Database;
}

namespace vorn::grids {

class SelectionList {
public:
    explicit SelectionList(db::Database& db);
    ~SelectionList();
    SelectionList(const SelectionList&) = delete;
    SelectionList& operator=(const SelectionList&) = delete;

    // Runs the query into the cursor; its result columns are c1, c2 ... (and k, a key, when
    // the query has one). False, with an empty list, when the query fails.
    bool open(const QString& selectSql, const db::Args& args, const QStringList& columns);
    // Runs the same query again (after a row was deleted).
    bool reload();

    CursorModel* rows() const { return model_.get(); }
    int rowCount() const { return model_ ? model_->totalRows() : 0; }
    QString text(int row, int column) const;
    // The first row whose column, without blanks, equals the value without blanks; -1 none.
    int findRow(int column, const QString& value) const;
    const QString& cursor() const { return cursor_; }

    // The chosen row (0 first): -1 while the list is empty.
    int selected() const { return selected_; }
    // Chooses a row within the list; false changes nothing.
    bool select(int row);

private:
    db::Database& db_;
    QString cursor_;
    QString sql_;
    db::Args args_;
    QStringList columns_;
    std::unique_ptr<CursorModel> model_;
    int selected_ = -1;
};

}  // namespace vorn::grids
