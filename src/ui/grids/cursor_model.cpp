#include "ui/grids/cursor_model.h"

#include "platform/db/database.h"
#include "ui/controls/number_mask.h"
#include "ui/grids/grid_sql.h"

#include <cmath>

namespace vorn::grids {

CursorModel::CursorModel(db::Database& db, const QString& cursor, const QStringList& columns,
                         QObject* parent)
    : QAbstractTableModel(parent), db_(db), cursor_(cursor), columns_(columns) {
    reload();
}

void CursorModel::reload() {
    beginResetModel();
    rowids_.clear();
    rows_.clear();
    total_ = 0;
    if (auto n = db_.scalar(QStringLiteral("SELECT count(*) FROM ") + quotedField(cursor_))) {
        total_ = int(n->integer());
    }
    endResetModel();
}

int CursorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int CursorModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant CursorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) {
        return {};
    }
    const QString mask = masks_.value(index.column());
    if (role == Qt::TextAlignmentRole && !mask.isEmpty()) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const QString stored = rows_[index.row()].value(index.column());
    if (!mask.isEmpty()) {
        bool number = false;
        const double x = stored.toDouble(&number);
        if (number) {
            // Read back at six decimals, as the grids read stored numbers, and laid into the
            // mask, which rounds once to its own decimals.
            return controls::NumberMask(mask).display({std::llround(x * 1e6), 6}).trimmed();
        }
    }
    return stored;
}

void CursorModel::setHeaderPictures(std::vector<QVariant> pictures) {
    pictures_ = std::move(pictures);
    if (!columns_.isEmpty()) {
        emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
    }
}

QVariant CursorModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::DecorationRole) {
        return section >= 0 && section < int(pictures_.size()) ? pictures_[std::size_t(section)]
                                                               : QVariant();
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return headings_.value(section);
}

bool CursorModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && int(rows_.size()) < total_;
}

void CursorModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) {
        return;
    }
    QStringList fields;
    for (const QString& c : columns_) {
        fields << quotedField(c);
    }
    const std::int64_t after = rowids_.empty() ? 0 : rowids_.back();
    auto page = db_.query(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ? ORDER BY rowid "
                                         "LIMIT %3")
                              .arg(fields.join(QStringLiteral(", ")), quotedField(cursor_))
                              .arg(kPage),
                          {after});
    if (!page || page->size() == 0) {
        total_ = int(rows_.size());  // the cursor is shorter than it was counted
        return;
    }
    const int first = int(rows_.size());
    beginInsertRows({}, first, first + int(page->size()) - 1);
    for (const auto& r : *page) {
        rowids_.push_back(r[0].integer());
        QStringList texts;
        for (int c = 0; c < columns_.size(); ++c) {
            texts << r[c + 1].text();
        }
        rows_.push_back(texts);
    }
    endInsertRows();
}

void CursorModel::fetchTo(int row) {
    while (row >= int(rows_.size()) && canFetchMore({})) {
        const int before = int(rows_.size());
        fetchMore({});
        if (int(rows_.size()) == before) {
            break;
        }
    }
}

QString CursorModel::text(int row, int column) {
    if (row < 0) {
        return {};
    }
    fetchTo(row);
    return row < int(rows_.size()) ? rows_[row].value(column) : QString();
}

int CursorModel::findRow(int column, const QString& value) {
    if (column < 0 || column >= columns_.size()) {
        return -1;
    }
    const QString field = quotedField(columns_[column]);
    const QString table = quotedField(cursor_);
    auto found = db_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid < (SELECT rowid "
                                           "FROM %1 WHERE trim(CAST(%2 AS TEXT)) = ? ORDER BY "
                                           "rowid LIMIT 1)")
                                .arg(table, field),
                            {value.trimmed()});
    auto exists =
        db_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE trim(CAST(%2 AS TEXT)) = ?")
                       .arg(table, field),
                   {value.trimmed()});
    if (!found || !exists || exists->integer() == 0) {
        return -1;
    }
    const int row = int(found->integer());
    fetchTo(row);
    return row;
}

}  // namespace vorn::grids
