#include "ledger/drill_statement_window_ui.h"

#include "ledger/drill_window_ui.h"
#include "shell/app/forms.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QHeaderView>
#include <QTableView>

namespace vorn::ledger {

DrillStatementWindow::DrillStatementWindow(form_vedoper& form, shell::Session& session,
                                           QMainWindow* main, controls::MarkingDialogs* marking,
                                           const char* caption, const char* heading,
                                           const grids::RecordEditForms* editForms,
                                           std::function<int(QDialog&)> execDialog, QWidget* parent)
    : StatementWindow(form, session, main, marking, caption, heading, parent) {
    if (!execDialog) {
        execDialog = [](QDialog& d) { return d.exec(); };
    }
    ownRecords_ = std::make_unique<grids::RecordLookupWindow>(session, this, editForms,
                                                              std::move(execDialog));
    records_ = ownRecords_.get();
    browseShown = [this](report::BrowseWindow& browse, report::PrintToolbar& toolbar) {
        wire(browse);
        if (afterShown) {
            afterShown(browse, toolbar);
        }
    };
}

DrillStatementWindow::~DrillStatementWindow() = default;

bool DrillStatementWindow::drill(report::BrowseWindow& browse, int row, int position) {
    const auto list = postingsAt(row, position);
    if (!list || !records_) {
        return false;
    }
    QTableView& grid = *browse.grid();
    const int column = grid.horizontalHeader()->logicalIndex(position - 1);
    return showPostings(*records_, browse, grid, grid.columnViewportPosition(column),
                        QStringLiteral("1"), *list);
}

void DrillStatementWindow::wire(report::BrowseWindow& browse) {
    QTableView* grid = browse.grid();
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    const auto position = [grid](const QModelIndex& i) {
        return grid->horizontalHeader()->visualIndex(i.column()) + 1;
    };
    connect(
        grid, &QWidget::customContextMenuRequested, &browse,
        [this, &browse, grid, position](const QPoint& at) {
            const QModelIndex i = grid->indexAt(at);
            const auto leads = [&](int p) { return postingsAt(i.row(), p).has_value(); };
            if (drillMenu(*grid, browse, at, leads, QStringLiteral("Расшифровка по документам"))) {
                drill(browse, i.row(), position(i));
            }
        });
    connect(
        grid, &QAbstractItemView::doubleClicked, &browse,
        [this, &browse, position](const QModelIndex& i) { drill(browse, i.row(), position(i)); });
}

void openColumnSettings(const shell::FormRegistry* forms, QWidget& window, QWidget& button,
                        int variant) {
    const QString name = QString::fromLatin1(kColumnDialog);
    if (!forms || !forms->has(name)) {
        return;
    }
    QPoint at = button.mapToGlobal(QPoint(-135, -60));
    if (QWidget* main = window.parentWidget()) {
        at = main->mapFromGlobal(at);
    }
    forms->open(name, {at.x(), at.y(), variant});
}

}  // namespace vorn::ledger
