#pragma once

// A reference window's list: a read-only table over a ListCursor, read lazily, whose
// current row follows the cursor's and tells it when the user moves.

#include "reference/list_cursor.h"

#include <QStringList>
#include <QTableView>

#include <functional>

namespace vorn::grids {
class CursorModel;
}

namespace vorn::reference {

class ListView : public QTableView {
    Q_OBJECT
public:
    ListView(db::Database& db, ListCursor& cursor, const QStringList& columns,
             const QStringList& headings, QWidget* parent = nullptr);

    // The user moved to a row (0 first).
    std::function<void(int row)> moved;
    std::function<void()> activated;

    // Reads the cursor again and stands on its current row.
    void showCursor();
    grids::CursorModel* cursorModel() const { return model_; }

private:
    ListCursor& cursor_;
    grids::CursorModel* model_;
    bool showing_ = false;
};

}  // namespace vorn::reference
