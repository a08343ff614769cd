#pragma once

// A reference window's list: a read-only table over a ListCursor, read lazily, whose
// current row follows the cursor's and tells it when the user moves.

#include "reference/list_cursor.h"

#include <QStringList>
#include <QTableView>

#include <functional>
#include <vector>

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
    // Columns at least as wide as given, their headings and the values read; kept as the
    // cursor is read again. The giving column (a name) takes what the others leave of the
    // list's width, never less than its heading, so the list keeps to its width.
    void fitColumns(std::vector<int> declared, int giving = -1);
    grids::CursorModel* cursorModel() const { return model_; }

private:
    ListCursor& cursor_;
    grids::CursorModel* model_;
    bool showing_ = false;
    std::vector<int> declared_;
    int giving_ = -1;

    void resizeEvent(QResizeEvent* event) override;
    void fitDeclared();
};

}  // namespace vorn::reference
