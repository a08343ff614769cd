#pragma once

// A setting of the parameter store with the value an operation takes, and stores, while the
// store has none (oadm.SelectParameter with a default).

namespace vorn::shell {

struct DefaultSetting {
    const char* key;
    const char* value;
};

}  // namespace vorn::shell
