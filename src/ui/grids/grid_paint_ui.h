#pragma once

// The grid model as a view reads it: the colour numbers and boldness that the model gives
// each cell become brushes and fonts, and the stored paths of the header pictures become
// icons. Nothing else changes between the model and the view.

#include "ui/grids/grid_model.h"

#include <QFont>
#include <QIdentityProxyModel>

namespace vorn::grids {

class GridViewModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit GridViewModel(GridModel& model, QObject* parent = nullptr);

    // The font of the view, which bold cells take bold.
    void setBaseFont(const QFont& font);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QFont bold_;
};

}  // namespace vorn::grids
