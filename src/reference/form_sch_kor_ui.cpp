#include "reference/form_sch_kor_ui.h"

#include "ui/grids/cursor_model.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::reference {

SchKorWindow::SchKorWindow(form_sch_kor& form, db::Database& db, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("form_sch_kor"));
    setWindowTitle(form_.caption());
    auto* layout = new QVBoxLayout(this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setMinimumSize(760, 460);
    model_ = std::make_unique<grids::CursorModel>(db, form_.cursorName(), form_.columns());
    model_->setHeadings(form_.headings());
    grid->setModel(model_.get());
    grid->horizontalHeader()->setStretchLastSection(true);
    const int nameColumn = form_.mode() == form_sch_kor::Mode::Chart ? 1 : 2;
    grid->setColumnWidth(nameColumn, 400);
    layout->addWidget(grid);
    auto* buttons = new QHBoxLayout;
    cmdNew = new QPushButton(QStringLiteral(" Добавить"), this);
    cmdEdit = new QPushButton(QStringLiteral(" Изменить"), this);
    cmdDelete = new QPushButton(QStringLiteral(" Удалить"), this);
    cmdExit = new QPushButton(QStringLiteral("  Закрыть"), this);
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) { form_.current = now.row(); });
    connect(grid, &QTableView::doubleClicked, this, [this] { edit(false); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { edit(true); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { edit(false); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        if (form_.deleteCurrent()) {
            showState();
        }
    });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this, [this] { cmdNew->click(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this, [this] { cmdEdit->click(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this, [this] { cmdDelete->click(); });
    showState();
}

SchKorWindow::~SchKorWindow() = default;

void SchKorWindow::edit(bool adding) {
    if (!openEditor) {
        return;
    }
    const std::int64_t key = adding ? 0 : form_.keyAt(form_.current);
    if (!adding && key == 0) {
        return;
    }
    // The result variable is false before and after: only a saved key moves the list.
    form_.afterEdit(openEditor(key, QCursor::pos()));
    showState();
}

void SchKorWindow::showState() {
    model_->reload();
    if (form_.current >= 0) {
        model_->text(form_.current, 0);  // reads the pages up to the row
        grid->selectRow(form_.current);
        grid->scrollTo(model_->index(form_.current, 0));
    }
    grid->setFocus();
}

}  // namespace vorn::reference
