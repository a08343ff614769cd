#pragma once

// The window of form_budb_new_his: the amendments of the row listed by date, the row's sums,
// and one line to add an amendment.

#include "budget/plan/form_budb_new_his.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;
class QLabel;

namespace vorn::controls {
class base_sum;
}

namespace vorn::budget {

class AmendmentDialog : public QDialog {
    Q_OBJECT
public:
    AmendmentDialog(form_budb_new_his& form, shell::Session& session, QWidget* parent = nullptr);
    void showState();

    QTableWidget* grdHistory;
    QLabel* lblSums;
    QComboBox* cboField;
    QDateEdit* txtDate;
    controls::base_sum* txtSum;
    QPushButton* cmdAdd;
    QPushButton* cmdExit;

private:
    form_budb_new_his& form_;
};

}  // namespace vorn::budget
