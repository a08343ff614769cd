#pragma once

// A report shown before it is printed: a read-only browse window over its rows, titled with
// the report's title, and the print toolbar beside it at the main window's left edge, whose
// print button prints the report the window shows.

#include "platform/report/report.h"

#include <QAbstractTableModel>
#include <QToolBar>
#include <QWidget>

#include <functional>

class QAction;
class QMainWindow;
class QTableView;

namespace vorn::report {

// The rows of a report as a grid shows them: every column as its text, the row's kind giving
// its weight and background.
class ReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ReportModel(const Report& report, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const Report& report_;
};

class BrowseWindow : public QWidget {
    Q_OBJECT
public:
    // `paneColumns` above 0 splits the window: its left pane keeps that many first columns in
    // view while the right one scrolls.
    BrowseWindow(const Report& report, int paneColumns, QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }
    QTableView* leftPane() const { return left_; }  // null with one pane
    ReportModel& model() { return model_; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ReportModel model_;
    QTableView* grid_ = nullptr;
    QTableView* left_ = nullptr;
};

// rxmtoolbar: print and close.
class PrintToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit PrintToolbar(QWidget* parent = nullptr);
    QAction* cmdPrint;
    QAction* cmdExit;
    // What the close button does: 2 closes the browse window it serves.
    void saveflagtoexit(int mode) { exitMode_ = mode; }
    int exitMode() const { return exitMode_; }
    void save_reportname(const QString& name) { reportName_ = name; }
    const QString& reportName() const { return reportName_; }

private:
    int exitMode_ = 0;
    QString reportName_;
};

// Shows the report in its browse window with the toolbar docked at the left edge of `main`,
// and returns when the user has closed the window; then the toolbar is gone. `shown` is called
// once the window is up (a test closes it there).
void browse(QMainWindow& main, const Report& report, int paneColumns,
            const std::function<void(BrowseWindow&, PrintToolbar&)>& shown = {});

// Shows the report in a modal window in front of `over` (a modal window itself, whose main
// window behind it takes no click nor key), with "Печать" and "Закрыть"; returns when the user
// has closed it, by its button or Esc.
void browseOver(QWidget* over, const Report& report, int paneColumns);

}  // namespace vorn::report
