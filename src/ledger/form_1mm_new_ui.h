#pragma once

// The window of the statement of cash movements: the statements' header with the button of its
// settings (its group of the column dialog) and the print; its build is shown in the browse,
// where a line's posted figure leads to its postings (the right button or a double click).

#include "ledger/drill_statement_window_ui.h"
#include "ledger/form_1mm_new.h"

#include <functional>
#include <memory>

namespace vorn::ledger {

class CashMovementWindow : public DrillStatementWindow {
    Q_OBJECT
public:
    CashMovementWindow(std::unique_ptr<form_1mm_new> form, shell::Session& session,
                       QMainWindow* main, controls::MarkingDialogs* marking,
                       const shell::FormRegistry* forms, const grids::RecordEditForms* editForms,
                       std::function<int(QDialog&)> execDialog, QWidget* parent = nullptr);
    form_1mm_new& form() { return *form_; }

    QPushButton* cmdSettings;
    QPushButton* cmdPrint;

    void go();
    void settings();
    shell::ExcelResult print();

protected:
    // A line's posted figure.
    std::optional<db::SqlCondition> postingsAt(int row, int position) const override;

private:
    std::unique_ptr<form_1mm_new> form_;
    const shell::FormRegistry* forms_;
};

// form_1mm_new: a window of its own, centred, that locks the menu while it is open.
void registerCashMovementForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                              shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                              const grids::RecordEditForms* editForms,
                              std::function<int(QDialog&)> execDialog);

}  // namespace vorn::ledger
