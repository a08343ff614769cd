#pragma once

// The window of the off-balance accounts: the statements' header with the print; its build is
// shown in the browse, where a line's receipt or issue leads to its postings (the right button
// or a double click).

#include "ledger/drill_statement_window_ui.h"
#include "ledger/form_zabalans.h"

#include <functional>
#include <memory>

namespace vorn::ledger {

class ZabalansWindow : public DrillStatementWindow {
    Q_OBJECT
public:
    ZabalansWindow(std::unique_ptr<form_zabalans> form, shell::Session& session, QMainWindow* main,
                   controls::MarkingDialogs* marking, const grids::RecordEditForms* editForms,
                   std::function<int(QDialog&)> execDialog, QWidget* parent = nullptr);
    form_zabalans& form() { return *form_; }

    QPushButton* cmdPrint;

    void go();
    shell::ExcelResult print();

protected:
    // A line's receipt or issue.
    std::optional<db::SqlCondition> postingsAt(int row, int position) const override;

private:
    std::unique_ptr<form_zabalans> form_;
};

// form_zabalans: a window of its own, centred, that locks the menu while it is open.
void registerZabalansForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                          shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                          const grids::RecordEditForms* editForms,
                          std::function<int(QDialog&)> execDialog);

}  // namespace vorn::ledger
