#include "admin/form_logs_view_ui.h"

#include "ui/grids/grid_model.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::admin {
namespace {

grids::GridColumn column(const QString& field, const QString& caption, int width) {
    grids::GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

QTableView* readOnlyView(grids::GridModel* model, QWidget* parent) {
    auto* v = new QTableView(parent);
    v->setModel(model);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->verticalHeader()->setDefaultSectionSize(17);
    v->verticalHeader()->hide();
    return v;
}

}  // namespace

LogsViewWindow::LogsViewWindow(std::unique_ptr<form_logs_view> form, db::Database& db,
                               QWidget* parent)
    : QDialog(parent), form_(std::move(form)) {
    setObjectName(QStringLiteral("form_logs_view"));
    setWindowTitle(QStringLiteral(" Логи операций"));
    resize(1000, 640);
    auto* layout = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    layout->addWidget(split);

    headModel_ = new grids::GridModel(db, this);
    headModel_->attach(form_->heads(),
                       {column(QStringLiteral("sys_date"), QStringLiteral("Дата и время"), 150),
                        column(QStringLiteral("type_oper"), QStringLiteral("Действие"), 70),
                        column(QStringLiteral("work_date"), QStringLiteral("Рабочая дата"), 90),
                        column(QStringLiteral("c_org"), QStringLiteral("Орг."), 50),
                        column(QStringLiteral("im_comp"), QStringLiteral("Компьютер"), 200),
                        column(QStringLiteral("kod_login"), QStringLiteral("Логин"), 50),
                        column(QStringLiteral("log_id"), QStringLiteral("№ записи"), 80)},
                       false);
    heads_ = readOnlyView(headModel_, split);
    heads_->setObjectName(QStringLiteral("grdHeads"));
    for (int i = 0; i < headModel_->columnCount(); ++i) {
        heads_->setColumnWidth(i, *headModel_->columns()[i].width);
    }
    split->addWidget(heads_);

    auto* pages = new QTabWidget(split);
    for (int i = 0; i < form_logs_view::CopyCount; ++i) {
        const auto part = form_logs_view::Copy(i);
        copyModels_[i] = new grids::GridModel(db, this);
        copies_[i] = readOnlyView(copyModels_[i], pages);
        pages->addTab(copies_[i], form_logs_view::copyCaption(part));
    }
    split->addWidget(pages);

    connect(heads_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showHead(current.row()); });
    if (headModel_->rowCount() > 0) {
        heads_->selectRow(0);
    } else {
        showHead(-1);
    }
}

LogsViewWindow::~LogsViewWindow() {
    headModel_->detach();
    for (grids::GridModel* m : copyModels_) {
        m->detach();
    }
    form_->Destroy();
}

void LogsViewWindow::showHead(int row) {
    const db::Value id = row >= 0 ? headModel_->value(row, QStringLiteral("log_id")) : db::Value();
    for (grids::GridModel* m : copyModels_) {
        m->detach();
    }
    form_->choose(id.isNull() ? 0 : id.integer());
    for (int i = 0; i < form_logs_view::CopyCount; ++i) {
        grids::GridDescription columns;
        for (const QString& f : form_->copyFields(form_logs_view::Copy(i))) {
            grids::GridColumn c;
            c.field = f;
            c.caption = form_logs_view::fieldCaption(f);
            columns.push_back(c);
        }
        copyModels_[i]->attach(form_->copy(form_logs_view::Copy(i)), columns, false);
    }
}

}  // namespace vorn::admin
