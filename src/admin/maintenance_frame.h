#pragma once

// The frame that the administration window's bulk maintenance buttons share: a handler
// installed for the whole action that records every failed statement, and shows it only while
// the switch l_flag_ErrorBox holds true at the moment of the error, so that an action can pass
// over its expected failures quietly and have the later ones shown as they happen. After a
// failed statement the action goes on with the next one.

#include "shell/services/cls_error.h"

namespace vorn::db {
class Database;
}

namespace vorn::admin {

class MaintenanceFrame {
public:
    // The switch starts false, or true for an action that shows every error from its start.
    MaintenanceFrame(db::Database& db, shell::cls_Error& error, bool showFromStart = false);
    MaintenanceFrame(const MaintenanceFrame&) = delete;
    MaintenanceFrame& operator=(const MaintenanceFrame&) = delete;

    // Read at each error, not when the frame was made.
    bool l_flag_ErrorBox = false;

    // Around a step whose failure changes the course of the action: the recorded error is
    // forgotten before it and asked after it.
    void clearFlag() { error_.ClearFlag(); }
    bool failed() const { return error_.GetFlag(); }

private:
    shell::cls_Error& error_;
    shell::ErrorHandlerScope scope_;
};

// The frame's quiet form, for the short stretches of the backup, the restore and their
// pickers: every error recorded, none shown, the handler removed at the end of the scope.
class QuietFrame {
public:
    QuietFrame(db::Database& db, shell::cls_Error& error);
    QuietFrame(const QuietFrame&) = delete;
    QuietFrame& operator=(const QuietFrame&) = delete;

private:
    shell::ErrorHandlerScope scope_;
};

}  // namespace vorn::admin
