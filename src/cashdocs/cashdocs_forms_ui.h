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

namespace vorn::cashdocs {

// The print windows of the cash and payment kinds over `parent`; the kinds whose windows are
// still to come open nothing.
documents::PrintWindows printWindows(
    shell::Session& session, QWidget* parent,
    std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); });

}  // namespace vorn::cashdocs
