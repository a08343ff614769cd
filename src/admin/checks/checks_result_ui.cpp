#include "admin/checks/checks_result_ui.h"

#include "ui/grids/grid_model.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::admin {

ChecksResultWindow::ChecksResultWindow(db::Database& db, const ChecksResult& result,
                                       QWidget* parent)
    : QDialog(parent), model_(new grids::GridModel(db, this)) {
    setObjectName(QStringLiteral("checks_result"));
    setWindowTitle(QStringLiteral(" Проверки"));
    resize(900, 500);
    grids::GridDescription columns;
    for (const QString& field : result.columns) {
        grids::GridColumn c;
        c.field = field;
        columns.push_back(c);
    }
    model_->attach(result.cursor, columns, false, {}, {}, true);

    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdResult"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setDefaultSectionSize(17);
    grid_->verticalHeader()->hide();
    grid_->resizeColumnsToContents();
    layout->addWidget(grid_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

ChecksResultWindow::~ChecksResultWindow() {
    // The cursor is dropped by the Checks once the window is gone; the model lets it go first.
    model_->detach();
}

}  // namespace vorn::admin
