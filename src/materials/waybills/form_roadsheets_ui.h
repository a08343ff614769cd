#pragma once

// The windows of form_roadsheets: the register of the waybills of a period (the grids' period
// register), and the waybill's editor.

#include "materials/waybills/form_roadsheets.h"
#include "ui/grids/period_register_ui.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vorn::ui {
class Ui;
}

namespace vorn::controls {
class cls_date;
}

namespace vorn::panels {
class PanelWindows;
class ad_main_functions;
}

namespace vorn::materials {

class WaybillDialog : public QDialog {
    Q_OBJECT
public:
    WaybillDialog(form_roadsheets& form, shell::Session& session, Waybill waybill,
                  QWidget* parent = nullptr);
    ~WaybillDialog() override;

    // "Записать": the waybill as typed, saved; the dialog closes once it is.
    void save();
    std::int64_t savedKey() const { return saved_; }

    QLineEdit* txtNumber = nullptr;
    controls::cls_date* txtDate = nullptr;
    QLineEdit* txtAuto = nullptr;
    QLabel* lblAuto = nullptr;
    QLineEdit* txtFuel = nullptr;
    QLabel* lblFuel = nullptr;
    QLineEdit* txtDriver = nullptr;
    QComboBox* cboNorm = nullptr;
    // Odometer at departure and return, fuel at departure, issued, at return.
    QLineEdit* txtValues[5] = {};
    // Where the fuel is written off from when the waybill is posted.
    QLineEdit* txtPlace = nullptr;
    QLineEdit* txtPerson = nullptr;
    QLineEdit* txtBudget = nullptr;
    QLabel* lblUsed = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    // The boxes as the waybill; false when a number does not read (nothing said).
    bool take(Waybill& w, bool quiet);
    void showUsed();
    form_roadsheets& form_;
    std::unique_ptr<panels::PanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> adMain_;
    Waybill waybill_;
    std::int64_t saved_ = 0;
};

// The register of waybills: the period's grid over `form`, the editor opened by `edit` with the
// waybill and giving the key it saved (0: none).
// The period's dates have the calendar `calendar` (none: no calendar button).
std::unique_ptr<grids::PeriodRegisterWindow> waybillsWindow(
    form_roadsheets& form, ui::Ui& ui, std::function<std::int64_t(Waybill)> edit,
    QWidget* parent = nullptr, controls::CalendarOpener calendar = {});

// form_roadsheets, opened modally over `parent` through `execDialog`, its editor over it.
void openRoadsheets(shell::Session& session, QWidget* parent,
                    const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::materials
