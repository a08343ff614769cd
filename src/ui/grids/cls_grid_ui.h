#pragma once

// cls_grid: the plain grid of the record reference window, the operations and material
// lines of the document journal and other hosts. Column 1 is the mark of a row, a check box
// drawn in every row; the host binds the other columns to fields of its cursor and sorts
// when a header is clicked, as the grid tells it by the column's name.

#include "platform/db/database.h"
#include "ui/grids/grid_model.h"

#include <QTableView>

#include <memory>

namespace vorn::grids {

class GridViewModel;

class cls_grid : public QTableView {
    Q_OBJECT
public:
    static constexpr int kColumns = 30;
    static constexpr int kRowHeight = 17;
    static inline const QString kDefaultCaption = QStringLiteral("Header1");

    explicit cls_grid(db::Database& db, QWidget* parent = nullptr);
    // A grid over a model that its holder keeps and loads itself; bind is not used then.
    explicit cls_grid(GridModel& model, QWidget* parent = nullptr);
    ~cls_grid() override;

    // Shows the host's cursor: the mark field in column 1, then the columns (at most 29;
    // an empty caption shows "Header1"). False when the cursor cannot be read.
    bool bind(const QString& cursor, const QString& markField, GridDescription columns,
              const QString& order = {});
    GridModel& gridModel() { return model_; }
    GridViewModel& viewModel() { return *viewModel_; }

signals:
    // A click on the header of columns 2 to 30: the holder sorts ("Column5").
    void set_order(const QString& columnName);

private:
    std::unique_ptr<GridModel> own_;
    GridModel& model_;
    GridViewModel* viewModel_;
};

}  // namespace vorn::grids
