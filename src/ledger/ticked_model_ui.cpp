#include "ledger/ticked_model_ui.h"

namespace vorn::ledger {

QVariant TickedModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < int(headers_.size())) {
        return QString::fromUtf8(headers_[std::size_t(section)]);
    }
    return {};
}

Qt::ItemFlags TickedModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == 0 ? f | Qt::ItemIsUserCheckable : f;
}

bool TickedModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != 0) {
        return false;
    }
    ticks_.tick(index.row(), value.toInt() == Qt::Checked);
    emit dataChanged(index, index);
    return true;
}

void TickedModel::reload() {
    beginResetModel();
    endResetModel();
}

void TickedModel::redraw() {
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

QVariant TickedModel::tickState(int row) const {
    return ticks_.rows()[std::size_t(row)].checked ? Qt::Checked : Qt::Unchecked;
}

}  // namespace vorn::ledger
