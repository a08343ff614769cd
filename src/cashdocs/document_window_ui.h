#pragma once

// What each document window of this folder (the cash orders, the payment order, the invoice)
// holds besides its boxes: how it runs its dialogs, the calendar of its date boxes, the code
// and record lookups opened over it and the pickers' context over them.

#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace vorn::shell {
class Session;
}

namespace vorn::controls {
class base_sum;
class base_text;
class cls_date;
class cls_text_plpkod;
class cls_txt_spr_bankrek;
}  // namespace vorn::controls

namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::panels {
class PanelWindows;
class ad_main_functions;
}  // namespace vorn::panels

namespace vorn::cashdocs {

struct DocumentWindowServices {
    // Over `window`, the dialog that holds them.
    DocumentWindowServices(shell::Session& session, QWidget* window,
                           std::function<int(QDialog&)> execDialog,
                           const grids::RecordEditForms* editForms);
    ~DocumentWindowServices();

    std::function<int(QDialog&)> execDialog;
    std::unique_ptr<panels::PanelWindows> windows;
    std::unique_ptr<panels::ad_main_functions> adMain;
    grids::CodeLookupWindow lookup;
    grids::RecordLookupWindow records;
    controls::PickerContext context;
};

}  // namespace vorn::cashdocs
