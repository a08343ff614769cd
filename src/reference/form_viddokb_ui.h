#pragma once

// The window of form_viddokb, " Типы документов": the grid of kinds over the edit fields,
// which are enabled only while a kind is added or changed.

#include "reference/form_viddokb.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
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

class ViddokbWindow : public QDialog {
    Q_OBJECT
public:
    ViddokbWindow(form_viddokb& form, db::Database& db, QWidget* parent = nullptr);
    ~ViddokbWindow() override;

    QTableView* grdViddok;
    QLineEdit* txtKod;
    QLineEdit* txtViddok;
    QLineEdit* txtImdok;
    QLineEdit* txtDopkod[3];
    QCheckBox* chkRepeatnum;
    QLineEdit* txtFor;
    QCheckBox* chkRsch_en;
    QLineEdit* txtPrefix;
    QPushButton* cmdNew;
    QPushButton* cmdChange;
    QPushButton* cmdDelete;
    QPushButton* cmdExit;

    void reject() override;  // Esc: cancels an edit, else nothing

    // The kind picker of a linked field runs here, modally.
    std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); };

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take();
    void showState();
    void pickLinked(int field);

    form_viddokb& form_;
    db::Database& db_;
    std::unique_ptr<grids::CursorModel> model_;
    std::unique_ptr<BookCommandBar> bar_;
};

}  // namespace vorn::reference
