#pragma once

// The window of the journal of inter-budget transfers: the statements' header with the button
// of its settings (the groups, in their group of the column dialog) and the print; its build
// is shown in the browse, where a line's sum leads to its postings (the right button or a
// double click).

#include "ledger/drill_statement_window_ui.h"
#include "ledger/form_5mm_transf.h"

#include <functional>
#include <memory>

namespace vorn::ledger {

class TransferJournalWindow : public DrillStatementWindow {
    Q_OBJECT
public:
    TransferJournalWindow(std::unique_ptr<form_5mm_transf> form, shell::Session& session,
                          QMainWindow* main, controls::MarkingDialogs* marking,
                          const shell::FormRegistry* forms, const grids::RecordEditForms* editForms,
                          std::function<int(QDialog&)> execDialog, QWidget* parent = nullptr);
    form_5mm_transf& form() { return *form_; }

    QPushButton* cmdSettings;
    QPushButton* cmdPrint;

    void go();
    void settings();
    shell::ExcelResult print();

protected:
    // A line's sum.
    std::optional<db::SqlCondition> postingsAt(int row, int position) const override;

private:
    std::unique_ptr<form_5mm_transf> form_;
    const shell::FormRegistry* forms_;
};

// form_5mm_transf: a window of its own, centred, that locks the menu while it is open.
void registerTransferJournalForm(shell::FormRegistry& forms, shell::Session& session,
                                 QWidget& parent, shell::Blokirovka& menuLock,
                                 controls::MarkingDialogs* marking,
                                 const grids::RecordEditForms* editForms = nullptr,
                                 std::function<int(QDialog&)> execDialog = {});

}  // namespace vorn::ledger
