#include "ui/grids/grid_paint_ui.h"

#include "ui/controls/control_palette_ui.h"

#include <QBrush>
#include <QIcon>

namespace vorn::grids {

GridViewModel::GridViewModel(GridModel& model, QObject* parent) : QIdentityProxyModel(parent) {
    setSourceModel(&model);
    bold_.setBold(true);
}

void GridViewModel::setBaseFont(const QFont& font) {
    bold_ = font;
    bold_.setBold(true);
}

QVariant GridViewModel::data(const QModelIndex& index, int role) const {
    switch (role) {
        case Qt::BackgroundRole:
            return QBrush(controls::toColor(
                ColourNumber{QIdentityProxyModel::data(index, GridModel::BackColourRole).toInt()}));
        case Qt::ForegroundRole:
            return QBrush(controls::toColor(
                ColourNumber{QIdentityProxyModel::data(index, GridModel::TextColourRole).toInt()}));
        case Qt::FontRole:
            if (QIdentityProxyModel::data(index, GridModel::BoldRole).toBool()) {
                return bold_;
            }
            return {};
        default:
            return QIdentityProxyModel::data(index, role);
    }
}

QVariant GridViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DecorationRole && orientation == Qt::Horizontal) {
        const QString stored =
            QIdentityProxyModel::headerData(section, orientation, GridModel::HeaderPictureRole)
                .toString();
        const QString file = stored.isEmpty() ? QString() : controls::pictureFile(stored);
        // A missing picture is no reason to fail the sort it marks.
        return file.isEmpty() ? QVariant() : QVariant(QIcon(file));
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

}  // namespace vorn::grids
