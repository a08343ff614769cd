#pragma once

// The window of form_vidbudb, " Виды бюджетов": the grid of the working year's kinds with the
// organisation's default ticked, over the edit fields.

#include "reference/form_vidbudb.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vorn::db {
class Database;
}
namespace vorn::grids {
class CursorModel;
}

namespace vorn::reference {

class BookCommandBar;

class VidbudbWindow : public QDialog {
    Q_OBJECT
public:
    VidbudbWindow(form_vidbudb& form, db::Database& db, QWidget* parent = nullptr);
    ~VidbudbWindow() override;

    // After a change of the organisation or the working date.
    void orgrefresh();

    QTableView* grdVidb;
    QLineEdit* txtVidb;
    QLineEdit* txtSign;
    QLineEdit* txtIm;
    QLineEdit* txtPPP;
    QLineEdit* txtVBRefer;
    QComboBox* cboKass;
    QLineEdit* txtPrik;
    QPushButton* cmdNew;
    QPushButton* cmdChange;
    QPushButton* cmdDelete;
    QPushButton* cmdMarkDefault;
    QPushButton* cmdExit;

    void reject() override;  // Esc cancels an edit; the close box and cmdExit close

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void take();
    void showState();

    form_vidbudb& form_;
    std::unique_ptr<grids::CursorModel> model_;
    std::unique_ptr<BookCommandBar> bar_;
};

}  // namespace vorn::reference
