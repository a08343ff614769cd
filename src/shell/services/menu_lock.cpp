#include "shell/services/menu_lock.h"

namespace vorn::shell {

void Blokirovka::set(int value) {
    if (value_ == value) {
        return;
    }
    value_ = value;
    if (onChange) {
        onChange();
    }
}

}  // namespace vorn::shell
