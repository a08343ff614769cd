#pragma once

// The windows of form_roadsheets: the register of the waybills of a period with its commands,
// and the waybill's editor.

#include "materials/waybills/form_roadsheets.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vorn::ui {
class Ui;
}

namespace vorn::materials {

class WaybillDialog : public QDialog {
    Q_OBJECT
public:
    WaybillDialog(form_roadsheets& form, Waybill waybill, QWidget* parent = nullptr);

    // "Записать": the waybill as typed, saved; the dialog closes once it is.
    void save();
    std::int64_t savedKey() const { return saved_; }

    QLineEdit* txtNumber = nullptr;
    QDateEdit* txtDate = nullptr;
    QLineEdit* txtAuto = nullptr;
    QLabel* lblAuto = nullptr;
    QLineEdit* txtFuel = nullptr;
    QLabel* lblFuel = nullptr;
    QLineEdit* txtDriver = nullptr;
    QComboBox* cboNorm = nullptr;
    // Odometer at departure and return, fuel at departure, issued, at return.
    QLineEdit* txtValues[5] = {};
    QLabel* lblUsed = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    // The boxes as the waybill; false when a number does not read (nothing said).
    bool take(Waybill& w, bool quiet);
    void showUsed();
    form_roadsheets& form_;
    Waybill waybill_;
    std::int64_t saved_ = 0;
};

class WaybillsWindow : public QDialog {
    Q_OBJECT
public:
    WaybillsWindow(form_roadsheets& form, ui::Ui& ui, std::function<std::int64_t(Waybill)> edit,
                   QWidget* parent = nullptr);

    void refresh(std::int64_t current = 0);
    void add();
    void edit();
    void remove();
    void print();
    std::int64_t currentKey() const;

    QDateEdit* txtFrom = nullptr;
    QDateEdit* txtTo = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    form_roadsheets& form_;
    ui::Ui& ui_;
    std::function<std::int64_t(Waybill)> edit_;
    std::vector<WaybillRow> rows_;
};

// form_roadsheets, opened modally over `parent` through `execDialog`, its editor over it.
void openRoadsheets(shell::Session& session, QWidget* parent,
                    const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::materials
