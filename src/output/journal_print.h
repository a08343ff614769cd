#pragma once

// The print command of the document journal: the document of the grid's current row printed
// by its kind, through the print window of another subsystem, or through a menu of the
// unified forms filled into templates. The windows are given, as the editor's are; a window
// not given leaves its kinds printing nothing.

#include "documents/editor_print.h"
#include "output/print_frame.h"
#include "ui/grids/form_select_any_arr.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::output {

// What prints a document of a kind, in the order the kinds are tested.
enum class PrintTarget {
    Nothing,
    Invoice,        // form_viddok_sfak
    CashRequest,    // form_print_24_zr
    FormMenu,       // the menu of the unified forms of the kind
    Correction,     // the correction certificate
    AdvanceReport,  // form_viddok_avans
    Memorial,       // the memorial order
    Requisitions,   // the menu of the four requisitions
    CashReceipt,    // form_viddok_pko
    CashOut,        // form_viddok_rko
    PaymentOrder,   // form_viddok_platpor
};
PrintTarget printTarget(const QString& koddok);

// The menu of forms of a kind (captions with their three leading blanks); empty for a kind
// without one.
grids::SelectArray formMenu(const QString& koddok);
// The menu's dialog as it opens: its widths, the code stood on and its height.
grids::form_select_any_arr formMenuDialog(const QString& koddok);

// The menu codes filled through the frame of this subsystem; the others of the menu belong to
// the write-off forms.
bool isFrameCode(const QString& code);

class JournalPrint {
public:
    // The menu's dialog, modal: the chosen code, nothing when it was cancelled.
    using Chooser = std::function<std::optional<QString>(grids::form_select_any_arr&)>;

    JournalPrint(shell::Session& session, documents::PrintWindows windows, Chooser choose)
        : session_(session), windows_(std::move(windows)), choose_(std::move(choose)) {}

    // The click of cmdPrint on the current row's counter (0: no row).
    void cmdPrint(std::int64_t counter);

    // A form of the menu of an asset document, filled and written; what the engine gave back
    // (nothing for a code that is not filled here).
    shell::ExcelResult printForm(const JournalDocument& doc, const QString& code);

private:
    shell::Session& session_;
    documents::PrintWindows windows_;
    Chooser choose_;
};

}  // namespace vorn::output
