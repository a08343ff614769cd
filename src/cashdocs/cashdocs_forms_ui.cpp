#include "cashdocs/cashdocs_forms_ui.h"

#include "cashdocs/advance/form_viddok_avans_ui.h"
#include "cashdocs/cash/form_viddok_cash_ui.h"
#include "cashdocs/invoice/form_viddok_sfak_ui.h"
#include "cashdocs/payment/form_viddok_platpor_ui.h"

#include <QApplication>

namespace vorn::cashdocs {
namespace {

// A window opened from another (the journal, the editor) belongs to that one: when it closes,
// the window it was opened from comes back to the front, not the main window behind it.
QWidget* ownerOf(QWidget* parent) {
    QWidget* active = QApplication::activeWindow();
    return active ? active : parent;
}

}  // namespace

documents::PrintWindows printWindows(shell::Session& session, QWidget* parent,
                                     std::function<int(QDialog&)> execDialog,
                                     const grids::RecordEditForms* editForms) {
    documents::PrintWindows windows;
    windows.form_viddok_sfak = [&session, parent, execDialog, editForms](std::int64_t counter) {
        return openSfak(session, counter, editForms, ownerOf(parent), execDialog);
    };
    windows.form_viddok_avans = [&session, parent, execDialog, editForms](std::int64_t counter) {
        openAvans(session, counter, editForms, parent, execDialog);
    };
    windows.cash = [&session, parent, execDialog, editForms](const QString& form,
                                                             std::int64_t counter,
                                                             const documents::PlatPor& values) {
        if (form == u"form_viddok_platpor") {
            openPlatpor(session, counter,
                        {values.m_PlatPor_ndp, values.m_PlatPor_ddp, values.m_PlatPor_sumpl},
                        ownerOf(parent), execDialog, editForms);
        } else if (const std::optional<CashKind> kind = cashKindOfForm(form)) {
            openCashOrder(session, *kind, counter, values, ownerOf(parent), execDialog, editForms);
        }
    };
    return windows;
}

}  // namespace vorn::cashdocs
