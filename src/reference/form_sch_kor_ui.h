#pragma once

// The window of form_sch_kor: the working year's chart or correspondences in a grid, with
// add, change and delete; add and change open the entry editor of the mode.

#include "reference/form_sch_kor.h"

#include <QDialog>
#include <QPoint>

#include <functional>
#include <memory>

class QPushButton;
class QTableView;

namespace vorn::db {
class Database;
}
namespace vorn::grids {
class CursorModel;
}

namespace vorn::reference {

class SchKorWindow : public QDialog {
    Q_OBJECT
public:
    SchKorWindow(form_sch_kor& form, db::Database& db, QWidget* parent = nullptr);
    ~SchKorWindow() override;

    // Opens the editor of the mode on a key (0 for a new row) at a screen point; what it left
    // in m_return_value.
    std::function<std::optional<std::int64_t>(std::int64_t key, QPoint at)> openEditor;

    QTableView* grid;
    QPushButton* cmdNew;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdExit;

private:
    void edit(bool adding);
    void showState();

    form_sch_kor& form_;
    std::unique_ptr<grids::CursorModel> model_;
};

}  // namespace vorn::reference
