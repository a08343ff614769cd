/*
 * Declares a dialog that displays a RecordList and a RecordWindow implementation that builds both
 * for each request. The dialog borrows its list and keeps the confirmed key, which the window
 * object hands back once the modal run is over.
 */
#pragma once

// The window of RecordList, and the RecordWindow that opens it modal.

#include "ui/grids/record_list.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;

namespace vorn::shell {
class Session;
}

namespace vorn::grids {

class RecordListDialog : public QDialog {
    Q_OBJECT
public:
    RecordListDialog(RecordList& list, shell::Session& session, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    // The key of the row confirmed with OK; false when none was.
    const shell::XValue& m_return_value() const { return m_return_value_; }

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void choose();
    void layOut();

    // Borrowed: the list must outlive the dialog, whose selection handler and first show read it.
    RecordList& list_;
    // Points to a subclass local to the .cpp that reformats dates for display.
    QSqlQueryModel* model_;
    QTableView* grid_;
    QPlainTextEdit* edtIm_;
    QLabel* lblTotal_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    // Changes only when a row with a nonempty key is confirmed.
    shell::XValue m_return_value_ = false;
    bool placed_ = false;
};

class RecordListWindow : public controls::RecordWindow {
public:
    RecordListWindow(
        shell::Session& session, QWidget* parent,
        std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); });
    shell::XValue open(const controls::RecordWindowRequest& request) override;

private:
    shell::Session& session_;
    QWidget* parent_;
    // Runs the dialog modally; a caller can replace the default exec() with its own way of running
    // it.
    std::function<int(QDialog&)> execDialog_;
};

}  // namespace vorn::grids
