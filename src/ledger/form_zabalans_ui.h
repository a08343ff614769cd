#pragma once

// The window of the off-balance accounts: the statements' header with the print; its build is
// shown in the browse, where a line's receipt or issue leads to its postings (the right button
// or a double click).

#include "ledger/form_vedoper_ui.h"
#include "ledger/form_zabalans.h"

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

class ZabalansWindow : public StatementWindow {
    Q_OBJECT
public:
    ZabalansWindow(std::unique_ptr<form_zabalans> form, shell::Session& session, QMainWindow* main,
                   controls::MarkingDialogs* marking, const grids::RecordEditForms* editForms,
                   std::function<int(QDialog&)> execDialog, QWidget* parent = nullptr);
    ~ZabalansWindow() override;
    form_zabalans& form() { return *form_; }

    QPushButton* cmdPrint;

    void go();
    shell::ExcelResult print();
    // The postings behind the browse's cell; true when the user confirmed a document.
    bool drill(report::BrowseWindow& browse, int row, int position);

    std::function<void(report::BrowseWindow&, report::PrintToolbar&)> afterShown;
    void setLookup(controls::RecordLookup* lookup) { records_ = lookup; }

private:
    void wire(report::BrowseWindow& browse);

    std::unique_ptr<form_zabalans> form_;
    std::unique_ptr<controls::RecordLookup> ownRecords_;
    controls::RecordLookup* records_ = nullptr;
};

// form_zabalans: a window of its own, centred, that locks the menu while it is open.
void registerZabalansForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                          shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                          const grids::RecordEditForms* editForms,
                          std::function<int(QDialog&)> execDialog);

}  // namespace vorn::ledger
