#include "platform/report/report_browse_ui.h"

#include "platform/report/report_ui.h"

#include <QAction>
#include <QBrush>
#include <QCloseEvent>
#include <QColor>
#include <QDialog>
#include <QEventLoop>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::report {

ReportModel::ReportModel(const Report& report, QObject* parent)
    : QAbstractTableModel(parent), report_(report) {}

int ReportModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(report_.rows.size());
}

int ReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(report_.layout.columns.size());
}

QVariant ReportModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row& row = report_.rows[std::size_t(index.row())];
    const Column& column = report_.layout.columns[std::size_t(index.column())];
    const auto style = report_.layout.styles.find(row.kind);
    switch (role) {
        case Qt::DisplayRole:
            return index.column() < row.cells.size() ? row.cells[index.column()] : QString();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (column.align == Align::Right    ? Qt::AlignRight
                                        : column.align == Align::Center ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft));
        case Qt::FontRole:
            if (style != report_.layout.styles.end() &&
                (style->second.bold || style->second.italic)) {
                QFont f;
                f.setBold(style->second.bold);
                f.setItalic(style->second.italic);
                return f;
            }
            return {};
        case Qt::BackgroundRole:
            if (style != report_.layout.styles.end() && !style->second.background.isEmpty()) {
                return QBrush(QColor(style->second.background));
            }
            return {};
        default:
            return {};
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Horizontal && section < columnCount()) {
        return report_.layout.columns[std::size_t(section)].heading;
    }
    return {};
}

namespace {

QTableView* makeView(ReportModel& model, const Report& report, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setModel(&model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setDefaultSectionSize(18);
    view->verticalHeader()->hide();
    // Room for the column's share of characters in the bold face of the totals, or for its
    // heading.
    QFont bold = view->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (std::size_t i = 0; i < report.layout.columns.size(); ++i) {
        const Column& c = report.layout.columns[i];
        view->setColumnWidth(
            int(i),
            std::max(metrics.horizontalAdvance(c.heading),
                     metrics.horizontalAdvance(QString(std::max(c.width, 1), QLatin1Char('0')))) +
                14);
    }
    return view;
}

}  // namespace

BrowseWindow::BrowseWindow(const Report& report, int paneColumns, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(report, this) {
    setWindowTitle(report.layout.title);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid_ = makeView(model_, report, this);
    const int columns = int(report.layout.columns.size());
    if (paneColumns > 0 && paneColumns < columns) {
        auto* split = new QSplitter(Qt::Horizontal, this);
        left_ = makeView(model_, report, split);
        grid_->setParent(split);
        split->addWidget(left_);
        split->addWidget(grid_);
        for (int i = 0; i < columns; ++i) {
            left_->setColumnHidden(i, i >= paneColumns);
            grid_->setColumnHidden(i, i < paneColumns);
        }
        int width = 0;
        for (int i = 0; i < paneColumns; ++i) {
            width += left_->columnWidth(i);
        }
        left_->setMinimumWidth(width + 2 * left_->frameWidth() + 2);
        split->setSizes({width + 4, 4 * width});
        // The two panes show the same rows.
        connect(left_->verticalScrollBar(), &QScrollBar::valueChanged, grid_->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(),
                &QScrollBar::setValue);
        left_->setSelectionModel(grid_->selectionModel());
        layout->addWidget(split);
    } else {
        layout->addWidget(grid_);
    }
}

void BrowseWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

PrintToolbar::PrintToolbar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("rxmtoolbar"));
    setMovable(false);
    setOrientation(Qt::Vertical);
    cmdPrint = addAction(QStringLiteral("Печать"));
    cmdPrint->setToolTip(QStringLiteral("Просмотр и печать"));
    cmdExit = addAction(QStringLiteral("Закрыть"));
    cmdPrint->setVisible(false);
    cmdExit->setVisible(false);
}

void browse(QMainWindow& main, const Report& report, int paneColumns,
            const std::function<void(BrowseWindow&, PrintToolbar&)>& shown) {
    auto* toolbar = new PrintToolbar(&main);
    toolbar->cmdPrint->setVisible(true);
    toolbar->cmdExit->setVisible(true);
    toolbar->saveflagtoexit(2);
    toolbar->save_reportname(report.layout.name);
    main.addToolBar(Qt::LeftToolBarArea, toolbar);
    toolbar->show();

    QPointer<BrowseWindow> window = new BrowseWindow(report, paneColumns, &main);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setGeometry(main.geometry().adjusted(toolbar->sizeHint().width() + 8, 40, -8, -8));
    QEventLoop held;
    QObject::connect(window, &BrowseWindow::closed, &held, &QEventLoop::quit);
    QObject::connect(toolbar->cmdPrint, &QAction::triggered, window,
                     [&report, window] { preview(report, window); });
    QObject::connect(toolbar->cmdExit, &QAction::triggered, window, [toolbar, window] {
        if (toolbar->exitMode() == 2) {
            window->close();
        }
    });
    window->show();
    window->raise();
    window->activateWindow();
    if (shown) {
        shown(*window, *toolbar);
    }
    if (window->isVisible()) {
        held.exec();
    }
    delete window.data();
    main.removeToolBar(toolbar);
    delete toolbar;
    main.update();
}

void browseOver(QWidget* over, const Report& report, int paneColumns) {
    QDialog dialog(over);
    dialog.setWindowTitle(report.layout.title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new BrowseWindow(report, paneColumns, &dialog);
    grid->setWindowFlags(Qt::Widget);
    layout->addWidget(grid);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("Печать"), &dialog);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), &dialog);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QObject::connect(print, &QPushButton::clicked, &dialog,
                     [&report, &dialog] { preview(report, &dialog); });
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(grid, &BrowseWindow::closed, &dialog, &QDialog::accept);
    if (over) {
        dialog.setGeometry(over->geometry().adjusted(40, 40, -40, -40));
    }
    dialog.exec();
}

}  // namespace vorn::report
