#include "shell/services/workstation_rows.h"

#include "platform/ui/ui.h"
#include "shell/services/checked_names.h"
#include "shell/services/public_vars.h"

#include <array>

namespace vorn::shell {

bool WorkstationRows::SessionOn() {
    auto n = db_.scalar(u"SELECT count(*) FROM table_network WHERE im_comp = ? AND kod_login = ?",
                        {vars_.m_computername, vars_.m_kodlogin});
    if (!n) {
        return false;
    }
    if (n->integer() > 0) {
        return true;
    }
    return db_.insert(u"table_network", {{QStringLiteral("im_comp"), vars_.m_computername},
                                         {QStringLiteral("sys_date"), now()},
                                         {QStringLiteral("kod_login"), vars_.m_kodlogin}});
}

bool WorkstationRows::SessionOff() {
    return db_.exec(u"DELETE FROM table_network WHERE im_comp = ? AND kod_login = ?",
                    {vars_.m_computername, vars_.m_kodlogin});
}

void WorkstationRows::LockHeadBar(bool enabled) {
    // A window that opens over another one which holds the bar (the operation editor over an
    // entry of balances) must not give it back for the other as it closes.
    if (!enabled) {
        ++headBarHolds_;
    } else if (headBarHolds_ > 0) {
        --headBarHolds_;
    }
    headBarEnabled_ = headBarHolds_ == 0;
    if (headBarListener_) {
        headBarListener_(headBarEnabled_);
    }
}

}  // namespace vorn::shell
