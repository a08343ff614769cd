#pragma once

// The window of form_budb_new_his: the amendments of the row listed by date, the row's sums,
// and one line to add an amendment.

#include "budget/plan/form_budb_new_his.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QPushButton;
class QTableWidget;
class QLabel;

namespace vorn::controls {
class base_sum;
class cls_date;
}
namespace vorn::panels {
class PanelWindows;
class ad_main_functions;
}

namespace vorn::budget {

class AmendmentDialog : public QDialog {
    Q_OBJECT
public:
    AmendmentDialog(form_budb_new_his& form, shell::Session& session, QWidget* parent = nullptr);
    ~AmendmentDialog() override;
    void showState();

    QTableWidget* grdHistory;
    QLabel* lblSums;
    QComboBox* cboField;
    controls::cls_date* txtDate;
    controls::base_sum* txtSum;
    QPushButton* cmdAdd;
    QPushButton* cmdExit;

private:
    form_budb_new_his& form_;
    std::unique_ptr<panels::PanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> adMain_;
};

}  // namespace vorn::budget
