#pragma once

// The window of the cash book: the statements' header (period, budget kinds, correspondent
// analytics, "Вывести", "Закрыть") with the book's own buttons: its settings, which open the
// settings group of the batch-operation parameters dialog, and the two prints.

#include "ledger/form_kassbook_new.h"
#include "ledger/form_vedoper_ui.h"

#include <memory>

namespace vorn::ledger {

class KassbookWindow : public StatementWindow {
    Q_OBJECT
public:
    KassbookWindow(std::unique_ptr<form_kassbook_new> form, shell::Session& session,
                   QMainWindow* main, controls::MarkingDialogs* marking,
                   const shell::FormRegistry* forms, QWidget* parent = nullptr);
    form_kassbook_new& form() { return *form_; }

    QPushButton* cmdSettings;
    QPushButton* cmdPrintBook;
    QPushButton* cmdPrintJournal;

    void go();
    void settings();
    shell::ExcelResult printBook();
    shell::ExcelResult printJournal();

private:
    CashBookPrint printSetup() const;

    std::unique_ptr<form_kassbook_new> form_;
    const shell::FormRegistry* forms_;
};

// form_kassbook_new: a window of its own, centred, that locks the menu while it is open.
void registerKassbookForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                          shell::Blokirovka& menuLock, controls::MarkingDialogs* marking);

}  // namespace vorn::ledger
