/*
 * Shows a ListCursor in a table and keeps the two current rows in step. The cursor leads in
 * showCursor, which reloads the model, refits the columns and selects the cursor's row; the user
 * leads otherwise, and the move goes out through the moved callback. The view never sets the
 * cursor's row itself, so the owner must do that in the callback.
 */
#include "reference/list_view_ui.h"

#include "ui/grids/column_widths_ui.h"
#include "ui/grids/cursor_model.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace vorn::reference {

ListView::ListView(db::Database& db, ListCursor& cursor, const QStringList& columns,
                   const QStringList& headings, QWidget* parent)
    : QTableView(parent), cursor_(cursor) {
    model_ = new grids::CursorModel(db, cursor.name(), columns, this);
    model_->setHeadings(headings);
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would hear nothing.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                // The flag keeps showCursor's own selection changes from coming back as moves by
                // the user.
                if (!showing_ && moved) {
                    moved(now.isValid() ? now.row() : -1);
                }
            });
    connect(this, &QTableView::doubleClicked, this, [this] {
        if (activated) {
            activated();
        }
    });
}

void ListView::fitColumns(std::vector<int> declared, int giving) {
    declared_ = std::move(declared);
    giving_ = giving;
    fitDeclared();
}

void ListView::fitDeclared() {
    const int columns = std::min(int(declared_.size()), model_->columnCount());
    int others = 0;
    for (int c = 0; c < columns; ++c) {
        if (!isColumnHidden(c) && c != giving_) {
            grids::fitReadable(*this, c, declared_[std::size_t(c)]);
            others += columnWidth(c);
        }
    }
    // With room for 480 pixels and 300 taken by the others, the giving column gets 180; if they
    // take 450, it gets its heading's width instead of 30, and the list scrolls sideways.
    if (giving_ >= 0 && giving_ < columns) {
        // Room is kept for the vertical scroll bar, which a long list shows.
        const int room = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
        setColumnWidth(giving_,
                       std::max(room - others, horizontalHeader()->sectionSizeHint(giving_)));
    }
}

void ListView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Without a giving column no width depends on the size of the view, so widths the user has
    // dragged survive a resize.
    if (giving_ >= 0) {
        fitDeclared();
    }
}

void ListView::showCursor() {
    showing_ = true;
    model_->reload();
    fitDeclared();
    const int row = cursor_.current();
    if (row >= 0) {
        model_->text(row, 0);  // reads the pages up to it
        setCurrentIndex(model_->index(row, 0));
        scrollTo(model_->index(row, 0));
    } else {
        clearSelection();
        setCurrentIndex({});
    }
    showing_ = false;
}

}  // namespace vorn::reference
