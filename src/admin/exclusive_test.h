#pragma once

// The test that the backup, the restore and the restore-archive picker take first: the
// database for this workstation alone, or, while another workstation has it open, the message
// that asks everybody to leave, with nothing touched.

#include "platform/db/database.h"

#include <memory>

namespace vorn::ui {
class Ui;
}
namespace vorn::shell {
class cls_Error;
}

namespace vorn::admin {

extern const QString kBusyText;  // "База занята !!!" ...

class ExclusiveUseTest {
public:
    // Takes the database alone; when that is refused, tells the user.
    ExclusiveUseTest(db::Database& db, shell::cls_Error& error, ui::Ui& ui);
    ExclusiveUseTest(const ExclusiveUseTest&) = delete;
    ExclusiveUseTest& operator=(const ExclusiveUseTest&) = delete;

    bool passed() const { return alone_ && alone_->isHeld(); }
    explicit operator bool() const { return passed(); }
    // Shared use again before the end of the scope.
    void giveBack() { alone_.reset(); }

private:
    std::unique_ptr<db::ExclusiveUse> alone_;
};

}  // namespace vorn::admin
