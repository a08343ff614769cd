#include "reference/list_view_ui.h"

#include "ui/grids/cursor_model.h"

#include <QHeaderView>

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
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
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

void ListView::showCursor() {
    showing_ = true;
    model_->reload();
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
