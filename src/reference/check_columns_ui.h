#pragma once

// The rows of a cursor for the reference books' grids, with the logical columns shown as
// check boxes instead of their stored 0 and 1.

#include "ui/grids/cursor_model.h"

#include <QSet>

namespace vorn::reference {

class CheckColumnsModel : public grids::CursorModel {
    Q_OBJECT
public:
    CheckColumnsModel(db::Database& db, const QString& cursor, const QStringList& columns,
                      const QSet<int>& checkColumns, QObject* parent = nullptr)
        : CursorModel(db, cursor, columns, parent), checks_(checkColumns) {}

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QSet<int> checks_;
};

}  // namespace vorn::reference
