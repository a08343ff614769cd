#include "ui/grids/form_select_any_arr.h"

#include "ui/controls/placement.h"
#include "ui/grids/form_enter_string.h"

#include <algorithm>

namespace vorn::grids {

ArrayModel::ArrayModel(SelectArray rows, int columns, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)), columns_(std::max(columns, 1)) {}

int ArrayModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ArrayModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QString ArrayModel::cell(int row, int column) const {
    if (row < 0 || row >= int(rows_.size())) {
        return {};
    }
    return rows_[row].value(column);
}

QVariant ArrayModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    return QLatin1Char(' ') + cell(index.row(), index.column());
}

QVariant ArrayModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return headings_.value(section);
}

void ArrayModel::setHeadings(QStringList headings) {
    headings_ = std::move(headings);
    if (columns_ > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    }
}

form_select_any_arr::form_select_any_arr(const XValue& top, const XValue& left, SelectArray array,
                                         int columnCount, const QString& columnWidths,
                                         const XValue& value, const XValue& height,
                                         const XValue& width, SelectAnyArrResult start)
    : result(std::move(start)), rows_(std::move(array), columnCount) {
    for (const QString& w : columnWidths.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        widths_.push_back(std::max(0, w.trimmed().toInt()));
    }
    if (const auto h = placedCoordinate(height)) {
        size_.setHeight(*h);
    }
    if (const auto w = placedCoordinate(width)) {
        size_.setWidth(*w);
    }
    if (const auto t = placedCoordinate(top)) {
        at_ = QPoint(placedCoordinate(left).value_or(0), *t);
    }
    int row = 0;
    if (value.isText() && !value.text().trimmed().isEmpty()) {
        for (int r = 0; r < rows_.rowCount(); ++r) {
            if (rows_.cell(r, 0).trimmed() == value.text().trimmed()) {
                row = r;
                break;
            }
        }
    }
    select(row);
}

std::optional<QPoint> form_select_any_arr::place(QSize mainWindow) const {
    if (!at_) {
        return std::nullopt;
    }
    return controls::pullInside(*at_, size_, mainWindow);
}

bool form_select_any_arr::select(int row) {
    if (row < 0 || row >= rows_.rowCount()) {
        return false;
    }
    selected_ = row;
    return true;
}

bool form_select_any_arr::cmdOk() {
    if (selected_ < 0) {
        return false;
    }
    result.m_Flag_SelectAny = true;
    result.m_String_SelectAny = rows_.cell(selected_, 0).trimmed();
    return true;
}

}  // namespace vorn::grids
