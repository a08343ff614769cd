#pragma once

// The window of the analysis of an account: the statements' header with the account field and
// the print; its build is shown in the browse, where a correspondent's amount leads to its
// postings (the right button or a double click).

#include "ledger/form_analiz_sch.h"
#include "ledger/form_vedoper_ui.h"

#include <functional>
#include <memory>

class QDialog;

namespace vorn::controls {
class RecordLookup;
}
namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::ledger {

class AnalizSchWindow : public StatementWindow {
    Q_OBJECT
public:
    AnalizSchWindow(std::unique_ptr<form_analiz_sch> form, shell::Session& session,
                    QMainWindow* main, controls::MarkingDialogs* marking,
                    const grids::RecordEditForms* editForms,
                    std::function<int(QDialog&)> execDialog, QWidget* parent = nullptr);
    ~AnalizSchWindow() override;
    form_analiz_sch& form() { return *form_; }

    AccountBox* sch;
    QPushButton* cmdPrint;

    void go();
    void accountLookup();
    shell::ExcelResult print();
    // The postings behind the browse's row `row`; true when the user confirmed a document.
    bool drill(report::BrowseWindow& browse, int row);

    // Called once the browse window of a build is up, after the drill-down is wired; a test
    // reads it and closes it there.
    std::function<void(report::BrowseWindow&, report::PrintToolbar&)> afterShown;
    void setLookup(controls::RecordLookup* lookup) { records_ = lookup; }

private:
    void wire(report::BrowseWindow& browse);

    std::unique_ptr<form_analiz_sch> form_;
    std::unique_ptr<controls::RecordLookup> ownRecords_;
    controls::RecordLookup* records_ = nullptr;
};

// form_analiz_sch: a window of its own, centred, that locks the menu while it is open.
void registerAnalizSchForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                           shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                           const grids::RecordEditForms* editForms,
                           std::function<int(QDialog&)> execDialog);

}  // namespace vorn::ledger
