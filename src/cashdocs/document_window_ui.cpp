/*
 * Builds the services a document window holds, each member made from ones set up before it.
 */
#include "cashdocs/document_window_ui.h"

#include "shell/services/session.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"

namespace vorn::cashdocs {

// Members are initialised in declaration order: `run` is moved into execDialog first, so lookup
// and records get the filled member; adMain needs windows, and context needs lookup.
DocumentWindowServices::DocumentWindowServices(shell::Session& session, QWidget* window,
                                               std::function<int(QDialog&)> run,
                                               const grids::RecordEditForms* editForms)
    : execDialog(std::move(run)),
      windows(std::make_unique<panels::QtPanelWindows>(session.ui(), window)),
      adMain(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows)),
      lookup(session, window, execDialog),
      records(session, window, editForms, execDialog),
      context{session.database(), session.pub, session.oadm, lookup, session.oorg, session.ui()} {}

DocumentWindowServices::~DocumentWindowServices() = default;

}  // namespace vorn::cashdocs
