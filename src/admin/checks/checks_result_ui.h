#pragma once

// The window the Checks show the rows of a report in: read-only, modal, the columns in the
// report's order under their field names. The run goes on once the user has closed it.

#include "admin/checks/checks_routine.h"

#include <QDialog>

class QTableView;

namespace vorn::db {
class Database;
}
namespace vorn::grids {
class GridModel;
}

namespace vorn::admin {

class ChecksResultWindow : public QDialog {
    Q_OBJECT
public:
    ChecksResultWindow(db::Database& db, const ChecksResult& result, QWidget* parent = nullptr);
    ~ChecksResultWindow() override;

    QTableView* grid() const { return grid_; }

private:
    grids::GridModel* model_;
    QTableView* grid_;
};

}  // namespace vorn::admin
