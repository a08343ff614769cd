/*
 * Passes the enabled flag to the headBarLock callback, if one is set.
 */
#include "shell/cls_adm.h"

namespace vorn::shell {

void cls_Adm::LockHeadBar(bool enabled) {
    if (headBarLock) {
        headBarLock(enabled);
    }
}

}  // namespace vorn::shell
