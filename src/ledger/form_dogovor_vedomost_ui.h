#pragma once

// The window of the turnover statements of contracts: the statements' header with the button
// of its columns, which opens their settings group of the batch-operation parameters dialog;
// its build is shown in the browse, where a contract's obligations or payments lead to their
// postings (the right button or a double click); "Печать" prints it.

#include "ledger/drill_statement_window_ui.h"
#include "ledger/form_dogovor_vedomost.h"

#include <functional>
#include <memory>

namespace vorn::ledger {

class DogovorVedomostWindow : public DrillStatementWindow {
    Q_OBJECT
public:
    DogovorVedomostWindow(std::unique_ptr<form_dogovor_vedomost> form, shell::Session& session,
                          QMainWindow* main, controls::MarkingDialogs* marking,
                          const shell::FormRegistry* forms, const grids::RecordEditForms* editForms,
                          std::function<int(QDialog&)> execDialog, QWidget* parent = nullptr);
    form_dogovor_vedomost& form() { return *form_; }

    QPushButton* cmdColumns;
    QPushButton* cmdPrint;

    void go();
    void columns();
    shell::ExcelResult print();

protected:
    // A contract's obligations or payments.
    std::optional<db::SqlCondition> postingsAt(int row, int position) const override;

private:
    std::unique_ptr<form_dogovor_vedomost> form_;
    const shell::FormRegistry* forms_;
};

// form_dogovor_vedomost: a window of its own, centred, that locks the menu while it is open.
void registerDogovorVedomostForm(shell::FormRegistry& forms, shell::Session& session,
                                 QWidget& parent, shell::Blokirovka& menuLock,
                                 controls::MarkingDialogs* marking,
                                 const grids::RecordEditForms* editForms = nullptr,
                                 std::function<int(QDialog&)> execDialog = {});

}  // namespace vorn::ledger
