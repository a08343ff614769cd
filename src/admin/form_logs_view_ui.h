#pragma once

// The operation-log viewer: the heads above, the chosen head's copy below, page by page.

#include "admin/form_logs_view.h"

#include <QDialog>

#include <memory>

class QTableView;

namespace vorn::grids {
class GridModel;
}

namespace vorn::admin {

class LogsViewWindow : public QDialog {
    Q_OBJECT
public:
    LogsViewWindow(std::unique_ptr<form_logs_view> form, db::Database& db,
                   QWidget* parent = nullptr);
    ~LogsViewWindow() override;

    form_logs_view& form() { return *form_; }
    QTableView* heads() const { return heads_; }
    QTableView* copyView(form_logs_view::Copy part) const { return copies_[part]; }
    // The copy of the head on the row (0 first) into the pages below.
    void showHead(int row);

private:
    std::unique_ptr<form_logs_view> form_;
    grids::GridModel* headModel_ = nullptr;
    QTableView* heads_ = nullptr;
    grids::GridModel* copyModels_[form_logs_view::CopyCount] = {};
    QTableView* copies_[form_logs_view::CopyCount] = {};
};

}  // namespace vorn::admin
