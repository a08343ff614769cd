#pragma once

// The window of the cash book: the statements' header (period, budget kinds, correspondent
// analytics, "Вывести", "Закрыть") with the book's own buttons: its settings, which open the
// settings group of the batch-operation parameters dialog, and the two prints; an order's amount
// in the browse leads to its postings.

#include "ledger/drill_statement_window_ui.h"
#include "ledger/form_kassbook_new.h"

#include <memory>

namespace vorn::ledger {

class KassbookWindow : public DrillStatementWindow {
    Q_OBJECT
public:
    KassbookWindow(std::unique_ptr<form_kassbook_new> form, shell::Session& session,
                   QMainWindow* main, controls::MarkingDialogs* marking,
                   const shell::FormRegistry* forms, const grids::RecordEditForms* editForms,
                   std::function<int(QDialog&)> execDialog, QWidget* parent = nullptr);
    form_kassbook_new& form() { return *form_; }

    QPushButton* cmdSettings;
    QPushButton* cmdPrintBook;
    QPushButton* cmdPrintJournal;

    void go();
    void settings();
    shell::ExcelResult printBook();
    shell::ExcelResult printJournal();

protected:
    // An order's receipt or disbursement.
    std::optional<db::SqlCondition> postingsAt(int row, int position) const override;

private:
    CashBookPrint printSetup() const;

    std::unique_ptr<form_kassbook_new> form_;
    const shell::FormRegistry* forms_;
};

// form_kassbook_new: a window of its own, centred, that locks the menu while it is open.
void registerKassbookForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                          shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                          const grids::RecordEditForms* editForms = nullptr,
                          std::function<int(QDialog&)> execDialog = {});

}  // namespace vorn::ledger
