#include "admin/maintenance_frame.h"

namespace vorn::admin {

MaintenanceFrame::MaintenanceFrame(db::Database& db, shell::cls_Error& error, bool showFromStart)
    : l_flag_ErrorBox(showFromStart),
      error_(error),
      scope_(db, error, [this] { return l_flag_ErrorBox; }) {
    error_.ClearFlag();
}

QuietFrame::QuietFrame(db::Database& db, shell::cls_Error& error)
    : scope_(db, error, [] { return false; }) {
    error.ClearFlag();
}

}  // namespace vorn::admin
