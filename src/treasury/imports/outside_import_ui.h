#pragma once

// The window of an import of outside files: the file chosen with "Файл...", the accounts that
// the operations of imported payments post, the rows of the file with what each becomes, and
// "Загрузить", which writes what is not yet there.

#include "treasury/imports/outside_imports.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

class OutsideImportWindow : public QDialog {
    Q_OBJECT
public:
    OutsideImportWindow(OutsideImport& form, ui::Ui& ui, QWidget* parent = nullptr);

    // Reads the file into the form and shows its rows; empty rows after a refusal.
    void readFile(const QString& path);
    // "Файл...": the chooser, then readFile.
    void chooseFile();
    // "Загрузить".
    void load();

    QLineEdit* txtFile = nullptr;
    QPushButton* cmdFile = nullptr;
    QLineEdit* txtDebit = nullptr;   // none for the allocations
    QLineEdit* txtCredit = nullptr;
    QLineEdit* txtStat = nullptr;    // none for the income
    QTableWidget* grid = nullptr;
    QLabel* lblState = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void takePosting();
    void showRows();

    OutsideImport& form_;
    ui::Ui& ui_;
};

// form_import_krista_plp (1 the workplace's payment orders, 2 the procurement system's cash
// request), form_import_krista_doh and form_budb_import, opened modally over `parent` through `execDialog`.
void openOutsideImport(shell::Session& session, ImportKind kind, QWidget* parent,
                       const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::treasury
