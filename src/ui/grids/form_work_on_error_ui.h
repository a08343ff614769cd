#pragma once

// The window of the list of suspicious postings. Its plain half is a form of the shell
// (shell/forms/form_work_on_error.h), which runs the checks and is given the listings as
// callables; the window lives here because it shows the grids' menu_call_documents and is
// registered with the drill-down that opens its listings.

#include "shell/forms/form_work_on_error.h"
#include "ui/grids/grid_menus.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSqlQueryModel;
class QTableView;

namespace vorn::shell {
class Session;
}

namespace vorn::grids {

class WorkOnErrorDialog : public QDialog, public GridMenuHost {
    Q_OBJECT
public:
    WorkOnErrorDialog(shell::form_work_on_error& form, shell::Session& session,
                      QWidget* parent = nullptr);
    ~WorkOnErrorDialog() override;

    bool menuCall(const QString& call, const QVariantList& args) override;
    QTableView* grid() const { return grdList_; }
    // The listing of the current row, as "Показать" runs it.
    void call_documents();

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    void syncCurrent();
    void layOut();

    shell::form_work_on_error& form_;
    shell::Session& session_;
    QLabel* lblMod1_;
    QTableView* grdList_;
    QSqlQueryModel* model_;
    QPushButton* cmdRun_;
    QPushButton* cmdCancel_;
    int generation_ = -1;
};

}  // namespace vorn::grids
