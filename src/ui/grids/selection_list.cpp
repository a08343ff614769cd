/*
 * Keeps a query's rows in a named database cursor and reads them through a CursorModel, together
 * with the selected row. open() stores the statement and reload() runs it again, replacing cursor
 * and model together.
 */
#include "ui/grids/selection_list.h"

#include "platform/db/database.h"

namespace vorn::grids {

SelectionList::SelectionList(db::Database& db)
    : db_(db), cursor_(db.nextCursorName(QStringLiteral("tmp_cursor_SelectAny_"))) {}

SelectionList::~SelectionList() {
    // The model reads from the cursor, so it goes before the cursor is dropped.
    model_.reset();
    db_.dropCursor(cursor_);
}

bool SelectionList::open(const QString& selectSql, const db::Args& args,
                         const QStringList& columns) {
    sql_ = selectSql;
    args_ = args;
    columns_ = columns;
    return reload();
}

bool SelectionList::reload() {
    model_.reset();
    const bool ok = db_.createCursor(cursor_, sql_, args_);
    if (!ok) {
        // An empty list of the same columns, so that the dialog still opens.
        QStringList empty;
        for (const QString& c : columns_) {
            empty << QStringLiteral("'' AS ") + db::Database::quoteName(c);
        }
        db_.createCursor(cursor_, QStringLiteral("SELECT %1 WHERE 0").arg(empty.join(", ")));
    }
    model_ = std::make_unique<CursorModel>(db_, cursor_, columns_);
    // Keeps the selection within the new rows: 7 becomes 4 when 5 rows are left, -1 becomes 0 once
    // there are rows, and an empty list gives -1.
    selected_ =
        model_->totalRows() > 0 ? std::min(std::max(selected_, 0), model_->totalRows() - 1) : -1;
    model_->text(selected_, 0);  // read as far as the chosen row
    // Reports the caller's query, so it is false even though the empty replacement list is usable.
    return ok;
}

QString SelectionList::text(int row, int column) const {
    return model_ ? model_->text(row, column) : QString();
}

int SelectionList::findRow(int column, const QString& value) const {
    return model_ ? model_->findRow(column, value) : -1;
}

// A row out of range leaves the earlier selection as it was.
bool SelectionList::select(int row) {
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    selected_ = row;
    model_->text(row, 0);  // read as far as the row
    return true;
}

}  // namespace vorn::grids
