#pragma once

// The window of the analysis of an account: the statements' header with the account field and
// the print; its build is shown in the browse, where a correspondent's amount leads to its
// postings (the right button or a double click).

#include "ledger/drill_statement_window_ui.h"
#include "ledger/form_analiz_sch.h"

#include <functional>
#include <memory>

namespace vorn::ledger {

class AnalizSchWindow : public DrillStatementWindow {
    Q_OBJECT
public:
    AnalizSchWindow(std::unique_ptr<form_analiz_sch> form, shell::Session& session,
                    QMainWindow* main, controls::MarkingDialogs* marking,
                    const grids::RecordEditForms* editForms,
                    std::function<int(QDialog&)> execDialog, QWidget* parent = nullptr);
    form_analiz_sch& form() { return *form_; }

    AccountBox* sch;
    QPushButton* cmdPrint;

    void go();
    void accountLookup();
    shell::ExcelResult print();

protected:
    // A correspondent's amount, in the debit or credit column.
    std::optional<db::SqlCondition> postingsAt(int row, int position) const override;

private:
    std::unique_ptr<form_analiz_sch> form_;
};

// form_analiz_sch: a window of its own, centred, that locks the menu while it is open.
void registerAnalizSchForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                           shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                           const grids::RecordEditForms* editForms,
                           std::function<int(QDialog&)> execDialog);

}  // namespace vorn::ledger
