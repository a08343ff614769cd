#pragma once

// The windows of this subsystem that the print of the document editor and of the journal
// open by a document's kind.

#include "documents/editor_print.h"

#include <QDialog>

#include <functional>

class QWidget;

namespace vorn::shell {
class Session;
}

namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::cashdocs {

// The print windows of the cash, payment, invoice and advance-report kinds over `parent`; the
// kinds whose windows are still to come open nothing. `editForms` are the program's edit
// forms, which the lists of requisites, banks and the invoice's directory and templates open.
documents::PrintWindows printWindows(
    shell::Session& session, QWidget* parent,
    std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); },
    const grids::RecordEditForms* editForms = nullptr);

}  // namespace vorn::cashdocs
